/*
 * Pops up one material's icon and takes it down again without waiting for an answer. Display
 * drives the cycle: the subclass hook reads the subject, the easer shows, Refresh draws the icon,
 * and a routine is started that calls Hide after ShowTime. WaitFroClose polls isShown_, so a
 * caller can await the closing.
 */
#include "ui/alert/KvuIconAlert.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/core/Log.h"
#include "foundation/sound/SoundService.h"
#include "ui/app/App.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

void KvuIconAlert::Awake() {
  // Before the application is ready nothing is wired and easer_ stays null, which is why Display
  // and Hide test it.
  if (!App::ready()) return;
  BeanContainer::LazyDI(this);
  canvas_ = GetComponent<engine::Canvas>();
  rt_ = GetComponent<engine::RectTransform>();
  easer_ = std::make_unique<PopupPanelEaserPop>(this);
}

void KvuIconAlert::Display(const std::any& param) {
  TakeParam(param);
  if (easer_) easer_->Show();
  Refresh();
  isShown_ = true;
  StartRoutine(HideLater(WeakSelf<KvuIconAlert>(), ShowTime()));
  if (auto* sound = BeanContainer::GetBean<SoundService>()) sound->PlayFx("poka1", false, 0.5f, true);
}

bool KvuIconAlert::Hide() {
  if (easer_) easer_->Hide();
  isShown_ = false;
  return true;
}

engine::Routine KvuIconAlert::HideLater(engine::Weak<KvuIconAlert> self, float seconds) {
  co_await engine::WaitSeconds{seconds};
  // The alert may be destroyed during the wait, so the weak reference is tested only after it.
  if (self) self->Hide();
}

engine::Routine KvuIconAlert::WaitFroClose() {
  auto self = WeakSelf<KvuIconAlert>();
  while (self && self->isShown_) co_await engine::WaitFrames{1};
  co_await engine::WaitSeconds{kCloseMargin};
}

engine::SpritePtr KvuIconAlert::MaterialSprite(int code) {
  if (spritePoolers.empty()) {
    log::error("No Material Sprite for ", code);
    return nullptr;
  }
  return spritePoolers[0]->GetMaterial(code);
}

void KvuIconAlert::ShowIcon(int code) {
  if (!matIcon) return;
  matIcon->sprite = MaterialSprite(code);
  matIcon->setEnabled(matIcon->sprite != nullptr);
}

void KvuCraftAlert::TakeParam(const std::any& param) {
  if (const int* c = std::any_cast<int>(&param)) code = *c;
  else log::error("Craft alert needs a material code");
}

void KvuCraftAlert::Refresh() { ShowIcon(code); }

}  // namespace kv
