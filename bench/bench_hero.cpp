// One hero and 1,000 enemies in its radar ticked for 600 frames at 60 frames a second: the hero's
// core looks for the nearest living enemy every 0.1 s and shoots on its cool; each enemy ticks its
// crowd control (a slow on every tenth) and asks its basic attack core whether it may strike.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "tests/model/combat/CombatDoubles.h"
#include "tests/model/hero/ModelDoubles.h"

namespace {

constexpr int kEnemies = 1000;
constexpr int kFrames = 600;

void BM_HeroAndEnemiesTick(benchmark::State& state) {
  kv::RuleService rules;
  kv::RuleHeroStat heroRow;
  heroRow.code = 1;
  rules.heroStats.Add(1, heroRow);
  kv::RuleHeroModeStat mode;
  mode.life = 100;
  mode.damageScaler = 1;
  rules.heroModeStats.Add(kv::KvGameMode::Normal, mode);
  kv::RuleEnemy enemyRow;
  enemyRow.code = 10;
  enemyRow.life = 100;
  enemyRow.attack = 5;
  enemyRow.attackType = kv::KvStatType::PhysicalAttack;
  enemyRow.attackSpeed = kv::KvAttackSpeed::Normal;
  enemyRow.radius = 0.5f;
  rules.enemies.Add(10, enemyRow);
  kv::RuleEnemyLevel level;
  level.level = 1;
  rules.enemyLevels.Add(1, level);
  kv::RuleItem bow;
  bow.code = 151;
  bow.type = kv::KvItemType::Bow;
  bow.attackSpeed = kv::KvAttackSpeed::Normal;

  for (auto _ : state) {
    state.PauseTiming();
    kv::testing::FakeWorld world;
    auto heroDao = std::make_shared<kv::KvHeroDAO>();
    heroDao->no = heroDao->code = 1;
    heroDao->stats.Refresh({kv::KvStat(kv::KvStatType::Life, 100, 100)});
    kv::KvHero hero(heroDao);
    hero.ruleService.Set(&rules);
    hero.Boot(world);
    hero.weaponRule = &bow;
    kv::testing::FakeHeroActor actor;
    hero.SetActor(&actor);
    std::vector<std::unique_ptr<kv::KvEnemy>> enemies;
    for (int i = 0; i < kEnemies; ++i) {
      auto dao = std::make_shared<kv::KvEnemyDAO>();
      dao->no = i + 1;
      dao->code = 10;
      dao->area = kv::KvAreaKey(1, 1);
      dao->pos = kv::KvVec(static_cast<float>(i % 40), static_cast<float>(i / 40));
      auto enemy = std::make_unique<kv::KvEnemy>(dao);
      enemy->ruleService.Set(&rules);
      enemy->Boot(world);
      if (i % 10 == 0) {
        kv::KvCc slow;
        slow.type = kv::KvCcType::Slow;
        slow.v1 = 0.2f;
        slow.remain = 1000;
        enemy->AddCc(slow);
      }
      actor.zone.units.push_back(enemy.get());
      enemies.push_back(std::move(enemy));
    }
    state.ResumeTiming();

    for (int frame = 0; frame < kFrames; ++frame) {
      world.clock.OnTick(1.0f / 60);
      hero.OnTick(world.clock);
      for (auto& e : enemies) {
        e->OnTick(world.clock);
        e->FireAttack(kv::KvUnitActionType::Attack1);
      }
    }
    benchmark::DoNotOptimize(actor.actions.size());
  }
  // Time per frame: the reported time divided by kFrames.
}
BENCHMARK(BM_HeroAndEnemiesTick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
