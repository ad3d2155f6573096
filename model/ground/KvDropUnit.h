// The common run-time model of loot on the ground: a unit that only lies there until its actor
// flies it to the hero and calls Kill; the area then moves it into the player's stores.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/ground/KvDropDAO.h"
#include "model/ground/KvIDropContracts.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvUnit.h"

namespace kv {

// Gives both kinds of ground loot one unit implementation over their record. Boot, in the derived
// classes, sets rule and the shared world and has to run before either is used; SetActor links the
// scene object. The position lives in the record alone, while hit points exist only here and drop
// from full to 0 in one step when Kill runs. Walking, fighting and actions do nothing.
template <class DAO, class Rule, KvUnitType Type>
class KvDropUnit : public WiredObject, public KvUnit {
public:
  static constexpr int kTotalLife = 100;

  // Not owned. RemoveActor has to clear it before the actor goes, since Kill and SetPosition call
  // through it.
  KvIDropActor* actor = nullptr;
  const Rule* rule = nullptr;
  KvISharedRes* ws_ = nullptr;
  std::shared_ptr<DAO> dao;
  int hp_ = kTotalLife;
  LazyWired<RuleService> ruleService{this};
  LazyWired<StringBundleService> sb{this};

  explicit KvDropUnit(std::shared_ptr<DAO> dao_) : dao(std::move(dao_)) { BeanContainer::LazyDI(this); }

  void SetActor(KvIDropActor* a) { actor = a; }
  void RemoveActor() { actor = nullptr; }

  engine::Vec3 camFocusPos() const override { return {dao->pos.x, dao->pos.y, 0}; }
  engine::Vec3 talkBoxPos() const override { return {dao->pos.x, dao->pos.y, 0}; }
  int no() const override { return dao->no; }
  int code() const override { return dao->code; }
  KvUnitType type() const override { return Type; }
  KvUnitKey key() const override { return {Type, dao->no}; }
  KvVec pos() const override { return dao->pos; }
  KvVec gatePos() const override { return dao->pos; }
  KvVec direction() const override { return {0, 0}; }
  KvVec size() const override { return {1, 1}; }
  // Null, like core below: code that handles units of any kind has to check both before use.
  KvStats* stats() override { return nullptr; }
  KvIUnitActorCore* core() override { return nullptr; }
  KvISharedRes* ws() override { return ws_; }
  KvUnitState state() const override { return KvUnitState::Idle; }
  float radius() const override { return 0.5f; }
  // The cast avoids an integer division; the rate is 1 while the loot lies there and 0 once it is
  // picked up.
  float hpRate() const override { return hp_ / static_cast<float>(kTotalLife); }
  int hp() const override { return hp_; }
  int totalLife() const override { return kTotalLife; }
  bool IsDead() const override { return hp_ == 0; }

  // The pick-up.
  void Kill() override {
    // Set before the actor is told, so IsDead already holds inside its OnDead.
    hp_ = 0;
    if (actor) actor->OnDead();
  }
  void SetPosition(KvVec p) override {
    // The record moves even without an actor, so loot that is not shown keeps the right place.
    dao->pos = p;
    if (actor) actor->OnSetPosition(p);
  }
  // Attacks take nothing and report 0, so only Kill ends the loot.
  float Hit(KvDamageSet&) override { return 0; }

  void WalkTo(KvVec) override {}
  void SetState(KvUnitState) override {}
  void SetFaceSide(KvUnitFaceSide) override {}
  void OnTick(const KvTime&) override {}
  void OnTarget(KvHero*) override {}
  void PlayAction(KvUnitActionPtr) override {}
  void PlayActions(std::vector<KvUnitActionPtr>) override {}
  void LookAt(KvVec) override {}
  void Attack(KvUnit&, KvDamageSet&) override {}

protected:
  // Without a string service the key itself serves as the name.
  std::string Text(const std::string& key) const { return sb ? sb->Get(key) : key; }
};

class KvDropMaterial : public KvDropUnit<KvDropMaterialDAO, RuleMaterial, KvUnitType::DropMaterial> {
public:
  // Unknown codes show and are picked up as this material.
  static constexpr int kFallbackCode = 31;
  using KvDropUnit::KvDropUnit;
  void Boot(KvISharedRes* ws);
  // Boot has already replaced an unknown code, so such loot is named by mat.name.31.
  std::string GetName() const override { return Text("mat.name." + std::to_string(dao->code)); }
};

class KvDropItem : public KvDropUnit<KvDropItemDAO, RuleItem, KvUnitType::DropItem> {
public:
  using KvDropUnit::KvDropUnit;
  // The item's rule row must exist (a rule-table invariant): a missing one raises std::out_of_range.
  void Boot(KvISharedRes* ws);
  std::string GetName() const override { return Text("item." + std::to_string(dao->code) + ".name"); }
};

}  // namespace kv
