// A fight on the first dungeon floor as the game runs it headless: the whole start-up on the game's
// own beans, the floor entered through its gate, its enemies replaced by 150 of the floor's own kinds
// with their behaviour, all of them alerted to the hero, for 600 frames at 60 a second. Hero and
// enemies are given life enough that nobody dies, so the load stays at 150 all through.
//
// Per frame: the world tick (hero, pets, the area with its units and their trees; timed on its own,
// driven from an early-update hook in place of the world machine's routine) and the whole frame
// (that tick, the scene's components, routines, physics, navigation and the draw at the game's
// camera in the software renderer). Goal: world tick under 0.5 ms, frame under 8 ms.
//
// Its bare twin, BM_EnemyTrees150_Bare, ticks the same 150 kinds' models with their trees over a
// recording actor and a still hero, without the scene: the trees' own share of the world tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <vector>

#include "behaviour/BehaviourScenes.h"
#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/ai/KvEnemyAIFactory.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/scene/util/GoContainer.h"
#include "model/area/KvArea.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyService.h"
#include "model/hero/KvHero.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "presentation/world/KvMachine.h"
#include "presentation/world/WorldScene.h"
#include "model/hero/KvHeroDAO.h"
#include "tests/model/combat/CombatDoubles.h"
#include "tests/model/hero/ModelDoubles.h"
#include "ui/app/App.h"
#include "ui/scenes/ShellScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEnemies = 150, kFrames = 600;
const kv::KvAreaKey kFloor{1, 1};

struct Fight {
  engine::testing::HeadlessRunner runner{[] {
    engine::AppOptions o;
    o.fixedDelta = 1.f / 60.f;
    o.width = 360;
    o.height = 780;
    return o;
  }()};
  kv::World* world = nullptr;
  std::vector<kv::KvEnemy*> enemies;
  double tickSeconds = 0;
  int ticks = 0;
  int hook = 0;

  Fight() {
    engine::Debug::SetConsoleLevel(engine::LogType::Exception);
    setenv("GAME_LANGUAGE", "en", 1);
    kv::App::ResetForTests();
    kv::BeanContainer::Reset();
    kv::RegisterShellScenes();
    kv::RegisterWorldScene();
    kv::RegisterBehaviourScenes();
    engine::SceneManager::LoadSceneNow("Intro");
    auto service = [] { return kv::BeanContainer::GetBean<kv::WorldService>(); };
    if (!runner.RunUntil([&] { return service() && service()->world && Active() == "World"; }, 1800)) return;
    world = service()->world.get();
    world->ChangeArea({kFloor, kv::KvAreaEntranceMethod::Gate});
    if (!runner.RunUntil([&] { return world->activeArea() == kFloor; }, 1200)) {
      world = nullptr;
      return;
    }
    runner.Step(120);
    Populate();
    // The world machine's routine gives way to a timed tick at the start of each frame.
    auto* machine = kv::BeanContainer::GetBean<kv::KvMachine>();
    auto* host = machine && machine->container() ? machine->container()->GetComponent<kv::GoContainer>() : nullptr;
    if (!host) {
      world = nullptr;
      return;
    }
    host->StopAllRoutines();
    hook = runner.app().AddEarlyUpdateHook(0, [this] {
      const auto t0 = Clock::now();
      world->OnTick(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
      tickSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
      ++ticks;
    });
    runner.Step(30);  // births over, agents on the mesh
  }
  ~Fight() {
    if (hook) runner.app().RemoveHook(hook);
    engine::SceneManager::LoadSceneNow("Empty");
    kv::App::ResetForTests();
    kv::BeanContainer::Reset();
  }
  static std::string Active() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }

  // The floor's enemies go; 150 of its kinds stand on its free floor cells, each alerted.
  void Populate() {
    kv::KvArea* area = world->area();
    std::vector<int> codes;
    std::set<int> seen;
    for (const auto& [no, e] : area->enemies)
      if (seen.insert(e->code()).second && !e->dao->boss) codes.push_back(e->code());
    if (codes.empty()) codes.push_back(100);
    auto* pool = kv::BeanContainer::GetBean<kv::GoPooler>();
    auto* records = kv::BeanContainer::GetBean<kv::KvEnemyService>();
    std::vector<std::shared_ptr<kv::KvEnemy>> old;
    for (const auto& [no, e] : area->enemies) old.push_back(e);
    for (const auto& e : old) {
      if (kv::KvEnemyActor* a = kv::KvEnemyActor::Of(*e)) pool->Return(a);
      area->enemies.erase(e->no());
      records->Delete(e->no());
    }
    world->hero()->dao->stats.totalLife = 1e9f;
    const kv::KvBluePrint& bp = area->bp();
    // Free floor cells; when they run short, two bodies share a cell, half a unit apart.
    std::vector<kv::KvVec> cells;
    for (float half : {0.5f, 0.25f, 0.75f})
      for (int y = 1; y + 1 < bp.height; ++y)
        for (int x = 1; x + 1 < bp.width; ++x) {
          const kv::BpTileType t = bp.map[static_cast<size_t>(y)][static_cast<size_t>(x)].type;
          if ((t == kv::BpTileType::Room || t == kv::BpTileType::Corridor) && !area->GetOccupant({x, y}))
            cells.push_back({x + half, y + half});
        }
    engine::Random::InitState(7);
    for (int i = 0; i < kEnemies && !cells.empty(); ++i) {
      // Spread over the floor first, then the shared cells.
      const size_t perRound = cells.size() / 3;
      const size_t round = static_cast<size_t>(i) * 3 / static_cast<size_t>(kEnemies);
      const size_t pick = round * perRound + static_cast<size_t>(engine::Random::Range(0, static_cast<int>(perRound)));
      const kv::KvVec at = cells[std::min(pick, cells.size() - 1)];
      auto record = records->NewEnemy(kFloor, codes[static_cast<size_t>(i) % codes.size()], 1, 1, at, false);
      if (!record) continue;
      record->isBorn = true;
      auto enemy = std::make_shared<kv::KvEnemy>(record);
      enemy->Boot(*world);
      enemy->dao->stats.totalLife = 1e9f;
      kv::KvEnemy* raw = enemy.get();
      area->AddEnemy(std::move(enemy), true);
      raw->SetFoundHero(false);
      enemies.push_back(raw);
    }
  }
  int withTrees() const {
    int n = 0;
    for (kv::KvEnemy* e : enemies) n += e->ai != nullptr;
    return n;
  }
};

