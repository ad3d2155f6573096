/*
 * Turns clicks into service calls and redraws itself from the service's bus events, so the board
 * stays the one source of what is shown. A new game or an undo rebuilds the tube views from
 * scratch, while a pour animates the two views concerned. Subscriptions last from OnDisplay to
 * OnHide. The routines hold the popup weakly and fetch it again after a wait, since it may be gone
 * by then. The clear popup at the end runs a fixed sequence and then closes itself.
 */
#include "puzzle/view/PzuTubePopup.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/util/Bec.h"
#include "model/material/KvMaterialService.h"
#include "online/ads/AdsService.h"
#include "puzzle/model/PzTubeService.h"
#include "ui/alert/AlertBoxTypes.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/panel/Panels.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

namespace {
PzTubeService* Service() { return BeanContainer::GetBean<PzTubeService>(); }
PzTubeBoard* Board() {
  PzTubeService* s = Service();
  return s ? s->board() : nullptr;
}
}  // namespace

int PzuTubePopup::GetKey() { return static_cast<int>(KvuPopupType::Tube); }

void PzuTubePopup::Awake() {
  PopupBase::Awake();
  if (!App::ready()) return;
  tubes.clear();
  if (background) background->SetActive(false);
}

void PzuTubePopup::Subscribe() {
  PzTubeService* s = Service();
  // The flag keeps one registration per handler: a second OnDisplay without OnHide between would
  // otherwise make each event run its handler twice.
  if (!s || subscribed_) return;
  PzTubeEventBus& bus = s->eventBus();
  bus.onNewGameStart.Add(this, &PzuTubePopup::OnNewGame);
  bus.onClearGame.Add(this, &PzuTubePopup::OnClearGame);
  bus.onUndo.Add(this, &PzuTubePopup::OnUndo);
  bus.onPour.Add(this, &PzuTubePopup::OnPour);
  subscribed_ = true;
}

void PzuTubePopup::Unsubscribe() {
  PzTubeService* s = Service();
  if (!s || !subscribed_) return;
  PzTubeEventBus& bus = s->eventBus();
  bus.onNewGameStart.Remove(this, &PzuTubePopup::OnNewGame);
  bus.onClearGame.Remove(this, &PzuTubePopup::OnClearGame);
  bus.onUndo.Remove(this, &PzuTubePopup::OnUndo);
  bus.onPour.Remove(this, &PzuTubePopup::OnPour);
  subscribed_ = false;
}

void PzuTubePopup::OnDisplay(const std::any&) {
  if (canvas_) canvas_->setEnabled(true);
  closing = false;
  Subscribe();
  if (anchor) {
    // Alpha goes to 0 before the object is activated, so the board does not flash at full strength
    // before the fade begins.
    anchor->alpha = 0;
    anchor->gameObject().SetActive(true);
  }
  if (transitionPanel) transitionPanel->Display({});
  if (background) background->SetActive(true);
  StartRoutine(FadeAnchor(WeakSelf<PzuTubePopup>(), 1, kFadeIn));
  RefreshUI();
  // OnHide takes this request back with the same key; the two calls have to stay paired.
  if (UIPresenter* ui = App::mainUI()) ui->AddDemandRendering(kRenderKey);
}

void PzuTubePopup::OnHide() {
  Unsubscribe();
  if (UIPresenter* ui = App::mainUI()) ui->RemoveDemandRendering(kRenderKey);
}

bool PzuTubePopup::Hide() {
  // A second request during the fade is refused, so one HideLoop runs at a time. True means that
  // closing has begun, not that the popup is gone.
  if (!isShown_ || closing) return false;
  closing = true;
  StartRoutine(HideLoop(WeakSelf<PzuTubePopup>()));
  return true;
}

engine::Routine PzuTubePopup::FadeAnchor(engine::Weak<PzuTubePopup> self, float to, float duration) {
  PzuTubePopup* s = self.Get();
  if (!s || !s->anchor) co_return;
  engine::Routine fade = TweenExtensions::AlphaTo(s->anchor, EaseType::easeOutQuad, duration, to);
  co_await fade;
}

