/*
 * Runs three skills that move or shield the enemy: a leap to the hero's position, a dive that
 * comes up elsewhere, and a spell of invincibility. The leap is split up: Run plays the clips, the
 * "jump" event starts the flight on the area's container, and the "down" event fires the landing
 * shot and turns the colliders back on. The dive does all its steps in one coroutine. The
 * invincibility starts in Run and is ended by a delayed callback, after Run has already returned.
 */
#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "behaviour/enemy/skill/KvEmSkills.h"
#include "engine/core/Time.h"
#include "foundation/scene/ease/Ease.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/rules/RuleUnitRows.h"
#include "model/unit/KvUnitUtil.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

namespace {

// Changes only the clip on the body core; the enemy's state stays as it was.
void Play(KvEnemy& e, KvUnitState clip) {
  if (KvUnitActorCore* core = KvEmAttackUtil::Core(e)) core->SetAnimation(clip);
}

// The actor still shows this enemy (a pooled actor may show another one by now).
KvEnemyActor* Shown(const engine::Weak<KvEnemyActor>& actor, const KvEnemy* e) {
  KvEnemyActor* a = actor.Get();
  return a && a->enemy == e ? a : nullptr;
}

// Height is the local offset of the main body alone, so the actor's own position stays on the
// ground line while the picture rises.
void SetLift(KvEnemyActor& actor, float lift) {
  if (actor.core_ && actor.core_->mainBody) actor.core_->mainBody->setLocalPosition({0, lift, 0});
}

// A dead enemy falls where it is, its colliders left off.
engine::Routine Leap(engine::Weak<KvEnemyActor> actor, std::shared_ptr<KvEnemy> e, KvVec from, KvVec to) {
  if (KvEnemyActor* a = Shown(actor, e.get())) a->TurnCollider(false);
  float elapsed = 0;
  while (elapsed < KvEmSkill12::kDuration) {
    // Looked up again each frame, because the actor may have gone or been given to another enemy
    // during the wait; that enemy must not be moved.
    KvEnemyActor* a = Shown(actor, e.get());
    if (!a) co_return;
    // Leaves the loop instead of the routine, so that the lift is still set back to 0 below.
    if (e->IsDead()) break;
    const float share = elapsed / KvEmSkill12::kDuration;
    a->OnSetPosition(KvVec::Lerp(from, to, share));
    SetLift(*a, KvEmSkill12::LiftAt(share));
    co_await engine::WaitFrames{1};
    KvStats* stats = e->stats();
    // Attack speed shortens the flight: with a boost of 2, each frame counts double and the leap
    // takes half of kDuration.
    elapsed += engine::Time::deltaTime() * (stats ? stats->atkSpdBoost : 1.0f);
  }
  if (KvEnemyActor* a = Shown(actor, e.get())) SetLift(*a, 0);
}

}  // namespace

// ---- 12 ----

float KvEmSkill12::LiftAt(float share) {
  // Each half of the flight is stretched to a full 0 to 1 ease: share 0.25 is halfway through the
  // rise, 0.5 is the top at kHeight, and 0.75 is halfway through the fall.
  if (share < 0.5f) return Ease::easeOutQuad(0, kHeight, share * 2);
  return Ease::easeInQuad(kHeight, 0, (share - 0.5f) * 2);
}

engine::Routine KvEmSkill12::Run(KvUnitActionPtr a) {
  action = a;
  // Stored together with action for the "down" event, which builds its extra attack line from this
  // row.
  skill = KvEmSkillRow(*enemy, a.get());
  KvEnemy* e = enemy;
  Play(*e, KvUnitState::Idle);
  co_await engine::WaitSeconds{0.25f};
  const KvUnitState state = KvUnitUtil::GetAttackState(a->type);
  KvHero* hero = KvEmAttackUtil::Hero(*e);
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*e); actor && hero) actor->AttackTo(*hero, state);
  else if (!e->IsDead()) e->SetState(state);
  engine::Routine wait = KvEmAttackUtil::WaitForAnimDone(e, state, 1);
  co_await wait;
  if (e->IsDead()) co_return;
  Play(*e, KvUnitState::Idle);
  co_await engine::WaitSeconds{0.5f};
  if (!e->IsDead()) e->SetState(KvUnitState::Idle);
}

