#include <gtest/gtest.h>

#include <string>

#include "InputFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"

namespace inputtest {
namespace {

class TouchEffectTest : public TouchInputTest {
protected:
  ~TouchEffectTest() override { engine::Time::setTimeScale(1); }
};

// Frames stepped until the ripple is back in its pool (limit + 1 when it never is).
int FramesUntilParked(engine::testing::HeadlessRunner& runner, const kv::KvTouchEffect* fx, int limit = 120) {
  for (int f = 1; f <= limit; ++f) {
    runner.Step();
    if (fx->isInPool) return f;
  }
  return limit + 1;
}

TEST_F(TouchEffectTest, ARippleWidensWhereTappedAndGoesBackToItsPoolAfterAThirdOfASecondOfGameTime) {
  auto sheet = engine::SpriteSheet::Load(kv::kTouchEffectSheet);
  ASSERT_NE(sheet, nullptr) << "the ripple's art is built with the resources";
  ASSERT_NE(sheet->Get("ripple_2"), nullptr);

  kv::KvTouchEffect* fx = input.effects->AddEffect({100, -50, 0});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().parent(), &input.effects->transform());
  EXPECT_TRUE(fx->gameObject().activeInHierarchy());
  EXPECT_TRUE(Near(engine::RectOf(*fx)->anchoredPosition, {100, -50}));
  EXPECT_EQ(fx->image->sprite, sheet->Get("ripple_0"));
  runner.Step(9);  // 0.15 s into a clip of three frames at 10 a second
  EXPECT_EQ(fx->image->sprite, sheet->Get("ripple_1"));
  // 0.3 s is 18 frames, give or take the frame the wait starts on.
  const int frames = 9 + FramesUntilParked(runner, fx);
  EXPECT_GE(frames, 18);
  EXPECT_LE(frames, 19);
  EXPECT_FALSE(fx->gameObject().activeSelf());

  // The pool hands the same ripple out again, from its first frame, and the wait counts game time.
  engine::Time::setTimeScale(0.5f);
  kv::KvTouchEffect* again = input.effects->AddEffect({0, 0, 0});
  EXPECT_EQ(again, fx);
  EXPECT_EQ(again->useCount, 2);
  EXPECT_EQ(again->image->sprite, sheet->Get("ripple_0"));
  const int slow = FramesUntilParked(runner, again);
  EXPECT_GE(slow, 36);
  EXPECT_LE(slow, 37);
}

}  // namespace
}  // namespace inputtest
