/*
 * Teaches the tutorial dungeon's lessons by following what the hero targets. Boot subscribes to
 * the world's target and area-end events; each target that LessonFor knows starts LessonRoutine,
 * which waits for the hero to come near, shows the card if the lesson has one, then holds the hint
 * until HeroActed. One routine handle is shared, so a new lesson replaces the running one. The
 * routine holds only a weak pointer and checks it again after its waits, because the presenter can
 * go while it sleeps.
 */
#include "presentation/hint/KvTutorialPresenter.h"

#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/area/KvArea.h"
#include "model/hero/KvHero.h"
#include "model/unit/KvUnitUtil.h"
#include "model/world/World.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/KvuPopups.h"

namespace kv {

// The threshold is the distance below which the lesson starts: with 2 for the resource, a hero at
// 2.0 still waits and one at 1.9 goes on. Enemies match by type alone, whatever their code;
// resources and objects must also match a code.
std::optional<KvTutorialPresenter::Lesson> KvTutorialPresenter::LessonFor(const KvUnit& target) {
  switch (target.type()) {
    case KvUnitType::Resource:
      if (target.code() == kTutorialResource) return Lesson{KvActionHistoryType::BasicTutorial1, 2, true};
      break;
    case KvUnitType::Enemy: return Lesson{KvActionHistoryType::BasicTutorial2, 5, true};
    case KvUnitType::Object:
      if (target.code() == kTutorialGate) return Lesson{KvActionHistoryType::BasicTutorial3, 3, true};
      if (target.code() == kTutorialLight) return Lesson{KvActionHistoryType::BasicTutorial5, 3, false};
      break;
    default: break;
  }
  return std::nullopt;
}

void KvTutorialPresenter::Boot(World& world) {
  BeanContainer::LazyDI(this);
  // Handlers are removed while world_ still names the earlier world; booting the same world twice
  // therefore leaves one set of handlers.
  if (WorldService::IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
  world_ = &world;
  listening_ = false;
  if (!InTutorial()) return;
  listening_ = true;
  world.eventBus().onHeroTarget.Add(this, [this](KvUnit* const& target) { OnHeroTarget(target); });
  world.eventBus().onAreaEnd.Add(this, [this](const KvAreaKey&, const KvAreaKey&) { OnAreaEnd(); });
  if (historyService && !historyService->HasActionHistory(KvActionHistoryType::BasicTutorial5)) {
    // The change waits a frame and holds a weak pointer, since the presenter may be gone by then.
    engine::Weak<KvTutorialPresenter> self = WeakSelf<KvTutorialPresenter>();
    SceneObjectExtensions::RunNextFrame(this, [self] {
      // Another world may have booted meanwhile: its tutorial is its own business.
      if (!self || !self->settingService || !WorldService::IsRunningWorld(self->world_)) return;
      self->settingService->value().shadowEffect = false;
      self->settingService->Sync();
    });
  }
}

bool KvTutorialPresenter::InTutorial() const {
  KvArea* area = WorldService::IsRunningWorld(world_) ? world_->area() : nullptr;
  return area && area->key().IsTutorialDungeon();
}

void KvTutorialPresenter::HideHint() {
  if (messageBox) messageBox->Hide();
}

void KvTutorialPresenter::StopLesson() {
  SceneObjectExtensions::StopRoutineSafe(this, tutorialRoutine);
  tutorialRoutine = {};
}

void KvTutorialPresenter::OnHeroTarget(KvUnit* target) {
  if (!InTutorial()) return;
  // Losing the target hides the hint but leaves the routine running; a target without a lesson
  // changes neither.
  if (!target) {
    HideHint();
    return;
  }
  std::optional<Lesson> lesson = LessonFor(*target);
  if (!lesson) return;
  // The old routine stops before the hint is hidden, so it cannot show its own hint over the new
  // lesson.
  StopLesson();
  HideHint();
  tutorialRoutine = StartRoutine(LessonRoutine(WeakSelf<KvTutorialPresenter>(), *lesson, target->key()));
}

void KvTutorialPresenter::OnAreaEnd() {
  if (WorldService::IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
  listening_ = false;
  StopLesson();
  HideHint();
}

bool KvTutorialPresenter::HeroActed() const {
  KvHero* hero = WorldService::IsRunningWorld(world_) ? world_->hero() : nullptr;
  if (hero) {
    if (hero->actor && (hero->actor->HasAction(KvUnitActionType::Attack1) ||
                        hero->actor->HasAction(KvUnitActionType::Pickaxe)))
      return true;
    if (hero->state() == KvUnitState::Mining || hero->state() == KvUnitState::Attack1) return true;
  }
  UIPresenter* ui = App::mainUI();
  return ui && !ui->popups().empty();
}

// The target is looked up by key every frame: it may be killed or mined away while the hero walks up.
engine::Routine KvTutorialPresenter::LessonRoutine(engine::Weak<KvTutorialPresenter> self, Lesson lesson,
                                                   KvUnitKey targetKey) {
  if (!self || !self->historyService || self->historyService->HasActionHistory(lesson.type)) co_return;
  co_await engine::WaitFrames{1};
  while (true) {
    if (!self || !self->InTutorial()) co_return;
    // InTutorial has just confirmed a running world with an area, so both are used here without a
    // null check.
    World* world = self->world_;
    KvUnit* target = world->area()->GetUnit(targetKey);
    KvHero* hero = world->hero();
    if (!target || !hero) co_return;
    if (KvUnitUtil::GetDistance(*target, *hero) < lesson.threshold) break;
    co_await engine::WaitFrames{1};
  }
  co_await engine::WaitSeconds{kApproachPause};
  if (!self || !self->InTutorial()) co_return;
  if (lesson.popupFirst) {
    // The world is remembered across the card's wait because Boot may change world_ meanwhile;
    // Play is set on the world that was paused, and only if it still runs.
    World* world = self->world_;
    world->SetState(WorldState::Pause);
    if (self->popups) {
      engine::Routine card = self->popups->OpenPopupWait(KvuPopupType::Tutorial, lesson.type);
      co_await std::move(card);
    }
    if (!self) co_return;
    if (WorldService::IsRunningWorld(world)) world->SetState(WorldState::Play);
  }
  if (self->messageBox) self->messageBox->Display(std::any{});
  while (self && !self->HeroActed()) co_await engine::WaitSeconds{kActCheck};
  if (self) self->HideHint();
}

void KvTutorialPresenter::OnDestroy() {
  if (WorldService::IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
  world_ = nullptr;
}

}  // namespace kv
