// Doubles of the presentation for the unit models: a radar over a list of units, a recording
// enemy actor and a tick helper that runs delayed calls when the test advances the clock.
#pragma once
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/math/KvTime.h"
#include "model/context/KvWorldTickHelper.h"
#include "model/enemy/KvIEnemyActor.h"
#include "model/hero/KvIHeroActor.h"

namespace kv::testing {

// Keeps delayed calls in a queue until the test moves the clock and calls RunDue, so no real time
// passes. Advancing the clock alone runs nothing.
class QueuedTickHelper : public KvWorldTickHelper {
public:
  // Only a reference to the clock is kept, so the clock must outlive this helper.
  explicit QueuedTickHelper(const KvTime& clock) : clock_(clock) {}
  void RunAfter(float delay, std::function<void()> action) override {
    // Without a delay the action runs inside this call, before RunAfter returns, and never enters
    // the queue.
    if (delay <= 0) {
      action();
      return;
    }
    pending_.push_back({clock_.timestamp() + delay, std::move(action)});
  }
  // Runs every call now due, in the order they were asked for.
  void RunDue() {
    // Moves calls that are not yet due to the front and due ones to the back, keeping the order
    // within both groups. If delays of 2 and 1 were asked for in that order and both are due, the
    // one with 2 runs first. The small margin lets a call run when float rounding leaves the clock
    // just short of its time.
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [this](const Pending& p) { return p.at > clock_.timestamp() + 1e-4f; });
    // Due calls are moved out and erased from the queue before any runs, because an action may
    // call RunAfter and grow the vector. Calls queued that way wait for the next RunDue.
    std::vector<Pending> run(std::make_move_iterator(due), std::make_move_iterator(pending_.end()));
    pending_.erase(due, pending_.end());
    for (Pending& p : run) p.action();
  }
  size_t pending() const { return pending_.size(); }

private:
  struct Pending {
    // Absolute clock time, not the delay that was asked for.
    float at;
    std::function<void()> action;
  };
  const KvTime& clock_;
  std::vector<Pending> pending_;
};

// Holds units by kind; "nearest" measures from half a unit ahead of the owner in its facing direction.
class FakeRadar : public KvIUnitRadar {
public:
  // Not owned. A unit must be taken out before it is destroyed, or later searches read a dangling
  // pointer.
  std::vector<KvUnit*> units;

  std::vector<KvUnit*> enemyUnits() const override { return Of(KvUnitType::Enemy); }
  int enemyCount() const override { return static_cast<int>(Of(KvUnitType::Enemy).size()); }
  KvUnit* GetNearestEnemy(const KvUnit& me) override { return Nearest(me, static_cast<int>(KvUnitType::Enemy)); }
  KvUnit* GetNearestResource(const KvUnit& me) override {
    return Nearest(me, static_cast<int>(KvUnitType::Resource));
  }
  KvUnit* GetNearest(const KvUnit& me, int mask) override { return Nearest(me, mask); }
  bool IsInRadar(const KvUnit& unit) const override {
    // Compares addresses, so an equal unit at another address does not count as present.
    return std::find(units.begin(), units.end(), &unit) != units.end();
  }
  void Enter(KvUnit* unit) {
    // Added before the event fires, so a listener that queries the radar already finds the unit.
    // Entering twice stores it twice.
    units.push_back(unit);
    onUnitEnter.Fire(unit);
  }
  void Exit(KvUnit* unit) {
    // Removes every copy of the unit first, so listeners no longer see it. The event fires even if
    // the unit was not in the list.
    units.erase(std::remove(units.begin(), units.end(), unit), units.end());
    onUnitExit.Fire(unit);
  }

private:
  std::vector<KvUnit*> Of(KvUnitType type) const {
    std::vector<KvUnit*> out;
    for (KvUnit* u : units) {
      if (u->type() == type) out.push_back(u);
    }
    return out;
  }
  KvUnit* Nearest(const KvUnit& me, int mask) const {
    // Moving the origin forward favours units in front. An owner at (0,0) facing (1,0) measures
    // from (0.5,0): a unit at (1,0) scores 0.25 and one at (-1,0) scores 2.25, though both are one
    // unit away.
    KvVec from = me.pos().Add(me.direction().Scalar(0.5f));
    KvUnit* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (KvUnit* u : units) {
      // Kinds are tested as bits, so one mask can ask for several. Dead units are skipped here,
      // while enemyUnits and enemyCount still include them.
      if (!(static_cast<int>(u->type()) & mask) || u->IsDead()) continue;
      float sq = u->gatePos().Subtract(from).Len2();
      // Squared distances are enough for comparing. On a tie the unit listed earlier wins, and
      // with no match the result stays null.
      if (sq < bestD) {
        bestD = sq;
        best = u;
      }
    }
    return best;
  }
};

