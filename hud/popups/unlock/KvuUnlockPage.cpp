/*
 * Builds the pages of the unlock board and moves the strip that holds them. A page fills itself
 * with pooled cells from the rule table, and its lock box stays up until the action history holds
 * the page's entry. The strip starts off screen through Ready, slides in through Display, and then
 * moves by SetTab or by dragging. Slides and drags write the same anchored position, so a drag
 * stops the running slide first. The render key is held only while a slide runs.
 */
#include "hud/popups/unlock/KvuUnlockPage.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "hud/popups/unlock/KvuPuzzleLock.h"
#include "hud/popups/unlock/KvuUnlockCell.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/panel/MyLayoutScaler.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

namespace {

// Gives null when the main UI is not the world's presenter, so callers must test the result.
KvuAlerts* WorldAlerts() {
  auto* ui = dynamic_cast<WorldUIPresenter*>(App::mainUI());
  return ui ? ui->kvuAlerts : nullptr;
}

// An empty routine lets PlayUnlock await the alert in the same way whether or not there is an
// alert panel.
engine::Routine Nothing() { co_return; }

// This is a plain function, not a coroutine: the text is copied into the std::any before it
// returns, so the reference need not outlive the call.
engine::Routine SystemAlertWait(const std::string& text) {
  if (KvuAlerts* alerts = WorldAlerts()) return alerts->OpenAlertWait(KvuAlertType::System, std::any(text));
  log::info("System alert: ", text);
  return Nothing();
}

}  // namespace

void KvuUnlockHint::Display() {
  BeanContainer::LazyDI(this);
  auto stack = materialService ? materialService->GetAtChest(kHintMaterial) : nullptr;
  const bool show = stack && stack->amount > 0;
  if (gameObject().activeSelf() != show) gameObject().SetActive(show);
}

void KvuUnlockHint::OnClickInfo() {
  const std::string text = sbService ? sbService->Get("unlock.hint") : "unlock.hint";
  if (KvuAlerts* alerts = WorldAlerts()) alerts->OpenAlert(KvuAlertType::System, std::any(text));
}

// With easing the existing cells are only refreshed in place. Without it they go back to the pool
// and the page is laid out anew from the rule table.
void KvuUnlockPage::Display(bool easing) {
  BeanContainer::LazyDI(this);
  if (easing) {
    for (KvuUnlockCell* cell : items) cell->Refresh();
  } else {
    if (goPooler) goPooler->Return(items, true);
    if (ruleService && goPooler)
      for (const auto& [no, rule] : ruleService->unlocks.entries()) {
        if (!IsValidRule(rule)) continue;
        auto* cell = goPooler->Get<KvuUnlockCell>(cellTemplate, &body->gameObject());
        if (!cell) continue;
        // Row coordinates count cells with y growing downwards, while the UI's y grows upwards: a
        // row at x 2, y 1 lands at (280, -140).
        cell->Display(rule, rule.x * KvuUnlockCell::kSpacing, -rule.y * KvuUnlockCell::kSpacing,
                      [this](const RuleUnlock& r) { OnClickCell(r); });
        items.push_back(cell);
      }
  }
  RefreshLockBox();
  if (hint) hint->Display();
}

// A page whose unlockHistory is None has no lock, and its box is left as it is.
void KvuUnlockPage::RefreshLockBox() {
  if (unlockHistory == KvActionHistoryType::None || !lockBox) return;
  if (historyService && historyService->HasActionHistory(unlockHistory)) {
    if (lockBox->gameObject().activeSelf()) lockBox->gameObject().SetActive(false);
    return;
  }
  if (!lockBox->gameObject().activeSelf()) lockBox->gameObject().SetActive(true);
  if (lockItem) lockItem->Display([this] { OnStartUnlock(); }, [this] { OnUnlockDone(); });
}

void KvuUnlockPage::OnStartUnlock() {
  if (popups) popups->PlayShake(4, 0.1f, 1, false);
}

// The history entry is written now, not at the end of the sequence, so the page counts as unlocked
// even if the sequence is cut short.
void KvuUnlockPage::OnUnlockDone() {
  ++unlockPlays;
  StartRoutine(PlayUnlock(WeakSelf<KvuUnlockPage>()));
  if (historyService) historyService->AddActionHistory(unlockHistory);
}

engine::Routine KvuUnlockPage::PlayUnlock(engine::Weak<KvuUnlockPage> self) {
  engine::Image* box = self->lockBox;
  if (box) {
    const engine::Color was = box->color;
    co_await TweenExtensions::ColorTo(box, EaseType::easeOutQuad, 0.25f, engine::Color::White());
    if (!self) co_return;
    co_await TweenExtensions::ColorTo(box, EaseType::easeInQuad, 0.25f, was);
    if (!self) co_return;
    if (self->popups) self->popups->PlayShake(4, 0.2f, 2, false);
    co_await TweenExtensions::ColorTo(box, EaseType::easeOutQuad, 0.25f, engine::Color::White());
    if (!self) co_return;
    if (self->lockBoxGroup) co_await TweenExtensions::AlphaTo(self->lockBoxGroup, EaseType::easeInQuad, 0.25f, 0);
    if (!self) co_return;
    // Colour and alpha are put back only once the box is inactive; earlier, the faded box would
    // flash up again.
    box->gameObject().SetActive(false);
    box->color = was;
    if (self->lockBoxGroup) self->lockBoxGroup->alpha = 1;
  }
  co_await engine::WaitSeconds{0.5f};
  if (!self) co_return;
  const std::string key = "unlock.gb.page" + std::to_string(self->page);
  const std::string text = self->sbService ? self->sbService->Get(key) : key;
  engine::Routine alert = SystemAlertWait(text);
  co_await std::move(alert);
}

