/*
 * Shows one unlock row with its texts and prerequisites, and carries out its purchase. OnDisplay
 * takes the row from the popup parameter and Refresh fills the widgets from it and from the
 * current player. A press on the open button starts the effects at once, while BuyLoop pays after
 * a delay and hides the popup later still. The doingOpen flag spans the time up to the payment and
 * blocks a second purchase and closing by the black panel.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/Bec.h"
#include "foundation/util/EnumUtil.h"
#include "hud/popups/unlock/KvuUnlockCell.h"
#include "hud/popups/unlock/KvuUnlockEffect.h"
#include "hud/popups/unlock/KvuUnlockPopup.h"
#include "model/player/KvPlayerDAO.h"
#include "model/world/World.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/panel/Panels.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

// Hands the easer the last popup in the opened list other than this one, or null when there is
// none.
std::unique_ptr<PopupPanelEaser> KvuUnlockInfoPopup::GetPopupEaser() {
  engine::RectTransform* below = nullptr;
  if (popups)
    for (IPopupPanel* p : popups->opened)
      if (p != this) below = p->rt();
  return std::make_unique<PopupPanelEaserPop>(this, below);
}

void KvuUnlockInfoPopup::OnDisplay(const std::any& param) {
  BeanContainer::LazyDI(this);
  PopupBaseBP::OnDisplay(param);
  doingOpen = false;
  // BuyLoop disables the canvas before it hides the popup, so a popup shown again has to enable it
  // here.
  if (canvas_) canvas_->setEnabled(true);
  // any_cast matches the exact type: a caller must pass a const RuleUnlock*, as
  // KvuUnlockPage::OnClickCell does, or a RuleUnlock by value. A pointer to a non-const row would
  // end in the error branch.
  if (const auto* r = std::any_cast<const RuleUnlock*>(&param)) rule = *r;
  else if (const auto* row = std::any_cast<RuleUnlock>(&param)) rule = row;
  else {
    log::error("The unlock information needs its unlock row");
    rule = nullptr;
  }
  Refresh();
}

// Tells whether every prerequisite is owned, not whether the row itself is. A row without
// prerequisites passes for any player; without a row or player the answer is false.
bool KvuUnlockInfoPopup::IsUnlocked() const {
  World* w = worldService ? worldService->world.get() : nullptr;
  const KvPlayerDAO* player = w ? w->player() : nullptr;
  if (!rule || !player) return false;
  for (int n : rule->required)
    if (!player->IsUnlocked(n)) return false;
  return true;
}

void KvuUnlockInfoPopup::Refresh() {
  if (!rule || !sbService) return;
  if (icon) icon->sprite = spritePooler ? spritePooler->GetUnlock(rule->no) : nullptr;
  const std::string typeName = EnumName(rule->type);
  if (typeText) typeText->setText(sbService->Get("res.type." + typeName));
  const std::string code = std::to_string(rule->code);
  switch (rule->type) {
    case KvResourceType::Material:
      if (title) title->setText(sbService->Get("mat.name." + code));
      if (desc) desc->setText(sbService->Get("mat.desc." + code));
      break;
    case KvResourceType::Building:
      if (title) title->setText(sbService->Get("bd.name." + code));
      if (desc) desc->setText(sbService->Get("bd.desc." + code));
      break;
    case KvResourceType::Skill:
      if (title) title->setText(sbService->Get("skill." + code + ".name"));
      if (desc) desc->setText(sbService->Get("skill." + code + ".desc"));
      break;
    case KvResourceType::ArtifactSlots:
      if (title) title->setText(sbService->Get("ul.more.artifact"));
      // Replaces the type name set above, since this type is shown under the general label.
      if (typeText) typeText->setText(sbService->Get("common.etc"));
      if (desc) desc->setText(sbService->Get("additional.artifact.slot.desc"));
      break;
    default: break;
  }
  World* w = worldService ? worldService->world.get() : nullptr;
  const KvPlayerDAO* player = w ? w->player() : nullptr;
  if (btnOpen) {
    const bool owned = player && player->IsUnlocked(rule->no);
    // The button should be active exactly when the row is not owned, so equal values mean it is in
    // the wrong state and must be switched.
    if (btnOpen->gameObject().activeSelf() == owned) btnOpen->gameObject().SetActive(!owned);
    btnOpen->interactable = IsUnlocked();
  }
  if (btnClose) btnClose->interactable = true;
  if (requiredBox) requiredBox->Display(*rule);
}

void KvuUnlockInfoPopup::OnClickOpen() {
  if (!Bec::instance().Can()) return;
  World* w = worldService ? worldService->world.get() : nullptr;
  KvPlayerDAO* player = w ? w->player() : nullptr;
  if (!rule || !player || doingOpen) return;
  // The points are checked before any effect starts, so a refused purchase leaves the buttons and
  // doingOpen as they were.
  if (player->remainUnlockPoint <= 0) {
    const std::string text = sbService ? sbService->Get("ul.not.enough.lp") : "ul.not.enough.lp";
    log::error(text);
    if (UIPresenter* ui = App::mainUI()) ui->Run(ui->ShowAlert(text, AlertBoxType::Ok, nullptr));
    return;
  }
  if (btnOpen) btnOpen->interactable = false;
  if (btnClose) btnClose->interactable = false;
  doingOpen = true;
  if (soundService) soundService->PlayFx("up", false, 0.5f, true);
  if (popups) popups->PlayShake(8, 1.9f, 30, false);
  if (unlockEffect) unlockEffect->Play();
  StartRoutine(BuyLoop(WeakSelf<KvuUnlockInfoPopup>(), rule));
}

// The row is passed as an argument, so the purchase stays with the row that was pressed even if
// the popup's rule changes during the wait. If the popup is destroyed before kPayDelay, nothing is
// paid.
engine::Routine KvuUnlockInfoPopup::BuyLoop(engine::Weak<KvuUnlockInfoPopup> self, const RuleUnlock* rule) {
  co_await engine::WaitSeconds{kPayDelay};
  if (!self) co_return;
  if (self->playerService) self->playerService->PaidUnlock(*rule);
  // The scene's flash, run on the panel itself: the popup hides before the flash has faded.
  if (BlinkPanel* blink = BlinkPanel::OfScene()) blink->StartRoutine(blink->Blink(0.5f, engine::Color::White()));
  if (self->canvas_) self->canvas_->setEnabled(false);
  self->doingOpen = false;
  // Both delays count from the start of the loop, so only the difference is left to wait. The
  // object has to stay alive until then to play the last sound and hide itself.
  co_await engine::WaitSeconds{kHideDelay - kPayDelay};
  if (!self) co_return;
  if (self->soundService) self->soundService->PlayFx("points", false, 0.5f, true);
  self->Hide();
}

void KvuUnlockInfoPopup::OnClickClose() {
  if (!Bec::instance().Can()) return;
  Hide();
}

// The buttons are disabled during a purchase but the panel is not, so it needs its own test of
// doingOpen.
void KvuUnlockInfoPopup::OnClickBlackPanel() {
  if (doingOpen) return;
  Hide();
}

}  // namespace kv
