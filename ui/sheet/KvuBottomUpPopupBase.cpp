/*
 * Opens, pages and closes a sheet whose tabs share one pager. Display activates the object and
 * passes the chosen tab to ChangeTab, which sets up pages and buttons, puts the pager in place and
 * slides the board up. From then on the pager's callbacks decide which pages are drawn and which
 * button is lit. Hide plays the slide backwards, and only its last step clears isShown_ and
 * deactivates the object.
 */
#include "ui/sheet/KvuBottomUpPopupBase.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "foundation/core/Log.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/sheet/KvuBodyScroll.h"
#include "ui/sheet/KvuBottomUpPopupScroll.h"
#include "ui/sheet/KvuBottomUpTab.h"

namespace kv {

using engine::Vec2;

namespace {
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

void KvuBottomUpPopupBase::Awake() {
  // When the app is not ready woke_ stays false, and Start and OnEnable then do nothing either.
  if (!App::ready()) return;
  PopupBase::Awake();
  canvasGroup = GetComponent<engine::CanvasGroup>();
  bodyScroll = gameObject().GetComponentInChildren<KvuBodyScroll>(true);
  anchor = gameObject().GetComponentInChildren<KvuBottomUpPopupScrollBoard>(true);
  if (bodyScroll) {
    // The pager stores these callbacks, so they hold the sheet weakly and do nothing once it is
    // gone.
    auto self = WeakSelf<KvuBottomUpPopupBase>();
    bodyScroll->onStartMoveTo = [self](int i) {
      if (self) self->OnStartMoveTo(i);
    };
    bodyScroll->onDrag = [self](int i) {
      if (self) self->OnDrag(i);
    };
    bodyScroll->onEndDrag = [self](int i) {
      if (self) self->OnEndDrag(i);
    };
  }
  woke_ = true;
}

void KvuBottomUpPopupBase::Start() {
  if (!woke_) return;
  UIPresenter* ui = App::mainUI();
  if (anchor && ui) anchor->setSizeDelta({0, ui->GetSceneSize().y});
  for (KvuBottomUpTab* tab : tabs)
    if (tab) tab->popup = this;
}

void KvuBottomUpPopupBase::OnEnable() {
  // Only while shown: a sheet left active in its scene must not dim the screen at start.
  if (!woke_ || !isShown_) return;
  if (UIPresenter* ui = App::mainUI()) ui->ShowBlackPanel(this);
}

void KvuBottomUpPopupBase::Display(const std::any& param) {
  // Awake first, so the pager and the board are known before the sheet shows.
  gameObject().SetActive(true);
  Show();
  int tab = 0;
  // The cast needs exactly an int: an int 2 opens tab 2, while a size_t 2 logs the error and opens
  // tab 0.
  if (const int* i = std::any_cast<int>(&param)) tab = *i;
  else if (param.has_value()) log::error("Sheet tab must be an int");
  ChangeTab(tab);
  if (UIPresenter* ui = App::mainUI()) ui->ShowBlackPanel(this);
}

void KvuBottomUpPopupBase::ChangeTab(int tabIdx) {
  UIPresenter* ui = App::mainUI();
  if (ui) ui->AddPopup(this);  // a second entry: one leaves when the hide starts, one when it ends
  gameObject().SetActive(true);
  // Set before RefreshUI, so that a concrete sheet can already read the new tab there.
  lastTabIndex = tabIdx;
  RefreshUI();
  for (KvuBottomUpTab* tab : tabs)
    if (tab && tab->scroll) tab->scroll->Display(anchor, this);
  for (size_t i = 0; i < tabs.size(); ++i) {
    bool current = static_cast<int>(i) == tabIdx;
    if (tabs[i]) {
      tabs[i]->Display();
      tabs[i]->Show(current);
    }
    if (i < tabButtons.size() && tabButtons[i]) tabButtons[i]->Show(current, false);
  }
  // With a duration of 0 a pager that has its scrollH calls OnStartMoveTo and OnEndDrag before
  // this returns, so RefreshUI runs a second time.
  if (bodyScroll) bodyScroll->ScrollTo(tabIdx, 0);
  if (!anchor) return;
  engine::RectTransform* own = rt_;
  if (own) own->anchoredPosition = {0, -paddingTop};
  // Writing the position also stops a closing slide that is still running, whose last step would
  // deactivate the reopened sheet.
  anchor->setAnchoredPosition({0, -anchor->sizeDelta().y});
  auto step = [own](float v) {
    if (own) own->anchoredPosition = Lerp({0, -paddingTop}, {0, 0}, Clamp01(v));
  };
  anchor->MoveTo(EaseType::easeInQuad, {0, 0}, 0.3f, step, {});
}

void KvuBottomUpPopupBase::ShowTab(int tabIdx) {
  if (bodyScroll) bodyScroll->ScrollTo(tabIdx, 0.4f);
}

bool KvuBottomUpPopupBase::Hide() {
  for (KvuBottomUpTab* tab : tabs)
    if (tab) tab->PrepareHide();
  UIPresenter* ui = App::mainUI();
  OnHide();
  if (ui) {
    ui->RemovePopup(this);
    ui->HideBlackPanel(this);
  }
  auto self = WeakSelf<KvuBottomUpPopupBase>();
  // Runs after the slide, when the sheet may already be destroyed, hence the weak reference. It
  // takes out the second popup entry that ChangeTab added.
  auto done = [self] {
    KvuBottomUpPopupBase* sheet = self.Get();
    if (!sheet) return;
    if (UIPresenter* presenter = App::mainUI()) presenter->RemovePopup(sheet);
    sheet->isShown_ = false;
    sheet->gameObject().SetActive(false);
  };
  if (!anchor) {
    done();
    return true;
  }
  engine::RectTransform* own = rt_;
  // Starts from the present offset, so a sheet closed halfway through opening goes from -165 to
  // -330 without a jump.
  Vec2 from = own ? own->anchoredPosition : Vec2{};
  auto step = [own, from](float v) {
    if (own) own->anchoredPosition = Lerp(from, {0, -paddingTop}, Clamp01(v));
  };
  anchor->MoveTo(EaseType::easeOutQuad, {0, -anchor->sizeDelta().y}, 0.3f, step, done);
  return true;
}

void KvuBottomUpPopupBase::OnStartMoveTo(int no) {
  for (size_t i = 0; i < tabs.size() && i < tabButtons.size(); ++i)
    if (tabButtons[i]) tabButtons[i]->Show(static_cast<int>(i) == no, true);
}

void KvuBottomUpPopupBase::OnDrag(int tabIdx) {
  // The pager reports the right-hand page in view: 2 means pages 1 and 2. This compares the tab's
  // index field where the other methods use its place in tabs, so the two must agree.
  for (KvuBottomUpTab* tab : tabs)
    if (tab) tab->Show(tab->index == tabIdx - 1 || tab->index == tabIdx);
}

void KvuBottomUpPopupBase::OnEndDrag(int tabIdx) {
  lastTabIndex = tabIdx;
  for (size_t i = 0; i < tabs.size(); ++i) {
    bool current = static_cast<int>(i) == tabIdx;
    if (tabs[i]) tabs[i]->Show(current);
    if (i < tabButtons.size() && tabButtons[i]) tabButtons[i]->Show(current, true);
  }
  RefreshUI();
}

}  // namespace kv
