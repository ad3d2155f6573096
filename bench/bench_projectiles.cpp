// A volley in flight: 500 hero shots (the arrow template of the "Factory" scene) crossing a floor of
// 150 settled enemy bodies, each shot refired from the floor's edge when it ends. Per frame: the
// update (physics step with the shots' triggers, flight routines, hits with damage delivered through
// the hero's model, pooled hit effects). Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaDAO.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyDAO.h"
#include "model/hero/KvHero.h"
#include "model/hero/KvHeroDAO.h"
#include "model/world/World.h"
#include "model/world/WorldDAO.h"
#include "model/world/WorldService.h"
#include "presentation/effect/EffectTemplates.h"
#include "presentation/projectile/KvProjectileAgency.h"
#include "presentation/projectile/KvProjectileLine.h"
#include "presentation/projectile/ProjectileTemplates.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "ui/app/App.h"

namespace {

using namespace engine;

constexpr int kShots = 500, kTargets = 150;
constexpr float kFloor = 40;

// The constructor creates game objects, so runner is declared first and the engine is up before
// the body runs. Members are destroyed after the destructor's body, so the engine also outlives
// the teardown there.
struct Volley {
  testing::HeadlessRunner runner{[] {
    AppOptions o;
    o.fixedDelta = 1.f / 60.f;
    return o;
  }()};
  kv::WorldService* service = nullptr;
  kv::KvProjectileAgency* agency = nullptr;
  // Get gives null once a shot has ended; Refill and inFlight rely on that to tell a flying shot
  // from a free slot.
  std::vector<kv::GoItemRef<kv::KvProjectileLine>> shots;
  kv::KvAttack attack;
  size_t fired = 0;

  Volley() {
    Debug::SetConsoleLevel(LogType::Exception);
    using enum kv::BeanKind;
    kv::BeanContainer::Reset({kv::BeanRowOf<kv::GoPooler>(Service), kv::BeanRowOf<kv::SettingService>(Service),
                              kv::BeanRowOf<kv::SoundService>(Service), kv::BeanRowOf<kv::WorldService>(Service)});
    kv::BeanContainer::Initialize().Result();
    kv::App::setReady(true);
    // The fixed seed gives the same bodies and lanes on each run, so timings can be compared.
    Random::InitState(5);
    service = kv::BeanContainer::GetBean<kv::WorldService>();
    service->world = std::make_unique<kv::World>(std::make_shared<kv::WorldDAO>());
    kv::World& w = *service->world;
    auto heroDao = std::make_shared<kv::KvHeroDAO>();
    heroDao->no = 1;
    // The huge life total, here and on the enemies below, keeps attacks of 10 from thinning out
    // the targets during the run.
    heroDao->stats.totalLife = 1e9f;
    w.heroModel = std::make_unique<kv::KvHero>(heroDao);
    w.currentArea = std::make_unique<kv::KvArea>(std::make_shared<kv::KvAreaDAO>(), nullptr);
    w.currentArea->ws = &w;
    GameObject* bodies = GameObject::Create("Enemies");
    for (int i = 0; i < kTargets; ++i) {
      auto dao = std::make_shared<kv::KvEnemyDAO>();
      dao->no = i + 1;
      dao->pos = {Random::Range(2.f, kFloor - 2), Random::Range(2.f, kFloor - 2)};
      dao->stats.totalLife = 1e9f;
      auto enemy = std::make_shared<kv::KvEnemy>(dao);
      GameObject* go = GameObject::Create("Body", &bodies->transform());
      go->transform().setPosition({dao->pos.x, dao->pos.y, 0});
      go->AddComponent<CircleCollider2D>(0.3f);
      // unit is a raw pointer; the shared pointer stored in the area on the next line keeps the
      // enemy alive after this loop turn.
      go->AddComponent<kv::KvUnitActorCore>()->unit = enemy.get();
      w.currentArea->enemies[dao->no] = enemy;
    }
    GameObject* factoryRoot = GameObject::Create("Factory");
    kv::KvEffectFactory* effects = kv::BuildEffectFactory(&factoryRoot->transform());
    GameObject* unitsGo = GameObject::Create("UnitFactory", &factoryRoot->transform());
    auto* units = unitsGo->AddComponent<kv::KvUnitFactory>();
    units->_effectFactory = effects;
    units->AddProjectileAgencies(kv::BuildProjectileAgencies(&factoryRoot->transform()));
    agency = units->GetProjectileAgency(kv::KvUnitType::Hero);
    attack.attacks.push_back(kv::KvStat(kv::KvStatType::PhysicalAttack, 10, 10));
    attack.cool = attack.attackRate = attack.attackBoost = 1;
    attack.piercing = true;  // shots pass on through the floor and hit again
    shots.resize(kShots);
    // Fire reads the agency, the attack and the world's hero, so the first volley has to wait
    // until they are set.
    for (auto& s : shots) s = Fire();
    runner.Step(2);
  }
  // Scene objects point into the world's units, so the scene goes first. The world is dropped
  // through service, which is a bean, so that comes before the container is reset.
  ~Volley() {
    SceneManager::Reset();
    if (service) service->world.reset();
    kv::App::ResetForTests();
    kv::BeanContainer::Reset();
  }
  kv::KvProjectileLine* Fire() {
    // With no agency, or an item of another type, the slot stays null and fired does not grow;
    // Refill tries again on the next frame.
    auto* line = agency ? dynamic_cast<kv::KvProjectileLine*>(agency->Get(0)) : nullptr;
    if (!line) return nullptr;
    // Across the floor from one edge, so every shot meets bodies on its way.
    const float y = Random::Range(0.f, kFloor), y2 = Random::Range(0.f, kFloor);
    line->_life = 3;
    // A shot with y = 10 and y2 = 30 runs from (0, 10) to (40, 30) and is at height 20 halfway.
    // Body centres lie between 2 and 38 on both axes, so it starts and ends outside them.
    line->Fire(service->world->hero(), attack, {0, y, 0}, {kFloor, y2, 0});
    ++fired;
    return line;
  }
  void Refill() {
    for (auto& s : shots)
      if (!s.Get()) s = Fire();
  }
  size_t inFlight() const {
    size_t n = 0;
    for (auto& s : shots) n += s.Get() != nullptr;
    return n;
  }
};

void BM_ProjectilesUpdate(benchmark::State& state) {
  Volley v;
  if (!v.runner.ok() || !v.agency) {
    state.SkipWithError("no headless runner or no hero agency");
    return;
  }
  v.runner.app().renderFrameInterval = 1 << 30;
  size_t flying = 0, frames = 0;
  for (auto _ : state) {
    v.runner.app().Step();
    state.PauseTiming();
    // Counted before Refill, so the average falls below 500 by the number of shots that ended in
    // the step. Counting and refiring happen while the clock is paused.
    flying += v.inFlight();
    ++frames;
    v.Refill();
    state.ResumeTiming();
  }
  state.counters["inFlight"] = static_cast<double>(flying) / static_cast<double>(frames ? frames : 1);
  // Includes the 500 shots of the first volley, fired before timing began.
  state.counters["fired"] = static_cast<double>(v.fired);
}
BENCHMARK(BM_ProjectilesUpdate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