class FakeEnemyActor : public KvIEnemyActor {
public:
  // Null until a test points it at a radar, so radar() returns null by default. The hero's double
  // carries its own zone instead.
  FakeRadar* zone = nullptr;
  std::vector<std::pair<KvUnitState, KvUnitState>> states;
  std::vector<KvUnitActionPtr> actions;
  std::vector<KvCc> ccAttached;
  // One inner list per call, so a test can tell a single removal of two effects from two removals.
  std::vector<std::vector<KvCc>> ccRemoved;
  int hits = 0, deaths = 0;

  KvIUnitActorCore* core() override { return nullptr; }
  KvIUnitRadar* radar() override { return zone; }
  void OnChangeState(KvUnitState from, KvUnitState to) override { states.emplace_back(from, to); }
  void OnHit(const KvDamageSet&) override { ++hits; }
  void OnDead() override { ++deaths; }
  void OnSetPosition(KvVec) override {}
  void OnCcAttached(const KvCc& cc) override { ccAttached.push_back(cc); }
  void OnCcRemoved(const std::vector<KvCc>& removed) override { ccRemoved.push_back(removed); }
  void PlayAction(KvUnitActionPtr action) override { actions.push_back(std::move(action)); }
  void PlayActions(std::vector<KvUnitActionPtr> list) override {
    // Batched actions land in the same list as single ones, in order, so a test need not know
    // which call delivered them.
    for (auto& a : list) actions.push_back(std::move(a));
  }
  void SetFaceSide(KvUnitFaceSide) override {}
  KvUnitFaceSide GetFaceSide() const override { return KvUnitFaceSide::Right; }
  void LookAt(KvVec) override {}
};

class FakeHeroActor : public KvIHeroActor {
public:
  FakeRadar zone;
  std::vector<KvUnitActionPtr> actions;
  // Every target change in order, including null if that is what was passed.
  std::vector<KvUnit*> targets;
  std::vector<KvCc> ccAttached;
  int hits = 0, deaths = 0, backs = 0;

  KvIUnitRadar* radar() override { return &zone; }
  KvIUnitActorCore* core() override { return nullptr; }
  void PlayAction(KvUnitActionPtr action) override { actions.push_back(std::move(action)); }
  void PlayActions(std::vector<KvUnitActionPtr> list) override {
    for (auto& a : list) actions.push_back(std::move(a));
  }
  // Answers no even for actions recorded above, so model code that asks never finds one here.
  bool HasAction(KvUnitActionType) const override { return false; }
  void PlaySimpleTalk(const std::string&) override {}
  void SetForward(KvVec) override {}
  void Refresh() override {}
  void TurnCollider(bool) override {}
  void SetFaceSide(KvUnitFaceSide) override {}
  void LookAt(KvVec) override {}
  void OnChangeState(KvUnitState, KvUnitState) override {}
  void OnHit(const KvDamageSet&) override { ++hits; }
  void OnDead() override { ++deaths; }
  void OnBack() override { ++backs; }
  void OnSetTarget(KvUnit* unit) override { targets.push_back(unit); }
  void OnSetPosition(KvVec) override {}
  void OnCcRemoved(const std::vector<KvCc>&) override {}
  void OnCcAttached(const KvCc& cc) override { ccAttached.push_back(cc); }
  size_t Count(KvUnitActionType type) const {
    return static_cast<size_t>(std::count_if(actions.begin(), actions.end(),
                                             [type](const KvUnitActionPtr& a) { return a->type == type; }));
  }
};

}  // namespace kv::testing