engine::Routine PzuTubePopup::HideLoop(engine::Weak<PzuTubePopup> self) {
  {
    engine::Routine fade = FadeAnchor(self, 0, kFadeOut);
    co_await fade;
  }
  PzuTubePopup* s = self.Get();
  if (!s) co_return;
  if (s->background) s->background->SetActive(false);
  if (s->transitionPanel) s->transitionPanel->Hide(true, {});
  // The views go back to the pool after the fade, so the tubes stay visible while it runs.
  s->ReturnTubes();
  if (s->anchor) s->anchor->gameObject().SetActive(false);
  s->closing = false;
  // The base version is called by name: closing was just cleared, so the popup's own Hide could
  // start another fade instead of finishing this one.
  s->PopupBase::Hide();
}

void PzuTubePopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

void PzuTubePopup::OnClickUndo() {
  if (!Bec::instance().Can()) return;
  PzTubeBoard* board = Board();
  if (!board) return;
  // With undos left the click spends one; at zero it offers the advert instead. The redraw after
  // an undo comes through onUndo, not from here.
  if (board->remainUndo > 0) {
    Service()->Undo();
    return;
  }
  StartRoutine(AdLoop(WeakSelf<PzuTubePopup>()));
}

void PzuTubePopup::OnClickReset() {
  if (!Bec::instance().Can()) return;
  if (PzTubeService* s = Service()) s->ResetGame();
}

engine::Routine PzuTubePopup::AdLoop(engine::Weak<PzuTubePopup> self) {
  auto* ads = BeanContainer::GetBean<AdsService>();
  bool rewarded = false;
  if (ads) {
    auto onPlay = [] {
      if (auto* sound = BeanContainer::GetBean<SoundService>()) sound->PauseBGM();
    };
    auto onClose = [] {
      if (auto* sound = BeanContainer::GetBean<SoundService>()) sound->ResumeBGM();
    };
    engine::Task<bool> show = ads->ShowReward(onPlay, onClose);
    rewarded = co_await show;
  }
  if (!self) co_return;
  if (rewarded) {
    if (PzTubeService* s = Service()) s->FillUndo(PzTubeService::kAdUndo);
    // The popup does not listen to onFillUndo, so the button has to be refreshed by hand.
    if (PzuTubePopup* s = self.Get()) s->RefreshUndo();
    co_return;
  }
  // This point is reached without an ads service as well as after an advert that gave no reward.
  if (UIPresenter* ui = App::mainUI())
    ui->Run(ui->ShowAlertKey("ads.loading.failed", AlertBoxType::Ok, std::make_shared<AlertBoxOutResult>()));
}

void PzuTubePopup::ReturnTubes() {
  auto* pooler = BeanContainer::GetBean<GoPooler>();
  for (auto& [no, view] : tubes)
    if (pooler && view) pooler->Return(view);
  // Returned views belong to the pool, which may hand them out again. The map and the selection
  // are dropped with them, or a later click would act on a view that now shows something else.
  tubes.clear();
  selected_ = nullptr;
}

void PzuTubePopup::RefreshUndo() {
  PzTubeBoard* board = Board();
  if (!undoBtn || !board || undoSprites.empty()) return;
  // The sprite index is the undo count, held at the last sprite: with six sprites, 3 undos pick
  // index 3 and 9 pick index 5. The check for an empty list above keeps the upper bound from
  // falling below 0, which std::clamp does not allow.
  const int index = std::clamp(board->remainUndo, 0, static_cast<int>(undoSprites.size()) - 1);
  undoBtn->sprite = undoSprites[static_cast<size_t>(index)];
}

void PzuTubePopup::RefreshUI() {
  ReturnTubes();
  RefreshUndo();
  PzTubeBoard* board = Board();
  auto* pooler = BeanContainer::GetBean<GoPooler>();
  if (!board || !pooler || !anchor) return;
  for (PzTube& tube : board->tubes) {
    auto* view = pooler->Get<PzuTube>(PzuTube::kTemplate, &anchor->gameObject());
    if (!view) {
      log::error("No tube view template ", PzuTube::kTemplate);
      return;
    }
    // The view keeps a pointer to the tube inside the board's container, so it is valid only while
    // that board and its tubes stay in place.
    view->Display(&tube, this);
    tubes[tube.no] = view;
  }
}

