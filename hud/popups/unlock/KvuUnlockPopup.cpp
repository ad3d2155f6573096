/*
 * Runs the unlock board popup from opening to closing, together with its scrolling background.
 * Opening goes through the transition panel, the background and the anchor in turn, and only then
 * fills the texts and slides the pages in; closing takes the same stages in reverse. The stages
 * report through callbacks that set a flag, which the loops poll once per frame. While shown, the
 * popup listens to the world's onUnlock event and refreshes cells and texts.
 */
#include "hud/popups/unlock/KvuUnlockPopup.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/util/Bec.h"
#include "hud/popups/unlock/KvuUnlockPage.h"
#include "model/player/KvPlayerDAO.h"
#include "model/world/World.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/panel/Panels.h"

namespace kv {

engine::Vec2 KvuUnlockBg::Wrap(engine::Vec2 v) {
  auto wrap = [](float f) {
    // fmod keeps the sign of its input, so negative remainders are moved up by one: -0.25 becomes
    // 0.75.
    float r = std::fmod(f, 1.f);
    return r < 0 ? r + 1 : r;
  };
  return {wrap(v.x), wrap(v.y)};
}

void KvuUnlockBg::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void KvuUnlockBg::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  // The offset is a fraction of a tile and wraps at 1, so the pattern never shifts by more than
  // one tile size, however long it runs. Unscaled time keeps it moving when game time is paused.
  offset = Wrap({offset.x + velocity.x * dt, offset.y + velocity.y * dt});
  if (pattern) pattern->anchoredPosition = {-offset.x * tileSize.x, offset.y * tileSize.y};
}

void KvuUnlockBg::Display(std::function<void()> onDone) {
  gameObject().SetActive(true);
  if (canvasGroup) canvasGroup->alpha = 0;
  // A fade out still running would end by deactivating the object, so it has to stop before the
  // new fade starts.
  alphaRoutine.Stop();
  alphaRoutine = StartRoutine(ShowLoop(WeakSelf<KvuUnlockBg>(), std::move(onDone)));
}

engine::Routine KvuUnlockBg::ShowLoop(engine::Weak<KvuUnlockBg> self, std::function<void()> onDone) {
  co_await engine::WaitRealSeconds{0.1f};
  if (!self) co_return;
  if (self->canvasGroup) co_await TweenExtensions::AlphaTo(self->canvasGroup, EaseType::easeOutQuad, 0.25f, 1);
  // The object may be gone after the fade, so the callback runs only while it still exists.
  if (self && onDone) onDone();
}

void KvuUnlockBg::Hide(std::function<void()> onDone) {
  alphaRoutine.Stop();
  alphaRoutine = StartRoutine(HideLoop(WeakSelf<KvuUnlockBg>(), std::move(onDone)));
}

engine::Routine KvuUnlockBg::HideLoop(engine::Weak<KvuUnlockBg> self, std::function<void()> onDone) {
  if (self->canvasGroup) co_await TweenExtensions::AlphaTo(self->canvasGroup, EaseType::easeOutQuad, 0.25f, 0);
  if (!self) co_return;
  self->gameObject().SetActive(false);
  if (onDone) onDone();
}

void KvuUnlockPopup::Awake() {
  PopupBase::Awake();
  if (background) background->gameObject().SetActive(false);
  if (anchor) anchor->alpha = 0;
}

void KvuUnlockPopup::OnDisplay(const std::any&) {
  BeanContainer::LazyDI(this);
  closing = false;
  if (pageBox) pageBox->Ready();
  if (anchor) anchor->alpha = 0;
  if (UIPresenter* ui = App::mainUI()) ui->AddDemandRendering("unlock");
  World* w = worldService ? worldService->world.get() : nullptr;
  // Dropping the old subscription first keeps a popup displayed twice from handling each unlock
  // twice.
  Unsubscribe();
  if (w) {
    boundWorld = w;
    w->eventBus().onUnlock.Add(this, [this](int no) { OnUnlock(no); });
  }
  StartRoutine(OpenLoop(WeakSelf<KvuUnlockPopup>()));
}

engine::Routine KvuUnlockPopup::OpenLoop(engine::Weak<KvuUnlockPopup> self) {
  // The flag is shared with the callbacks, so one that fires after this loop has ended still
  // writes to valid memory. A callback that fires at once also works, as the flag is read before
  // the first wait.
  auto done = std::make_shared<bool>(false);
  if (self->transitionPanel) {
    self->transitionPanel->Display([done] { *done = true; });
    while (!*done) {
      co_await engine::WaitFrames{1};
      if (!self) co_return;
    }
  }
  *done = false;
  if (self->background) {
    self->background->Display([done] { *done = true; });
    while (!*done) {
      co_await engine::WaitFrames{1};
      if (!self) co_return;
    }
  }
  // The popup may have been hidden during the waits. Leaving here skips the removal of the render
  // key below, which OnHide does as well.
  if (!self || !self->isShown_) co_return;
  if (self->anchor) co_await TweenExtensions::AlphaTo(self->anchor, EaseType::easeOutQuad, 0.2f, 1);
  if (!self) co_return;
  self->RefreshUI();
  if (self->pageBox) self->pageBox->Display();
  if (UIPresenter* ui = App::mainUI()) ui->RemoveDemandRendering("unlock");
}

