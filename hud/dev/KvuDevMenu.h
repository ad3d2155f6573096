// Tools for testing the game on a device, offered through the list chooser, and the developer password
// popup that switches the running application into developer mode. The menu opens only in developer mode.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "hud/dashboard/KvuHudLinks.h"
#include "hud/dev/KvuDevGate.h"
#include "hud/popups/setting/KvuMenuSet.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class InputField;
}

namespace kv {

class KvuPopups;

class KvuDevMenu : public engine::Component, public KvuIDevMenu {
public:
  static constexpr float kOpenDelay = 0.25f;
  static constexpr const char* kResetQuestion = "All game data will be deleted. Do you want to continue?";

  // The entries for the current state, in order.
  static std::vector<KvuMenuData> BuildMenus();
  void Display() override;
  void OnSelectMenu(int key);
  // Resets without asking; what a Yes to the question does.
  void ResetNow();

  KvuPopups* popups = nullptr;
  // How the intro is restarted after a reset; tests count it instead.
  std::function<void()> restart;

private:
  static engine::Routine OpenLater(engine::Weak<KvuDevMenu> self, KvuMenuDataSet set);
  static engine::Routine OpenWait(engine::Weak<KvuDevMenu> self, KvuPopupType type);
  static engine::Task<void> ResetFlow(engine::Weak<KvuDevMenu> self);
  void KillAll();
  void Cheat();
};

class KvuDevPasswordPopup : public PopupBaseBP {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::DevPassword); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void OnClickHide();

  engine::InputField* inputField = nullptr;
  engine::GameObject* fps = nullptr;
  KvuPopups* popups = nullptr;

  // One per process, like developer mode itself.
  static KvuDevPasswordGate& gate();
};

}  // namespace kv
