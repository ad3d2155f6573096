// A hero with the starting bow against one enemy, both ticked headless at 60 frames a second until
// one dies. The actors stand in for the presentation: the bow looses its volley 0.2 s into the
// action and the arrow lands 0.1 s later; the enemy strikes twice (a double blow) 0.3 s into its
// attack. Damage comes from the real attack calculator.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "foundation/math/KvUtil.h"
#include "model/combat/KvAttackCalculator.h"
#include "model/hero/EnemyFixture.h"

namespace kv {
namespace {

using testing::FakeRadar;

KvAttack FullBlow(KvUnit& attacker) {
  KvAttack attack;
  attack.attacks = attacker.stats()->GetAllAttacks();
  attack.attackRate = 1;
  attack.cool = 1;
  attack.attackBoost = 1;
  return attack;
}

class DuelHeroActor : public testing::FakeHeroActor {
public:
  KvHero* hero = nullptr;
  KvEnemy* enemy = nullptr;
  KvWorldTickHelper* ticks = nullptr;
  std::vector<float> volleys;
  KvISharedRes* world = nullptr;

  void PlayAction(KvUnitActionPtr action) override {
    FakeHeroActor::PlayAction(action);
    if (action->type != KvUnitActionType::Attack1) return;
    hero->SetState(KvUnitState::Attack1);
    ticks->RunAfter(0.2f, [this, action] {
      volleys.push_back(world->time().timestamp());
      hero->NotifyAttackFired(*action);
      ticks->RunAfter(0.1f, [this] {
        if (enemy->IsDead()) return;
        KvAttackCalculator calc(*hero);
        KvDamageSet set = calc.MakeDamages(FullBlow(*hero), enemy);
        hero->Attack(*enemy, set);
      });
      hero->SetState(KvUnitState::Idle);
    });
  }
};

class DuelEnemyActor : public testing::FakeEnemyActor {
public:
  KvHero* hero = nullptr;
  KvEnemy* enemy = nullptr;
  KvWorldTickHelper* ticks = nullptr;
  KvPlayerDAO* player = nullptr;
  // Life lost by the first and the second blow of each double strike without a potion between.
  std::vector<std::pair<float, float>> strikes;

  void PlayAction(KvUnitActionPtr action) override {
    FakeEnemyActor::PlayAction(action);
    enemy->SetState(KvUnitState::Attack1);
    ticks->RunAfter(0.3f, [this, action] {
      enemy->NotifyAttackFired(*action);
      if (!enemy->IsDead() && !hero->IsDead()) {
        KvAttackCalculator calc(*enemy);
        KvDamageSet first = calc.MakeDamages(FullBlow(*enemy), hero);
        KvDamageSet second = calc.MakeDamages(FullBlow(*enemy), hero);
        size_t potions = player->battleBook->potions.size();
        float a = -hero->Hit(first);
        float b = -hero->Hit(second);
        if (potions == player->battleBook->potions.size()) strikes.emplace_back(a, b);
      }
      enemy->SetState(KvUnitState::Idle);
    });
  }
};

// Attacks whenever its basic attack is ready.
class EagerAI : public KvIEnemyAI {
public:
  KvEnemy* me = nullptr;
  void Boot(KvEnemy& enemy) override { me = &enemy; }
  void OnTick(const KvTime&) override { me->FireAttack(KvUnitActionType::Attack1); }
};

struct DuelResult {
  bool heroWon = false;
  float endTime = 0;
  int heroHp = 0;
  int enemyHp = 0;
  int potionsLeft = 0;
};

class Duel : public testing::EnemyServices {
public:
  DuelHeroActor heroActor;
  DuelEnemyActor enemyActor;
  std::vector<float> drinkRates;
  std::unique_ptr<KvHero> hero;
  std::unique_ptr<KvEnemy> enemy;

  Duel() {
    KvEnemy::SetAIMaker([](KvEnemyAIPattern) { return std::make_unique<EagerAI>(); });
    // A brute: 60 life, 8 attack every 1.5 s, 30 experience.
    RuleEnemy brute = *rules.enemies.Find(10);
    brute.code = 12;
    brute.life = 60;
    brute.attack = 8;
    brute.defense = 0;
    brute.attackSpeed = KvAttackSpeed::Slow;
    brute.s1 = 0;
    rules.enemies.Add(12, brute);
    for (int code = 1; code <= 4; ++code) AddSkill(testing::SkillRow(code, 1, KvSkillType::HpBoost, 5));
    RulePlayerExp exp;
    exp.level = 2;
    rules.playerExp.Add(2, exp);
    exp.level = 3;
    exp.exp = 50;
    rules.playerExp.Add(3, exp);
    rules.maxPlayerLevel = 3;
    AddUnlock(30, KvResourceType::ArtifactSlots, 0);
    world.bus.onPotionDrink.Add(this, [this](KvPotion* p) {
      drinkRates.push_back(hero->hpRate() - static_cast<float>(p->hpRate) / 100.0f);
    });
  }
  ~Duel() { KvEnemy::SetAIMaker(nullptr); }

