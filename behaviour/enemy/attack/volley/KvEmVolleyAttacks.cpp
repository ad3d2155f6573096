/*
 * Drives enemies that shoot in fans, rings and elemental cycles, that hide and jump after a shot,
 * or that answer a hit. A coroutine plays the clips, while the shots of the clip-driven attacks
 * come from OnAnimEvent, which reads what the coroutine has set, such as action and fireIndex.
 * Hits arrive through OnDamage, outside that cycle; counter-shots are spaced by comparing lastFire
 * with the game clock. An enemy can die during a wait, so the jumps and the twin shooter test
 * IsDead between phases, and colliders switched off for a jump come back only for a living enemy.
 */
#include "behaviour/enemy/attack/volley/KvEmVolleyAttacks.h"

#include <array>
#include <cmath>
#include <numbers>

#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "foundation/math/KvTime.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/unit/KvUnitUtil.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

namespace {

constexpr float kNearZero = 0.00001f;

// Builds a crowd-control rule in code, for shots whose effect does not come from the enemy's own
// rule row.
std::shared_ptr<const RuleCc> Cc(KvCcType type, KvCcEffectType effect, float fireRate, float duration, float v1 = 0) {
  auto cc = std::make_shared<RuleCc>();
  cc->type = type;
  cc->effect = effect;
  cc->fireRate = fireRate;
  cc->duration = duration;
  cc->v1 = v1;
  return cc;
}

// An extra attack line of one element, 1 to 1, with its crowd control.
std::vector<KvStat> ExtraLine(KvStatType type, std::shared_ptr<const RuleCc> cc) {
  return {KvStat(type, 1, 1, KvStatMagicType::None, std::move(cc))};
}

void TurnCollider(KvEnemy& enemy, bool on) {
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(enemy)) actor->TurnCollider(on);
}

// Goes through the actor when the enemy has one; only an enemy without an actor has its model
// position set directly.
void MoveTo(KvEnemy& enemy, KvVec p) {
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(enemy)) actor->OnSetPosition(p);
  else enemy.SetPosition(p);
}

// The cast drops the fraction, so a range of 5.9 counts as 5 cells.
int RangeCells(const KvEnemy& enemy) { return static_cast<int>(KvEmAttackUtil::RangeValue(enemy)); }

}  // namespace

float KvEmClock(KvEnemy& enemy) { return enemy.ws() ? enemy.ws()->time().timestamp() : 0; }

// ---- fans: 115, 410 ----

std::vector<KvVec> KvEmFanAttack::FanTargets() const {
  const KvVec s = KvEmAttackUtil::SpawnPos(*enemy);
  KvHero* hero = KvEmAttackUtil::Hero(*enemy);
  const KvVec d = hero ? KvEmAttackUtil::HeroBodyPos(*hero).Subtract(s) : KvVec::zero;
  // Normalizing needs a length, so a hero practically on the anchor gives a zero direction, and
  // all three aim points fall on the anchor.
  const KvVec v = d.Len() <= kNearZero ? KvVec::zero : d.Normalize();
  const KvVec mid = s.Add(v);
  // The turn is applied to a step added to mid, not to the aim itself, so 60 degrees here bends
  // the shot by 30. With s = (0, 0) and v = (1, 0), mid is (1, 0) and the side points are (1.5,
  // 0.87) and (1.5, -0.87), which lie 30 degrees off the middle line.
  return {mid, mid.Add(v.Rotate(kTurn)), mid.Add(v.Rotate(-kTurn))};
}

void KvEmFanAttack::OnFire() {
  // Without a live hero the action is not reported as fired either.
  if (!KvEmAttackUtil::LiveHero(*enemy)) return;
  for (KvVec to : FanTargets()) Fire(1, to);
  if (action) enemy->NotifyAttackFired(*action);
}

void KvEmAttack115::OnDead() {
  const KvVec s = KvEmAttackUtil::SpawnPos(*enemy);
  for (int i = 0; i < 6; ++i) {
    // Steps of 60 degrees from 0 to 300. Each target is one unit from the anchor, so it only sets
    // the direction, and no hero is needed.
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 3;
    Fire(1, s.Add({std::cos(a), std::sin(a)}));
  }
}

// ---- jumps: 330, 705, 915, 498 ----

engine::Routine KvEmJumpAwayAttack::OnAfterRun() {
  KvEnemy* e = enemy;
  co_await engine::WaitSeconds{kPause};
  e->SetState(KvUnitState::Sp1);
  engine::Routine hide = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp1, 0.2f);
  co_await hide;
  // From here until the landing the enemy has no colliders, and each exit in between leaves them
  // off.
  TurnCollider(*e, false);
  co_await engine::WaitSeconds{kHidden};
  // A body killed while hidden stays where it fell, without colliders.
  if (e->IsDead()) co_return;
  MoveTo(*e, jumpHelper.GetMovePos(*e, RangeCells(*e), kMinLen));
  e->SetState(KvUnitState::Sp2);
  engine::Routine land = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp2, 0.5f);
  co_await land;
  if (!e->IsDead()) TurnCollider(*e, true);
}

