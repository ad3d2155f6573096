// One world frame: a 64 x 64 tile floor, 2,000 animated sprites (hero, slime, bat clips from the
// generated sheets) and 20 point lights over a night ambient, on a 360 x 780 screen.
// Software: the headless off-screen renderer. Accelerated: a window with the platform's renderer,
// measured only where a display is available (skipped otherwise).
// Views: the game's camera (size 9.75) and a camera that sees the whole floor (size 34).
// Items processed are sprites, so items/s / 1000 is sprites per millisecond.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/testing/HeadlessRunner.h"

namespace {

using namespace engine;

constexpr int kSprites = 2000, kLights = 20, kFloor = 64;

void BuildScene(float cameraSize) {
  Random::InitState(7);
  auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
  cam->orthographicSize = cameraSize;
  cam->transform().setLocalPosition({kFloor / 2.f, kFloor / 2.f, 0});
  auto tiles = SpriteSheet::Load("Art/Tiles");
  auto* floor = GameObject::Create("Floor")->AddComponent<Tilemap>();
  floor->sortingOrder = -1;
  auto a = std::make_shared<Tile>(tiles->Get("floor_0"), TileColliderType::None);
  auto b = std::make_shared<Tile>(tiles->Get("floor_1"), TileColliderType::None);
  for (int y = 0; y < kFloor; ++y)
    for (int x = 0; x < kFloor; ++x) floor->SetTile({x, y, 0}, (x * 7 + y * 3) % 5 ? a : b);
  auto base = AnimatorController::WithStates({"Idle", "Walk"});
  std::shared_ptr<RuntimeAnimatorController> sets[] = {AnimatorOverrideController::FromSheet(base, "Art/Hero"),
                                                       AnimatorOverrideController::FromSheet(base, "Art/Slime"),
                                                       AnimatorOverrideController::FromSheet(base, "Art/Bat")};
  for (int i = 0; i < kSprites; ++i) {
    auto* go = GameObject::Create("Unit");
    go->transform().setLocalPosition({Random::Range(0.f, 64.f), Random::Range(0.f, 64.f), 0});
    if (i % 2) go->transform().setLocalScale({-1, 1, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSharedMaterial(Material::Unit());
    if (i % 10 == 0) r->material()->SetColor("_OutlineColor", {0, 0, 0, 1});
    if (i % 25 == 0) r->material()->SetColor("_Tint", {0.5f, 0.5f, 0.5f, 1});
    auto* an = go->AddComponent<Animator>();
    an->setRuntimeAnimatorController(sets[i % 3]);
    an->Play(i % 4 ? "Idle" : "Walk", 0, Random::value());
  }
  for (int i = 0; i < kLights; ++i) {
    auto* l = GameObject::Create("Light")->AddComponent<Light2D>();
    l->transform().setLocalPosition({Random::Range(0.f, 64.f), Random::Range(0.f, 64.f), 0});
    l->size = 3;
    l->color = {1, 0.8f, 0.5f, 1};
  }
  Lighting2D::ambientColor = {0.2f, 0.2f, 0.35f, 1};
}

void RunFrames(benchmark::State& state, Application& app) {
  BuildScene(static_cast<float>(state.range(0)) / 100.f);
  app.Step();
  for (auto _ : state) {
    app.Step();  // animators advance
    RenderPipeline::DrawWorld(app.renderer());
    SDL_RenderFlush(app.renderer());
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  state.counters["drawn"] = RenderPipeline::lastFrame().renderers;
  state.counters["calls"] = RenderPipeline::lastFrame().drawCalls;
}

void BM_WorldFrameSoftware(benchmark::State& state) {
  AppOptions o;
  o.width = 360;
  o.height = 780;
  engine::testing::HeadlessRunner runner(o);
  if (!runner.ok()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  RunFrames(state, runner.app());
}
BENCHMARK(BM_WorldFrameSoftware)->Arg(975)->Arg(3400)->Unit(benchmark::kMillisecond);

void BM_WorldFrameAccelerated(benchmark::State& state) {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0)) ||
      (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))) {
    state.SkipWithError("no display");
    return;
  }
  Application app;
  AppOptions o;
  o.width = 360;
  o.height = 780;
  if (!app.Init(o)) {
    state.SkipWithError("no window");
    return;
  }
  app.targetFrameRate = 0;
  RunFrames(state, app);
  app.Shutdown();
}
BENCHMARK(BM_WorldFrameAccelerated)->Arg(975)->Arg(3400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
