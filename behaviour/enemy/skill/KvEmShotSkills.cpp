/*
 * Fires projectiles from animation events while a coroutine plays the skill's clips. Run stores
 * the action first, since the event handlers do nothing without it, then turns to the hero, enters
 * the attack state and waits for the clip. Skill 42 adds two routines on the body core, a sideways
 * slide and a volley, which run beside Run and check for themselves that the enemy still lives.
 * Every shot picks its anchor or code just before the call to Fire.
 */
#include <algorithm>

#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "behaviour/enemy/skill/KvEmSkills.h"
#include "engine/core/Time.h"
#include "foundation/scene/ease/EaseRunner.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/rules/RuleCc.h"
#include "model/rules/RuleUnitRows.h"
#include "model/unit/KvUnitUtil.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

namespace {

// AttackTo needs both an actor and a hero; if either is missing, a living enemy still enters the
// state, so the wait for its clip can go on.
void FaceAndEnter(KvEnemy& e, KvUnitState state) {
  KvHero* hero = KvEmAttackUtil::Hero(e);
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(e); actor && hero) actor->AttackTo(*hero, state);
  else if (!e.IsDead()) e.SetState(state);
}

void Play(KvEnemy& e, KvUnitState clip) {
  if (KvUnitActorCore* core = KvEmAttackUtil::Core(e)) core->SetAnimation(clip);
}

std::shared_ptr<const RuleCc> Cc(KvCcType type, KvCcEffectType effect, float fireRate, float duration, float v1 = 0) {
  auto cc = std::make_shared<RuleCc>();
  cc->type = type;
  cc->effect = effect;
  cc->fireRate = fireRate;
  cc->duration = duration;
  cc->v1 = v1;
  return cc;
}

}  // namespace

// Returns null without an action or when the enemy has no skill in that slot, so callers test the
// result and fall back to a default.
const RuleEnemySkill* KvEmSkillRow(const KvEnemy& enemy, const KvUnitAction* action) {
  if (!action) return nullptr;
  auto it = enemy.skills.find(action->type);
  return it == enemy.skills.end() ? nullptr : it->second;
}

// ---- 31 ----

engine::Routine KvEmSkill31::OnBeforeRun() {
  // Holds the Idle clip for kPause ahead of the attack itself.
  Play(*enemy, KvUnitState::Idle);
  co_await engine::WaitSeconds{kPause};
}

float KvEmSkill31::FireRate() const {
  const RuleEnemySkill* row = KvEmSkillRow(*enemy, action.get());
  // The row's minV serves as a rate here, not as damage; without a row the rate is 1.
  return row ? row->minV : 1;
}

// ---- 37 ----

int KvEmSkill37::IndexOf(const std::string& key) {
  // Accepts exactly "fire1" to "fire4": "fire3" gives 3, while "fire", "fire12" and "fire7" give
  // 0, which the caller takes as no shot.
  if (key.size() != 5 || key.compare(0, 4, "fire") != 0) return 0;
  const int i = key[4] - '0';
  return i >= 1 && i <= 4 ? i : 0;
}

std::vector<KvStat> KvEmSkill37::ExtraFor(int index) {
  // Index 1 falls to the default and adds no line; 2, 3 and 4 add cold, lightning and poison.
  switch (index) {
    case 2: return {KvStat(KvStatType::ColdAttack, 1, 1, KvStatMagicType::None, Cc(KvCcType::Slow, KvCcEffectType::Cold, 0.8f, 1.5f, 0.3f))};
    case 3: return {KvStat(KvStatType::LightningAttack, 1, 1, KvStatMagicType::None, Cc(KvCcType::Hurt, KvCcEffectType::None, 0.8f, 0.5f))};
    case 4: return {KvStat(KvStatType::PoisonAttack, 1, 1, KvStatMagicType::None, Cc(KvCcType::DotDamage, KvCcEffectType::Poison, 0.8f, 3))};
    default: return {};
  }
}