// Follows the same hide and land steps as KvEmJumpAwayAttack, with three differences: death is
// also tested before the hidden wait, the minimum distance is 0, and the action is reported here
// because CustomNotifyAttackFired returns true.
engine::Routine KvEmAttack498::OnAfterRun() {
  KvEnemy* e = enemy;
  co_await engine::WaitSeconds{KvEmJumpAwayAttack::kPause};
  e->SetState(KvUnitState::Sp1);
  engine::Routine hide = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp1, 0.2f);
  co_await hide;
  TurnCollider(*e, false);
  if (e->IsDead()) co_return;
  co_await engine::WaitSeconds{KvEmJumpAwayAttack::kHidden};
  if (e->IsDead()) co_return;
  MoveTo(*e, jumpHelper.GetMovePos(*e, RangeCells(*e), 0));
  e->SetState(KvUnitState::Sp2);
  // Reported as the landing clip starts, before the wait for its end, so a death during that clip
  // does not hold it back.
  if (action) e->NotifyAttackFired(*action);
  engine::Routine land = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp2, 0.25f);
  co_await land;
  if (!e->IsDead()) TurnCollider(*e, true);
}

// ---- 698 ----

const KvEmAttack698::Element& KvEmAttack698::ElementAt(int fireIndex) {
  // Built on the first call and shared by all 698s, so the crowd-control rules exist once and the
  // returned reference stays valid.
  static const std::array<Element, 4> elements = {
      Element{KvUnitState::Attack1, 1, 6981, KvStatType::None, nullptr},
      Element{KvUnitState::Attack2, 2, 6982, KvStatType::ColdAttack,
              Cc(KvCcType::Slow, KvCcEffectType::Cold, 0.8f, 1.5f, 0.3f)},
      Element{KvUnitState::Attack3, 3, 6983, KvStatType::LightningAttack,
              Cc(KvCcType::Hurt, KvCcEffectType::None, 0.8f, 0.5f)},
      Element{KvUnitState::Attack4, 4, 6984, KvStatType::PoisonAttack,
              Cc(KvCcType::DotDamage, KvCcEffectType::Poison, 0.8f, 3)},
  };
  // The double modulo keeps the index within 0 to 3 even for a negative input: 5 gives 1, and -1
  // gives 3.
  return elements[static_cast<size_t>(((fireIndex % 4) + 4) % 4)];
}

engine::Routine KvEmAttack698::Run(KvUnitActionPtr a) {
  action = a;
  KvEnemy* e = enemy;
  // The element stays fixed for the whole run, because fireIndex moves only at the end;
  // OnAnimEvent looks it up by the same index, so clip, anchor and shot match.
  state = ElementAt(fireIndex).state;
  KvHero* hero = KvEmAttackUtil::Hero(*e);
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*e); actor && hero) actor->AttackTo(*hero, state);
  else e->SetState(state);
  if (KvUnitActorCore* body = KvEmAttackUtil::Core(*e)) body->SetAnimation(state, 0);
  engine::Routine wait = KvEmAttackUtil::WaitForAnimDone(e, state, 1);
  co_await wait;
  // One more frame passes before fireIndex moves on, so a "fire" event raised as the clip ends
  // still finds its own element.
  co_await engine::WaitFrames{1};
  e->SetState(KvUnitState::Idle);
  ++fireIndex;
}

void KvEmAttack698::OnAnimEvent(const std::string& key) {
  if (key != "fire") return;
  KvHero* hero = KvEmAttackUtil::LiveHero(*enemy);
  if (!hero) return;
  const Element& el = ElementAt(fireIndex);
  // Fire takes its anchor from the helper's prjIndex, so this has to be set before the call.
  helper.prjIndex = el.anchor;
  // The first element has type None and adds no line, so its shot carries an empty list.
  const std::vector<KvStat> extra = el.type == KvStatType::None ? std::vector<KvStat>{} : ExtraLine(el.type, el.cc);
  helper.Fire(action ? action->type : KvUnitActionType::Attack1, 1, hero->pos(), kPower, &extra, el.code);
  if (action) enemy->NotifyAttackFired(*action);
}

// ---- 899 ----

