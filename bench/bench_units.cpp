// A dungeon floor full of unit bodies as the world scene shows them: 150 animated enemies of mixed
// kinds, the hero, 3 pets and 100 objects and resources, pooled from the "Factory" templates over a
// 64 x 64 painted floor. Per frame: the update (animators, animation clocks, routines) and the draw
// in the headless software renderer at the game's camera size, with every unit inside the view (the
// worst case) and spread over the floor (the usual one). Goal: update + draw under 8 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "model/unit/KvUnitState.h"
#include "presentation/factory/UnitTemplates.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "ui/app/App.h"

namespace {

using namespace engine;

constexpr int kFloor = 64, kEnemies = 150, kPets = 3, kProps = 100;
// Half the height of the view in world units: 19.5 high and, at 360 x 780, 9 wide.
constexpr float kCameraSize = 9.75f;

// Owns the runner and fills its world in the constructor. The runner is a member, so it is up
// before the constructor body creates objects and goes down after the destructor body has run. The
// pointers in bodies are not owned.
struct Scene {
  testing::HeadlessRunner runner{[] {
    AppOptions o;
    o.width = 360;
    o.height = 780;
    o.fixedDelta = 1.f / 60.f;
    return o;
  }()};
  Camera* cam = nullptr;
  std::vector<kv::KvUnitActorCore*> bodies;
  // Units the factory gave no body for. They are counted and reported, so a run with gaps shows up
  // in the counters and does not stop.
  size_t missing = 0;

  explicit Scene(bool crowded) {
    Debug::SetConsoleLevel(LogType::Exception);
    using enum kv::BeanKind;
    kv::BeanContainer::Reset({kv::BeanRowOf<kv::GoPooler>(Service), kv::BeanRowOf<kv::SettingService>(Service),
                              kv::BeanRowOf<kv::SoundService>(Service)});
    kv::BeanContainer::Initialize().Result();
    kv::App::setReady(true);
    // Seeded before any unit is placed, so positions, sides and animation arguments repeat from
    // run to run and timings compare.
    Random::InitState(11);
    cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographicSize = kCameraSize;
    // The middle of the floor, (32, 32), which is also the centre that place() spreads the units
    // around.
    cam->transform().setLocalPosition({kFloor / 2.f, kFloor / 2.f, 0});
    auto tiles = SpriteSheet::Load("Art/Tiles");
    auto* floor = GameObject::Create("Floor")->AddComponent<Tilemap>();
    floor->sortingOrder = -1;
    // One tile object is shared by all 64 * 64 = 4096 cells.
    auto tile = std::make_shared<Tile>(tiles->Get("floor_0"), TileColliderType::None);
    for (int y = 0; y < kFloor; ++y)
      for (int x = 0; x < kFloor; ++x) floor->SetTile({x, y, 0}, tile);

    GameObject* factoryRoot = GameObject::Create("Factory");
    kv::KvUnitFactory* factory = kv::BuildUnitFactory(&factoryRoot->transform());
    GameObject* bucket = GameObject::Create("Units");
    // Every unit within the camera's view, or anywhere on the floor.
    const float halfW = crowded ? kCameraSize * 360 / 780 - 0.5f : kFloor / 2.f - 1;
    // Crowded gives half extents of 4 and 8.75, so x runs from 28 to 36 and y from 23.25 to 40.75,
    // a little inside the view's edges. Otherwise both are 31, which keeps a margin of 1 around
    // the floor.
    const float halfH = crowded ? kCameraSize - 1 : kFloor / 2.f - 1;
    // A null factory, kind or core ends in the missing count, so every call adds one to either
    // bodies or missing.
    auto place = [&](kv::KvUnitType type, int code, kv::KvUnitState state) {
      kv::KvCoreFactory* kind = factory ? factory->CoreFactoryFor(type) : nullptr;
      kv::KvUnitActorCore* core = kind ? kind->NewCore(code, &bucket->transform()) : nullptr;
      if (!core) {
        ++missing;
        return;
      }
      core->transform().setLocalPosition(
          {kFloor / 2.f + Random::Range(-halfW, halfW), kFloor / 2.f + Random::Range(-halfH, halfH), 0});
      core->SetSide(Random::value() < 0.5f ? kv::KvUnitFaceSide::Left : kv::KvUnitFaceSide::Right);
      core->SetAnimation(state, Random::value());
      bodies.push_back(core);
    };
    // 15 codes over 150 enemies give 10 of each. As 15 is a multiple of 3, the state chosen by i %
    // 3 is tied to the code: 100, 200, 230, 400 and 625 attack and the others walk, 50 against
    // 100.
    const int enemyCodes[] = {100, 110, 130, 200, 205, 215, 230, 300, 340, 400, 500, 505, 625, 700, 805};
    const int objectCodes[] = {251, 221, 226, 211, 213, 701};
    const int resourceCodes[] = {11, 13, 21, 31, 201};
    place(kv::KvUnitType::Hero, 1, kv::KvUnitState::Walk);
    for (int i = 0; i < kPets; ++i) place(kv::KvUnitType::Pet, 1 + i, kv::KvUnitState::Walk);
    for (int i = 0; i < kEnemies; ++i)
      place(kv::KvUnitType::Enemy, enemyCodes[i % std::size(enemyCodes)],
            i % 3 ? kv::KvUnitState::Walk : kv::KvUnitState::Attack1);
    for (int i = 0; i < kProps; ++i) {
      if (i % 2)
        place(kv::KvUnitType::Object, objectCodes[i % std::size(objectCodes)], kv::KvUnitState::Idle);
      else
        place(kv::KvUnitType::Resource, resourceCodes[i % std::size(resourceCodes)], kv::KvUnitState::Idle);
    }
    // Two frames run before any timing, so the first updates of the new objects are not measured.
    runner.Step(2);
  }
  // The scene is reset first, while the services and the runner still exist, and the container
  // last.
  ~Scene() {
    SceneManager::Reset();
    kv::App::ResetForTests();
    kv::BeanContainer::Reset();
  }
};

// The bodies and missing counters add up to 254: 1 hero, 3 pets, 150 enemies and 100 props. The
// drawn counter describes the latest rendered frame, not an average.
void Report(benchmark::State& state, const Scene& scene) {
  state.counters["bodies"] = static_cast<double>(scene.bodies.size());
  state.counters["missing"] = static_cast<double>(scene.missing);
  state.counters["drawn"] = RenderPipeline::lastFrame().renderers;
}

// The frame's update without drawing: animators, clocks, routines.
void BM_UnitsUpdate(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  if (!scene.runner.ok()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  // Far more frames than a run will step through, which keeps periodic rendering out of the update
  // time.
  scene.runner.app().renderFrameInterval = 1 << 30;
  for (auto _ : state) scene.runner.app().Step();
  Report(state, scene);
}
BENCHMARK(BM_UnitsUpdate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_UnitsDraw(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  if (!scene.runner.ok()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  SDL_Renderer* r = scene.runner.app().renderer();
  for (auto _ : state) {
    RenderPipeline::DrawWorld(r);
    // SDL may queue draw commands and run them later. The flush makes the queued work happen
    // inside the timed loop; without it part of the cost could fall outside.
    SDL_RenderFlush(r);
  }
  Report(state, scene);
}
BENCHMARK(BM_UnitsDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