void KvuUnlockPopup::Unsubscribe() {
  // boundWorld is a raw pointer and the world may have ended since, so its event bus is touched
  // only if the world is still running. Clearing the pointer makes repeated calls harmless, as
  // when OnDestroy follows OnHide.
  if (boundWorld && WorldService::IsRunningWorld(boundWorld)) boundWorld->eventBus().RemoveAll(this);
  boundWorld = nullptr;
}

void KvuUnlockPopup::OnHide() {
  Unsubscribe();
  if (UIPresenter* ui = App::mainUI()) ui->RemoveDemandRendering("unlock");
}

void KvuUnlockPopup::OnDestroy() { Unsubscribe(); }

// Only starts the closing sequence; the popup counts as shown until CloseLoop calls the base Hide.
// Calls in between are ignored but still return true.
bool KvuUnlockPopup::Hide() {
  if (!isShown_ || closing) return true;
  closing = true;
  StartRoutine(CloseLoop(WeakSelf<KvuUnlockPopup>()));
  return true;
}

engine::Routine KvuUnlockPopup::CloseLoop(engine::Weak<KvuUnlockPopup> self) {
  if (self->anchor) co_await TweenExtensions::AlphaTo(self->anchor, EaseType::easeOutQuad, 0.1f, 0);
  if (!self) co_return;
  auto done = std::make_shared<bool>(false);
  if (self->background) {
    self->background->Hide([done] { *done = true; });
    while (!*done) {
      co_await engine::WaitFrames{1};
      if (!self) co_return;
    }
  }
  *done = false;
  if (self->transitionPanel) {
    self->transitionPanel->Hide(true, [done] { *done = true; });
    while (!*done) {
      co_await engine::WaitFrames{1};
      if (!self) co_return;
    }
  }
  // Ready activates the strip again at the next display.
  if (self->pageBox) self->pageBox->gameObject().SetActive(false);
  self->closing = false;
  // The base version is named explicitly: the override would see a shown popup with closing
  // already false and start the sequence again.
  self->PopupBase::Hide();
}

void KvuUnlockPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

void KvuUnlockPopup::Update() {
  if (!isShown_ || closing || !engine::Input::GetKeyDown(engine::Keys::Escape)) return;
  UIPresenter* ui = App::mainUI();
  // Escape closes the popup only when the presenter reports it as the top one, so popups above it
  // are not skipped. Without a presenter it closes directly.
  if (!ui || ui->IsTopPopupOnBack(this)) Hide();
}

void KvuUnlockPopup::OnUnlock(int) {
  // Easing mode keeps the cells and updates them in place instead of rebuilding the pages.
  if (pageBox) pageBox->Refresh(true);
  RefreshUI();
}

// Gives the share of the current level that is done, from 0 to 1. If this level starts at 100 and
// the next at 250, 160 points give 60 / 150 = 0.4. With no next level the gauge is full, and a
// level without its own row counts from 0.
float KvuUnlockPopup::ExpProgress(const RuleService& rules, int level, int exp) {
  const RulePlayerExp* next = rules.playerExp.Find(level + 1);
  if (!next) return 1;
  const RulePlayerExp* here = rules.playerExp.Find(level);
  const int base = here ? here->exp : 0;
  const int span = next->exp - base;
  // Equal or falling thresholds would divide by zero or turn the result negative, so the gauge
  // shows full.
  if (span <= 0) return 1;
  return std::clamp(static_cast<float>(exp - base) / static_cast<float>(span), 0.f, 1.f);
}

void KvuUnlockPopup::RefreshUI() {
  World* w = worldService ? worldService->world.get() : nullptr;
  KvPlayerDAO* player = w ? w->player() : nullptr;
  if (!player || !ruleService) return;
  if (remainPointText) {
    // Compares counts only: once the player owns as many unlocks as the table has rows, the text
    // says none are left instead of giving the points.
    const bool all = player->unlockedSet.size() >= ruleService->unlocks.size();
    std::string text = all ? sbService->Get("ul.not.remained") : sbService->Get("ul.remain.point", player->remainUnlockPoint);
    remainPointText->setText(text);
  }
  if (expGauge) expGauge->SetValueWithoutNotify(ExpProgress(*ruleService, player->level, player->exp));
}

}  // namespace kv
