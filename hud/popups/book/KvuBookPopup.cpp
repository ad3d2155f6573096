/*
 * Runs the guide books: the curl widget turns papers, and the popup around it opens at the first
 * paper, fits the frame to the screen and refreshes the page texts. currentPaper is the single
 * state from which the visible pages follow, and Layout rebuilds both sides from it. Clicks pass
 * through the popup to the curl, which ignores them while a flip runs or at either end of the
 * book.
 */
#include "hud/popups/book/KvuBookPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/util/Bec.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/panel/MyLayoutScaler.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"
#include "ui/widgets/TextLocale.h"

namespace kv {

namespace {

void SetShown(engine::GameObject* go, bool on) {
  // SetActive is called only when the state really changes.
  if (go && go->activeSelf() != on) go->SetActive(on);
}

// Hangs a page into a slot, filling it.
void Place(engine::GameObject* page, engine::RectTransform* slot) {
  if (!page || !slot) return;
  // The page joins the slot before it is stretched, since stretching fits it to its current
  // parent.
  page->transform().SetParent(&slot->transform(), false);
  if (auto* rt = page->GetComponent<engine::RectTransform>()) rt->Stretch();
  SetShown(page, true);
}

}  // namespace

void KvuPageCurl::SetCurrentPaper(int index) {
  // A flip cut short can leave a slot partly folded, so both scales go back to 1 before the pages
  // are laid out.
  flipRoutine.Stop();
  currentPaper = std::clamp(index, 0, paperCount());
  if (rightSlot) rightSlot->transform().setLocalScale({1, 1, 1});
  if (leftSlot) leftSlot->transform().setLocalScale({1, 1, 1});
  Layout();
}

void KvuPageCurl::Layout() {
  for (engine::GameObject* p : pages) SetShown(p, false);
  // With four pages, paper 0 shows page 0 on the right alone, paper 1 shows pages 1 and 2, and
  // paper 2 shows page 3 on the left alone. The bounds tests leave the missing side empty.
  const int right = 2 * currentPaper, left = 2 * currentPaper - 1;
  if (right < static_cast<int>(pages.size())) Place(pages[right], rightSlot);
  if (left >= 0 && left < static_cast<int>(pages.size())) Place(pages[left], leftSlot);
}

void KvuPageCurl::FlipRightPage() {
  // Refusing during a flip matters because currentPaper changes only halfway through: a second
  // press would aim at the same paper and run two folds on the same slots.
  if (IsFlipping() || currentPaper >= paperCount()) return;
  flipRoutine = StartRoutine(FlipLoop(WeakSelf<KvuPageCurl>(), currentPaper + 1));
}

void KvuPageCurl::FlipLeftPage() {
  if (IsFlipping() || currentPaper <= 0) return;
  flipRoutine = StartRoutine(FlipLoop(WeakSelf<KvuPageCurl>(), currentPaper - 1));
}

engine::Routine KvuPageCurl::FlipLoop(engine::Weak<KvuPageCurl> self, int to) {
  // The turning side folds to its spine, the pages change, and the other side unfolds.
  const bool forward = to > self->currentPaper;
  engine::RectTransform* first = forward ? self->rightSlot : self->leftSlot;
  engine::RectTransform* second = forward ? self->leftSlot : self->rightSlot;
  if (first) co_await TweenExtensions::ScaleTo(&first->transform(), EaseType::easeInSine, kFlipTime / 2, {0, 1, 1});
  // The widget may be gone after the wait. The last wait needs no such test, as nothing is touched
  // after it.
  if (!self) co_return;
  // Pages change while the turning side has no width, so the swap is hidden there. That slot then
  // returns to full width at once, showing the page that lay underneath.
  self->currentPaper = to;
  self->Layout();
  if (first) first->transform().setLocalScale({1, 1, 1});
  if (second) {
    second->transform().setLocalScale({0, 1, 1});
    co_await TweenExtensions::ScaleTo(&second->transform(), EaseType::easeOutSine, kFlipTime / 2, {1, 1, 1});
  }
}

std::optional<KvuPopupType> KvuBookPopup::BookFor(const RuleMaterial& material) {
  // The comparison is exact, with no rounding: 2 opens the second book, while 2.5 or 0 falls
  // through to the error.
  const float v = material.v1;
  if (v == 1) return KvuPopupType::Book1;
  if (v == 2) return KvuPopupType::Book2;
  if (v == 3) return KvuPopupType::Book3;
  // Bad table data: no book opens, and the player sees no stack trace.
  log::error("Guide book ", material.code, " names no book: v1 = ", v);
  return std::nullopt;
}

bool KvuBookPopup::OpenFor(KvuPopups* popups, const RuleMaterial& material) {
  const std::optional<KvuPopupType> type = BookFor(material);
  // Null popups also give false, though bad data has been logged by then either way.
  if (!type || !popups) return false;
  popups->OpenPopup(*type);
  return true;
}

std::unique_ptr<PopupPanelEaser> KvuBookPopup::GetPopupEaser() {
  auto easer = std::make_unique<PopupPanelEaserPop>(this);
  easer->SetMinimumDisplay(1);
  return easer;
}

void KvuBookPopup::OnDisplay(const std::any& param) {
  // Wiring comes first, as historyService is read at the end of this method.
  BeanContainer::LazyDI(this);
  PopupBaseBP::OnDisplay(param);
  if (book) book->SetCurrentPaper(0);
  Refresh();
  StartRoutine(LocalesLater(WeakSelf<KvuBookPopup>()));
  if (historyService) historyService->AddActionHistory(HistoryType());
}

void KvuBookPopup::Refresh() {
  UIPresenter* ui = App::mainUI();
  MyLayoutScaler* scaler = ui ? ui->canvasScaler() : nullptr;
  // Without a main UI or scaler a portrait size is assumed. A square screen counts as portrait
  // too.
  const engine::Vec2 size = scaler ? scaler->GetOriginSize() : engine::Vec2{720, 1560};
  const bool landscape = size.x > size.y;
  if (anchor) anchor->sizeDelta = landscape ? engine::Vec2{960, 720} : engine::Vec2{480, 720};
  // In portrait the right page spans 0 to 470 inside the book, so a shift of -240 puts it at -240
  // to 230, within the 480 wide window.
  const engine::Vec2 at = landscape ? engine::Vec2{0, 0} : engine::Vec2{-240, 0};
  if (cover) cover->anchoredPosition = at;
  if (bookRt) bookRt->anchoredPosition = at;
}

engine::Routine KvuBookPopup::LocalesLater(engine::Weak<KvuBookPopup> self) {
  co_await engine::WaitSeconds{0.1f};
  if (self) self->RefreshLocales();
}

void KvuBookPopup::RefreshLocales() {
  if (!book) return;
  // Pages hidden at the time are refreshed too: they are laid out when they are turned to.
  for (engine::GameObject* page : book->pages) {
    if (!page) continue;
    std::vector<TextLocale*> texts;
    page->GetComponentsInChildren<TextLocale>(texts, true);
    for (TextLocale* t : texts) {
      auto* rt = t->GetComponent<engine::RectTransform>();
      // The rectangle is 0.1 wider while the text refreshes and then returns to its width, so
      // repeated refreshes do not make it grow.
      if (rt) rt->sizeDelta.x += 0.1f;
      t->Refresh();
      if (rt) rt->sizeDelta.x -= 0.1f;
    }
  }
}

void KvuBookPopup::OnClickPrev() {
  if (!Bec::instance().Can() || !book) return;
  book->FlipLeftPage();
}

void KvuBookPopup::OnClickNext() {
  if (!Bec::instance().Can() || !book) return;
  if (book->currentPaper < book->paperCount()) book->FlipRightPage();
}

void KvuBookPopup::OnClickClose() {
  if (!Bec::instance().Can()) return;
  Hide();
}

void KvuBookPage::Ready() {
  // Shows the page unfolded at once, without a tween.
  transform().setLocalScale({1, 1, 1});
  gameObject().SetActive(true);
}

void KvuBookPage::Next() {
  // The running tween is stopped first, so that folding and unfolding do not both write the scale.
  // The page ends at zero width but stays active.
  scaleRoutine.Stop();
  scaleRoutine = StartRoutine(TweenExtensions::ScaleTo(&transform(), EaseType::easeInOutSine, 0.5f, {0, 1, 1}));
}

void KvuBookPage::Rewind() {
  // The page is switched on before its routine starts. Unfolding continues from the present scale,
  // so rewinding halfway through a fold does not jump.
  gameObject().SetActive(true);
  scaleRoutine.Stop();
  scaleRoutine = StartRoutine(TweenExtensions::ScaleTo(&transform(), EaseType::easeInOutSine, 0.5f, {1, 1, 1}));
}

}  // namespace kv
