// A pet's target and attack cadence. The pet searches among the enemies the hero's radar sees (not
// its own) and stays on the one it picked until that enemy dies or leaves the hero's radar.
#pragma once
#include <memory>

#include "model/unit/KvUnitAction.h"

namespace kv {

class KvPet;
class KvHero;
class KvEnemy;
class KvTime;
struct KvCc;

class KvPetAttackCore {
public:
  static constexpr float kSearchInterval = 0.1f;

  explicit KvPetAttackCore(KvPet& pet);
  ~KvPetAttackCore();
  KvPetAttackCore(const KvPetAttackCore&) = delete;
  KvPetAttackCore& operator=(const KvPetAttackCore&) = delete;

  KvEnemy* target() const { return lastTarget ? lastTarget : nearest; }

  void FindNearestTarget(const KvTime& time);
  void Clear();
  KvEnemy* FindTarget(bool keepLastTarget);
  bool MakeAttack();
  bool IsReadyToAttack(const KvTime& time);
  float UpdateCool();
  void OnActionStart(const KvUnitAction& action);
  void OnTick(const KvTime& time) { FindNearestTarget(time); }
  void OnActionDone(const KvUnitAction&) {}
  void AddCc(KvPet&, const KvCc&) {}

  KvPet* me;
  KvHero* hero;
  KvEnemy* lastTarget = nullptr;
  KvEnemy* nearest = nullptr;
  float lastAttack = 0;
  float lastCool = 0;
  float nextCheck = 0;

private:
  void Forget(KvEnemy* enemy);

  // Bus handlers hold the core weakly, so the bus may outlive it or go first.
  std::shared_ptr<KvPetAttackCore*> self_;
};

}  // namespace kv
