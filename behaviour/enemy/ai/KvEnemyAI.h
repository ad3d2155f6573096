// The enemies' behaviour patterns, one per rule pattern value. Each builds its tree at boot and
// ticks it once per world tick. Every root is a selector that first waits 0.1 s (a wait turned into
// failure), then, in the same tick, tries the pattern's own branches in order:
//   Default, Boss     attack; trace (stand when close enough, chase once the hero is noticed)
//   Hold, BossHold    attack
//   Mole              once noticed: attack without range checks
//   Dash              attack; boost when the hero is near and the interval has passed; trace
//   Spawn             in range and the interval passed: the basic attack
//   MovingSpawn       as Spawn; else stand when close enough; else chase once noticed
//   Cannon            past the pause: attack, counting shots; a full burst starts the pause
// The timing fields live as long as the enemy's actor and are not saved.
#pragma once
#include "engine/bt/BehaviorTree.h"
#include "model/enemy/KvIEnemyActor.h"

namespace kv {

class KvEnemyBTBE;
class KvTime;

class KvEnemyAIBase : public KvIEnemyAI {
public:
  static constexpr double kPace = 0.1;

  void Boot(KvEnemy& enemy) override;
  void OnTick(const KvTime& time) override;

  engine::bt::BehaviorTree tree;

protected:
  // The branches after the pacing wait.
  virtual void Branches(KvEnemyBTBE& b, KvEnemy& enemy) = 0;
  virtual void OnBoot(KvEnemy&) {}
  // The world clock of the enemy, in seconds of game time.
  static float Now(KvEnemy& enemy);
};

class KvEnemyAIDefault : public KvEnemyAIBase {
protected:
  void Branches(KvEnemyBTBE& b, KvEnemy& enemy) override;
};

class KvEnemyAIBoss : public KvEnemyAIDefault {};

class KvEnemyAIHold : public KvEnemyAIBase {
protected:
  void Branches(KvEnemyBTBE& b, KvEnemy& enemy) override;
};

class KvEnemyAIBossHold : public KvEnemyAIHold {};

class KvEnemyAIMole : public KvEnemyAIBase {
protected:
  void Branches(KvEnemyBTBE& b, KvEnemy& enemy) override;
};

class KvEnemyAIDash : public KvEnemyAIBase {
public:
  // The hero must be nearer than this (edge distance) for a dash.
  static constexpr float kDashReach = 3;
  static constexpr float kAttackBoostTime = 2;

  KvEnemy* enemy = nullptr;
  float interval = 5;
  float lastDash = 0;

  bool CanDash();
  engine::bt::Status Dash();

protected:
  void OnBoot(KvEnemy& enemy) override;
  void Branches(KvEnemyBTBE& b, KvEnemy& enemy) override;
};

class KvEnemyAISpawn : public KvEnemyAIBase {
public:
  KvEnemy* enemy = nullptr;
  float interval = 5;
  float lastSpawn = 0;

  // Uses the interval up when it has passed, whatever follows.
  bool CheckInterval();

protected:
  void OnBoot(KvEnemy& enemy) override;
  void Branches(KvEnemyBTBE& b, KvEnemy& enemy) override;
};

class KvEnemyAIMovingSpawn : public KvEnemyAISpawn {
protected:
  void Branches(KvEnemyBTBE& b, KvEnemy& enemy) override;
};

class KvEnemyAICannon : public KvEnemyAIBase {
public:
  KvEnemy* enemy = nullptr;
  float nextAttack = 0;
  int attackCount = 0;

  bool CheckCool();
  engine::bt::Status Count();

protected:
  void OnBoot(KvEnemy& enemy) override;
  void Branches(KvEnemyBTBE& b, KvEnemy& enemy) override;
};

}  // namespace kv
