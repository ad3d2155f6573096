// NPC behaviours, made by the rule's pattern when an actor is bound: Follow walks to a point one unit
// short of the hero, on the NPC's side, every quarter second; RandomWalk wanders about the room the NPC
// stands in (the nearest room from a corridor): a walk to a random interior cell, 3 s standing, then
// a coin toss between 2 s more standing and the next walk.
#pragma once
#include <string>

#include "engine/bt/BehaviorTree.h"
#include "foundation/math/KvVec.h"
#include "model/npc/KvINpcActor.h"

namespace kv {

class KvBluePrint;
class KvNpc;

class KvNpcAIBase : public KvINpcAI {
public:
  static constexpr double kWait = 0.25;
  void OnTick(const KvTime& time) override;
  void Pause() override { isPaused = true; }
  void Resume() override { isPaused = false; }

  KvNpc* npc = nullptr;
  engine::bt::BehaviorTree tree;
  bool isPaused = false;
};

class KvNpcAIFollow : public KvNpcAIBase {
public:
  void Boot(KvNpc& npc) override;
  // One world unit from the hero toward the NPC (straight below the hero when they stand together).
  static KvVec FollowPoint(KvVec hero, KvVec npc);
  engine::bt::Status Walk();
};

class KvNpcAIRandomWalk : public KvNpcAIBase {
public:
  static constexpr double kStand = 2;
  void Boot(KvNpc& npc) override;
};

// The wandering leaf: running while the NPC still acts; else queues the walk and a 3 s wait.
class KvNpcBTARandomWalk : public engine::bt::Action {
public:
  static constexpr int kStandMillis = 3000;
  KvNpcBTARandomWalk(std::string name, KvNpc& npc) : Action(std::move(name)), npc(&npc) {}
  // A random interior cell of the NPC's room; (0, 0) with an error when there is no room.
  static KvVec RandomRoomPoint(const KvBluePrint& bp, KvVec at);
  KvNpc* npc = nullptr;

protected:
  engine::bt::Status Run() override;
};

// The same wandering, kept under its other name; no tree uses it.
class KvNpcBTAPatrol : public KvNpcBTARandomWalk {
public:
  using KvNpcBTARandomWalk::KvNpcBTARandomWalk;
};

struct KvNpcBTBE {
  static engine::bt::Builder& NARandomWalk(engine::bt::Builder& builder, KvNpc& npc, std::string name);
};

// Installs the NPC behaviour maker (idempotent).
void InstallNpcAI();

}  // namespace kv