engine::Routine KvEmAttack899::Run(KvUnitActionPtr a) {
  // Plays three clips in turn: Sp1 to rise, the attack clip during which "fire" is expected, and
  // Sp2 to come down. A death during one of them skips the rest and leaves the state alone.
  action = a;
  KvEnemy* e = enemy;
  if (KvUnitActorCore* body = KvEmAttackUtil::Core(*e)) body->SetAnimation(KvUnitState::Sp1, 0);
  engine::Routine rise = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp1, 1);
  co_await rise;
  if (e->IsDead()) co_return;
  state = KvUnitUtil::GetAttackState(a->type);
  KvHero* hero = KvEmAttackUtil::Hero(*e);
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*e); actor && hero) actor->AttackTo(*hero, state);
  else e->SetState(state);
  engine::Routine shoot = KvEmAttackUtil::WaitForAnimDone(e, state, 1);
  co_await shoot;
  if (e->IsDead()) co_return;
  if (KvUnitActorCore* body = KvEmAttackUtil::Core(*e)) body->SetAnimation(KvUnitState::Sp2, 0);
  engine::Routine fall = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp2, 1);
  co_await fall;
  if (!e->IsDead()) e->SetState(KvUnitState::Idle);
}

void KvEmAttack899::OnAnimEvent(const std::string& key) {
  if (key != "fire") return;
  KvHero* hero = KvEmAttackUtil::LiveHero(*enemy);
  if (!hero) return;
  const KvUnitActionType type = action ? action->type : KvUnitActionType::Attack1;
  // Both shots leave within the one event, and the action is reported once for the pair.
  for (int anchor : {1, 2}) {
    helper.prjIndex = anchor;
    helper.Fire(type, 1, hero->pos(), 0, nullptr, 0);
  }
  if (action) enemy->NotifyAttackFired(*action);
}

void KvEmAttack899::OnDamage(const KvDamageSet&) {
  const float t = KvEmClock(*enemy);
  // With v1 = 3, a hit at 10 s shoots, one at 12 s is ignored and one at 13 s shoots again.
  // lastFire starts at 0, so the clock must reach v1 before the first counter-shot.
  if (t - lastFire < (enemy->rule ? enemy->rule->v1 : 0)) return;
  KvHero* hero = KvEmAttackUtil::Hero(*enemy);
  if (!hero) return;
  static const std::shared_ptr<const RuleCc> stun = Cc(KvCcType::Hurt, KvCcEffectType::None, 0.2f, 0.2f);
  const std::vector<KvStat> extra = ExtraLine(KvStatType::LightningAttack, stun);
  // Leaves the shared helper on anchor 0; OnAnimEvent sets its own anchor before each of its
  // shots, so a counter-shot between them does no harm.
  helper.prjIndex = 0;
  helper.Fire(KvUnitActionType::Attack1, kCounterRate, hero->pos(), 0, &extra, kCounterCode);
  // Set only after a shot, so a hit that finds no hero does not use up the interval.
  lastFire = t;
}

// ---- 335 ----

void KvEmAttack335::OnReadyAttack(KvAttack& attack) {
  // Clears the prepared strike first, then the enemy's own stats. The test on those goes by enum
  // order: each type from PhysicalAttack to PoisonAttack is included, so a new type placed between
  // them would lose its crowd control too.
  for (KvStat& line : attack.attacks) line.cc = nullptr;
  // Its own lines too: from the first strike on they carry no crowd control until it boots again.
  if (KvStats* stats = enemy->stats())
    for (KvStat& line : stats->all)
      if (line.type >= KvStatType::PhysicalAttack && line.type <= KvStatType::PoisonAttack) line.cc = nullptr;
}

void KvEmAttack335::OnDamage(const KvDamageSet&) {
  const float t = KvEmClock(*enemy);
  if (t - lastFire < (enemy->rule ? enemy->rule->v1 : 0)) return;
  KvHero* hero = KvEmAttackUtil::Hero(*enemy);
  if (!hero) return;
  // Here the effect comes from the enemy's rule row, as do the interval v1 and the rate v2.
  // Without a rule the interval and the rate are 0 and the line has no effect.
  const std::vector<KvStat> extra = ExtraLine(KvStatType::LightningAttack, enemy->rule ? enemy->rule->cc : nullptr);
  helper.prjIndex = 0;
  helper.Fire(KvUnitActionType::Attack1, enemy->rule ? enemy->rule->v2 : 0, hero->pos(), 0, &extra, 0);
  lastFire = t;
}

// ---- 190 ----

engine::Routine KvEmAttack190::Run(KvUnitActionPtr) { co_return; }

void KvEmAttack190::OnDamage(const KvDamageSet&) {
  // The flinch is an ordinary Hurt effect put on the enemy by itself; every hit adds one, with no
  // interval between them.
  KvCc cc;
  cc.type = KvCcType::Hurt;
  cc.remain = kHurt;
  enemy->AddCc(cc);
}

}  // namespace kv
