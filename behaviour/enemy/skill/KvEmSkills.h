// The enemies' skills, one class per skill code, fired by a skill slot of the enemy's dispatcher:
// plain shots (11, 13, 21, 27, 32) and a shot after a pause (31), a jump slam (12), summons into the
// free cells below the enemy (22, 36) or beside it (26, 33, 44), a four-element volley (37),
// three-phase shots (41, 43), a sliding volley (42), a burrow that resurfaces by the hero (501) and a
// stance that takes no damage for a second (502).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/attack/KvIWpAttack.h"
#include "behaviour/enemy/attack/KvEmHelpers.h"
#include "behaviour/enemy/attack/KvEmProjectileAttack.h"
#include "foundation/math/KvVec.h"
#include "model/combat/KvStat.h"
#include "model/unit/KvUnitState.h"

namespace kv {

class IWorldPresenter;
class KvArea;
class KvEnemy;
struct RuleEnemySkill;

// The skill row of the slot an action fires; none when the enemy has no row for it.
const RuleEnemySkill* KvEmSkillRow(const KvEnemy& enemy, const KvUnitAction* action);

class KvEmSkill11 : public KvEmProjectileAttack { using KvEmProjectileAttack::KvEmProjectileAttack; };
class KvEmSkill13 : public KvEmProjectileAttack { using KvEmProjectileAttack::KvEmProjectileAttack; };
class KvEmSkill21 : public KvEmProjectileAttack { using KvEmProjectileAttack::KvEmProjectileAttack; };
class KvEmSkill27 : public KvEmProjectileAttack { using KvEmProjectileAttack::KvEmProjectileAttack; };
class KvEmSkill32 : public KvEmProjectileAttack { using KvEmProjectileAttack::KvEmProjectileAttack; };

// Stands still for a moment before the shot; the shot's rate is the row's minV.
class KvEmSkill31 : public KvEmProjectileAttack {
public:
  static constexpr float kPause = 0.5f;
  using KvEmProjectileAttack::KvEmProjectileAttack;
  engine::Routine OnBeforeRun() override;
  float FireRate() const override;
};

// Leaps at the hero ("jump") and strikes where it lands ("down"). The leap runs on the area's
// container so a new action does not leave the enemy in the air.
class KvEmSkill12 : public KvIWpAttack {
public:
  static constexpr float kHeight = 3;
  static constexpr float kDuration = 0.7f;
  static constexpr float kPower = 5;

  KvEmSkill12(KvEnemy& enemy, IWorldPresenter* presenters)
      : enemy(&enemy), presenters(presenters), helper(enemy, presenters) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  // A dead enemy keeps its colliders off: its body is no longer hit or pushed.
  void OnDead() override {}

  // The body's lift at a share of the leap (0 to 1).
  static float LiftAt(float share);

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvEmProjectileHelper helper;
  KvUnitActionPtr action;
  const RuleEnemySkill* skill = nullptr;
};

// Summons the code in the row's v1 into free Room cells two and three rows below the enemy: 22 one
// within two columns, 36 up to two within four columns.
class KvEmCellSummonSkill : public KvIWpAttack {
public:
  KvEmCellSummonSkill(KvEnemy& enemy, IWorldPresenter* presenters, int halfWidth, int maxSpawns);
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  // The cells looked at, rows -2 then -3, columns -halfWidth to halfWidth, before shuffling.
  static std::vector<KvVecInt> Candidates(KvVecInt centre, int halfWidth);
  // Inside the blueprint, a Room tile and no unit on it.
  static bool IsFree(KvArea& area, KvVecInt cell);
  // The first maxSpawns free cells of an already shuffled list.
  static std::vector<KvVecInt> Pick(const std::vector<KvVecInt>& shuffled, const std::function<bool(KvVecInt)>& free,
                                    int maxSpawns);
  // The cells a summon would use now, shuffled as the skill shuffles.
  std::vector<KvVecInt> ChooseCells();
  void Summon();

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvEmAttackWombHelper helper;
  KvUnitActionPtr action;
  const RuleEnemySkill* skill = nullptr;
  int halfWidth;
  int maxSpawns;

protected:
  virtual void Shuffle(std::vector<KvVecInt>& cells) = 0;
};

// Shuffled with the world's generator, so a seeded run summons into the same cells.
class KvEmSkill22 : public KvEmCellSummonSkill {
public:
  KvEmSkill22(KvEnemy& enemy, IWorldPresenter* presenters) : KvEmCellSummonSkill(enemy, presenters, 2, 1) {}

protected:
  void Shuffle(std::vector<KvVecInt>& cells) override;
};

class KvEmSkill36 : public KvEmCellSummonSkill {
public:
  KvEmSkill36(KvEnemy& enemy, IWorldPresenter* presenters) : KvEmCellSummonSkill(enemy, presenters, 4, 2) {}

protected:
  void Shuffle(std::vector<KvVecInt>& cells) override;
};

// Summons one of its candidate codes beside itself on "fire"; 33 and 44 only while their own slot's
// state plays, two at a time.
class KvEmSideSummonSkill : public KvIWpAttack {
public:
  KvEmSideSummonSkill(KvEnemy& enemy, IWorldPresenter* presenters, std::vector<int> candidates);
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  virtual bool Accepts() const { return true; }
  virtual std::vector<KvVec> Offsets() const { return {{0, -1.2f}}; }