  DuelResult Fight(uint64_t seed) {
    engine::Random::InitState(seed);
    world.areaKey = KvAreaKey(1, 1);
    heroes.NewHero(1);
    world.playerRecord->battleBook = KvBattleBook(1);
    RulePotion potion;
    potion.code = 1;
    potion.hpRate = 30;
    for (int i = 0; i < 3; ++i) world.playerRecord->battleBook->AddPotion(potion);
    heroes.OnStartArea(world.areaKey.value());  // the starting bow
    hero = MakeHero();
    enemy = MakeEnemy(12, 1, {3, 0});
    heroActor.hero = hero.get();
    heroActor.enemy = enemy.get();
    heroActor.ticks = &ticks;
    heroActor.world = &world;
    enemyActor.hero = hero.get();
    enemyActor.enemy = enemy.get();
    enemyActor.ticks = &ticks;
    enemyActor.player = world.playerRecord;
    hero->SetActor(&heroActor);
    enemy->SetActor(&enemyActor);
    heroActor.zone.Enter(enemy.get());

    DuelResult r;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      Advance(1.0f / 60);
      hero->OnTick(world.clock);
      enemy->OnTick(world.clock);
      if (enemy->IsDead() || hero->IsDead()) break;
    }
    r.heroWon = enemy->IsDead() && !hero->IsDead();
    r.endTime = world.clock.timestamp();
    r.heroHp = hero->hp();
    r.enemyHp = enemy->hp();
    r.potionsLeft = static_cast<int>(world.playerRecord->battleBook->potions.size());
    return r;
  }

  // What the area does on the next tick after a death.
  void SettleKill() {
    heroes.AddExp(1, KvUtil::Round(enemy->dao->rewardRate * static_cast<float>(enemy->rule->exp)));
    world.playerRecord->exp += 1;
    enemyService.Delete(enemy->no());
    heroActor.zone.Exit(enemy.get());
  }
};

TEST(HeroDuelTest, TheHeroOutshootsTheBruteOnItsCoolAndLevelsUp) {
  Duel d;
  auto [heroActor, enemyActor, drinkRates, world, heroes, heroRepo, artifacts, players, rules] =
      std::tie(d.heroActor, d.enemyActor, d.drinkRates, d.world, d.heroes, d.heroRepo, d.artifacts, d.players,
               d.rules);
  int levelUps = 0;
  world.bus.onHeroLevelUp.Add(&d, [&levelUps] { ++levelUps; });
  DuelResult r = d.Fight(42);
  ASSERT_TRUE(r.heroWon) << "hero " << r.heroHp << " enemy " << r.enemyHp << " at " << r.endTime;

  // The bow's cool is 1 s (rating Normal). Each volley leaves 0.2 s into its action, more than a
  // frame after the cool ran out, so the rhythm restarts from it: a steady 1.2 s.
  ASSERT_GE(heroActor.volleys.size(), 3u);
  EXPECT_NEAR(heroActor.volleys.front(), 1.2f, 0.05f + 1e-3f);
  for (size_t i = 1; i < heroActor.volleys.size(); ++i) {
    EXPECT_NEAR(heroActor.volleys[i] - heroActor.volleys[i - 1], 1.2f, 0.05f + 1e-3f) << i;
  }
  // The brute answered at once and then every 1.5 s; the second blow of each strike counted a tenth.
  ASSERT_GE(enemyActor.strikes.size(), 2u);
  for (auto [first, second] : enemyActor.strikes) {
    EXPECT_GT(first, 0);
    EXPECT_NEAR(second, first * 0.1f, first * 0.05f + 0.05f);
  }
  // Potions went down only below half life.
  ASSERT_FALSE(drinkRates.empty());
  for (float before : drinkRates) EXPECT_LT(before, 0.5f);
  EXPECT_LT(r.potionsLeft, 3);

  d.SettleKill();
  KvHeroDAO& dao = *heroRepo.Read(1);
  EXPECT_EQ(dao.exp, 30);
  EXPECT_EQ(dao.level, 3);
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(dao.remainSkill, 1);
  EXPECT_EQ(dao.newSkills.size(), 3u);

  // The kill count raises the player's level; its point buys the extra artifact slots.
  EXPECT_EQ(artifacts.GetSlotCount(KvArtifactCategory::Rune), 3);
  players.RefreshPlayerExp();
  EXPECT_EQ(world.playerRecord->level, 2);
  ASSERT_EQ(world.playerRecord->remainUnlockPoint, 2);
  players.PaidUnlock(*rules.unlocks.Find(30));
  EXPECT_EQ(artifacts.GetSlotCount(KvArtifactCategory::Rune), 5);
}

TEST(HeroDuelTest, TheSameSeedFightsTheSameDuel) {
  Duel a, b;
  DuelResult ra = a.Fight(7);
  DuelResult rb = b.Fight(7);
  EXPECT_EQ(ra.heroWon, rb.heroWon);
  EXPECT_FLOAT_EQ(ra.endTime, rb.endTime);
  EXPECT_EQ(ra.heroHp, rb.heroHp);
  EXPECT_EQ(ra.potionsLeft, rb.potionsLeft);
  EXPECT_EQ(a.enemyActor.strikes, b.enemyActor.strikes);
  EXPECT_EQ(a.heroActor.volleys, b.heroActor.volleys);
}

}  // namespace
}  // namespace kv
