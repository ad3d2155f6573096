/*
 * Implements the behaviour patterns as trees built once in Boot and driven by the world clock.
 * Boot opens the root selector, lets the pattern add its branches, then closes it; each tick
 * passes the timestamp on to the tree. Patterns with timing keep it in their own fields, which the
 * tree's callbacks reach through the captured object, so that object must stay in place while its
 * tree is ticked.
 */
#include "behaviour/enemy/ai/KvEnemyAI.h"

#include <cmath>

#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/ai/KvEnemyBTBE.h"
#include "behaviour/enemy/ai/KvEnemyBTNodes.h"
#include "foundation/math/KvTime.h"
#include "model/combat/KvCc.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"

namespace kv {

using engine::bt::Status;

// ---- common ----

void KvEnemyAIBase::Boot(KvEnemy& e) {
  // Runs before the tree is built, so the enemy pointer the callbacks use is set before any tick.
  OnBoot(e);
  KvEnemyBTBE b;
  // The End here closes only the failure wrapper; the selector stays open for the branches and is
  // closed below. Branches must therefore close whatever it opens.
  b.Selector("selector").ReturnFailure("return failure").Wait("wait", kPace).End();
  Branches(b, e);
  tree = b.End().Build();
  if (KvEnemyActor* actor = KvEnemyActor::Of(e)) actor->AssignDebugBT(&tree);
}

void KvEnemyAIBase::OnTick(const KvTime& time) { tree.Tick(time.timestamp()); }

float KvEnemyAIBase::Now(KvEnemy& e) { return e.ws() ? e.ws()->time().timestamp() : 0; }

void KvEnemyAIDefault::Branches(KvEnemyBTBE& b, KvEnemy& e) {
  KvEnemyAISubTree::Attack(b, e, true);
  KvEnemyAISubTree::Trace(b, e);
}

void KvEnemyAIHold::Branches(KvEnemyBTBE& b, KvEnemy& e) { KvEnemyAISubTree::Attack(b, e, true); }

void KvEnemyAIMole::Branches(KvEnemyBTBE& b, KvEnemy& e) {
  b.Sequence("sequence").ECInRadar(e, "InRadar");
  KvEnemyAISubTree::Attack(b, e, false);
  b.End();
}

// ---- dash ----

void KvEnemyAIDash::OnBoot(KvEnemy& e) {
  enemy = &e;
  // Without a rule the default interval of 5 stays. The last dash is then set to -5, so at time 0
  // the elapsed time is 5 and the check passes.
  interval = e.rule ? e.rule->v1 : interval;
  // The first dash may come at once.
  lastDash = -interval;
}

bool KvEnemyAIDash::CanDash() {
  return Now(*enemy) - lastDash >= interval && enemybt::EdgeToHero(*enemy) < kDashReach;
}

Status KvEnemyAIDash::Dash() {
  lastDash = Now(*enemy);
  const float boost = enemy->rule ? enemy->rule->v2 : 0;
  KvCc attack;
  attack.type = KvCcType::AttackSpeedUp;
  attack.remain = kAttackBoostTime;
  attack.v1 = boost;
  enemy->AddCc(attack);
  KvCc move;
  move.type = KvCcType::MoveSpeedUp;
  move.v1 = 1;
  move.remain = boost;
  enemy->AddCc(move);
  // Success ends the root selector for this tick, so the chase comes on a later one.
  return Status::Success;
}

void KvEnemyAIDash::Branches(KvEnemyBTBE& b, KvEnemy& e) {
  KvEnemyAISubTree::Attack(b, e, true);
  b.Sequence("sequence")
      .Condition("CanDash", [this] { return CanDash(); })
      .Do("Dash", [this] { return Dash(); })
      .End();
  KvEnemyAISubTree::Trace(b, e);
}

// ---- spawn ----

void KvEnemyAISpawn::OnBoot(KvEnemy& e) {
  enemy = &e;
  interval = e.rule ? e.rule->v1 : interval;
  lastSpawn = -interval;
}

bool KvEnemyAISpawn::CheckInterval() {
  const float now = Now(*enemy);
  // With interval 5 and the last spawn at 12, a check at 16.9 fails and one at 17 passes.
  if (now - lastSpawn < interval) return false;
  lastSpawn = now;
  return true;
}

void KvEnemyAISpawn::Branches(KvEnemyBTBE& b, KvEnemy& e) {
  // The range check comes first, so an enemy out of range does not use up its interval.
  b.Sequence("sequence")
      .ECInAttackRange(e, "InAttackRange")
      .Condition("CheckInterval", [this] { return CheckInterval(); })
      .EAttack(e, KvUnitActionType::Attack1, true)
      .End();
}

void KvEnemyAIMovingSpawn::Branches(KvEnemyBTBE& b, KvEnemy& e) {
  KvEnemyAISpawn::Branches(b, e);
  b.Sequence("sequence").ECCloseEnough(e, "CloseEnough").EAStop(e, "Stop").End();
  b.Sequence("sequence").ECInRadar(e, "InRadar").EATrace(e, "Trace").End();
}

// ---- cannon ----

void KvEnemyAICannon::OnBoot(KvEnemy& e) { enemy = &e; }

bool KvEnemyAICannon::CheckCool() { return nextAttack < Now(*enemy); }

Status KvEnemyAICannon::Count() {
  ++attackCount;
  const float burst = enemy->rule ? enemy->rule->v1 : 0;
  // The count is never reset; each multiple of the burst size starts a pause. With v1 = 3 and v2 =
  // 4, the third shot at time 10 blocks attacks until the clock is past 14. A burst of 0 gives
  // NaN, which never equals 0, so no pause follows.
  if (std::fmod(static_cast<float>(attackCount), burst) == 0)
    nextAttack = Now(*enemy) + (enemy->rule ? enemy->rule->v2 : 0);
  return Status::Success;
}

void KvEnemyAICannon::Branches(KvEnemyBTBE& b, KvEnemy& e) {
  // The sequence reaches Count only after an attack succeeded, so failed attempts are not counted
  // as shots.
  b.Sequence("sequence").Condition("CheckCool", [this] { return CheckCool(); });
  KvEnemyAISubTree::Attack(b, e, true);
  b.Do("Count", [this] { return Count(); }).End();
}

}  // namespace kv
