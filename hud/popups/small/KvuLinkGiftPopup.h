// The link ticket's popup: its play button opens an outside page once and, half a second later, grants
// an artifact the player lacks (two of material 52 when every one is owned), records the one-off flag
// and takes one ticket from the chest.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Button;
}

namespace kv {

class KvuPopups;

class KvuLinkGiftPopup : public PopupBaseBP {
public:
  static constexpr int kTicket = 830;
  static constexpr int kFallbackMaterial = 52;
  static constexpr int kFallbackAmount = 2;
  static constexpr float kGrantDelay = 0.5f;

  int GetKey() override { return static_cast<int>(KvuPopupType::LinkGift); }
  void OnDisplay(const std::any& param) override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void OnClickOpen();
  void OnClickHide();

  // Only an https address is ever opened.
  std::string url = "https://example.org/pixel-village/gift";
  engine::Button* playButton = nullptr;
  KvuPopups* popups = nullptr;

private:
  // A routine of the popup, so a flow left waiting ends with the popup.
  static engine::Routine OpenFlow(engine::Weak<KvuLinkGiftPopup> self);
};

}  // namespace kv
