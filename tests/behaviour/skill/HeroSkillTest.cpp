// The hero's active skills: which skill the factory makes, the attack each skill projectile carries,
// where the targeted skills land, the magic bomb's throws on the world's clock, the bonus life's blast,
// and what a missing projectile does; the projectiles recording how they were fired.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>
#include <set>
#include <utility>

#include "behaviour/hero/skill/KvWpSkillBonusLife.h"
#include "behaviour/hero/skill/KvWpSkillFactory.h"
#include "behaviour/hero/skill/KvWpSkillLightningShield.h"
#include "behaviour/hero/skill/KvWpSkillMagicBomb.h"
#include "behaviour/hero/skill/KvWpSkillTargeted.h"
#include "engine/testing/LogCapture.h"
#include "foundation/events/KvEventBus.h"
#include "presentation/effect/KvPxEffect.h"
#include "presentation/radar/KvUnitRadar.h"
#include "SkillFixture.h"

namespace skilltest {
namespace {

using kv::KvSkillType;
using kv::KvStatType;
using kv::KvVec;

// The table's codes of the six skills.
constexpr int kMeteor = 13, kMagicBomb = 14, kStrike = 15, kShield = 16, kPillar = 17, kBonusLife = 57;
// A skill's projectile is registered under this base plus its table code. Record and Flying take
// the sum, while Cast, GetSkill and the error text use the bare table code, so mixing the two
// finds nothing.
constexpr int kBase = kv::KvProjectileAgency::kSkillBase;

// Counts the Error entries that contain the needle, each match adding true as 1. The match is by
// substring, so a needle ending in "13" would also count a message about 130.
int Errors(const engine::testing::LogCapture& log, const std::string& needle) {
  int n = 0;
  for (auto& e : log.entries) n += e.type == engine::LogType::Error && e.message.find(needle) != std::string::npos;
  return n;
}

using HeroSkillTest = SkillSceneTest;

TEST_F(HeroSkillTest, TheFactoryMakesTheSkillOfTheRowsType) {
  struct Case {
    KvSkillType type;
    // A plain function pointer is enough because the lambdas below capture nothing; one with a
    // capture would not convert to it.
    bool (*is)(kv::KvIWpAttack*);
  };
  auto none = [](kv::KvIWpAttack* s) { return s == nullptr; };
  const Case cases[] = {
      {KvSkillType::Meteor, [](kv::KvIWpAttack* s) { return dynamic_cast<kv::KvWpSkillMeteor*>(s) != nullptr; }},
      {KvSkillType::MagicBomb, [](kv::KvIWpAttack* s) { return dynamic_cast<kv::KvWpSkillMagicBomb*>(s) != nullptr; }},
      {KvSkillType::LightningStrike,
       [](kv::KvIWpAttack* s) { return dynamic_cast<kv::KvWpSkillLightningStrike*>(s) != nullptr; }},
      {KvSkillType::LightningShield,
       [](kv::KvIWpAttack* s) { return dynamic_cast<kv::KvWpSkillLightningShield*>(s) != nullptr; }},
      {KvSkillType::IcePillar, [](kv::KvIWpAttack* s) { return dynamic_cast<kv::KvWpSkillIcePillar*>(s) != nullptr; }},
      {KvSkillType::BonusLife, [](kv::KvIWpAttack* s) { return dynamic_cast<kv::KvWpSkillBonusLife*>(s) != nullptr; }},
      {KvSkillType::Repeater, none},
      {KvSkillType::FireCircle, none},
      {KvSkillType::Ghost, none},
      {KvSkillType::None, none},
  };
  for (const Case& c : cases) {
    // Only the type is set and the other fields keep their defaults, so the type alone decides
    // which class comes back, or null for the types paired with `none`.
    kv::RuleSkill row;
    row.type = c.type;
    auto skill = kv::KvWpSkillFactory::NewSkill(*hero(), row, agency());
    EXPECT_TRUE(c.is(skill.get())) << kv::EnumName(c.type);
  }
}

// One line of the skill's element over the hero's physical range, the row's crowd control, and the
// row's factor on the hero's attack speed.
TEST_F(HeroSkillTest, ASkillProjectileCarriesOneLineOfItsElement) {
  // Each element has its own range, so a line built from the wrong element shows in the numbers.
  // The middle of the range is added to both ends of the physical 10 to 20: fire 3 to 5 adds 4 and
  // gives 14 to 24, not 13 to 25.
  HeroAttack(10, 20, {kv::KvStat(KvStatType::FireAttack, 3, 5), kv::KvStat(KvStatType::ColdAttack, 6, 6),
                      kv::KvStat(KvStatType::LightningAttack, 7, 9)});
  // A boost other than 1 makes the product with the row's v1 visible: 1.2 times 1.5 is the 1.8
  // expected of the meteor at the end.
  hero()->dao->stats.atkSpdBoost = 1.2f;
  kv::KvWpSkillMeteor meteor(*hero(), agency());
  kv::KvWpSkillMagicBomb bomb(*hero(), agency());
  kv::KvWpSkillLightningStrike strike(*hero(), agency());
  kv::KvWpSkillLightningShield shield(*hero(), agency());
  kv::KvWpSkillIcePillar pillar(*hero(), agency());
  struct Case {
    kv::KvWpSkill* skill;
    int code;
    // The getters have different names (GetAttack, GetShieldAttack, GetColdAttack), so each case
    // wraps its own. The lambdas hold references to the skills above, which must outlive the
    // table.
    std::function<kv::KvAttack()> make;
    KvStatType line;
    float extra, power;
    kv::KvCamShake shake;
  };
  const Case cases[] = {
      {&meteor, kMeteor, [&] { return meteor.GetAttack(); }, KvStatType::FireAttack, 4, 4, kv::KvCamShake::Higher},
      {&bomb, kMagicBomb, [&] { return bomb.GetAttack(); }, KvStatType::FireAttack, 4, 3, kv::KvCamShake::High},
      {&strike, kStrike, [&] { return strike.GetAttack(); }, KvStatType::LightningAttack, 8, 3, kv::KvCamShake::High},
      {&shield, kShield, [&] { return shield.GetShieldAttack(); }, KvStatType::LightningAttack, 8, 1,
       kv::KvCamShake::Normal},
      {&pillar, kPillar, [&] { return pillar.GetColdAttack(); }, KvStatType::ColdAttack, 6, 1, kv::KvCamShake::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // ReadRule has to come before the attack is made, since the attack takes its speed factor and
    // crowd control from the rule it fills. No target or point is needed for that, hence the null
    // and the empty vector.
    ASSERT_TRUE(c.skill->ReadRule(SkillAction(c.code, 2, nullptr, {})));
    const kv::KvAttack attack = c.make();
    ASSERT_EQ(attack.attacks.size(), 1u);
    EXPECT_EQ(attack.attacks[0].type, c.line);
    EXPECT_FLOAT_EQ(attack.attacks[0].minV, 10 + c.extra);
    EXPECT_FLOAT_EQ(attack.attacks[0].maxV, 20 + c.extra);
    // This also holds when both sides are null, so by itself it does not show that crowd control
    // is passed on; the level 1 pillar after the loop does.
    EXPECT_EQ(attack.attacks[0].cc, c.skill->rule.cc);
    EXPECT_NEAR(attack.attackBoost, 1.2f * c.skill->rule.v1, 1e-5f);
    EXPECT_EQ(attack.cool, 1);
    EXPECT_EQ(attack.attackRate, 1);
    EXPECT_EQ(attack.ricochet, 1);
    EXPECT_FALSE(attack.piercing);
    EXPECT_EQ(attack.power, c.power);
    EXPECT_EQ(attack.shake, c.shake);
  }
  // A level whose row carries crowd control passes it on; the meteor's row factor 1.5 at level 1.
  ASSERT_TRUE(pillar.ReadRule(SkillAction(kPillar, 1, nullptr, {})));
  EXPECT_NE(pillar.GetColdAttack().attacks[0].cc, nullptr);
  ASSERT_TRUE(meteor.ReadRule(SkillAction(kMeteor, 1, nullptr, {})));
  EXPECT_NEAR(meteor.GetAttack().attackBoost, 1.8f, 1e-5f);
}

// The meteor lands 1.5 short of a target farther than 2, the strike and the pillar 0.5 short; a near
// target or one gone from the area gives the action's point.
TEST_F(HeroSkillTest, TargetedSkillsLandOnThePointOrShortOfAFarTarget) {
  Record({kBase + kMeteor, kBase + kStrike, kBase + kPillar});
  const KvVec h = hero()->pos();
  // Exactly 2 units away is still near, so this enemy pins the limit itself: the skill must use
  // the action's point.
  kv::KvEnemy* near = EnemyAt(h.Add({2, 0}));
  // At (3, 4) the enemy is 5 units off in direction (0.6, 0.8). Stopping 1.5 short leaves 3.5
  // units, which is (2.1, 2.8); stopping 0.5 short leaves 4.5, which is (2.7, 3.6).
  kv::KvEnemy* far = EnemyAt(h.Add({3, 4}));
  kv::KvEnemy* gone = EnemyAt(h.Add({0, 4}));
  // At 4 units this enemy would count as far if it were still in the area, so landing on the point
  // can only come from its absence.
  world()->area()->enemies.erase(gone->no());
  // The point lies on the other side of the hero from the far enemy, so the fallback cannot be
  // mistaken for a landing short of the target.
  const KvVec point = h.Add({-1, 1});
  struct Case {
    int code;
    kv::KvEnemy* target;
    KvVec expected;
  };
  const Case cases[] = {
      {kMeteor, near, point},          {kMeteor, far, h.Add({2.1f, 2.8f})},   {kMeteor, gone, point},
      {kMeteor, nullptr, point},       {kStrike, near, point},                {kStrike, far, h.Add({2.7f, 3.6f})},
      {kStrike, gone, point},          {kPillar, near, point},                {kPillar, far, h.Add({2.7f, 3.6f})},
      {kPillar, gone, point},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " at " + (c.target ? std::to_string(c.target->no()) : "none"));
    // Shots pile up across casts, so they are cleared for the count and the first entry to belong
    // to this case.
    shots().clear();
    Cast(c.code, 1, c.target, point);
    runner.Step(2);
    ASSERT_EQ(shots().size(), 1u);
    const RecordingProjectile::Shot& shot = shots()[0];
    EXPECT_EQ(shot.code, kBase + c.code);
    EXPECT_EQ(shot.owner, hero());
    EXPECT_NEAR(shot.to.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(shot.to.y, c.expected.y, 1e-4f);
    // Start and end are compared exactly: these projectiles begin on their landing point and do
    // not travel from the hero.
    EXPECT_EQ(shot.from.x, shot.to.x);
    EXPECT_EQ(shot.from.y, shot.to.y);
  }
  EXPECT_EQ(hero()->state(), kv::KvUnitState::Idle) << "a skill leaves the hero's state alone";
}

TEST_F(HeroSkillTest, TheLightningShieldStandsOnTheHero) {
  Record({kBase + kShield});
  kv::KvEnemy* enemy = EnemyAt(hero()->pos().Add({3, 0}));
  // Target and point both lie 3 units away, so the 0.05 tolerance below clearly tells a shield on
  // the hero from one placed at the enemy.
  Cast(kShield, 1, enemy, enemy->pos());
  runner.Step(2);
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_NEAR(shots()[0].from.x, hero()->pos().x, 0.05f);
  EXPECT_NEAR(shots()[0].from.y, hero()->pos().y, 0.05f);
  EXPECT_EQ(shots()[0].to.x, shots()[0].from.x);
  EXPECT_EQ(shots()[0].attack.attacks.at(0).type, KvStatType::LightningAttack);
}

// Row 14 level 1 throws 2 bombs; with the hero's MagicBombBM of 1.5 (rounded to 2) it throws 4, one
// every half second from wherever the hero is then, onto distinct grid points within 4 units of
// where it stood when it cast.
TEST_F(HeroSkillTest, TheMagicBombThrowsOneBombEveryHalfSecondFromWhereTheHeroIs) {
  Record({kBase + kMagicBomb});
  HeroAttack(10, 10, {kv::KvStat(KvStatType::MagicBombBM, 1.5f, 1.5f)});
  const KvVec cast = hero()->pos();
  kv::KvEnemy* enemy = EnemyAt(cast.Add({3, 0}));
  Cast(kMagicBomb, 1, enemy, enemy->pos());
  runner.Step(1);
  ASSERT_EQ(shots().size(), 1u) << "the first bomb goes at once";
  const double start = shots()[0].at;
  const KvVec stops[] = {cast.Add({1, 0}), cast.Add({1, 1}), cast.Add({0, 1})};
  // The hero is moved before each wait, so the throw at the end of that half second must start
  // from the new stop: bomb k leaves from stops[k - 1], and bomb 0 from the cast position.
  for (const KvVec& stop : stops) {
    hero()->SetPosition(stop);
    Wait(0.5f);
  }
  // Two spare frames let the last throw, due 1.5 s after the first, happen even if the waits round
  // to slightly less.
  runner.Step(2);
  ASSERT_EQ(shots().size(), 4u);
  std::set<std::pair<float, float>> points;
  for (size_t k = 0; k < shots().size(); ++k) {
    SCOPED_TRACE(k);
    const RecordingProjectile::Shot& shot = shots()[k];
    // Throws are due at 0, 0.5, 1 and 1.5 s but can only happen on a frame, so each may be off by
    // one frame.
    EXPECT_NEAR(shot.at - start, 0.5 * static_cast<double>(k), kFrame + 1e-4);
    const KvVec from = k == 0 ? cast : stops[k - 1];
    EXPECT_NEAR(shot.from.x, from.x, 0.05f);
    EXPECT_NEAR(shot.from.y, from.y, 0.05f);
    // A grid point of the disc of radius 4 round the cast position: whole units, not the centre.
    const float dx = shot.to.x - cast.x, dy = shot.to.y - cast.y;
    EXPECT_NEAR(dx, std::round(dx), 1e-3f);
    EXPECT_NEAR(dy, std::round(dy), 1e-3f);
    EXPECT_LE(dx * dx + dy * dy, 16 + 1e-3f);
    // The nearest grid point other than the centre has a squared distance of 1, so 0.5 separates
    // the two without depending on float error.
    EXPECT_GT(dx * dx + dy * dy, 0.5f);
    // Rounding strips the float error, so two throws at the same grid point collapse into one
    // entry and the size check below catches them.
    points.insert({std::round(dx), std::round(dy)});
    EXPECT_EQ(shot.attack.attacks.at(0).type, KvStatType::FireAttack);
    EXPECT_EQ(shot.attack.power, kv::KvWpSkillMagicBomb::kPower);
  }
  EXPECT_EQ(points.size(), 4u) << "no point twice";
  // Another second covers two more intervals, enough for a fifth bomb to show itself.
  Wait(1);
  EXPECT_EQ(shots().size(), 4u);
}

TEST_F(HeroSkillTest, BombsStillWaitingWhenTheHeroLeavesTheAreaAreNotThrown) {
  Record({kBase + kMagicBomb});
  HeroAttack(10, 10, {kv::KvStat(KvStatType::MagicBombBM, 1.5f, 1.5f)});
  kv::KvEnemy* enemy = EnemyAt(hero()->pos().Add({3, 0}));
  Cast(kMagicBomb, 1, enemy, enemy->pos());
  runner.Step(1);
  ASSERT_EQ(shots().size(), 1u);
  const kv::KvAreaKey floor{1, 1};
  world()->ChangeArea({floor, kv::KvAreaEntranceMethod::Gate});
  // The area must change before the second bomb falls due at 0.5 s; with a longer limit that bomb
  // could be thrown rightly and spoil the count.
  ASSERT_TRUE(runner.RunUntil([&] { return world()->activeArea() == floor; }, Frames(0.45f)));
  // Long enough to pass the due times of the three bombs still waiting, at 0.5, 1 and 1.5 s after
  // the first.
  Wait(1.5f);
  EXPECT_EQ(shots().size(), 1u);
}

TEST_F(HeroSkillTest, TheBombCountIsTheRowsPlusTheHerosBombStat) {
  kv::KvWpSkillMagicBomb bomb(*hero(), agency());
  struct Case {
    float v2, stat;
    int count;
  };
  // Halves round away from zero; a count at or below zero throws nothing.
  const Case cases[] = {{2, 1.5f, 4}, {2, 0, 2}, {2.5f, 0, 3}, {0.4f, 0, 0}, {0, 0.5f, 1}, {-3, 0, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v2) + " + " + std::to_string(c.stat));
    // The stats are restored for each case because the bomb stat is appended; otherwise the
    // bonuses of earlier cases would add up.
    hero()->dao->stats.all = savedStats;
    if (c.stat != 0) hero()->dao->stats.all.push_back(kv::KvStat(KvStatType::MagicBombBM, c.stat, c.stat));
    bomb.rule.v2 = c.v2;
    EXPECT_EQ(bomb.BombCount(), c.count);
  }
  // More bombs than the disc has points throw one on each of its 48; a negative count none (the
  // random points would otherwise be all of them).
  Record({kBase + 170, kBase + 171});
  hero()->dao->stats.all = savedStats;
  AddRow(170, KvSkillType::MagicBomb, 1, 60);
  AddRow(171, KvSkillType::MagicBomb, 1, -3);
  kv::KvEnemy* enemy = EnemyAt(hero()->pos().Add({3, 0}));
  // The negative row is cast first: it must leave the list empty, so the 48 shots counted later
  // all come from row 170 without a clear in between.
  Cast(171, 1, enemy, enemy->pos());
  Wait(0.1f);
  EXPECT_TRUE(shots().empty());
  Cast(170, 1, enemy, enemy->pos());
  // 49 whole-unit points satisfy x² + y² <= 16, and leaving out the centre gives 48. Their throws
  // span 47 gaps, or 23.5 s, so 24 s covers the last one.
  Wait(48 * 0.5f);
  EXPECT_EQ(shots().size(), 48u);
}

TEST_F(HeroSkillTest, AMissingSkillProjectileLogsTheCodeAndFiresNothing) {
  // An agency of the hero's type with no templates at all, not even the fallback.
  engine::GameObject* go = engine::GameObject::Create("EmptyAgency", &holder->transform());
  // The object is off while the component is added and turned on only after unitType is set, so
  // the agency is never active without its type. Moving it to the root first makes its active
  // state depend on itself alone.
  go->SetActive(false);
  auto* empty = go->AddComponent<kv::KvProjectileAgency>();
  empty->unitType = kv::KvUnitType::Hero;
  go->transform().SetParent(nullptr, false);
  go->SetActive(true);
  kv::KvEnemy* enemy = EnemyAt(hero()->pos().Add({3, 0}));
  for (int code : {kMeteor, kMagicBomb, kStrike, kShield, kPillar}) {
    SCOPED_TRACE(code);
    auto skill = kv::KvWpSkillFactory::NewSkill(*hero(), rules()->GetSkill(code, 1), empty);
    ASSERT_NE(skill, nullptr);
    // A fresh capture for each code keeps the errors of earlier skills out of the count.
    engine::testing::LogCapture log;
    const size_t before = Flying(kBase + code).size();
    actor()->Run(skill->Run(SkillAction(code, 1, enemy, enemy->pos())));
    // Two seconds outlast the magic bomb's second throw at 0.5 s, so the single error expected
    // below means the missing projectile is reported once per cast, not once per bomb.
    Wait(2);
    EXPECT_EQ(Errors(log, "no project found for: " + std::to_string(code)), 1);
    EXPECT_EQ(Flying(kBase + code).size(), before);
    EXPECT_FLOAT_EQ(enemy->hpRate(), 1);
  }
  // Without an agency the same.
  auto skill = kv::KvWpSkillFactory::NewSkill(*hero(), rules()->GetSkill(kMeteor, 1), nullptr);
  engine::testing::LogCapture log;
  actor()->Run(skill->Run(SkillAction(kMeteor, 1, enemy, enemy->pos())));
  runner.Step(1);
  EXPECT_EQ(Errors(log, "no project found for: 13"), 1);
  // The agency was moved out from under the holder, so no parent takes it along and the test must
  // destroy it itself.
  engine::DestroyImmediate(go);
}

// Bonus life: every living enemy inside the hero's radar takes one hit of the hero's attack lines,
// none outside it; the heal plays on the hero's body and the topic fires once.
TEST_F(HeroSkillTest, TheBonusLifeHitsEveryEnemyInTheRadarAndFiresItsTopic) {
  HeroAttack(30, 30);
  const KvVec h = hero()->pos();
  kv::KvEnemy* a = EnemyAt(h.Add({1.5f, 0}));
  kv::KvEnemy* b = EnemyAt(h.Add({-2, 2}));
  kv::KvEnemy* dead = EnemyAt(h.Add({0, -2}));
  kv::KvEnemy* outside = EnemyAt(h.Add({9, 0}));
  // Its life is zero but it stays in the area and, as asserted next, in the radar. Its missing hit
  // can then only come from being dead, not from being out of reach.
  dead->dao->stats.hpRate = 0;
  kv::KvUnitRadar* radar = actor()->unitRadar();
  // The radar needs some frames to pick up new enemies; casting earlier could miss them and make
  // the result depend on timing.
  ASSERT_TRUE(runner.RunUntil([&] { return radar->IsInRadar(*a) && radar->IsInRadar(*b) && radar->IsInRadar(*dead); }, 30));
  ASSERT_FALSE(radar->IsInRadar(*outside));
  std::unordered_map<kv::KvUnitKey, int> hits;
  std::vector<float> powers;
  world()->eventBus().onAttack.Add(this, [&](kv::KvDamageSet* set) {
    // A set may hold no damage, and front() on an empty vector is undefined, so such sets are
    // skipped before the target is read.
    if (set->damages.empty()) return;
    ++hits[set->damages.front().to];
    powers.push_back(set->power);
  });
  int fired = 0;
  world()->eventBus().onBonusLifeFired.Add(this, [&] { ++fired; });
  Cast(kBonusLife, 1, a, a->pos());
  runner.Step(2);
  // The handlers capture locals of this test by reference, so they must be gone before those
  // locals are.
  world()->eventBus().onAttack.RemoveAll(this);
  world()->eventBus().onBonusLifeFired.RemoveAll(this);
  EXPECT_EQ(hits[a->key()], 1);
  EXPECT_EQ(hits[b->key()], 1);
  // Looked up with count because operator[] would insert a zero entry for a unit that was never
  // hit.
  EXPECT_EQ(hits.count(dead->key()), 0u);
  EXPECT_EQ(hits.count(outside->key()), 0u);
  for (float p : powers) EXPECT_EQ(p, kv::KvWpSkillBonusLife::kPower);
  EXPECT_GT(Lost(a), 0);
  EXPECT_GT(Lost(b), 0);
  EXPECT_FLOAT_EQ(outside->hpRate(), 1);
  EXPECT_EQ(fired, 1);
  bool healing = false;
  engine::Transform& core = actor()->core_->transform();
  for (size_t i = 0; i < core.childCount(); ++i) {
    auto* fx = core.GetChild(i)->gameObject().GetComponent<kv::KvPxEffect>();
    // An effect already returned to the pool does not count as playing, hence the isInPool check.
    if (fx && fx->effectType() == kv::KvEffectType::Heal1 && !fx->isInPool) {
      healing = true;
      EXPECT_NEAR(core.GetChild(i)->localPosition().y, -kv::KvWpSkillBonusLife::kEffectDrop, 1e-5f);
    }
  }
  EXPECT_TRUE(healing) << "the heal plays on the hero's body";
  EXPECT_EQ(hero()->state(), kv::KvUnitState::Idle);
}

TEST_F(HeroSkillTest, TheBonusLifeWithNobodyNearOnlyHealsAndFires) {
  int fired = 0, hits = 0;
  world()->eventBus().onBonusLifeFired.Add(this, [&] { ++fired; });
  world()->eventBus().onAttack.Add(this, [&](kv::KvDamageSet*) { ++hits; });
  // Built from the hero alone, without an agency, since the blast reaches enemies through the
  // radar and fires no projectile. It also runs without a target or a point.
  kv::KvWpSkillBonusLife skill(*hero());
  actor()->Run(skill.Run(SkillAction(kBonusLife, 1, nullptr, {})));
  runner.Step(1);
  world()->eventBus().onBonusLifeFired.RemoveAll(this);
  world()->eventBus().onAttack.RemoveAll(this);
  // The topic does not depend on a hit: it fires once even though no attack event is raised.
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(hits, 0);
}

}  // namespace
}  // namespace skilltest
