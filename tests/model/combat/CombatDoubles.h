// Test doubles: a world context and a unit that only carry what combat reads.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvTime.h"
#include "model/combat/KvDamage.h"
#include "model/combat/KvStats.h"
#include "model/context/KvISharedRes.h"
#include "model/context/KvWorldTickHelper.h"
#include "model/unit/KvUnit.h"

namespace kv::testing {

// Error lines logged while alive.
class LogCapture : public engine::testing::LogCapture {
public:
  // Fixes the level to Error, so lower levels don't count towards what a test finds.
  LogCapture() : engine::testing::LogCapture(engine::LogType::Error) {}
  bool Has(const std::string& text) const { return Contains(text, engine::LogType::Error); }
};

class FakeTickHelper : public KvWorldTickHelper {
public:
  // Ignores the delay and runs the action at once, so its effects are already visible when
  // RunAfter returns and no test has to advance the clock for them.
  void RunAfter(float, std::function<void()> action) override { action(); }
};

// Owns the bus, the generator and the clock and hands them out by reference, so it must outlive
// the units that point to it. Hero, area and player are null: code that reads them needs another
// double.
class FakeWorld : public KvISharedRes {
public:
  KvEventBus bus;
  // The fixed seed makes the world's draws the same in each run.
  KvRandom rand{1};
  KvTime clock{240};
  FakeTickHelper ticks;

  WorldState state() const override { return WorldState::Play; }
  KvEventBus& eventBus() override { return bus; }
  KvRandom& random() override { return rand; }
  KvTime& time() override { return clock; }
  KvHero* hero() override { return nullptr; }
  KvArea* area() override { return nullptr; }
  KvPlayerDAO* player() override { return nullptr; }
  KvWorldTickHelper* tickHelper() override { return &ticks; }
  KvGameMode mode() const override { return KvGameMode::Normal; }
  bool isScriptPlaying() const override { return false; }
};

// Keeps its state in public fields that a test can set directly. Actions, ticks and hits do
// nothing, so only the test itself changes its stats or position.
class FakeUnit : public KvUnit {
public:
  KvUnitKey id;
  KvVec at;
  float bodyRadius = 0;
  // Null for a kind without stats.
  std::unique_ptr<KvStats> block = std::make_unique<KvStats>();
  // Not owned, and null unless given to the constructor.
  KvISharedRes* world = nullptr;

  FakeUnit(KvUnitType type, int number, KvVec position = {}, KvISharedRes* ws = nullptr)
      : id(type, number), at(position), world(ws) {}

  engine::Vec3 camFocusPos() const override { return {at.x, at.y}; }
  engine::Vec3 talkBoxPos() const override { return {at.x, at.y}; }
  int no() const override { return id.no; }
  int code() const override { return 0; }
  KvUnitType type() const override { return id.type; }
  KvUnitKey key() const override { return id; }
  KvVec pos() const override { return at; }
  KvVec gatePos() const override { return at; }
  KvVec direction() const override { return KvVec::right; }
  KvVec size() const override { return KvVec::one; }
  KvStats* stats() override { return block.get(); }
  KvIUnitActorCore* core() override { return nullptr; }
  KvISharedRes* ws() override { return world; }
  KvUnitState state() const override { return KvUnitState::Idle; }
  float radius() const override { return bodyRadius; }
  float hpRate() const override { return block ? block->hpRate : 0; }
  // The cast cuts the fraction, so a unit with 0.9 life left reports 0.
  int hp() const override { return block ? static_cast<int>(block->hp()) : 0; }
  int totalLife() const override { return block ? static_cast<int>(block->totalLife) : 0; }
  void WalkTo(KvVec) override {}
  // A unit without stats reports 0 life but does not count as dead.
  bool IsDead() const override { return block && block->IsDead(); }
  void SetState(KvUnitState) override {}
  void SetPosition(KvVec p) override { at = p; }
  void SetFaceSide(KvUnitFaceSide) override {}
  void OnTick(const KvTime&) override {}
  void OnTarget(KvHero*) override {}
  void PlayAction(KvUnitActionPtr) override {}
  void PlayActions(std::vector<KvUnitActionPtr>) override {}
  void Kill() override {}
  void LookAt(KvVec) override {}
  std::string GetName() const override { return id.ToString(); }
  float Hit(KvDamageSet&) override { return 0; }
  void Attack(KvUnit&, KvDamageSet&) override {}

  // Replaces the stat lines (and so total life) of the block.
  FakeUnit& With(std::vector<KvStat> lines) {
    // Needs a stat block: call this before the block is reset, not after.
    block->Refresh(lines);
    return *this;
  }
};

}  // namespace kv::testing
