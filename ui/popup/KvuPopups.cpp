/*
 * Opens registered popups by type and follows each one until it closes. The work is in OpenLoop:
 * it hides the dashboard under the type's key, displays the popup, waits, then releases the key.
 * The list of opened popups is shared by that loop, IsOpened and HideAll. Children must be
 * registered before they can be opened.
 */
#include "ui/popup/KvuPopups.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "foundation/core/Log.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "ui/app/App.h"

namespace kv {

namespace {
std::string DashboardKey(KvuPopupType type) { return std::string("Popup: ") + KvuPopupTypeName(type); }
}  // namespace

void KvuPopups::Awake() {
  if (!App::ready()) return;
  RegisterChildren();
}

// The first child with a given key wins; a later duplicate is logged and left out. Deeper
// descendants are not searched.
void KvuPopups::RegisterChildren() {
  popups.clear();
  for (size_t i = 0; i < transform().childCount(); ++i) {
    auto* popup = transform().GetChild(i)->gameObject().GetComponent<PopupBase>();
    if (!popup) continue;
    auto type = static_cast<KvuPopupType>(popup->GetKey());
    if (!popups.emplace(type, popup).second) log::error("Popup type registered twice: ", KvuPopupTypeName(type));
  }
}

void KvuPopups::Boot(IKvuDashboard* board, bool heroDead) {
  // Set before opening, because the opening routine hides the dashboard through this pointer.
  dashboard = board;
  // A hero already dead at boot gets the wrap-up popup without the delay used by OnHeroDead.
  if (heroDead) OpenPopup(KvuPopupType::WrapUp);
}

void KvuPopups::OnHeroDead() {
  HideAll();
  StartRoutine(WrapUpLater(WeakSelf<KvuPopups>()));
}

engine::Routine KvuPopups::WrapUpLater(engine::Weak<KvuPopups> self) {
  co_await engine::WaitSeconds{kWrapUpDelay};
  if (self) co_await OpenLoop(self, KvuPopupType::WrapUp, {});
}

void KvuPopups::OpenPopup(KvuPopupType type, std::any param) { StartRoutine(OpenPopupWait(type, std::move(param))); }

engine::Routine KvuPopups::OpenPopupWait(KvuPopupType type, std::any param) {
  return OpenLoop(WeakSelf<KvuPopups>(), type, std::move(param));
}

// Hide and Show on the dashboard must stay paired, so a type with no popup also passes through
// Show. Otherwise its key would keep the dashboard hidden.
engine::Routine KvuPopups::OpenLoop(engine::Weak<KvuPopups> self, KvuPopupType type, std::any param) {
  if (!self) co_return;
  std::string key = DashboardKey(type);
  if (self->dashboard) self->dashboard->Hide(key, kDashboardEasing);
  auto it = self->popups.find(type);
  if (it != self->popups.end()) {
    IPopupPanel* popup = it->second;
    popup->Display(param);
    self->opened.push_back(popup);
    co_await popup->WaitFroClose();
    if (!self) co_return;
    auto& list = self->opened;
    // HideAll may have emptied the list during the wait, so the entry can be gone. A popup opened
    // twice has two entries, and each routine removes one.
    if (auto pos = std::find(list.begin(), list.end(), popup); pos != list.end()) list.erase(pos);
  } else {
    // The game's popups come with the HUD; until one is there its callers see plainly that nothing opened.
    log::info(KvuPopupTypeName(type), " popup is not available yet");
  }
  if (self->dashboard) self->dashboard->Show(key, kDashboardEasing);
}

bool KvuPopups::IsOpened(KvuPopupType type) const {
  for (IPopupPanel* p : opened)
    if (auto* base = dynamic_cast<PopupBase*>(p); base && base->GetKey() == static_cast<int>(type)) return true;
  return false;
}

void KvuPopups::HideAll() {
  // Closes the newest first. It walks a copy because the code run by Hide may change the list.
  std::vector<IPopupPanel*> copy(opened.rbegin(), opened.rend());
  for (IPopupPanel* p : copy)
    if (p->isShown()) p->Hide();
  opened.clear();
}

// With duration 0.5, 4 waves and scaling down, the base time is 0.1 and the factors are 1, 0.9375,
// 0.75 and 0.4375. Times shrink alike, so the whole takes about 0.36 s; without scaling it takes
// the full 0.5 s. The floor of 0.2 first matters at 10 waves. Zero waves leave just the return
// move.
std::vector<std::pair<float, float>> KvuPopups::ShakeSteps(float duration, int wave, bool scaleDown) {
  std::vector<std::pair<float, float>> steps;
  float t = duration / (wave + 1);
  float s = 1;
  for (int i = 0; i < wave; ++i) {
    if (scaleDown) s = std::max(0.2f, 1 - Ease::easeInQuad(0, 1, static_cast<float>(i) / wave));
    steps.emplace_back(s, t * s);
  }
  steps.emplace_back(0.f, t * s);
  return steps;
}

void KvuPopups::PlayShake(float magnitude, float duration, int wave, bool scaleDown) {
  shakeRoutine.Stop();
  shakeRoutine = StartRoutine(ShakeLoop(&transform(), magnitude, duration, wave, scaleDown));
}

engine::Routine KvuPopups::ShakeLoop(engine::Transform* layer, float magnitude, float duration, int wave, bool scaleDown) {
  // The engine's random source: a shake is decoration, not world logic.
  for (const auto& [s, time] : ShakeSteps(duration, wave, scaleDown)) {
    engine::Vec3 to{};
    // A factor of 0 marks the return to the origin, which is taken as the layer's rest position.
    // Otherwise the direction is random over a full turn: magnitude 10 and factor 0.75 give a
    // distance of 6.75 to 7.5.
    if (s > 0) {
      float length = engine::Random::Range(0.9f * magnitude, magnitude) * s;
      float angle = engine::Random::Range(0.f, 6.2831853f);
      to = {std::cos(angle) * length, std::sin(angle) * length, 0};
    }
    co_await TweenExtensions::MoveTo(layer, EaseType::easeOutSine, time, to);
  }
}

}  // namespace kv
