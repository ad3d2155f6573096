// The world's popup layer: registers its direct child popups by type, opens them by type while the
// dashboard is hidden under "Popup: <type>", keeps those it opened in opening order, closes them all on
// area tear-down or the hero's death (then opens the wrap-up popup), and shakes the layer on request.
#pragma once
#include <any>
#include <stdexcept>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace kv {

class KvuPopups : public engine::Component {
public:
  static constexpr float kDashboardEasing = 0.15f;
  static constexpr float kWrapUpDelay = 2.5f;

  // The world's interface calls this when it boots; the hero's state comes from the world.
  void Boot(IKvuDashboard* dashboard, bool heroDead);
  // Event handlers for the world's topics (area tear-down, hero death).
  void OnAreaTearDown() { HideAll(); }
  void OnHeroDead();

  void OpenPopup(KvuPopupType type, std::any param = {});
  engine::Routine OpenPopupWait(KvuPopupType type, std::any param = {});
  IPopupPanel* GetTop() const { return opened.empty() ? nullptr : opened.back(); }
  bool IsOpened(KvuPopupType type) const;
  template <class T>
  T* GetPopup(KvuPopupType type) const {
    auto it = popups.find(type);
    if (it == popups.end()) return nullptr;
    T* typed = dynamic_cast<T*>(it->second);
    if (!typed) throw std::logic_error("popup of another class");
    return typed;
  }
  void HideAll();
  void PlayShake(float magnitude, float duration, int wave, bool scaleDown);
  // The (length factor, duration) of each move of a shake, the return last: for tests and tuning.
  static std::vector<std::pair<float, float>> ShakeSteps(float duration, int wave, bool scaleDown);

  // Registers the direct children again (a layer built after its component was added).
  void RegisterChildren();

  std::map<KvuPopupType, IPopupPanel*> popups;
  std::vector<IPopupPanel*> opened;
  IKvuDashboard* dashboard = nullptr;
  engine::RoutineHandle shakeRoutine;

protected:
  void Awake() override;

private:
  static engine::Routine OpenLoop(engine::Weak<KvuPopups> self, KvuPopupType type, std::any param);
  static engine::Routine WrapUpLater(engine::Weak<KvuPopups> self);
  static engine::Routine ShakeLoop(engine::Transform* layer, float magnitude, float duration, int wave, bool scaleDown);
};

}  // namespace kv