  std::vector<int> candidates;
  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvEmAttackWombHelper helper;
  KvUnitActionPtr action;
};

class KvEmSkill26 : public KvEmSideSummonSkill {
public:
  KvEmSkill26(KvEnemy& enemy, IWorldPresenter* presenters) : KvEmSideSummonSkill(enemy, presenters, {335, 420}) {}
};

class KvEmSkill33 : public KvEmSideSummonSkill {
public:
  KvEmSkill33(KvEnemy& enemy, IWorldPresenter* presenters) : KvEmSideSummonSkill(enemy, presenters, {635}) {}
  bool Accepts() const override;
  std::vector<KvVec> Offsets() const override { return {{2, -1.5f}, {-2, -1.5f}}; }
};

class KvEmSkill44 : public KvEmSideSummonSkill {
public:
  KvEmSkill44(KvEnemy& enemy, IWorldPresenter* presenters) : KvEmSideSummonSkill(enemy, presenters, {835, 840}) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  bool Accepts() const override;
  std::vector<KvVec> Offsets() const override { return {{2, -1.5f}, {-2, -1.5f}}; }
};

// Four shots of four kinds, one per event "fire1".."fire4".
class KvEmSkill37 : public KvIWpAttack {
public:
  static constexpr float kPower = 2;
  static constexpr int kCodeBase = 100370;

  KvEmSkill37(KvEnemy& enemy, IWorldPresenter* presenters)
      : enemy(&enemy), presenters(presenters), helper(enemy, presenters) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  // The extra attack line of shot 1..4 (none for the first); none for another index.
  static std::vector<KvStat> ExtraFor(int index);
  // 1..4 for "fire1".."fire4", else 0.
  static int IndexOf(const std::string& key);

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvUnitActionPtr action;
  KvUnitState state = KvUnitState::None;
  KvEmProjectileHelper helper;
};

// Wind-up, shot, recovery: one plain shot at the hero on "fire".
class KvEmPhasedShotSkill : public KvIWpAttack {
public:
  KvEmPhasedShotSkill(KvEnemy& enemy, IWorldPresenter* presenters, int anchor, KvUnitState recovery)
      : enemy(&enemy), presenters(presenters), helper(enemy, presenters), anchor(anchor), recovery(recovery) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvUnitActionPtr action;
  KvUnitState state = KvUnitState::None;
  KvEmProjectileHelper helper;
  int anchor;
  KvUnitState recovery;
};

class KvEmSkill41 : public KvEmPhasedShotSkill {
public:
  KvEmSkill41(KvEnemy& enemy, IWorldPresenter* presenters) : KvEmPhasedShotSkill(enemy, presenters, 0, KvUnitState::Sp3) {}
};
class KvEmSkill43 : public KvEmPhasedShotSkill {
public:
  KvEmSkill43(KvEnemy& enemy, IWorldPresenter* presenters) : KvEmPhasedShotSkill(enemy, presenters, 5, KvUnitState::Sp2) {}
};

// Slides toward the middle of its room while it fires four rounds from two anchors.
class KvEmSkill42 : public KvIWpAttack {
public:
  static constexpr float kSlideDelay = 1.05f;
  static constexpr float kSlideSpeed = 6;
  static constexpr float kSlideTime = 0.65f;
  static constexpr int kRounds = 4;
  static constexpr float kRoundGap = 0.15f;

  KvEmSkill42(KvEnemy& enemy, IWorldPresenter* presenters)
      : enemy(&enemy), presenters(presenters), helper(enemy, presenters) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override { moveRoutine.Stop(); }

  // +speed toward a room centre right of the enemy, -speed when it lies left.
  static float SlideSpeed(KvArea& area, KvVec at);

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvUnitActionPtr action;
  KvUnitState state = KvUnitState::None;
  KvEmProjectileHelper helper;
  engine::RoutineHandle moveRoutine;
};

// Sinks into the ground, moves under it and comes up near the hero.
class KvEmSkill501 : public KvIWpAttack {
public:
  static constexpr float kPause = 0.25f;
  static constexpr float kUnder = 1;
  static constexpr float kAfter = 0.5f;
  static constexpr int kRange = 3;
  static constexpr int kMinLen = 2;

  KvEmSkill501(KvEnemy& enemy, IWorldPresenter* presenters) : enemy(&enemy), presenters(presenters) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  KvEmJumpHelper helper;
  KvEnemy* enemy;
  IWorldPresenter* presenters;
};

// Turns to stone: its second animation set and no damage for a second.
class KvEmSkill502 : public KvIWpAttack {
public:
  static constexpr float kDuration = 1;

  KvEmSkill502(KvEnemy& enemy, IWorldPresenter* presenters) : enemy(&enemy), presenters(presenters) {}
  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string&) override {}
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  KvEnemy* enemy;
  IWorldPresenter* presenters;
};

}  // namespace kv
