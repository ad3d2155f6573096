// The run-time resource: wraps its record (never copies it), loses whole life to hits and, at 0,
// plays its death and runs its core's death step. The area turns it into loot on its next tick.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/resource/KvIResourceActor.h"
#include "model/resource/KvResourceCore.h"
#include "model/resource/KvResourceDAO.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvRecordUnit.h"

namespace kv {

class KvResource : public KvRecordUnit<KvResourceDAO, RuleResource, KvIResourceActor, KvUnitType::Resource> {
public:
  explicit KvResource(std::shared_ptr<KvResourceDAO> dao);
  ~KvResource() override;

  // The rule row of the code must exist (std::out_of_range otherwise).
  void Boot(KvISharedRes& ws);
  void SetActor(KvIResourceActor* a) { actor = a; }
  void RemoveActor() { actor = nullptr; }

  float hpRate() const override;
  int hp() const override { return dao->hp; }
  int totalLife() const override { return rule ? rule->life : 0; }
  int GetHp() const { return dao->hp; }

  bool IsDead() const override { return dao->hp <= 0; }
  // Hurt may be set again (each hit replays it); a dead resource takes only Death.
  void SetState(KvUnitState state) override;
  // Choosing a resource as target starts mining it.
  void OnTarget(KvHero* hero) override;
  // Ends it with the death steps of a hit; nothing when it is already at 0.
  void Kill() override;
  // Each damage takes its amount rounded up; no defence, no crowd control. Answers the life change
  // (0 or negative); a resource already at 0 ignores the hit.
  float Hit(KvDamageSet& damageSet) override;

  std::unique_ptr<KvIResourceCore> resourceCore;

private:
  void Die();
};

}  // namespace kv
