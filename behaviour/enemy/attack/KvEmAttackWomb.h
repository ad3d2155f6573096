// The summoning attack: the enemy plays Attack1 where it stands (it does not turn) and each "fire"
// brings one enemy of rule code v2 into the area at its body's spawn anchor. The first creature one
// attack object summons gives the full kill reward, the second half, every later one none.
#pragma once
#include <string>

#include "behaviour/attack/KvIWpAttack.h"
#include "behaviour/enemy/attack/KvEmHelpers.h"
#include "foundation/math/KvVec.h"

namespace kv {

class IWorldPresenter;
class KvEnemy;

class KvEmAttackWomb : public KvIWpAttack {
public:
  static constexpr KvVec kSpawnOffset{0, -0.01f};

  KvEmAttackWomb(KvEnemy& enemy, IWorldPresenter* presenters);
  ~KvEmAttackWomb() override;

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  virtual void OnSpawn() {}

  // 1 for the first summon, 0.5 for the second, 0 from then on.
  static float RewardRate(int spawnCount);
  // Rule v2, halves to even.
  int SummonCode() const;
  void Spawn(int code, KvVec offset);

  KvEnemy* enemy;
  KvUnitActionPtr action;
  int spawnCount = 0;
  KvEmAttackWombHelper helper;

protected:
  // Delayed summons hold it weakly: they do nothing once the attack object is gone.
  std::shared_ptr<KvEmAttackWomb*> self_;
};

// Halves to even, as the summoned codes are read from the rule's floats.
int KvEmRoundHalfEven(float v);

}  // namespace kv
