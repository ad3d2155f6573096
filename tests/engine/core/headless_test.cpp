/*
 * Runs the engine through HeadlessRunner, which steps frames, feeds in touches and captures the
 * picture. Wanderer folds its position into a hash on every Update, so whole runs can be compared
 * by one number as well as by their final pixels. The other tests check the clock after a known
 * number of frames, the parsing and timing of input scripts, and a scene saved as a PNG.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Input.h"
#include "engine/core/InputScript.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/testing/TestCard.h"

using namespace engine;

namespace {

// Moves by touches and by the global random source, and paints where it is: a small world whose
// end state depends on seed, input and frame order.
class Wanderer : public Component {
public:
  Vec2 pos{50, 50};
  uint64_t hash = 1469598103934665603ull;
  int draw = 0;

protected:
  void OnEnable() override {
    // The pass captures this, so its id is kept for OnDisable to remove it; left registered, it
    // would draw through a dead component.
    draw = Application::Current()->AddDrawPass(0, [this](SDL_Renderer* r) {
      SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
      // SDL counts y downwards while pos.y counts upwards, so 100, the window height set in
      // RunOnce, flips it: y = 60 is drawn at 40.
      SDL_FRect rc{pos.x, 100 - pos.y, 4, 4};
      SDL_RenderFillRectF(r, &rc);
    });
  }
  void OnDisable() override { Application::Current()->RemoveDrawPass(draw); }
  void Update() override {
    // The random step is taken even when a touch then overwrites the position, so touches do not
    // shift the random sequence.
    pos.x += Random::Range(-1.f, 1.f);
    for (auto& t : Input::touches())
      if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) pos = t.position;
    for (float v : {pos.x, pos.y}) {
      uint32_t bits;
      // Hashing the raw bits makes the comparison exact: even a difference in the last bit of a
      // float counts.
      std::memcpy(&bits, &v, 4);
      hash = (hash ^ bits) * 1099511628211ull;
    }
  }
};

struct RunResult {
  uint64_t hash;
  std::vector<uint32_t> pixels;
};

RunResult RunOnce(uint64_t seed) {
  AppOptions o;
  o.seed = seed;
  o.width = 100;
  o.height = 100;
  // A new runner for each call gives every run its own start from the seed.
  engine::testing::HeadlessRunner runner(o);
  auto* w = GameObject::Create("w")->AddComponent<Wanderer>();
  runner.Drag({10, 10}, {80, 60}, 10);
  runner.Step(60);
  SDL_Surface* s = runner.Capture();
  RunResult r{w->hash, {}};
  auto* px = static_cast<uint32_t*>(s->pixels);
  // Copies the picture as one block of w * h 32-bit pixels, 10,000 here, which relies on rows
  // having no padding. The copy outlives the surface freed below.
  r.pixels.assign(px, px + s->w * s->h);
  SDL_FreeSurface(s);
  return r;
}

TEST(HeadlessTest, SameSeedAndInputGiveTheSameRun) {
  auto a = RunOnce(42), b = RunOnce(42), c = RunOnce(43);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.pixels, b.pixels);
  EXPECT_NE(a.hash, c.hash);
}

TEST(HeadlessTest, FixedStepAdvancesTheClock) {
  engine::testing::HeadlessRunner runner;
  runner.Step(60);
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-4);
  Time::setTimeScale(0.001f);
  runner.Step(60);
  // The second 60 frames last 1 s of real time but add only 0.001 s of scaled time to the first
  // 1.0.
  EXPECT_NEAR(Time::time(), 1.001, 1e-4);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.f / 60, 1e-6);
}

TEST(HeadlessTest, ScriptedTouchesKeysAndPause) {
  std::string error;
  auto script = InputScript::Parse(
      "# a tap and the back key\n"
      "1 down 0 10 20\n"
      "1 up 0 10 20\n"
      "3 key Escape\n"
      "4 pause\n"
      "5 resume\n",
      &error);
  ASSERT_TRUE(script) << error;
  engine::testing::HeadlessRunner runner;
  std::vector<bool> pauses;
  runner.app().AddPauseListener([&](bool p) { pauses.push_back(p); });
  // Must be set before the first Step, as the script's frame numbers start at 1.
  runner.app().inputScript() = *script;
  runner.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  runner.Step();  // the up of the same frame is seen one frame later
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  runner.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::backPressed());
  // Frames 4 and 5: stepping goes on during the pause, or the resume line would not be reached.
  runner.Step(2);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST(HeadlessTest, BadScriptLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (Case c : {Case{"1 down 0 10\n", "line 1: expected x and y"}, Case{"\nx down\n", "line 2: expected a frame number"},
                 Case{"1 jump\n", "line 1: unknown event jump"}, Case{"1 key NoSuchKey\n", "line 1: unknown key"}}) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(HeadlessTest, TestCardSceneDrawsAndSavesAPng) {
  AppOptions o;
  o.firstScene = TestCard::kSceneName;
  // Registered before the runner exists, because the runner is given this scene's name as the
  // first one to open.
  TestCard::RegisterScene();
  engine::testing::HeadlessRunner runner(o);
  ASSERT_TRUE(runner.ok());
  runner.Step(10);
  auto file = runner.dataDir() / "card.png";
  ASSERT_TRUE(runner.SavePng(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 100u);
  SDL_Surface* s = runner.Capture();
  // First bar is light grey, the lower half black but for the moving square.
  Color bar = engine::testing::HeadlessRunner::PixelAt(s, 2, 2);
  EXPECT_EQ(bar.R8(), 192);
  EXPECT_EQ(bar.B8(), 192);
  Color low = engine::testing::HeadlessRunner::PixelAt(s, s->w - 2, s->h - 2);
  EXPECT_EQ(low.R8() + low.G8() + low.B8(), 0);
  SDL_FreeSurface(s);
}

}  // namespace
