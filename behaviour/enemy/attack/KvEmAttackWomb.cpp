/*
 * Plays the attack clip and summons on its "fire" events, with Run storing the action that
 * OnAnimEvent later reports as fired.
 */
#include "behaviour/enemy/attack/KvEmAttackWomb.h"

#include <cmath>

#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "model/enemy/KvEnemy.h"

namespace kv {

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int KvEmRoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

KvEmAttackWomb::KvEmAttackWomb(KvEnemy& e, IWorldPresenter*)
    : enemy(&e), helper(e.ws()), self_(std::make_shared<KvEmAttackWomb*>(this)) {}

// Whoever still holds the token strongly then reads null instead of a dead address.
KvEmAttackWomb::~KvEmAttackWomb() { *self_ = nullptr; }

engine::Routine KvEmAttackWomb::Run(KvUnitActionPtr a) {
  action = a;
  KvEnemy* e = enemy;
  e->SetState(KvUnitState::Attack1);
  engine::Routine wait = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Attack1, 1);
  co_await wait;
  e->SetState(KvUnitState::Idle);
}

void KvEmAttackWomb::OnAnimEvent(const std::string& key) {
  if (key != "fire") return;
  Spawn(SummonCode(), kSpawnOffset);
  if (action) enemy->NotifyAttackFired(*action);
}

float KvEmAttackWomb::RewardRate(int count) { return count == 0 ? 1.f : count == 1 ? 0.5f : 0.f; }

int KvEmAttackWomb::SummonCode() const { return KvEmRoundHalfEven(enemy->rule ? enemy->rule->v2 : 0); }

void KvEmAttackWomb::Spawn(int code, KvVec offset) {
  const KvVec at = KvEmAttackUtil::SpawnPos(*enemy).Add(offset);
  // The rate uses the count before it is raised: 0 gives 1, then 1 gives 0.5.
  helper.Spawn(code, enemy->level(), RewardRate(spawnCount), at);
  ++spawnCount;
  OnSpawn();
}

}  // namespace kv
