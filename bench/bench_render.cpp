// One world frame: a 64 x 64 tile floor, 2,000 animated sprites (hero, slime, bat clips from the
// generated sheets) and 20 point lights over a night ambient, on a 360 x 780 screen.
// Software: the headless off-screen renderer. Accelerated: a window with the platform's renderer,
// measured only where a display is available (skipped otherwise).
// Views: the game's camera (size 9.75) and a camera that sees the whole floor (size 34).
// Items processed are sprites, so items/s / 1000 is sprites per millisecond.
// BM_WorldFrameSoftwareBare is the same frame drawn straight on SDL2 (bare_render.h): compare
// medians of alternating rounds (--benchmark_repetitions=10 --benchmark_enable_random_interleaving=true).
// With PV_RENDER_CAPTURE=<folder>, the software benches first save frame 30 of their scene there
// (engine_<size>.png, bare_<size>.png), to compare pictures across builds.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bare_render.h"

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

constexpr int kCaptureFrame = 30;

const char* CaptureFolder() { return std::getenv("PV_RENDER_CAPTURE"); }

std::string CapturePath(const char* kind, int64_t size) {
  return std::string(CaptureFolder()) + "/" + kind + "_" + std::to_string(size) + ".png";
}

AppOptions ScreenOptions() {
  AppOptions o;
  o.width = 360;
  o.height = 780;
  return o;
}

// A fresh run of its own, so the picture does not depend on how many rounds the timing took.
void CaptureEngine(int64_t size) {
  engine::testing::HeadlessRunner runner(ScreenOptions());
  if (!runner.ok()) return;
  BuildScene(static_cast<float>(size) / 100.f);
  runner.Step(kCaptureFrame);
  runner.SavePng(CapturePath("engine", size));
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
  if (CaptureFolder()) CaptureEngine(state.range(0));
  engine::testing::HeadlessRunner runner(ScreenOptions());
  if (!runner.ok()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  RunFrames(state, runner.app());
}
BENCHMARK(BM_WorldFrameSoftware)->Arg(975)->Arg(3400)->Unit(benchmark::kMillisecond);

// The same frame on SDL2 alone: its own off-screen surface and software renderer.
class BareScreen {
public:
  BareScreen() {
    ok_ = SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
    IMG_Init(IMG_INIT_PNG);
    screen_ = SDL_CreateRGBSurfaceWithFormat(0, 360, 780, 32, SDL_PIXELFORMAT_ARGB8888);
    r_ = screen_ ? SDL_CreateSoftwareRenderer(screen_) : nullptr;
    if (r_) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    ok_ = ok_ && r_;
  }
  ~BareScreen() {
    if (r_) SDL_DestroyRenderer(r_);
    if (screen_) SDL_FreeSurface(screen_);
    IMG_Quit();
    SDL_Quit();
  }
  bool ok() const { return ok_; }
  SDL_Renderer* renderer() const { return r_; }
  bool SavePng(const std::string& path) {
    SDL_RenderFlush(r_);
    return IMG_SavePNG(screen_, path.c_str()) == 0;
  }

private:
  bool ok_ = false;
  SDL_Surface* screen_ = nullptr;
  SDL_Renderer* r_ = nullptr;
};

constexpr double kDelta = 1.f / 60.f;  // the headless runner's step, as the engine's float clock has it

void CaptureBare(int64_t size) {
  BareScreen screen;
  bare::World w;
  if (!screen.ok() || !bare::Build(w, screen.renderer(), static_cast<float>(size) / 100.f, kSprites, kLights, kFloor))
    return;
  for (int i = 0; i < kCaptureFrame; ++i) bare::Step(w, kDelta);
  bare::Draw(w);
  screen.SavePng(CapturePath("bare", size));
}

void BM_WorldFrameSoftwareBare(benchmark::State& state) {
  if (CaptureFolder()) CaptureBare(state.range(0));
  BareScreen screen;
  bare::World w;
  if (!screen.ok() ||
      !bare::Build(w, screen.renderer(), static_cast<float>(state.range(0)) / 100.f, kSprites, kLights, kFloor)) {
    state.SkipWithError("no software renderer or no generated art");
    return;
  }
  bare::Step(w, kDelta);
  for (auto _ : state) {
    bare::Step(w, kDelta);
    bare::Draw(w);
    SDL_RenderFlush(screen.renderer());
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  state.counters["drawn"] = w.drawn;
  state.counters["calls"] = w.drawCalls;
}
BENCHMARK(BM_WorldFrameSoftwareBare)->Arg(975)->Arg(3400)->Unit(benchmark::kMillisecond);

void BM_WorldFrameAccelerated(benchmark::State& state) {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0)) ||
      (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))) {
    state.SkipWithError("no display");
    return;
  }
  Application app;
  if (!app.Init(ScreenOptions())) {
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
