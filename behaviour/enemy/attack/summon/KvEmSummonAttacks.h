// Enemies that bring other enemies into the area: spawners whose attack gives birth (220, 405 with a
// delay, 315, 430, 810, 740), and bodies that split or release a brood when they die (105, 315, 430,
// 600, 740, 810, 815). Every summon takes the summoner's level; the reward ladder 1, 0.5, 0 counts all
// summons of one attack object, those of its death included.
#pragma once
#include "behaviour/enemy/attack/KvEmAttackWomb.h"
#include "behaviour/enemy/attack/KvEmMeleeAttack.h"

namespace kv {

// Splits in two of code v1 on death, each with half the reward, unless the hero has left the area.
class KvEmAttack105 : public KvEmMeleeAttack {
public:
  static constexpr float kDelay = 0.1f;
  static constexpr float kRewardRate = 0.5f;
  using KvEmMeleeAttack::KvEmMeleeAttack;
  void OnDead() override;
};

// The summon comes 0.75 s after "fire", at the spawn anchor itself; the cool-down restarts then.
class KvEmDelayedWomb : public KvEmAttackWomb {
public:
  static constexpr float kDelay = 0.75f;
  using KvEmAttackWomb::KvEmAttackWomb;
  void OnAnimEvent(const std::string& key) override;
};
class KvEmAttack220 : public KvEmDelayedWomb { using KvEmDelayedWomb::KvEmDelayedWomb; };
class KvEmAttack405 : public KvEmDelayedWomb { using KvEmDelayedWomb::KvEmDelayedWomb; };

// Two summons to its sides, across the line to the hero, on death.
class KvEmAttack315 : public KvEmAttackWomb {
public:
  static constexpr float kDelay = 0.1f;
  static constexpr float kSide = 0.5f;
  using KvEmAttackWomb::KvEmAttackWomb;
  void OnDead() override;
};

// Three summons round it on death.
class KvEmAttack430 : public KvEmAttackWomb {
public:
  static constexpr float kDelay = 0.1f;
  using KvEmAttackWomb::KvEmAttackWomb;
  void OnDead() override;
};

// "pyo" after every summon; one more summon 0.4 s after its death.
class KvEmAttack810 : public KvEmAttackWomb {
public:
  static constexpr float kSoundDelay = 0.225f;
  static constexpr float kDeathDelay = 0.4f;
  using KvEmAttackWomb::KvEmAttackWomb;
  void OnSpawn() override;
  void OnDead() override;
};

// Replaced by a 605 when its Death clip has played; the dead body leaves without fading.
class KvEmAttack600 : public KvEmMeleeAttack {
public:
  static constexpr int kChild = 605;
  using KvEmMeleeAttack::KvEmMeleeAttack;
  void OnDead() override;
};

// Releases two 830s beside it half a second after its death.
class KvEmAttack815 : public KvEmMeleeAttack {
public:
  static constexpr int kChild = 830;
  static constexpr float kDelay = 0.5f;
  static constexpr float kSide = 0.5f;
  using KvEmMeleeAttack::KvEmMeleeAttack;
  void OnDead() override;
};

// Summons two on "fire" and three on death.
class KvEmAttack740 : public KvIWpAttack {
public:
  static constexpr float kPairOffset = 0.375f;
  static constexpr float kDelay = 0.1f;

  KvEmAttack740(KvEnemy& enemy, IWorldPresenter* presenters);
  ~KvEmAttack740() override;

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override;
  void Spawn(int code, KvVec offset);

  KvEnemy* enemy;
  KvUnitActionPtr action;
  int spawnCount = 0;
  KvEmAttackWombHelper helper;

private:
  std::shared_ptr<KvEmAttack740*> self_;
};

// The offsets of a brood of three round its parent: (0.7, 0) turned by 120, 240 and 360 degrees.
std::vector<KvVec> KvEmBroodOffsets();

}  // namespace kv
