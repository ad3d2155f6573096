// Enemies that shoot in a special way or answer a hit: fans and rings of shots (115, 410), shooters
// that hide and jump away after each shot (330, 705, 915, 498), a shooter cycling through four
// elements (698), a twin shooter that shoots back when hit (899), a fighter that shoots back when hit
// (335) and an enemy that only flinches (190).
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"
#include "behaviour/enemy/attack/KvEmHelpers.h"
#include "behaviour/enemy/attack/KvEmMeleeAttack.h"
#include "behaviour/enemy/attack/KvEmProjectileAttack.h"
#include "model/rules/RuleCc.h"

namespace kv {

// Three shots 30 degrees apart toward the hero.
class KvEmFanAttack : public KvEmProjectileAttack {
public:
  static constexpr float kTurn = 1.0471976f;
  using KvEmProjectileAttack::KvEmProjectileAttack;
  void OnFire() override;
  // The three aim points from the spawn anchor toward the hero's body: middle, left, right.
  std::vector<KvVec> FanTargets() const;
};

class KvEmAttack115 : public KvEmFanAttack {
public:
  using KvEmFanAttack::KvEmFanAttack;
  // A ring of six shots.
  void OnDead() override;
};
class KvEmAttack410 : public KvEmFanAttack { using KvEmFanAttack::KvEmFanAttack; };

// Hides after the shot and comes out at a free floor cell 2 to range cells from the hero. A dead
// enemy stays where it fell, its colliders off.
class KvEmJumpAwayAttack : public KvEmProjectileAttack {
public:
  static constexpr float kPause = 0.25f;
  static constexpr float kHidden = 1;
  static constexpr int kMinLen = 2;
  using KvEmProjectileAttack::KvEmProjectileAttack;
  engine::Routine OnAfterRun() override;

  KvEmJumpHelper jumpHelper;
};
class KvEmAttack330 : public KvEmJumpAwayAttack { using KvEmJumpAwayAttack::KvEmJumpAwayAttack; };
class KvEmAttack705 : public KvEmJumpAwayAttack { using KvEmJumpAwayAttack::KvEmJumpAwayAttack; };
class KvEmAttack915 : public KvEmJumpAwayAttack { using KvEmJumpAwayAttack::KvEmJumpAwayAttack; };

// Jumps away as 330 (to any free cell in range) and restarts its cool-down on landing.
class KvEmAttack498 : public KvEmProjectileAttack {
public:
  using KvEmProjectileAttack::KvEmProjectileAttack;
  engine::Routine OnAfterRun() override;
  bool CustomNotifyAttackFired() const override { return true; }

  KvEmJumpHelper jumpHelper;
};

// Attack1 to Attack4 in turn, each from its own anchor with its own element.
class KvEmAttack698 : public KvIWpAttack {
public:
  static constexpr float kPower = 2;
  struct Element {
    KvUnitState state;
    int anchor;
    int code;
    KvStatType type;
    std::shared_ptr<const RuleCc> cc;
  };
  static const Element& ElementAt(int fireIndex);

  KvEmAttack698(KvEnemy& enemy, IWorldPresenter* presenters) : enemy(&enemy), presenters(presenters), helper(enemy, presenters) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvUnitActionPtr action;
  KvUnitState state = KvUnitState::None;
  KvVec targetPos;
  KvEmProjectileHelper helper;
  // Finished runs.
  int fireIndex = 0;
};

// Two shots at once from its hands; a stunning counter-shot when hit, at most every v1 seconds.
class KvEmAttack899 : public KvIWpAttack {
public:
  static constexpr int kCounterCode = 10040;
  static constexpr float kCounterRate = 0.1f;

  KvEmAttack899(KvEnemy& enemy, IWorldPresenter* presenters) : enemy(&enemy), presenters(presenters), helper(enemy, presenters) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override;
  void OnDead() override {}

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvUnitActionPtr action;
  KvUnitState state = KvUnitState::None;
  KvVec targetPos;
  KvEmProjectileHelper helper;
  float lastFire = 0;
};

// Strikes without crowd control; shoots back when hit, at most every v1 seconds.
class KvEmAttack335 : public KvEmMeleeAttack {
public:
  KvEmAttack335(KvEnemy& enemy, IWorldPresenter* presenters) : KvEmMeleeAttack(enemy, presenters), helper(enemy, presenters) {}
  void OnReadyAttack(KvAttack& attack) override;
  void OnDamage(const KvDamageSet&) override;

  KvEmProjectileHelper helper;
  float lastFire = 0;
};

// No attack: flinches for 0.45 s when hit.
class KvEmAttack190 : public KvIWpAttack {
public:
  static constexpr float kHurt = 0.45f;
  explicit KvEmAttack190(KvEnemy& enemy, IWorldPresenter* = nullptr) : enemy(&enemy) {}
  engine::Routine Run(KvUnitActionPtr) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override;
  void OnDead() override {}

  KvEnemy* enemy;
};

// The game clock of the enemy's world, in seconds (0 without one).
float KvEmClock(KvEnemy& enemy);

}  // namespace kv
