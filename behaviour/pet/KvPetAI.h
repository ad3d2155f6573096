// A pet's behaviour: one selector ticked once per world tick that holds each round back for 0.1 s and
// then tries, in order, to keep the leash (walk back towards the hero when too far), to bite the
// enemy its attack core chose when it is in reach, to run after that enemy, and otherwise to wander
// in front of the hero. Wander spots are floor cells two to four cells ahead of the hero, drawn from
// a generator seeded by the area and the pet, so a pet repeats its choices each time it enters an area.
#pragma once
#include <memory>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvVec.h"
#include "model/area/KvBluePrint.h"
#include "model/pet/KvIPetActor.h"

namespace kv {

class KvHero;
class KvPet;

class KvPetAI : public KvIPetAI {
public:
  static constexpr double kWait = 0.1;
  static constexpr float kHarnessPause = 0.5f;
  static constexpr float kPatrolPauseWalking = 0.25f;
  static constexpr float kPatrolPause = 2;
  static constexpr float kWanderRange = 1;
  static constexpr float kTraceRange = 0.5f;
  // Offsets within this many cells of the hero's cell are too close to be worth a walk.
  static constexpr int kMinWanderCells = 2;

  explicit KvPetAI(float harness = 4) : harnessLength(static_cast<int>(harness)) {}

  void Boot(KvPet& pet) override;
  void OnTick(const KvTime& time) override;

  engine::bt::Status Harness();
  engine::bt::Status Attack();
  engine::bt::Status Trace();
  engine::bt::Status Patrol();

  // Floor cells (Room, Corridor, Gate) at 2 to radius cells from the hero's cell, within the facing
  // limit of direction (cosine of the angle), rows bottom to top, cells left to right.
  static std::vector<KvVecInt> WanderCandidates(const KvBluePrint& bp, KvVecInt heroCell, KvVec direction, float limit,
                                                int radius);
  // The hero's record position rounded to cells, halves away from zero.
  static KvVecInt HeroCell(KvVec heroPos);
  // A candidate's centre chosen with random, or the hero's cell itself without candidates.
  KvVec WanderPosition();
  // The leash length: the hero's attack range while the pet has a living target.
  float LeashLength() const;
  bool InAttackRange() const;

  engine::bt::BehaviorTree tree;
  KvPet* pet = nullptr;
  KvHero* hero = nullptr;
  std::unique_ptr<KvRandom> random_;
  float lastPatrol = 0;
  float lastHarness = 0;
  int harnessLength = 4;

private:
  float Now() const;
  void WanderMove();
};

// Installs the behaviour maker of the pets (idempotent).
void InstallPetAI();

}  // namespace kv
