// The big-bang scene headless, on its own: the core rises, dust flies in, the core swells, explodes,
// dust flies out and the picture burns white, about 8.25 s in all.
// KEEP_SHOTS=<folder> keeps the frames as PNG files to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "presentation/bigbang/KvBigBangPresenter.h"
#include "presentation/bigbang/KvbCoreDust.h"
#include "presentation/bigbang/KvbCoreExp.h"

namespace {

engine::AppOptions Options() {
  // The last argument 0 keeps a driver that the environment already names; otherwise the dummy
  // driver is used and no sound device is needed.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::AppOptions o;
  // A fixed step makes frame counts stand for time: 30 frames are 0.5 s and 120 frames are 2 s.
  o.fixedDelta = 1.f / 60.f;
  o.width = 360;
  o.height = 780;
  return o;
}

class BigBangSceneTest : public ::testing::Test {
protected:
  BigBangSceneTest() : runner(Options()) {
    // The pooler is the one bean registered here, so the scene has to run without the rest of the
    // game's services.
    kv::BeanContainer::Reset({kv::BeanRowOf<kv::GoPooler>(kv::BeanKind::Service)});
    kv::RegisterBigBangScene();
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
  }
  ~BigBangSceneTest() override {
    // The empty scene takes over before the beans are reset, so the big-bang scene is left while
    // its pooler is still registered.
    engine::SceneManager::LoadSceneNow("Empty");
    kv::BeanContainer::Reset();
  }
  // The caller owns the returned surface and frees it with SDL_FreeSurface. A PNG is written only
  // when KEEP_SHOTS is set.
  SDL_Surface* Shot(const std::string& name) {
    SDL_Surface* shot = runner.Capture();
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
    return shot;
  }
  // Average brightness from 0 for black to 1 for white, the green channel weighing most. It reads
  // every fourth pixel both ways, so a 360 by 780 picture gives 90 * 195 = 17550 samples. The
  // surface must not be empty, as the sum is divided by the sample count.
  static double MeanLuma(SDL_Surface* s) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < s->h; y += 4)
      for (int x = 0; x < s->w; x += 4, ++n) {
        engine::Color c = engine::testing::HeadlessRunner::PixelAt(s, x, y);
        sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      }
    return sum / n;
  }
  int ActiveMotes() {
    std::vector<kv::KvbCoreDust*> motes;
    // The false leaves inactive objects out, so only motes in flight count. Without a BigBang root
    // the result is 0.
    if (auto* root = engine::GameObject::Find("BigBang")) root->GetComponentsInChildren(motes, false);
    return static_cast<int>(motes.size());
  }
  engine::testing::HeadlessRunner runner;
};

TEST_F(BigBangSceneTest, TheCoreRisesSwellsExplodesAndBurnsWhiteInAboutEightSeconds) {
  engine::SceneManager::LoadSceneNow(kv::KvBigBangPresenter::kSceneName);
  auto* presenter = engine::GameObject::Find("BigBang")->GetComponent<kv::KvBigBangPresenter>();
  ASSERT_NE(presenter, nullptr);
  const double start = engine::Time::time();
  runner.Step(30);
  SDL_Surface* dark = Shot("bigbang_0_dark");
  EXPECT_LT(MeanLuma(dark), 0.02) << "darkness before the core";
  SDL_FreeSurface(dark);

  // 2.5 s: the core is lit and dust is flying in.
  runner.RunUntil([&] { return engine::Time::time() - start >= 2.5; }, 600);
  SDL_Surface* rising = Shot("bigbang_1_dust_in");
  EXPECT_GT(ActiveMotes(), 10) << "dust drawn in";
  const engine::Color centre = engine::testing::HeadlessRunner::PixelAt(rising, rising->w / 2, rising->h / 2);
  EXPECT_GT(centre.r, 0.5f) << "the core glows at the centre";
  SDL_FreeSurface(rising);

  // About 8 s: exploded, dust thrown outwards.
  runner.RunUntil([&] { return engine::Time::time() - start >= 7.95; }, 600);
  SDL_Surface* out = Shot("bigbang_2_dust_out");
  EXPECT_GT(ActiveMotes(), 10) << "dust thrown out";
  SDL_FreeSurface(out);

  // Still running at about 7.95 s, so the wait below catches the moment it finishes. That wait
  // gives up after 2 s, and the total has to lie between 8.0 and 8.5 s.
  EXPECT_FALSE(presenter->finished());
  ASSERT_TRUE(runner.RunUntil([&] { return presenter->finished(); }, 120));
  const double length = engine::Time::time() - start;
  EXPECT_NEAR(length, 8.25, 0.25);
  runner.Step(1);
  SDL_Surface* white = Shot("bigbang_3_white");
  EXPECT_GT(MeanLuma(white), 0.9) << "burnt white";
  SDL_FreeSurface(white);
}

}  // namespace