// Only the row's address goes to the popup, so the row must outlive it. The cells pass rows of the
// rule table, not temporaries.
void KvuUnlockPage::OnClickCell(const RuleUnlock& rule) {
  if (popups) popups->OpenPopup(KvuPopupType::UnlockInfo, std::any(&rule));
}

// The strip moves against the tab order: showing the first page means shifting the strip right, so
// tab 0 is at +445 and tab 2 at -445.
float KvuUnlockPageBox::TabX(int index) {
  switch (index) {
    case 0: return 445;
    case 2: return -445;
    default: return 0;
  }
}

int KvuUnlockPageBox::PickTab(float x, float averageVelocity) {
  // Ten steps of the average velocity are added, so a short flick can change tabs: x = -100 with
  // velocity -20 gives -300 and picks tab 2. The limits differ at equality: exactly 240 picks tab
  // 0, exactly -240 stays on tab 1.
  const float at = x + 10 * averageVelocity;
  if (at < -kSnap) return 2;
  if (at >= kSnap) return 0;
  return 1;
}

void KvuUnlockPageBox::WireDrag() {
  // A second call must not add the handlers again, or each drag event would be handled twice.
  if (dragWired || !eventTrigger) return;
  UIPresenter* ui = App::mainUI();
  MyLayoutScaler* scaler = ui ? ui->canvasScaler() : nullptr;
  const engine::Vec2 size = scaler ? scaler->GetOriginSize() : engine::Vec2{720, 1560};
  // Landscape shows every page at once: no dragging.
  if (size.y <= size.x) return;
  dragWired = true;
  using T = engine::EventTrigger::Type;
  eventTrigger->Add(T::BeginDrag, [this](engine::PointerEventData& e) { OnBeginDrag(e); });
  eventTrigger->Add(T::Drag, [this](engine::PointerEventData& e) { OnDrag(e); });
  eventTrigger->Add(T::EndDrag, [this](engine::PointerEventData& e) { OnEndDrag(e); });
}

void KvuUnlockPageBox::Ready() {
  rt()->anchoredPosition = {kReadyX, 0};
  gameObject().SetActive(true);
}

void KvuUnlockPageBox::Display() {
  Refresh(false);
  StartSlide(0, 0.5f);
}

void KvuUnlockPageBox::HoldRenderKey(bool hold) {
  // Calls that change nothing are dropped, so a slide that replaces another does not add the key
  // twice.
  if (hold == holdsRenderKey) return;
  holdsRenderKey = hold;
  UIPresenter* ui = App::mainUI();
  if (!ui) return;
  if (hold) ui->AddDemandRendering("unlock-page");
  else ui->RemoveDemandRendering("unlock-page");
}

void KvuUnlockPageBox::StartSlide(float toX, float duration) {
  // The stopped slide never reaches its own release of the key; the new one takes over the key and
  // releases it at its end.
  moveRoutine.Stop();
  HoldRenderKey(true);
  moveRoutine = StartRoutine(SlideLoop(WeakSelf<KvuUnlockPageBox>(), toX, duration));
}

void KvuUnlockPageBox::OnDisable() {
  moveRoutine = {};
  // A slide cut off by the disable would not get to its release, so the key is given back here.
  HoldRenderKey(false);
}

void KvuUnlockPageBox::Refresh(bool easing) {
  for (KvuUnlockPage* p : pages) p->Display(easing);
}

void KvuUnlockPageBox::SetTab(int index) {
  const float to = TabX(index);
  // The time grows with the distance so that the speed stays about equal: 445 units take about
  // 0.48 s, and a strip already in place takes none.
  StartSlide(to, std::abs(rt()->anchoredPosition.x - to) / 460 * 0.5f);
}

engine::Routine KvuUnlockPageBox::SlideLoop(engine::Weak<KvuUnlockPageBox> self, float toX, float duration) {
  engine::RectTransform* rt = self->rt();
  co_await TweenExtensions::MoveTo(rt, EaseType::easeOutQuad, duration, engine::Vec3{toX, 0, 0});
  if (!self) co_return;
  self->moveRoutine = {};
  self->HoldRenderKey(false);
}

void KvuUnlockPageBox::OnBeginDrag(engine::PointerEventData& e) {
  moveRoutine.Stop();
  moveRoutine = {};
  HoldRenderKey(false);
  dragAnchor = e.position;
  dragAnchorPos = rt()->anchoredPosition;
}

void KvuUnlockPageBox::OnDrag(engine::PointerEventData& e) {
  UIPresenter* ui = App::mainUI();
  MyLayoutScaler* scaler = ui ? ui->canvasScaler() : nullptr;
  const float unitsPerPixel = scaler ? scaler->GetScale() : 1;
  // The position is worked out from the start of the drag, not added up per event, so rounding
  // does not build up. With a scale of 2, a pointer 30 pixels to the right moves the strip 60
  // units.
  const float x = dragAnchorPos.x + (e.position.x - dragAnchor.x) * unitsPerPixel;
  // The filter needs the step since the last event, so it must run before the new position is
  // written.
  dragVelocity.Filter(x - rt()->anchoredPosition.x);
  rt()->anchoredPosition = {x, 0};
}

void KvuUnlockPageBox::OnEndDrag(engine::PointerEventData&) {
  SetTab(PickTab(rt()->anchoredPosition.x, dragVelocity.value()));
  // Cleared after PickTab has read it, so the next drag does not inherit this one's speed.
  dragVelocity.Clear();
}

}  // namespace kv