engine::Routine KvEmSkill37::Run(KvUnitActionPtr a) {
  action = a;
  KvEnemy* e = enemy;
  state = KvUnitUtil::GetAttackState(a->type);
  FaceAndEnter(*e, state);
  // At once as well: the first volley event must not wait for the next frame's state change.
  Play(*e, state);
  engine::Routine wait = KvEmAttackUtil::WaitForAnimDone(e, state, 1);
  co_await wait;
  co_await engine::WaitFrames{1};
  // A death during the clip ends the run with no report; the phased skills and 42 report before
  // they test for death.
  if (e->IsDead()) co_return;
  e->SetState(KvUnitState::Idle);
  e->NotifyAttackFired(*a);
}

void KvEmSkill37::OnAnimEvent(const std::string& key) {
  const int index = IndexOf(key);
  if (index == 0 || !action) return;
  KvHero* hero = KvEmAttackUtil::LiveHero(*enemy);
  if (!hero) return;
  const std::vector<KvStat> extra = ExtraFor(index);
  // The index also picks the projectile: "fire2" shoots code kCodeBase + 2 with the cold line.
  helper.Fire(action->type, 1, hero->pos(), kPower, &extra, kCodeBase + index);
}

// ---- 41, 43 ----

engine::Routine KvEmPhasedShotSkill::Run(KvUnitActionPtr a) {
  action = a;
  KvEnemy* e = enemy;
  // Copied before the first wait, so a change to recovery during the run does not affect the clip
  // played at its end.
  const KvUnitState after = recovery;
  Play(*e, KvUnitState::Sp1);
  engine::Routine windUp = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp1, 1);
  co_await windUp;
  if (e->IsDead()) co_return;
  state = KvUnitUtil::GetAttackState(a->type);
  FaceAndEnter(*e, state);
  engine::Routine shot = KvEmAttackUtil::WaitForAnimDone(e, state, 1);
  co_await shot;
  // Comes before the death test, so an enemy killed during the shot clip still reports the attack.
  e->NotifyAttackFired(*a);
  if (e->IsDead()) co_return;
  Play(*e, after);
  engine::Routine rest = KvEmAttackUtil::WaitForAnimDone(e, after, 1);
  co_await rest;
  if (!e->IsDead()) e->SetState(KvUnitState::Idle);
}

void KvEmPhasedShotSkill::OnAnimEvent(const std::string& key) {
  if (key != "fire" || !action) return;
  KvHero* hero = KvEmAttackUtil::LiveHero(*enemy);
  if (!hero) return;
  helper.prjIndex = anchor;
  helper.Fire(action->type, 1, hero->pos(), 0, nullptr, 0);
}

// ---- 42 ----

