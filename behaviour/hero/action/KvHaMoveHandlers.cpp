// Walk, stop and the handlers that only play a state for a while.
#include <cmath>

#include "behaviour/hero/KvHeroActor.h"
#include "behaviour/hero/attach/KvHeroParts.h"
#include "behaviour/hero/action/KvHaHandlers.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/area/KvArea.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

namespace {

float ClipLength(KvHeroActor& actor, KvUnitState state) {
  KvUnitActorCore* core = actor.core_;
  return core ? core->GetAnimLen(state) : 0;
}

// The state, its clip's length of game time, then Idle (unless the hero died meanwhile: a dead hero
// takes only Death).
engine::Routine PlayStateFor(KvHeroActor& actor, KvUnitState state, float rate) {
  KvHero* hero = actor.hero;
  if (!hero) co_return;
  hero->SetState(state);
  co_await engine::WaitSeconds{ClipLength(actor, state) * rate};
  if (actor.hero) actor.hero->SetState(KvUnitState::Idle);
}

}  // namespace

KvVec KvHaWalkHandler::TargetOf(const KvHero& hero, const KvUnitAction& action) {
  if (!action.target.IsEmpty()) {
    KvISharedRes* ws = const_cast<KvHero&>(hero).ws();
    KvArea* area = ws ? ws->area() : nullptr;
    if (KvUnit* unit = area ? area->GetUnit(action.target) : nullptr) {
      const KvVec gate = unit->gatePos();
      const KvVec toHero = hero.pos().Subtract(gate);
      // Standing on the gate point already: there is no side to prefer.
      if (toHero.Len2() < 1e-8f) return gate;
      return gate.Add(toHero.Normalize().Scalar(kFrontOfGate));
    }
  }
  return action.to;
}

engine::Routine KvHaWalkHandler::Run(KvHeroActor& a, KvUnitActionPtr act) {
  actor = &a;
  action = act;
  KvHero* hero = a.hero;
  if (!hero) co_return;
  const float r = std::max(act->range, kMinRange);
  auto arrived = [hero, r](KvVec target) { return hero->pos().Subtract(target).Len2() < r * r; };
  KvVec target = TargetOf(*hero, *act);
  if (arrived(target)) {
    hero->SetState(KvUnitState::Idle);
    co_return;
  }
  a.WalkTo(target);
  while (true) {
    co_await engine::WaitSeconds{kStep};
    target = TargetOf(*hero, *act);
    if (arrived(target)) {
      if (act->range == 0) a.Slip(target);
      hero->SetState(KvUnitState::Idle);
      co_return;
    }
    a.WalkTo(target);
  }
}

engine::Routine KvHaStopHandler::Run(KvHeroActor& actor, KvUnitActionPtr) {
  if (actor.hero) actor.hero->SetState(KvUnitState::Idle);
  co_return;
}

engine::Routine KvHaJumpHandler::Run(KvHeroActor& actor, KvUnitActionPtr) {
  co_await PlayStateFor(actor, KvUnitState::Jump, 1);
}

engine::Routine KvHaDoingHandler::Run(KvHeroActor& actor, KvUnitActionPtr) {
  co_await PlayStateFor(actor, KvUnitState::Doing, 1);
}

engine::Routine KvHaHurtHandler::Run(KvHeroActor& actor, KvUnitActionPtr) {
  co_await PlayStateFor(actor, KvUnitState::Hurt, KvHeroActor::kHurtLock);
}

engine::Routine KvHaWaitHandler::Run(KvHeroActor&, KvUnitActionPtr action) {
  co_await engine::WaitSeconds{static_cast<float>(action->param1) / 1000.f};
}

// The icon's hide and the return to Idle are a delayed call on the actor, so they happen even when
// the action is cut short.
engine::Routine KvHaCarryIdleHandler::Run(KvHeroActor& actor, KvUnitActionPtr action) {
  KvHero* hero = actor.hero;
  if (!hero) co_return;
  hero->SetState(KvUnitState::CarryIdle);
  if (actor.carry) actor.carry->Show(action->param1);
  SceneObjectExtensions::RunAfter(&actor, kCarryTime, [self = actor.WeakSelf<KvHeroActor>()] {
    if (!self) return;
    if (self->carry) self->carry->Hide();
    if (self->hero) self->hero->SetState(KvUnitState::Idle);
  });
  co_await engine::WaitSeconds{kCarryTime};
}

}  // namespace kv
