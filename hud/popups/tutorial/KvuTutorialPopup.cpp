/*
 * Shows a tutorial card for the type passed in and acts on its buttons. OnDisplay stores the type,
 * RefreshUI looks up its card and fills the widgets, and OnHide writes the type to the history. A
 * plain card closes through OnClickHide; the question card goes through OnClickYes or OnClickNo,
 * which both end in SetShadow. The message popup at the end lets the world run and closes itself
 * on a timer.
 */
#include "hud/popups/tutorial/KvuTutorialPopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/setting/SettingService.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/util/AsyncRunner.h"
#include "foundation/util/Bec.h"
#include "model/history/KvHistoryService.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/KvuPopups.h"

namespace kv {

// The image index is the number in the text key less one, not the order of the cases:
// "tutorial.snap.5" uses image 4, and Deck, with "tutorial.snap.4", uses image 3.
std::optional<KvuTutorialCard> KvuTutorialPopup::CardFor(KvActionHistoryType type) {
  switch (type) {
    case KvActionHistoryType::BasicTutorial1: return KvuTutorialCard{0, "tutorial.snap.1", true, false, 580};
    case KvActionHistoryType::BasicTutorial2: return KvuTutorialCard{1, "tutorial.snap.2", false, false, 580};
    case KvActionHistoryType::BasicTutorial3: return KvuTutorialCard{2, "tutorial.snap.3", true, false, 580};
    case KvActionHistoryType::BasicTutorial5: return KvuTutorialCard{4, "tutorial.snap.5", false, true, 680};
    case KvActionHistoryType::Deck: return KvuTutorialCard{3, "tutorial.snap.4", false, false, 580};
    default: return std::nullopt;
  }
}

void KvuTutorialPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  // The pointer form of any_cast gives null for another type instead of throwing. Falling back to
  // None drops the type of an earlier showing, so OnHide records nothing for it.
  if (const auto* t = std::any_cast<KvActionHistoryType>(&param)) type = *t;
  else type = KvActionHistoryType::None;
  RefreshUI();
}

void KvuTutorialPopup::RefreshUI() {
  const std::optional<KvuTutorialCard> card = CardFor(type);
  if (!card) {
    log::error("Tutorial card: invalid value ", static_cast<int>(type));
    return;
  }
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  // Without the string service the key itself is shown.
  auto str = [sb](const std::string& key) { return sb ? sb->Get(key) : key; };
  // With too few images the sprite already there is kept.
  if (snapImage && card->image < static_cast<int>(images.size())) snapImage->sprite = images[static_cast<size_t>(card->image)];
  if (desc) desc->setText(card->touchFirst ? str("tutorial.snap.touch") + "\n\n" + str(card->key) : str(card->key));
  if (btnClose) btnClose->gameObject().SetActive(!card->question);
  if (btnYes) btnYes->gameObject().SetActive(card->question);
  if (btnNo) btnNo->gameObject().SetActive(card->question);
  if (rt_) rt_->sizeDelta = {rt_->sizeDelta.x, card->height};
}

void KvuTutorialPopup::OnHide() {
  if (type == KvActionHistoryType::None) return;
  if (auto* history = BeanContainer::GetBean<KvHistoryService>()) history->AddActionHistory(type);
}

void KvuTutorialPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  // Copied before hiding, so the follow-up depends on the card that was on screen, whatever hiding
  // does to the field.
  const KvActionHistoryType shown = type;
  // HideCard goes to the base class, because this class's own Hide reports success without closing
  // anything. If the base refuses, no hint follows.
  if (!HideCard()) return;
  if (shown == KvActionHistoryType::BasicTutorial2 && popups) popups->OpenPopup(KvuPopupType::TutorialMessage);
}

// The value is changed before Sync, so that Sync works with the new one.
void KvuTutorialPopup::SetShadow(bool on) {
  if (auto* s = BeanContainer::GetBean<SettingService>()) {
    s->value().shadowEffect = on;
    s->Sync();
  }
}

void KvuTutorialPopup::OnClickYes() {
  if (!Bec::instance().Can()) return;
  HideCard();
  SetShadow(true);
  // The popups' layer outlives the card's own routines once it is hidden.
  if (popups) popups->StartRoutine(AskAgainLater(WeakSelf<KvuTutorialPopup>()));
  else StartRoutine(AskAgainLater(WeakSelf<KvuTutorialPopup>()));
}

// Waits 1.5 seconds, then asks for confirmation; only an answer of No turns the shadows off again.
// It goes on even if the card is gone, as SetShadow is static and needs no card.
engine::Routine KvuTutorialPopup::AskAgainLater(engine::Weak<KvuTutorialPopup> self) {
  co_await engine::WaitSeconds{kFollowUpDelay};
  UIPresenter* ui = App::mainUI();
  if (!ui) co_return;
  auto result = std::make_shared<AlertBoxOutResult>();
  engine::Routine ask = ui->ShowAlertKey("tutorial.snap.5.ok", AlertBoxType::YesNo, result);
  co_await ask;
  if (result->value == AlertBoxResult::No) SetShadow(false);
  (void)self;
}

void KvuTutorialPopup::OnClickNo() {
  if (!Bec::instance().Can()) return;
  AsyncRunner::RunAsync(NoFlow(WeakSelf<KvuTutorialPopup>()));
}

// The card stays up until the notice is answered, and is hidden last. Without a main UI the notice
// is skipped, but the shadows are still turned off.
engine::Task<void> KvuTutorialPopup::NoFlow(engine::Weak<KvuTutorialPopup> self) {
  if (UIPresenter* ui = App::mainUI()) {
    engine::Task<AlertBoxResult> ok = ui->ShowAlertKeyAsync("tutorial.snap.5.no", AlertBoxType::Ok);
    co_await ok;
  }
  SetShadow(false);
  if (self) self->HideCard();
}

// The world is set to Play so that the game runs on behind the hint.
void KvuTutorialMessagePopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  if (auto* ws = BeanContainer::GetBean<WorldService>(); ws && ws->world) ws->world->SetState(WorldState::Play);
  StartRoutine(HideLater(WeakSelf<KvuTutorialMessagePopup>()));
}

// After 3 seconds it tries Hide once a frame until that succeeds, or until the popup is closed or
// gone.
engine::Routine KvuTutorialMessagePopup::HideLater(engine::Weak<KvuTutorialMessagePopup> self) {
  co_await engine::WaitSeconds{kShownSeconds};
  // The black panel may have closed it already; the easer may still be opening it.
  while (self && self->isShown() && !self->Hide()) co_await engine::WaitFrames{1};
}

}  // namespace kv