namespace {

// A routine on the body core: a new action does not stop it, the enemy's death or the core's
// return to its pool does.
engine::Routine Slide(engine::Weak<KvEnemyActor> actor, KvEnemy* e) {
  co_await engine::WaitSeconds{KvEmSkill42::kSlideDelay};
  KvArea* area = e->ws() ? e->ws()->area() : nullptr;
  // Things may have changed during the delay: the actor may be gone or show another enemy, and
  // neither may be moved.
  if (!actor || actor->enemy != e || e->IsDead() || !area) co_return;
  // Direction and speed are fixed once, from the position at the start of the slide.
  const float speed = KvEmSkill42::SlideSpeed(*area, e->pos());
  EaseRunner ease(EaseType::easeInOutQuad, KvEmSkill42::kSlideTime);
  while (ease.IsPlaying()) {
    if (!actor || actor->enemy != e || e->IsDead()) co_return;
    const float eased = ease.Run();
    const KvVec at = actor->pos();
    // The eased value scales the speed, not the distance. With speed 2, eased 0.5 and a frame of
    // 0.02 s, the step is 0.02; y is left alone.
    actor->OnSetPosition({at.x + eased * speed * engine::Time::deltaTime(), at.y});
    co_await engine::WaitFrames{1};
  }
}

// The helper is taken by value, so the anchors set here do not disturb the skill's own helper
// while the volley goes on.
engine::Routine Volley(engine::Weak<KvUnitActorCore> core, KvEmProjectileHelper helper, KvUnitActionType type) {
  for (int round = 0; round < KvEmSkill42::kRounds; ++round) {
    // The gap lies between rounds only; the first one fires at once.
    if (round > 0) co_await engine::WaitSeconds{KvEmSkill42::kRoundGap};
    KvUnitActorCore* body = core.Get();
    if (!body || helper.enemy->IsDead()) co_return;
    for (int anchor : {3, 4}) {
      KvVec from = helper.enemy->pos();
      if (!body->projAnchors.empty()) {
        // The index is held to the last anchor: a body with four of them uses its number 3 for
        // both shots. With none at all, the shots start from the enemy's position.
        const engine::Vec3 p =
            body->projAnchors[std::min<size_t>(static_cast<size_t>(anchor), body->projAnchors.size() - 1)]->position();
        from = {p.x, p.y};
      }
      helper.prjIndex = anchor;
      // The target is one unit below the muzzle, so the shots go straight down wherever the hero
      // is.
      helper.Fire(type, 1, from.Add({0, -1}), 0, nullptr, 0);
    }
  }
}

}  // namespace

float KvEmSkill42::SlideSpeed(KvArea& area, KvVec at) {
  const KvBluePrint& bp = area.bp();
  if (bp.rooms.empty()) return kSlideSpeed;
  const KvVecInt c = at.Round();
  // Stays 0 when the cell lies outside the map; a number that matches no room leaves the first
  // room in use.
  int no = 0;
  if (bp.Contains(c) && static_cast<size_t>(c.y) < bp.map.size() &&
      static_cast<size_t>(c.x) < bp.map[static_cast<size_t>(c.y)].size())
    no = bp.map[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)].no;
  const BpRoom* room = &bp.rooms.front();
  for (const BpRoom& r : bp.rooms)
    if (r.no == no) {
      room = &r;
      break;
    }
  // Heads for the middle of the room: with the centre at x = 5, an enemy at 8 slides with
  // -kSlideSpeed and one at 3 with +kSlideSpeed.
  return room->rect.center().x < at.x ? -kSlideSpeed : kSlideSpeed;
}

engine::Routine KvEmSkill42::Run(KvUnitActionPtr a) {
  action = a;
  KvEnemy* e = enemy;
  Play(*e, KvUnitState::Sp1);
  engine::Routine windUp = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp1, 1);
  co_await windUp;
  if (e->IsDead()) co_return;
  state = KvUnitUtil::GetAttackState(a->type);
  FaceAndEnter(*e, state);
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*e); actor && actor->core_)
    moveRoutine = actor->core_->StartRoutine(Slide(actor->WeakSelf<KvEnemyActor>(), e));
  engine::Routine shot = KvEmAttackUtil::WaitForAnimDone(e, state, 1);
  co_await shot;
  e->NotifyAttackFired(*a);
  if (e->IsDead()) co_return;
  Play(*e, KvUnitState::Sp2);
  engine::Routine rest = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp2, 1);
  co_await rest;
  if (!e->IsDead()) e->SetState(KvUnitState::Idle);
}

void KvEmSkill42::OnAnimEvent(const std::string& key) {
  // The hero is not the target here, but without a live one no volley starts.
  if (key != "fire" || !action || !KvEmAttackUtil::LiveHero(*enemy)) return;
  KvUnitActorCore* core = KvEmAttackUtil::Core(*enemy);
  if (!core) return;
  // Each "fire" starts its own volley with the action type of that moment, so Run may go on to its
  // next clip while the rounds continue.
  core->StartRoutine(Volley(core->WeakSelf<KvUnitActorCore>(), helper, action->type));
}

}  // namespace kv