void BM_Fight150Enemies600Frames(benchmark::State& state) {
  Fight f;
  if (!f.runner.ok() || !f.world) {
    state.SkipWithError("the world did not reach the floor");
    return;
  }
  double frameSeconds = 0;
  int frames = 0, walking = 0;
  f.tickSeconds = 0;
  f.ticks = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      const auto t0 = Clock::now();
      f.runner.app().Step();
      frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
      ++frames;
    }
    state.PauseTiming();
    for (kv::KvEnemy* e : f.enemies) walking += e->state() == kv::KvUnitState::Walk;
    state.ResumeTiming();
  }
  state.counters["enemies"] = static_cast<double>(f.enemies.size());
  state.counters["withTrees"] = f.withTrees();
  state.counters["tick_ms"] = f.ticks ? 1e3 * f.tickSeconds / f.ticks : 0;
  state.counters["frame_ms"] = frames ? 1e3 * frameSeconds / frames : 0;
  state.counters["walkingAtEnd"] = static_cast<double>(walking) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Fight150Enemies600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The trees alone: 150 model enemies (a Default kind of reach 2) with their behaviour over recording
// actors, every one noticing a hero that stands in reach of none, so each decision walks the whole
// tree to the chase.
struct BareWorld : kv::testing::FakeWorld {
  kv::KvHero* heroModel = nullptr;
  kv::KvHero* hero() override { return heroModel; }
};

void BM_EnemyTrees150_Bare(benchmark::State& state) {
  kv::RuleService rules;
  kv::RuleHeroStat heroRow;
  heroRow.code = 1;
  rules.heroStats.Add(1, heroRow);
  kv::RuleHeroModeStat mode;
  mode.life = 100;
  mode.damageScaler = 1;
  rules.heroModeStats.Add(kv::KvGameMode::Normal, mode);
  kv::RuleEnemy row;
  row.code = 10;
  row.life = 100;
  row.attack = 5;
  row.attackType = kv::KvStatType::PhysicalAttack;
  row.attackSpeed = kv::KvAttackSpeed::Normal;
  row.attackRange = kv::KvAttackRange::Short;
  row.radius = 0.5f;
  rules.enemies.Add(10, row);
  kv::RuleEnemyLevel level;
  level.level = 1;
  rules.enemyLevels.Add(1, level);

  BareWorld world;
  auto heroDao = std::make_shared<kv::KvHeroDAO>();
  heroDao->no = heroDao->code = 1;
  heroDao->pos = {1000, 1000};
  heroDao->stats.Refresh({kv::KvStat(kv::KvStatType::Life, 100, 100)});
  kv::KvHero hero(heroDao);
  hero.ruleService.Set(&rules);
  hero.Boot(world);
  world.heroModel = &hero;
  kv::KvEnemyAIFactory::Install();
  std::vector<std::unique_ptr<kv::testing::FakeEnemyActor>> actors;
  std::vector<std::unique_ptr<kv::KvEnemy>> enemies;
  for (int i = 0; i < kEnemies; ++i) {
    auto dao = std::make_shared<kv::KvEnemyDAO>();
    dao->no = i + 1;
    dao->code = 10;
    dao->area = kFloor;
    dao->pos = kv::KvVec(static_cast<float>(i % 15), static_cast<float>(i / 15));
    auto e = std::make_unique<kv::KvEnemy>(dao);
    e->ruleService.Set(&rules);
    e->Boot(world);
    auto actor = std::make_unique<kv::testing::FakeEnemyActor>();
    e->SetActor(actor.get());
    e->SetFoundHero(false);
    actors.push_back(std::move(actor));
    enemies.push_back(std::move(e));
  }
  size_t asked = 0;
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      world.clock.deltaTime = 1.f / 60;
      world.clock.OnTick(1.f / 60);
      for (auto& e : enemies) e->OnTick(world.clock);
    }
    state.PauseTiming();
    for (auto& a : actors) {
      asked += a->actions.size();
      a->actions.clear();
    }
    state.ResumeTiming();
  }
  kv::KvEnemyAIFactory::Uninstall();
  state.counters["walksPerEnemyRun"] =
      static_cast<double>(asked) / static_cast<double>(state.iterations()) / static_cast<double>(kEnemies);
  // Time per frame: the reported time divided by kFrames.
}
BENCHMARK(BM_EnemyTrees150_Bare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
