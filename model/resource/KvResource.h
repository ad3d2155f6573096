// The run-time resource: wraps its record (never copies it), loses whole life to hits and, at 0,
// plays its death and runs its core's death step. The area turns it into loot on its next tick.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/resource/KvIResourceActor.h"
#include "model/resource/KvResourceCore.h"
#include "model/resource/KvResourceDAO.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvUnit.h"

namespace kv {

class KvResource : public KvUnit, public WiredObject {
public:
  explicit KvResource(std::shared_ptr<KvResourceDAO> dao);
  ~KvResource() override;

  // The rule row of the code must exist (std::out_of_range otherwise).
  void Boot(KvISharedRes& ws);
  void SetActor(KvIResourceActor* a) { actor = a; }
  void RemoveActor() { actor = nullptr; }

  engine::Vec3 camFocusPos() const override { return {dao->pos.x, dao->pos.y, 0}; }
  engine::Vec3 talkBoxPos() const override;
  int no() const override { return dao->no; }
  int code() const override { return dao->code; }
  KvUnitType type() const override { return KvUnitType::Resource; }
  KvUnitKey key() const override { return {KvUnitType::Resource, dao->no}; }
  KvVec pos() const override { return dao->pos; }
  KvVec gatePos() const override { return dao->pos; }
  KvVec direction() const override { return {0, 0}; }
  KvVec size() const override { return {1, 1}; }
  KvStats* stats() override { return nullptr; }
  KvIUnitActorCore* core() override { return actor ? actor->core() : nullptr; }
  KvISharedRes* ws() override { return ws_; }
  KvUnitState state() const override { return state_; }
  float radius() const override { return 0.5f; }
  float hpRate() const override;
  int hp() const override { return dao->hp; }
  int totalLife() const override { return rule ? rule->life : 0; }
  int GetHp() const { return dao->hp; }

  void WalkTo(KvVec) override {}
  bool IsDead() const override { return dao->hp <= 0; }
  // Hurt may be set again (each hit replays it); a dead resource takes only Death.
  void SetState(KvUnitState state) override;
  void SetPosition(KvVec pos) override;
  void SetFaceSide(KvUnitFaceSide) override {}
  void OnTick(const KvTime&) override {}
  // Choosing a resource as target starts mining it.
  void OnTarget(KvHero* hero) override;
  void PlayAction(KvUnitActionPtr) override {}
  void PlayActions(std::vector<KvUnitActionPtr>) override {}
  // Ends it with the death steps of a hit; nothing when it is already at 0.
  void Kill() override;
  void LookAt(KvVec) override {}
  std::string GetName() const override;
  // Each damage takes its amount rounded up; no defence, no crowd control. Answers the life change
  // (0 or negative); a resource already at 0 ignores the hit.
  float Hit(KvDamageSet& damageSet) override;
  void Attack(KvUnit&, KvDamageSet&) override {}

  KvUnitState state_ = KvUnitState::None;
  KvIResourceActor* actor = nullptr;
  const RuleResource* rule = nullptr;
  std::shared_ptr<KvResourceDAO> dao;
  std::unique_ptr<KvIResourceCore> resourceCore;
  LazyWired<RuleService> ruleService{this};
  LazyWired<StringBundleService> sb{this};

private:
  void Die();

  KvISharedRes* ws_ = nullptr;
};

}  // namespace kv
