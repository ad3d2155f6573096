// The common part of the unit kinds that live on a saved record (`*DAO`) and a rule row: enemies,
// pets, NPCs, objects, resources and buildings. It wraps the record (never copies it), holds the
// rule row, the bound actor and the world, answers the identity and record accessors of KvUnit and
// passes movement and actions on to the actor when the kind's actor takes them. Each kind adds its
// Boot, its actor binding and its own rules of life, state and combat.
//
// What the kinds differ in is read from the template arguments:
//   - a record with a `stats` block gives stats() and the life accessors; others have full life;
//   - an actor with OnChangeState is told of state changes;
//   - an actor with PlayAction, PlayActions, SetFaceSide and LookAt receives those calls; for the
//     others they do nothing.
#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/combat/KvStats.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvUnit.h"
#include "model/unit/KvUnitActorCore.h"

namespace kv {

template <class DAO>
concept KvStatsRecord = requires(DAO& d) {
  { d.stats } -> std::same_as<KvStats&>;
};

template <class Actor>
concept KvStateActor = requires(Actor& a, KvUnitState s) { a.OnChangeState(s, s); };

template <class Actor>
concept KvActingActor = requires(Actor& a, KvUnitActionPtr action, KvVec to, KvUnitFaceSide side) {
  a.PlayAction(action);
  a.PlayActions(std::vector<KvUnitActionPtr>{});
  a.SetFaceSide(side);
  a.LookAt(to);
};

// The kind word of the string-bundle key of a unit's name ("enemy" in "enemy.12.name").
constexpr std::string_view KvNameKind(KvUnitType type) {
  switch (type) {
    case KvUnitType::Enemy: return "enemy";
    case KvUnitType::Pet: return "pet";
    case KvUnitType::Npc: return "npc";
    case KvUnitType::Object: return "object";
    case KvUnitType::Resource: return "resource";
    case KvUnitType::Building: return "building";
    default: return {};
  }
}

template <class DAO, class Rule, class Actor, KvUnitType Type>
class KvRecordUnit : public KvUnit, public WiredObject {
  static_assert(!KvNameKind(Type).empty(), "a record-backed unit kind needs a name key word");
  static constexpr bool kHasStats = KvStatsRecord<DAO>;

public:
  // The life of kinds without a stat block: always full.
  static constexpr int kFullLife = 100;
  static constexpr float kDefaultRadius = 0.5f;

  engine::Vec3 camFocusPos() const override { return {dao->pos.x, dao->pos.y, 0}; }
  // The balloon anchor of the actor's core when there is one, else the position.
  engine::Vec3 talkBoxPos() const override {
    if (actor && actor->core()) return actor->core()->balloonAnchorPosition();
    return {dao->pos.x, dao->pos.y, 0};
  }
  int no() const override { return dao->no; }
  int code() const override { return dao->code; }
  KvUnitType type() const override { return Type; }
  KvUnitKey key() const override { return {Type, dao->no}; }
  KvVec pos() const override { return dao->pos; }
  KvVec gatePos() const override { return dao->pos; }
  KvVec direction() const override { return direction_; }
  KvVec size() const override { return KvVec::one; }
  KvStats* stats() override {
    if constexpr (kHasStats) return &dao->stats;
    else return nullptr;
  }
  KvIUnitActorCore* core() override { return actor ? actor->core() : nullptr; }
  KvISharedRes* ws() override { return ws_; }
  KvUnitState state() const override { return state_; }
  float radius() const override { return kDefaultRadius; }
  float hpRate() const override {
    if constexpr (kHasStats) return dao->stats.hpRate;
    else return 1;
  }
  int hp() const override {
    if constexpr (kHasStats) return static_cast<int>(dao->stats.hp());
    else return kFullLife;
  }
  int totalLife() const override {
    if constexpr (kHasStats) return static_cast<int>(dao->stats.totalLife);
    else return kFullLife;
  }
  bool IsDead() const override {
    if constexpr (kHasStats) return dao->stats.IsDead();
    else return false;
  }

  void SetState(KvUnitState to) override {
    if (to != state_) ChangeState(to);
  }
  void SetPosition(KvVec p) override {
    dao->pos = p;
    if (actor) actor->OnSetPosition(p);
  }
  void SetFaceSide(KvUnitFaceSide side) override {
    if constexpr (KvActingActor<Actor>) {
      if (actor) actor->SetFaceSide(side);
    }
  }
  void LookAt(KvVec to) override {
    if constexpr (KvActingActor<Actor>) {
      if (actor) actor->LookAt(to);
    }
  }
  void PlayAction(KvUnitActionPtr action) override {
    if constexpr (KvActingActor<Actor>) {
      if (actor) actor->PlayAction(std::move(action));
    }
  }
  void PlayActions(std::vector<KvUnitActionPtr> actions) override {
    if constexpr (KvActingActor<Actor>) {
      if (actor) actor->PlayActions(std::move(actions));
    }
  }
  void WalkTo(KvVec) override {}
  void OnTick(const KvTime&) override {}
  void OnTarget(KvHero*) override {}
  float Hit(KvDamageSet&) override { return 0; }
  void Attack(KvUnit&, KvDamageSet&) override {}
  // The key itself while there are no string bundles.
  std::string GetName() const override {
    std::string key = std::string(KvNameKind(Type)) + "." + std::to_string(dao->code) + ".name";
    return sb ? sb->Get(key) : key;
  }

  std::shared_ptr<DAO> dao;
  Actor* actor = nullptr;
  const Rule* rule = nullptr;
  LazyWired<RuleService> ruleService{this};
  LazyWired<StringBundleService> sb{this};

protected:
  explicit KvRecordUnit(std::shared_ptr<DAO> record) : dao(std::move(record)) {}

  // Fills the wired fields. A kind calls it in its constructor, once its own wired fields exist.
  void Wire() {
    if (BeanContainer::ready()) BeanContainer::LazyDI(this);
  }
  // Moves to the state and tells the actor; a dead unit takes only Death. False when refused.
  bool ChangeState(KvUnitState to) {
    if (IsDead() && to != KvUnitState::Death) return false;
    KvUnitState from = state_;
    state_ = to;
    if constexpr (KvStateActor<Actor>) {
      if (actor) actor->OnChangeState(from, to);
    }
    return true;
  }
  // Kinds that move publish these with a using-declaration.
  void pos(KvVec p) { dao->pos = p; }
  void direction(KvVec d) { direction_ = d; }

  KvISharedRes* ws_ = nullptr;
  KvUnitState state_ = KvUnitState::None;
  KvVec direction_;
};

}  // namespace kv
