// The world's alert registry: indexes its direct child alerts by type and keeps the opened ones; and the
// system alert, a speech-like box whose text types itself out and which cannot close until it is typed.
#pragma once
#include <any>
#include <memory>
#include <stdexcept>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Text;
}

namespace kv {

enum class KvuAlertType { None = 0, System = 1, Material = 2 };

class KvuAlerts : public engine::Component {
public:
  void HideAll();
  void OnAreaTearDown() { HideAll(); }
  void OpenAlert(KvuAlertType type, std::any param = {});
  engine::Routine OpenAlertWait(KvuAlertType type, std::any param = {});
  template <class T>
  T* GetAlert(KvuAlertType type) const {
    auto it = alerts.find(type);
    if (it == alerts.end()) return nullptr;
    T* typed = dynamic_cast<T*>(it->second);
    if (!typed) throw std::logic_error("alert of another class");
    return typed;
  }
  void RegisterChildren();

  std::map<KvuAlertType, IPopupPanel*> alerts;
  std::vector<IPopupPanel*> opened;

protected:
  void Awake() override;

private:
  static engine::Routine OpenLoop(engine::Weak<KvuAlerts> self, KvuAlertType type, std::any param);
};

class KvuSystemAlert : public PopupBaseBP {
public:
  static constexpr float kTypingSpeed = 40;

  int GetKey() override { return static_cast<int>(KvuAlertType::System); }
  void OnDisplay(const std::any& param) override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  // Refused while the message is still typing.
  bool Hide() override;

  // The label's text after `step` typing steps (0-based) of talk + " _": revealed characters, then the
  // rest present but fully transparent.
  static std::string TypedText(const std::string& talk, size_t step);
  static size_t TypingSteps(const std::string& talk);

  engine::Text* messageLabel = nullptr;
  bool isDone = true;
  std::string message;

private:
  static engine::Routine PlayMessage(engine::Weak<KvuSystemAlert> self, std::string talk, float speed);
  static engine::Routine RefreshUI(engine::Weak<KvuSystemAlert> self);
};

}  // namespace kv
