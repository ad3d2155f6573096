// Painting a 128 x 128 cave floor into the area's six tile layers (walls by rule tiles, floors,
// rugs), then its wall colliders and both navigation meshes, as the area presenter does on every
// entry; and one drawn frame of that painted floor in the headless software renderer at the game's
// camera size and at a size that sees the whole floor. Goals: painting under one 16.7 ms frame,
// drawing under 8 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "areagen/block/BlockProfileLoader.h"
#include "areagen/paint/KvAreaPainter.h"
#include "areagen/profile/KvAreaProfile.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Tilemap.h"
#include "engine/testing/HeadlessRunner.h"
#include "model/area/KvBluePrint.h"
#include "presentation/area/KvAreaPresenter.h"

namespace {

constexpr int kSize = 128, kPitch = 16, kRoom = 12;

// An 8 x 8 grid of 12 x 12 rooms joined by two-cell corridors, a rug in each room, rock around.
kv::KvBluePrint Floor() {
  kv::KvBluePrint bp;
  bp.width = bp.height = kSize;
  bp.map = kv::MakeGrid(kSize, kSize, kv::BpTile{kv::BpTileType::None, 0, 0, 1});
  auto set = [&](int x, int y, kv::BpTile t) { bp.map[static_cast<size_t>(y)][static_cast<size_t>(x)] = t; };
  for (int ry = 0; ry < kSize / kPitch; ++ry)
    for (int rx = 0; rx < kSize / kPitch; ++rx) {
      const int x0 = rx * kPitch + 2, y0 = ry * kPitch + 2, no = 1 + ry * (kSize / kPitch) + rx;
      for (int y = y0; y < y0 + kRoom; ++y)
        for (int x = x0; x < x0 + kRoom; ++x) {
          const bool rug = x >= x0 + 4 && x < x0 + 8 && y >= y0 + 4 && y < y0 + 8;
          set(x, y, {kv::BpTileType::Room, rug ? 2 : 1, no, 0});
        }
      for (int d = 0; d < 2; ++d) {
        if (rx + 1 < kSize / kPitch)
          for (int x = x0 + kRoom; x < x0 + kPitch; ++x) set(x, y0 + 5 + d, {kv::BpTileType::Corridor, 1, 0, 0});
        if (ry + 1 < kSize / kPitch)
          for (int y = y0 + kRoom; y < y0 + kPitch; ++y) set(x0 + 5 + d, y, {kv::BpTileType::Corridor, 1, 0, 0});
      }
    }
  return bp;
}

std::shared_ptr<const kv::KvAreaProfile> CaveProfile() {
  auto p = kv::BlockProfileLoader::LoadFromText<kv::KvAreaProfile>(
      R"({"blocks": [{"class": "KvApPainters", "profiles": [{"profile": "World/Act/Paint/Cave"}]}]})", "bench");
  return std::shared_ptr<const kv::KvAreaProfile>(std::move(p));
}

struct Scene {
  engine::testing::HeadlessRunner runner{[] {
    engine::AppOptions o;
    o.width = 360;
    o.height = 780;
    return o;
  }()};
  kv::KvBluePrint bp = Floor();
  std::shared_ptr<const kv::KvAreaProfile> profile = CaveProfile();
  kv::KvAreaPresenter* presenter = nullptr;

  Scene() {
    // The presenter's light boxes look for services this bench does not start.
    engine::Debug::SetConsoleLevel(engine::LogType::Exception);
    presenter = kv::BuildAreaPresenter();
  }
  void Paint() {
    presenter->painter->Clear();
    presenter->painter->Paint(profile, 0, bp);
    presenter->RebuildCollisionAndNavigation(bp);
  }
  size_t Tiles() const {
    const kv::KvAreaPainter& p = *presenter->painter;
    return p.floor->tileCount() + p.deck->tileCount() + p.bluff->tileCount() + p.wall->tileCount() +
           p.billboard->tileCount() + p.deco->tileCount();
  }
};

void BM_PaintFloor128(benchmark::State& state) {
  Scene scene;
  if (!scene.runner.ok() || !scene.profile) {
    state.SkipWithError("no headless renderer or no profile");
    return;
  }
  for (auto _ : state) scene.Paint();
  state.counters["tiles"] = static_cast<double>(scene.Tiles());
  state.counters["navmesh"] = scene.presenter->navMeshes[0]->hasData() ? 1 : 0;
}
BENCHMARK(BM_PaintFloor128)->Unit(benchmark::kMillisecond);

void BM_DrawPaintedFloor(benchmark::State& state) {
  Scene scene;
  if (!scene.runner.ok() || !scene.profile) {
    state.SkipWithError("no headless renderer or no profile");
    return;
  }
  scene.Paint();
  auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  cam->orthographicSize = static_cast<float>(state.range(0)) / 100.f;
  cam->transform().setLocalPosition({kSize / 2.f, kSize / 2.f, 0});
  scene.runner.app().Step();
  SDL_Renderer* r = scene.runner.app().renderer();
  for (auto _ : state) {
    engine::RenderPipeline::DrawWorld(r);
    SDL_RenderFlush(r);
  }
  state.counters["drawn"] = engine::RenderPipeline::lastFrame().renderers;
  state.counters["calls"] = engine::RenderPipeline::lastFrame().drawCalls;
}
BENCHMARK(BM_DrawPaintedFloor)->Arg(975)->Arg(6400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
