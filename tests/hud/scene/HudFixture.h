// The real world scene headless with the hero, the enemies and the HUD, starting in the village.
// KEEP_SHOTS=<folder> keeps the screenshots the tests take.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "presentation/unit/KvUnitActorCore.h"
#include "behaviour/enemy/EnemyFixture.h"
#include "engine/ui/RectTransform.h"
#include "hud/HudScene.h"
#include "hud/dashboard/KvuDashboard.h"
#include "hud/dashboard/KvuUnitGauges.h"
#include "presentation/world/KvuUIPresenter.h"

namespace hudtest {

class HudSceneTest : public enemytest::EnemySceneTest {
protected:
  HudSceneTest() { kv::RegisterHudScenes(); }
  // In the village: the dungeon tests go down themselves.
  void SetUp() override { herotest::HeroSceneTest::SetUp(); }

  kv::KvuUIPresenter* ui() { return presenter() ? presenter()->parts.ui : nullptr; }
  kv::KvuDashboard* dashboard() { return ui() ? dynamic_cast<kv::KvuDashboard*>(ui()->dashboard) : nullptr; }
  kv::KvuUnitGaugePresenter* gauges() {
    return ui() ? dynamic_cast<kv::KvuUnitGaugePresenter*>(ui()->gaugePresenter) : nullptr;
  }

  void Shot(const std::string& name) {
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
  }

  // Pixels of the last frame inside a HUD rectangle that pass a test.
  int CountPixels(const engine::RectTransform* rt, const std::function<bool(engine::Color)>& pass) {
    SDL_Surface* s = runner.Capture();
    if (!s) return -1;
    const engine::Rect r = rt->ScreenBounds();
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) continue;
        // Screen bounds run bottom up, the picture top down.
        if (pass(engine::testing::HeadlessRunner::PixelAt(s, x, s->h - 1 - y))) ++count;
      }
    SDL_FreeSurface(s);
    return count;
  }

  // A free floor cell with floor all round, between lo and hi units from the hero.
  std::optional<kv::KvVec> SpotNearHero(float lo, float hi) {
    const kv::KvBluePrint& bp = area()->bp();
    const kv::KvVec hero = world()->hero()->pos();
    for (int y = 1; y + 1 < bp.height; ++y)
      for (int x = 1; x + 1 < bp.width; ++x) {
        const kv::KvVec at{x + 0.5f, y + 0.5f};
        const float d = at.Subtract(hero).Len();
        if (d < lo || d > hi) continue;
        bool open = true;
        for (int dy = -1; dy <= 1 && open; ++dy)
          for (int dx = -1; dx <= 1 && open; ++dx)
            open = IsFloor(bp, x + dx, y + dy) && !area()->GetOccupant({x + dx, y + dy});
        for (const auto& [no, e] : area()->enemies) open = open && e->pos().Subtract(at).Len() > 1.5f;
        if (open) return at;
      }
    return std::nullopt;
  }
};

}  // namespace hudtest
