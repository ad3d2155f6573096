/*
 * Drives a hero with a fake actor through the life of skills and artifacts: which are offered, how
 * passive ones turn into stats, and when active ones cast. Timed tests move the world clock in
 * small steps and tick the hero, which looks for enemies in the actor's radar zone and sends casts
 * back as recorded actions. Random draws are seeded, and most are compared as sets because their
 * order carries no meaning.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "model/hero/EnemyFixture.h"

namespace kv {
namespace {

using testing::FakeHeroActor;
using testing::SkillRow;

class KvSkillTest : public ::testing::Test, public testing::EnemyServices {
protected:
  // Declared before the hero because members are destroyed in reverse order: the hero, which was
  // given this actor's address, goes first.
  FakeHeroActor actor;
  std::unique_ptr<KvHero> hero;

  void SetUp() override {
    world.areaKey = KvAreaKey(1, 1);
    hero = MakeHero();
    hero->SetActor(&actor);
  }
  // The clock moves first, so the hero acts on the new time and a cast is stamped with the end of
  // its step.
  void Tick(float dt) {
    Advance(dt);
    hero->OnTick(world.clock);
  }
  // Skill sets from..to with two levels each.
  void Passive(int to, int from = 1) {
    // The upper bound comes first in the parameters: Passive(5, 4) adds skills 4 and 5, and
    // Passive(3, 3) adds 3 alone.
    for (int code = from; code <= to; ++code) {
      AddSkill(SkillRow(code, 1, KvSkillType::HpBoost, 5));
      AddSkill(SkillRow(code, 2, KvSkillType::HpBoost, 10));
    }
  }
  std::vector<int> Candidates(const std::map<int, KvSkillKey>& held = {}) {
    return skills.NewSkillCandidates(held);
  }
};

TEST_F(KvSkillTest, ThreeCandidatesWheneverThreeOrMoreCanStillBeLearnt) {
  engine::Random::InitState(7);
  Passive(2);
  // With two learnable skills nothing is offered at all, rather than a short list.
  EXPECT_TRUE(Candidates().empty());
  Passive(3, 3);
  auto three = Candidates();
  EXPECT_EQ(std::set<int>(three.begin(), three.end()), (std::set<int>{1, 2, 3}));
  Passive(5, 4);
  for (int i = 0; i < 10; ++i) {
    auto c = Candidates();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(std::set<int>(c.begin(), c.end()).size(), 3u);
  }
}

TEST_F(KvSkillTest, MaxedAndLockedSkillsAreNeverOffered) {
  engine::Random::InitState(3);
  Passive(5);
  AddUnlock(40, KvResourceType::Skill, 5);
  // Skill 1 is held at its top level 2 and drops out, skill 2 can still rise from level 1, and
  // skill 5 waits for unlock 40. Exactly three remain, so the outcome is fixed whatever the random
  // draw.
  std::map<int, KvSkillKey> held{{1, KvSkillKey::Build(1, 2)}, {2, KvSkillKey::Build(2, 1)}};
  for (int i = 0; i < 10; ++i) {
    auto c = Candidates(held);
    EXPECT_EQ(std::set<int>(c.begin(), c.end()), (std::set<int>{2, 3, 4}));
  }
  // Availability looks at locks and not at what is held, so the maxed skill 1 is still listed.
  EXPECT_EQ(skills.GetAvailable(), (std::vector<int>{1, 2, 3, 4}));
  world.playerRecord->AddUnlocked(40);
  EXPECT_EQ(skills.GetAvailable(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(KvSkillTest, PassiveSkillsBecomeStatLines) {
  struct Case {
    KvSkillType type;
    KvStatType stat;
    float value;  // from v1 = 0.3, v2 = 0.2
  };
  // Repeater is the odd one: it takes the second value and negates it, so its cool reduction is
  // -0.2. The others pass the first value on unchanged.
  const Case cases[] = {{KvSkillType::Repeater, KvStatType::CoolReduction, -0.2f},
                        {KvSkillType::AttackSpeedUp, KvStatType::CoolReduction, 0.3f},
                        {KvSkillType::HpBoost, KvStatType::Life, 0.3f},
                        {KvSkillType::UnitAttackBoost, KvStatType::UnitAttackBoost, 0.3f}};
  int code = 60;
  for (const Case& c : cases) {
    AddSkill(SkillRow(code, 1, c.type, 0.3f, 0.2f));
    auto lines = skills.CalculateStats(KvSkillKey::Build(code, 1));
    ASSERT_EQ(lines.size(), 1u) << code;
    EXPECT_EQ(lines[0].type, c.stat);
    EXPECT_FLOAT_EQ(lines[0].minV, c.value);
    EXPECT_FLOAT_EQ(lines[0].maxV, c.value);
    ++code;
  }
  // A skill type that maps to no stat yields an empty list, not a zero line.
  AddSkill(SkillRow(70, 1, KvSkillType::MultiArrow, 2));
  EXPECT_TRUE(skills.CalculateStats(KvSkillKey::Build(70, 1)).empty());
}

TEST_F(KvSkillTest, MeteorRecastsOnItsShortenedCoolOnlyWithEnemiesNear) {
  AddSkill(SkillRow(30, 1, KvSkillType::Meteor, 0, 0, 10));
  AddArtifact(8, KvArtifactCategory::Rune, KvStatType::MeteorCR, 0.2f);
  artifacts.NewArtifact(8);
  players.EquipArtifact(8);
  heroes.RefreshHeroStat();
  // Equips through the bus instead of calling the hero, so the handler count below also proves
  // that the hero listens for this event.
  world.bus.onSkillEquip.Fire(KvSkillKey::Build(30, 1));
  ASSERT_EQ(hero->skillHandlers.size(), 1u);
  auto enemy = MakeEnemy(10, 1, {2, 0});
  enemy->SetInvincible(true);
  actor.zone.Enter(enemy.get());
  std::vector<float> casts;
  for (int i = 0; i < 80; ++i) {
    size_t before = actor.Count(KvUnitActionType::Skill1);
    Tick(0.5f);
    if (actor.Count(KvUnitActionType::Skill1) > before) casts.push_back(world.clock.timestamp());
  }
  // The first countdown runs the full 10 s. Each later one is cut by the rune's 0.2 to 10 * 0.8 =
  // 8 s, giving 18, 26 and 34.
  EXPECT_EQ(casts, (std::vector<float>{10, 18, 26, 34}));
  // Away from enemies the countdown waits.
  actor.zone.Exit(enemy.get());
  // Twenty seconds pass with the zone empty, far more than the 2 s left, and they must not count.
  for (int i = 0; i < 40; ++i) Tick(0.5f);
  actor.zone.Enter(enemy.get());
  size_t before = actor.Count(KvUnitActionType::Skill1);
  for (int i = 0; i < 3; ++i) Tick(0.5f);  // 2 s of the cool were left at 40 s
  EXPECT_EQ(actor.Count(KvUnitActionType::Skill1), before);
  Tick(0.5f);
  EXPECT_EQ(actor.Count(KvUnitActionType::Skill1), before + 1);
  // The recorded list may hold other kinds of action, so the first skill cast is searched for
  // before its key and target are checked.
  auto skill = std::find_if(actor.actions.begin(), actor.actions.end(),
                            [](const KvUnitActionPtr& a) { return a->type == KvUnitActionType::Skill1; });
  EXPECT_EQ((*skill)->skill, KvSkillKey::Build(30, 1));
  EXPECT_EQ((*skill)->target, enemy->key());
}

TEST_F(KvSkillTest, AReadySkillCastsAsSoonAsAnEnemyComes) {
  AddSkill(SkillRow(31, 1, KvSkillType::MagicBomb, 0, 0, 0.5f));
  hero->EquipSkill(KvSkillKey::Build(31, 1));
  auto& bomb = static_cast<KvHsDefault&>(*hero->skillHandlers.at(31));
  // Makes the skill ready by hand, with no enemy in the zone to cast at.
  bomb.remain = 0;
  for (int i = 0; i < 10; ++i) Tick(0.5f);
  EXPECT_EQ(actor.Count(KvUnitActionType::Skill1), 0u);
  EXPECT_LE(bomb.remain, 0);
  auto enemy = MakeEnemy(10, 1, {1, 0});
  actor.zone.Enter(enemy.get());
  // This step is far shorter than the 0.5 s cool, so the cast can only come from readiness kept
  // during the wait.
  Tick(0.02f);
  EXPECT_EQ(actor.Count(KvUnitActionType::Skill1), 1u);
}

TEST_F(KvSkillTest, GhostMakesTheHeroIgnoreHitsOnItsCool) {
  RuleSkill ghost = SkillRow(32, 1, KvSkillType::Ghost, 0, 0, 5);
  ghost.ccType = KvCcType::Ghost;
  ghost.ccEffect = KvCcEffectType::Ghost;
  ghost.ccDuration = 1;
  // BuildCc takes no arguments and works from the row itself, so it has to follow the cc fields
  // and precede AddSkill.
  ghost.BuildCc();
  AddSkill(ghost);
  hero->EquipSkill(KvSkillKey::Build(32, 1));
  // The zone stays empty in this test: unlike the meteor, this skill casts without an enemy near.
  for (int i = 0; i < 10; ++i) Tick(0.5f);  // t = 5: cast
  ASSERT_TRUE(hero->dao->stats.HasCc(KvCcType::Ghost));
  KvDamageSet set;
  set.damages.push_back({KvUnitKey(KvUnitType::Enemy, 2), {}, 30, std::nullopt});
  EXPECT_FLOAT_EQ(hero->Hit(set), 0);
  // Two seconds outlast the 1 s effect but fall short of the next cast, so the hero can be hurt
  // again. Hit returns the change in life, negative for a loss.
  for (int i = 0; i < 4; ++i) Tick(0.5f);
  EXPECT_FALSE(hero->dao->stats.HasCc(KvCcType::Ghost));
  EXPECT_LT(hero->Hit(set), 0);
}

TEST_F(KvSkillTest, BonusLifeSavesTheHeroOnceAndGoesInTheVillage) {
  RuleSkill bonus = SkillRow(KvHero::kBonusLifeSkill, 1, KvSkillType::BonusLife, 0.3f);
  AddSkill(bonus);
  hero->EquipSkill(KvSkillKey::Build(KvHero::kBonusLifeSkill, 1));
  EXPECT_FLOAT_EQ(hero->HasBonusLifeRate(), 0.3f);
  int deaths = 0;
  world.bus.onHeroDead.Add(this, [&deaths] { ++deaths; });
  KvDamageSet lethal;
  lethal.damages.push_back({KvUnitKey(KvUnitType::Enemy, 2), {}, 500, std::nullopt});
  hero->Hit(lethal);
  EXPECT_FALSE(hero->IsDead());
  EXPECT_EQ(hero->hp(), 30);
  // The rate doubles as the sign of whether the bonus is left: zero after it was spent, so the
  // next lethal hit kills and fires the single death event.
  EXPECT_FLOAT_EQ(hero->HasBonusLifeRate(), 0);
  Tick(0.02f);
  hero->Hit(lethal);
  EXPECT_TRUE(hero->IsDead());
  EXPECT_EQ(deaths, 1);

  world.bus.onAreaStart.Fire(KvAreaKey(1, 1), KvAreaKey::village, nullptr);
  EXPECT_TRUE(hero->skillHandlers.empty());
  // A saved game boots the handlers of its attached skills again.
  hero->dao->attachedSkills[KvHero::kBonusLifeSkill] = KvSkillKey::Build(KvHero::kBonusLifeSkill, 1);
  hero->Boot(world);
  EXPECT_FLOAT_EQ(hero->HasBonusLifeRate(), 0.3f);
}

TEST_F(KvSkillTest, ArtifactDrawsKeepSpecialsForLateAndEndAtZero) {
  KvRandom::instance().seed(11);
  AddArtifact(1, KvArtifactCategory::Rune, KvStatType::Life, 1);
  AddArtifact(2, KvArtifactCategory::Special, KvStatType::Life, 1);
  AddArtifact(3, KvArtifactCategory::Special, KvStatType::Life, 1);
  // Seven unlocks are still too few for specials to be drawn while an ordinary artifact is
  // available.
  for (int i = 1; i <= 7; ++i) world.playerRecord->AddUnlocked(i);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(artifacts.GetRandomArtifactCode(), 1);
  // Owning the only ordinary artifact leaves just the specials in the pool, and they are then
  // drawn even at seven unlocks.
  artifacts.NewArtifact(1);
  std::set<int> seen;
  for (int i = 0; i < 20; ++i) seen.insert(artifacts.GetRandomArtifactCode());
  EXPECT_EQ(seen, (std::set<int>{2, 3}));
  // Deleting puts artifact 1 back in the pool, and the eighth unlock lets specials be drawn beside
  // it.
  artifacts.Delete(1);
  world.playerRecord->AddUnlocked(8);
  seen.clear();
  for (int i = 0; i < 40; ++i) seen.insert(artifacts.GetRandomArtifactCode());
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

  std::vector<int> granted;
  world.bus.onNewArtifact.Add(this, [&granted](int code) { granted.push_back(code); });
  for (int code : {1, 2, 3}) artifacts.NewArtifact(code);
  testing::LogCapture logs;
  // A repeated grant hands back the artifact already held and fires no event, as the list of three
  // grants confirms.
  EXPECT_EQ(artifacts.NewArtifact(2), artifacts.GetArtifact(2));
  EXPECT_TRUE(logs.Has("you already have this artifact 2"));
  EXPECT_TRUE(artifacts.IsFull());
  EXPECT_EQ(artifacts.GetRandomArtifactCode(), 0);
  EXPECT_TRUE(logs.Has("Already full"));
  // Zero is what a draw from an exhausted pool returns, so passing it on gives an empty result and
  // no grant.
  EXPECT_FALSE(artifacts.NewArtifact(0));
  EXPECT_EQ(granted, (std::vector<int>{1, 2, 3}));
  // Without a slot unlock in the table every category has five.
  EXPECT_EQ(artifacts.GetSlotCount(KvArtifactCategory::Food), 5);
  EXPECT_EQ(artifacts.GetAllStats({1, 3}).size(), 2u);
}

}  // namespace
}  // namespace kv
