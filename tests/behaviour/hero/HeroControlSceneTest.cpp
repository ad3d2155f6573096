// The player walks the hero around the painted village: a drag in the lower 60 % of the screen (the
// floating joystick), the W, A, S and D keys, and never through a wall. KEEP_SHOTS=<folder> keeps the
// walking frames as PNG files to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "presentation/unit/KvColliderTag.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "behaviour/hero/HeroFixture.h"

namespace herotest {
namespace {

using kv::KvUnitState;

// The test screen is 360 x 780 pixels; the pad takes drags that begin at most 468 pixels up.
constexpr float kPadTop = 0.6f * 780;

bool InWall(kv::KvVec p) {
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll({p.x, p.y}, 0.05f)) {
    auto* tag = c->gameObject().GetComponent<kv::KvColliderTag>();
    if (tag && tag->colliderType() == kv::KvUnitColliderType::Wall) return true;
  }
  return false;
}

class HeroControlSceneTest : public HeroSceneTest {
protected:
  // Holds a finger down at from, slides it by offset over a few frames and keeps it there.
  void HoldDrag(engine::Vec2 from, engine::Vec2 offset, int holdFrames) {
    engine::Input::FeedTouchDown(0, from);
    runner.Step(1);
    for (int i = 1; i <= 4; ++i) {
      engine::Input::FeedTouchMove(0, {from.x + offset.x * i / 4, from.y + offset.y * i / 4});
      runner.Step(1);
    }
    runner.Step(holdFrames);
  }
  void Release(engine::Vec2 at) {
    engine::Input::FeedTouchUp(0, at);
    runner.Step(2);
  }
  void HoldKey(int key, int frames) {
    engine::Input::FeedKeyDown(key);
    runner.Step(frames);
    engine::Input::FeedKeyUp(key);
    runner.Step(2);
  }
};

TEST_F(HeroControlSceneTest, ADragInTheLowerScreenWalksTheHeroAndReleaseStopsIt) {
  const kv::KvVec start = hero()->pos();
  const engine::Vec2 from{180, 200};
  HoldDrag(from, {80, 0}, 60);
  EXPECT_EQ(hero()->state(), KvUnitState::Walk);
  const kv::KvVec walked = hero()->pos();
  EXPECT_GT(walked.x - start.x, 1.0f) << "a second of walking to the right";
  EXPECT_LT(std::abs(walked.y - start.y), 0.3f);
  Release({from.x + 80, from.y});
  EXPECT_EQ(hero()->state(), KvUnitState::Idle);
  const kv::KvVec stopped = hero()->pos();
  runner.Step(30);
  EXPECT_LT(hero()->pos().Subtract(stopped).Len(), 0.1f) << "released, the hero stands";
}

TEST_F(HeroControlSceneTest, ADragThatBeginsHighOnTheScreenIsNotTheJoysticks) {
  const kv::KvVec start = hero()->pos();
  const engine::Vec2 from{180, kPadTop + 1};
  HoldDrag(from, {80, 0}, 40);
  EXPECT_LT(hero()->pos().Subtract(start).Len(), 0.05f);
  Release({from.x + 80, from.y});
}

TEST_F(HeroControlSceneTest, KeysWalkTheHero) {
  // The hero comes in by the stair on the shore: step onto open grass, with room to walk each way.
  hero()->SetPosition(hero()->pos().Add({0, 3}));
  runner.Step(5);
  struct Case {
    int key;
    kv::KvVec direction;
  };
  for (const Case& c : {Case{'d', {1, 0}}, Case{'a', {-1, 0}}, Case{'s', {0, -1}}, Case{'w', {0, 1}}}) {
    SCOPED_TRACE(static_cast<char>(c.key));
    const kv::KvVec start = hero()->pos();
    HoldKey(c.key, 30);
    const kv::KvVec moved = hero()->pos().Subtract(start);
    EXPECT_GT(moved.x * c.direction.x + moved.y * c.direction.y, 0.4f);
    EXPECT_EQ(hero()->state(), KvUnitState::Idle) << "the key's release stops the hero";
  }
}

TEST_F(HeroControlSceneTest, WalkingIntoAWallDoesNotPassIt) {
  ASSERT_FALSE(InWall(hero()->pos()));
  for (int key : {'w', 'a', 's', 'd'}) {
    SCOPED_TRACE(static_cast<char>(key));
    engine::Input::FeedKeyDown(key);
    // Long enough to reach the village's edge in any direction.
    for (int i = 0; i < 360; ++i) {
      runner.Step(1);
      ASSERT_FALSE(InWall(hero()->pos())) << "at (" << hero()->pos().x << ", " << hero()->pos().y << ")";
    }
    engine::Input::FeedKeyUp(key);
    runner.Step(2);
  }
}

// A sequence of frames while the hero walks right: its position moves across them and its Walk clip
// plays (the body's sprite changes).
TEST_F(HeroControlSceneTest, ScreenshotsOfTheHeroWalking) {
  const char* keep = std::getenv("KEEP_SHOTS");
  kv::KvUnitActorCore* body = actor()->core_;
  ASSERT_NE(body, nullptr);
  engine::Input::FeedKeyDown('d');
  std::vector<float> xs;
  std::vector<const void*> frames;
  for (int shot = 0; shot < 4; ++shot) {
    runner.Step(8);
    xs.push_back(hero()->pos().x);
    EXPECT_EQ(body->currentAnim, KvUnitState::Walk);
    frames.push_back(body->spriteRenderer() ? body->spriteRenderer()->sprite.get() : nullptr);
    if (keep) runner.SavePng(std::string(keep) + "/hero_walk_" + std::to_string(shot) + ".png");
  }
  engine::Input::FeedKeyUp('d');
  runner.Step(2);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);
  int changes = 0;
  for (size_t i = 1; i < frames.size(); ++i) changes += frames[i] != frames[i - 1];
  EXPECT_GE(changes, 2) << "the Walk clip's frames turn";
  // The hero is drawn where the camera looks: lifting its body away changes the middle of the screen.
  SDL_Surface* with = runner.Capture();
  actor()->anchor->setLocalPosition({0, kv::KvHeroActor::kHiddenBodyLift, 0});
  runner.Step(1);
  SDL_Surface* without = runner.Capture();
  actor()->anchor->setLocalPosition({0, 0, 0});
  ASSERT_NE(with, nullptr);
  ASSERT_NE(without, nullptr);
  int differ = 0;
  for (int y = with->h / 2 - 60; y < with->h / 2 + 60; ++y)
    for (int x = with->w / 2 - 40; x < with->w / 2 + 40; ++x)
      differ += !(engine::testing::HeadlessRunner::PixelAt(with, x, y) == engine::testing::HeadlessRunner::PixelAt(without, x, y));
  SDL_FreeSurface(with);
  SDL_FreeSurface(without);
  EXPECT_GT(differ, 100) << "the hero's body covers part of the screen's middle";
}

}  // namespace
}  // namespace herotest
