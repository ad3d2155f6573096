// Doubles for the object model: an actor that records what it is told, with an optional core.
#pragma once
#include <utility>
#include <vector>

#include "model/object/KvObject.h"
#include "model/unit/KvUnitAction.h"

namespace kv::testing {

class FakeObjectCore : public KvIUnitActorCore {
public:
  engine::Vec3 gate{0, 0, 0};
  engine::Vec3 balloonAnchorPosition() const override { return {0, 0, 0}; }
  engine::Vec3 gateAnchorPosition() const override { return gate; }
  void OnTouch(KvHero&) override {}
  void OnWorkStart(KvBuildingWork&) override {}
  void OnWorkDone(KvBuildingWork&) override {}
};

class FakeObjectActor : public KvIObjectActor {
public:
  FakeObjectCore coreDouble;
  bool withCore = false;
  // Shows every queued attack, as the real actor does, by putting the object in Attack1.
  KvObject* shows = nullptr;
  std::vector<std::pair<KvUnitState, KvUnitState>> states;
  std::vector<KvUnitActionPtr> actions;
  std::vector<KvVec> moves;
  const engine::bt::BehaviorTree* debugTree = nullptr;
  int dead = 0;
  int touches = 0;

  KvIUnitActorCore* core() override { return withCore ? &coreDouble : nullptr; }
  void OnChangeState(KvUnitState from, KvUnitState to) override { states.emplace_back(from, to); }
  void OnDead() override { ++dead; }
  void OnSetPosition(KvVec pos) override { moves.push_back(pos); }
  void OnTouch(KvHero&) override { ++touches; }
  void PlayAction(KvUnitActionPtr action) override {
    actions.push_back(action);
    if (shows) shows->SetState(KvUnitState::Attack1);
  }
  void AssignDebugBT(const engine::bt::BehaviorTree* tree) override { debugTree = tree; }
};

}  // namespace kv::testing
