/*
 * Plays the ending as nested coroutines: the popup's loop awaits each scene's Play in turn, and
 * the scenes start items that move pictures on routines of their own. OnDisplay puts the scenes in
 * their start state, then starts the loop, through the transition panel if there is one; Hide
 * stops the loop and goes through a fade and the same panel before the base popup closes. Ready
 * has to come before Play, because it collects the items and canvas that Play uses. The loops hold
 * weak handles and test them after waiting, since their owner may be destroyed meanwhile.
 */
#include "hud/popups/ending/KvuEndingPopup.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/panel/Panels.h"
#include "ui/review/ReviewPresenter.h"

namespace kv {

namespace {

constexpr const char* kSceneMusic = "Bgm/happy";
constexpr const char* kAfterMusic = "Bgm/chillout";

void PlayMusic(const char* path, float volume) {
  if (auto* sound = BeanContainer::GetBean<SoundService>()) sound->PlayBGM(path, volume);
}

}  // namespace

// ---- items

void KvuEndingKenBurns::Awake() {
  rt = engine::RectOf(*this);
  // Ready returns the item here, so this must be read before any pan has moved it.
  if (rt) basePos = rt->anchoredPosition;
}

void KvuEndingKenBurns::Ready() {
  movingRoutine.Stop();
  if (rt) rt->anchoredPosition = basePos;
}

void KvuEndingKenBurns::Stop() { movingRoutine.Stop(); }

void KvuEndingKenBurns::Play() {
  if (!rt) return;
  movingRoutine.Stop();
  movingRoutine = StartRoutine(TweenExtensions::MoveTo(rt, easeType, duration, engine::Vec3{toPos.x, toPos.y, 0}, false));
}

void KvuEndingMoving::Awake() {
  rt = engine::RectOf(*this);
  if (rt) basePos = rt->anchoredPosition;
}

engine::Vec2 KvuEndingMoving::Stepped(engine::Vec2 offset, int step) {
  // Guards the division below against a zero step; a step of 1 leaves plain rounding to whole
  // units.
  if (step <= 0) step = 1;
  // Nearest integer with halves to even (the default rounding mode), then whole steps toward zero.
  auto snap = [step](float v) {
    const long n = std::lrint(v);
    // Integer division drops the remainder toward zero: with step 5, -12.6 rounds to -13, gives -2
    // steps and ends at -10.
    return static_cast<float>(step * (n / step));
  };
  return {snap(offset.x), snap(offset.y)};
}

void KvuEndingMoving::Ready() {
  moveRoutine.Stop();
  offset = {};
  if (rt) rt->anchoredPosition = basePos;
}

void KvuEndingMoving::Stop() { moveRoutine.Stop(); }

void KvuEndingMoving::Play() {
  // The offset is kept, so Play after Stop goes on from where the drift was; only Ready sets it
  // back to zero.
  moveRoutine.Stop();
  moveRoutine = StartRoutine(Drift(WeakSelf<KvuEndingMoving>()));
}

engine::Routine KvuEndingMoving::Drift(engine::Weak<KvuEndingMoving> self) {
  while (self) {
    // The exact offset is summed and snapped only for display. At one unit per second a 60 Hz
    // frame adds under 0.02, which would round away to nothing if the snapped position were
    // carried on instead.
    self->offset = self->offset + self->speed * engine::Time::deltaTime();
    if (self->rt) self->rt->anchoredPosition = self->basePos + Stepped(self->offset, self->step);
    co_await engine::WaitFrames{1};
  }
}

// ---- scenes

void KvuEndingScene::CollectItems() {
  // The list is rebuilt on every display; pointers from the last one must not stay in it.
  items.clear();
  gameObject().GetComponentsInChildren<KvuEndingItem>(items, true);
  if (!canvas) canvas = GetComponent<engine::Canvas>();
}

// A plain scene ends at once, so the popup's loop goes straight on to the next.
engine::Routine KvuEndingScene::Play() { co_return; }

void KvuEndingSceneBase::Ready() {
  CollectItems();
  if (!cg) cg = GetComponent<engine::CanvasGroup>();
  // The scene stays invisible until its turn, as all scenes are made ready before the first one
  // plays.
  if (canvas) canvas->setEnabled(false);
  if (cg) cg->alpha = 0;
  for (KvuEndingItem* item : items) item->Ready();
}

engine::Routine KvuEndingSceneBase::Play() { return PlayLoop(WeakSelf<KvuEndingSceneBase>()); }

engine::Routine KvuEndingSceneBase::PlayLoop(engine::Weak<KvuEndingSceneBase> self) {
  if (!self) co_return;
  PlayMusic(kSceneMusic, 0.5f);
  if (self->canvas) self->canvas->setEnabled(true);
  if (self->cg) self->cg->alpha = 0;
  co_await engine::WaitSeconds{0.5f};
  if (!self) co_return;
  // Items start before the fade, so the picture is already moving as it appears. With the default
  // duration the scene takes 0.5 + 1 + 5 = 6.5 seconds.
  for (KvuEndingItem* item : self->items) item->Play();
  if (self->cg) {
    engine::Routine fade = TweenExtensions::AlphaTo(self->cg, EaseType::easeOutQuad, 1.f, 1.f);
    co_await fade;
  }
  if (!self) co_return;
  co_await engine::WaitSeconds{self->duration};
  // With hideAfterPlay off the last picture stays up behind whatever follows.
  if (self && self->hideAfterPlay && self->canvas) self->canvas->setEnabled(false);
}

void KvuEndingScene1::Ready() {
  CollectItems();
  for (KvuEndingItem* item : items) item->Ready();
  if (foreGround) {
    foreGround->gameObject().SetActive(false);
    foreGround->color = engine::Color(1, 1, 1, 0);
  }
  // Unlike the other scenes this one is visible from Ready on, before its Play is called.
  if (canvas) canvas->setEnabled(true);
}

engine::Routine KvuEndingScene1::Play() { return PlayLoop(WeakSelf<KvuEndingScene1>()); }

engine::Routine KvuEndingScene1::PlayLoop(engine::Weak<KvuEndingScene1> self) {
  if (!self) co_return;
  if (auto* sound = BeanContainer::GetBean<SoundService>()) {
    sound->StopBGM();
    sound->PlayFx("space", false, 0.5f, true);
  }
  for (KvuEndingItem* item : self->items) item->Play();
  // The waits and the white fade add up to 4.95 + 1.2 + 0.25 + 1.5 = 7.9 seconds; a change to one
  // shifts everything after it.
  co_await engine::WaitSeconds{4.95f};
  if (!self) co_return;
  if (self->hero && self->hero->HasState("End")) self->hero->CrossFade("End", 0, -1, 0);
  co_await engine::WaitSeconds{1.2f};
  if (!self) co_return;
  if (self->foreGround) {
    self->foreGround->gameObject().SetActive(true);
    engine::Routine white = TweenExtensions::ColorTo(self->foreGround, EaseType::easeInQuad, 0.25f, engine::Color(1, 1, 1, 1));
    co_await white;
  }
  if (!self) co_return;
  // Items halt only after the foreground has reached full white.
  for (KvuEndingItem* item : self->items) item->Stop();
  co_await engine::WaitSeconds{1.5f};
  if (!self) co_return;
  // The fade back below is started but not awaited, so Play ends here and the next scene begins
  // under the fading white.
  if (self->canvas) self->canvas->setEnabled(false);
  // The popup outlives the scene's canvas: the white fades back while the next scene comes in.
  if (self->foreGround)
    self->StartRoutine(TweenExtensions::ColorTo(self->foreGround, EaseType::easeInQuad, 0.5f, engine::Color(1, 1, 1, 0)));
}

// ---- popup

void KvuEndingPopup::OnDisplay(const std::any&) {
  for (KvuEndingScene* scene : scenes) scene->Ready();
  if (canvas_) canvas_->setEnabled(true);
  playRoutine.Stop();
  playing = -1;
  hiding = false;
  if (anchor) {
    anchor->alpha = 0;
    anchor->gameObject().SetActive(true);
  }
  // Holds the popup weakly because the transition panel may call it later, when the popup could be
  // gone.
  auto start = [self = WeakSelf<KvuEndingPopup>()] {
    if (!self) return;
    if (self->anchor) self->StartRoutine(TweenExtensions::AlphaTo(self->anchor, EaseType::easeOutQuad, 0.2f, 1.f));
    self->playRoutine = self->StartRoutine(PlayLoop(self));
  };
  if (transitionPanel) transitionPanel->Display(start);
  else start();
}

engine::Routine KvuEndingPopup::PlayLoop(engine::Weak<KvuEndingPopup> self) {
  if (!self) co_return;
  for (size_t i = 0; self && i < self->scenes.size(); ++i) {
    self->playing = static_cast<int>(i);
    engine::Routine scene = self->scenes[i]->Play();
    co_await scene;
  }
  if (!self) co_return;
  self->playing = static_cast<int>(self->scenes.size());
  co_await engine::WaitSeconds{1.f};
  if (!self) co_return;
  if (self->alerts) {
    auto* sb = BeanContainer::GetBean<StringBundleService>();
    // Without the string service the message shows its key.
    engine::Routine message = self->alerts->OpenAlertWait(KvuAlertType::System, sb ? sb->Get("review.1") : std::string("review.1"));
    co_await message;
  }
  engine::Routine review = ReviewPresenter::ShowReviewPopup();
  co_await review;
  // Must stay the last step: Hide stops playRoutine, which is the routine running here.
  if (self) self->Hide();
}

bool KvuEndingPopup::Hide() {
  // The hiding flag turns away a second call while the fade and transition run. A true result
  // means that closing has begun, not that it is finished.
  if (!isShown_ || hiding) return false;
  hiding = true;
  playRoutine.Stop();
  auto finish = [self = WeakSelf<KvuEndingPopup>()] {
    if (!self) return;
    PlayMusic(kAfterMusic, 0.5f);
    if (self->anchor) self->anchor->gameObject().SetActive(false);
    self->hiding = false;
    // Goes to the base version directly; calling Hide here would start the whole closing sequence
    // again.
    self->BaseHide();
  };
  auto afterFade = [self = WeakSelf<KvuEndingPopup>(), finish] {
    if (!self) return;
    if (self->transitionPanel) self->transitionPanel->Hide(true, finish);
    else finish();
  };
  if (anchor) StartRoutine(TweenExtensions::AlphaTo(anchor, EaseType::easeOutQuad, 0.1f, 0.f, afterFade));
  else afterFade();
  return true;
}

}  // namespace kv