void KvEmSkill12::OnAnimEvent(const std::string& key) {
  if (!action || enemy->IsDead()) return;
  KvEnemyActor* actor = KvEmAttackUtil::Actor(*enemy);
  if (key == "jump") {
    KvHero* hero = KvEmAttackUtil::Hero(*enemy);
    std::shared_ptr<KvEnemy> held = KvEmAttackUtil::Hold(*enemy);
    KvAreaPresenter* areas = presenters ? presenters->areaPresenter() : nullptr;
    if (!actor || !hero || !held || !areas || !areas->container) return;
    // The hero's position is copied now, so the leap goes to where the hero stood at the jump and
    // does not follow. The routine owns a shared pointer to the enemy, which keeps it alive for
    // the whole flight.
    areas->container->StartRoutine(Leap(actor->WeakSelf<KvEnemyActor>(), held, actor->pos(), hero->pos()));
  } else if (key == "down") {
    std::vector<KvStat> extra;
    if (skill) extra.emplace_back(skill->attackType, skill->minV, skill->maxV, KvStatMagicType::None, skill->cc);
    // The shot is aimed at the enemy's own position, the place it has landed on. Without a skill
    // row the extra list is empty.
    helper.Fire(action->type, 1, enemy->pos(), kPower, &extra, 0);
    enemy->NotifyAttackFired(*action);
    // Undoes what Leap switched off. A dead enemy has returned at the top, so its colliders stay
    // off.
    if (actor) actor->TurnCollider(true);
  }
}

// ---- 501 ----

engine::Routine KvEmSkill501::Run(KvUnitActionPtr a) {
  KvEnemy* e = enemy;
  co_await engine::WaitSeconds{kPause};
  e->SetState(KvUnitState::Sp1);
  engine::Routine sink = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp1, 0.2f);
  co_await sink;
  if (e->IsDead()) co_return;
  // Off while the enemy is under the ground, and on again only after it has risen; a death in
  // between leaves them off.
  if (KvUnitActorCore* core = KvEmAttackUtil::Core(*e)) core->TurnCollider(false);
  co_await engine::WaitSeconds{kUnder};
  if (e->IsDead()) co_return;
  const KvVec to = helper.GetMovePos(*e, kRange, kMinLen);
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*e)) actor->OnSetPosition(to);
  else e->SetPosition(to);
  // Whatever the slot: the body rises with its first skill clip.
  e->SetState(KvUnitState::Skill1);
  engine::Routine rise = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp2, 0.5f);
  co_await rise;
  if (e->IsDead()) co_return;
  if (KvUnitActorCore* core = KvEmAttackUtil::Core(*e)) core->TurnCollider(true);
  // Reported after the rise, so an enemy killed on the way never reports this skill.
  e->NotifyAttackFired(*a);
  co_await engine::WaitSeconds{kAfter};
  if (!e->IsDead()) e->SetState(KvUnitState::Idle);
}

// ---- 502 ----

engine::Routine KvEmSkill502::Run(KvUnitActionPtr a) {
  KvEnemy* e = enemy;
  // Controller 1 and the invincible flag belong together: both are set here and both are taken
  // back in the callback.
  if (KvUnitActorCore* core = KvEmAttackUtil::Core(*e)) core->SetOverrideController(1);
  e->SetState(KvUnitState::Idle);
  e->NotifyAttackFired(*a);
  e->SetInvincible(true);
  std::shared_ptr<KvEnemy> held = KvEmAttackUtil::Hold(*e);
  std::weak_ptr<KvEnemy> weak = held;
  // The callback captures only the weak pointer, so the timer does not prolong the enemy's life;
  // one that is gone or dead by then is left as it is.
  KvEmAttackUtil::RunAfter(*e, kDuration, [weak] {
    std::shared_ptr<KvEnemy> me = weak.lock();
    if (!me || me->IsDead()) return;
    KvUnitActorCore* core = KvEmAttackUtil::Core(*me);
    if (!core) return;
    core->SetOverrideController(0);
    me->SetInvincible(false);
    me->SetState(KvUnitState::Idle);
  });
  co_return;
}

}  // namespace kv