// Two clicks make a pour: the first picks the source, the second the target. Clicking the source
// again lowers it. A refused pour moves the selection to the second tube, so the player can go on
// from there.
void PzuTubePopup::SetTargeted(PzuTube* view) {
  PzTubeBoard* board = Board();
  if (!view || !board || board->isCleared) return;
  if (!selected_) {
    // A tube still being filled shows fewer bands than its model holds, so it cannot become the
    // source yet.
    if (view->isPushing()) return;
    selected_ = view;
    view->SetSelect(true);
    return;
  }
  if (selected_ == view) {
    view->SetSelect(false);
    selected_ = nullptr;
    return;
  }
  PzuTube* from = selected_;
  if (from->tube && view->tube && Service()->Pour(from->tube->no, view->tube->no)) {
    // The pour animation carries the source view; it is not lowered.
    if (selected_ == from) selected_ = nullptr;
    return;
  }
  from->SetSelect(false);
  selected_ = view;
  view->SetSelect(true);
}

void PzuTubePopup::OnPour(int from, int to) {
  // The board has already changed here. Each view works out how many bands to move from the
  // difference between its own height and its model's colours, so no count is passed.
  auto src = tubes.find(from), dst = tubes.find(to);
  if (src == tubes.end() || dst == tubes.end()) return;
  src->second->PopColors(dst->second);
  dst->second->PushColors();
}

void PzuTubePopup::OnClearGame() {
  bool rewarded = false;
  auto* materials = BeanContainer::GetBean<KvMaterialService>();
  // The exchange is made at once, before the delay and the clear popup, so closing this popup
  // early does not lose it.
  if (materials) rewarded = PzTubeService::GrantClearReward(*materials);
  if (!rewarded) log::error("Tube puzzle cleared without every tube material in the chest: nothing granted");
  StartRoutine(ClearLoop(WeakSelf<PzuTubePopup>(), rewarded));
}

engine::Routine PzuTubePopup::ClearLoop(engine::Weak<PzuTubePopup> self, bool rewarded) {
  co_await engine::WaitSeconds{kClearDelay};
  PzuTubePopup* s = self.Get();
  if (!s) co_return;
  if (rewarded && s->popups) {
    engine::Routine clear = s->popups->OpenPopupWait(KvuPopupType::TubeClear);
    // The wait lasts until the clear popup has closed; this popup starts its own fade after that.
    co_await clear;
  } else if (!rewarded) {
    // Without the seven materials there is nothing to celebrate: the player is told why.
    if (UIPresenter* ui = App::mainUI()) {
      engine::Routine alert =
          ui->ShowAlertKey("tube.clear.missing", AlertBoxType::Ok, std::make_shared<AlertBoxOutResult>());
      co_await alert;
    }
  }
  if ((s = self.Get())) s->Hide();
}

// ---- clear popup ----

int PzuTubeClearPopup::GetKey() { return static_cast<int>(KvuPopupType::TubeClear); }

std::unique_ptr<PopupPanelEaser> PzuTubeClearPopup::GetPopupEaser() {
  return std::make_unique<PopupPanelEaserPop>(this);
}

void PzuTubeClearPopup::OnDisplay(const std::any&) {
  // The picture starts at y -750 and slides to 0, keeping its x.
  if (tubeIcon) tubeIcon->anchoredPosition = {tubeIcon->anchoredPosition.x, kStartY};
  StartRoutine(PlayLoop(WeakSelf<PzuTubeClearPopup>()));
}

engine::Routine PzuTubeClearPopup::PlayLoop(engine::Weak<PzuTubeClearPopup> self) {
  PzuTubeClearPopup* s = self.Get();
  if (!s) co_return;
  if (s->tubeIcon)
    s->StartRoutine(TweenExtensions::MoveTo(s->tubeIcon, EaseType::easeOutQuad, kSlideTime,
                                            engine::Vec3{s->tubeIcon->anchoredPosition.x, 0, 0}, true));
  co_await engine::WaitSeconds{0.1f};
  // The slide runs as its own routine, so its 0.25 s pass within these waits: the first alert
  // opens about 1.1 s after the start.
  co_await engine::WaitSeconds{1.0f};
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  for (const char* key : {"tube.clear1", "tube.clear2"}) {
    s = self.Get();
    if (!s) co_return;
    if (s->alerts) {
      // Without a string service the key itself is shown. Each alert is awaited, so the second
      // opens after the first has closed.
      engine::Routine alert = s->alerts->OpenAlertWait(KvuAlertType::System, std::string(sb ? sb->Get(key) : key));
      co_await alert;
    }
    co_await engine::WaitSeconds{0.25f};
  }
  // This class overrides Hide to do nothing, which is what stops the player closing it; the real
  // closing has to name the base version.
  if ((s = self.Get())) s->PopupBase::Hide();
}

}  // namespace kv
