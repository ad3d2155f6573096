// The hero presenter's own rules: the low-life alert, the pad's opacity by area, the camera area from
// the blueprint, a held joystick, and the joystick while a cut-scene plays.
#include <gtest/gtest.h>

#include "behaviour/input/KvuTouchPad.h"
#include "foundation/setting/SettingService.h"
#include "model/area/KvArea.h"
#include "behaviour/hero/HeroFixture.h"

namespace herotest {
namespace {

using kv::KvUnitState;

class HeroPresenterTest : public HeroSceneTest {
protected:
  // Life is stored as a share of the total, so the wanted points are divided by it: 15 of 100 is
  // kept as 0.15.
  void SetHp(float hp) { hero()->dao->stats.hpRate = hp / hero()->dao->stats.totalLife; }
};

TEST_F(HeroPresenterTest, TheLifeAlertShowsBelowFifteenAndGoesWithinAFifthOfASecond) {
  kv::KvHeroPresenter& p = *heroPresenter();
  // The test sets up to 16 points of life; a smaller total would push the rate above 1.
  ASSERT_GT(hero()->dao->stats.totalLife, 20);
  SetHp(15);
  runner.Step(2);
  EXPECT_FALSE(p.lifeAlertRoutine.IsRunning()) << "exactly 15 is not low";
  SetHp(14.9f);
  runner.Step(1);
  EXPECT_TRUE(p.lifeAlertRoutine.IsRunning());
  SetHp(16);
  EXPECT_TRUE(runner.RunUntil([&] { return !p.lifeAlertRoutine.IsRunning(); }, 13)) << "off within 0.2 s";
  SetHp(10);
  runner.Step(1);
  ASSERT_TRUE(p.lifeAlertRoutine.IsRunning());
  // Life is still 10, low enough to keep the alert on, and no frame runs before the check. So it
  // is the event that turns the alert off.
  world()->eventBus().onHeroDead.Fire();
  EXPECT_FALSE(p.lifeAlertRoutine.IsRunning()) << "death turns it off at once";
  SetHp(static_cast<float>(hero()->dao->stats.totalLife));
}

TEST_F(HeroPresenterTest, ThePadRestsFainterThanItsSettingAndLessFaintInTheTutorial) {
  kv::KvHeroPresenter& p = *heroPresenter();
  auto* settings = kv::BeanContainer::GetBean<kv::SettingService>();
  settings->value().padOpacity = 80;
  // Changing the value alone does not reach the pad; Sync() passes it on. The percentage becomes
  // an alpha, 80 giving 0.8, and the resting alpha is the smaller of that and 0.05.
  settings->Sync();
  EXPECT_FLOAT_EQ(p.pad()->shownAlpha, 0.8f);
  EXPECT_FLOAT_EQ(p.pad()->hiddenAlpha, 0.05f);
  settings->value().padOpacity = 2;
  settings->Sync();
  EXPECT_FLOAT_EQ(p.pad()->hiddenAlpha, 0.02f) << "never above the shown opacity";

  // No Sync() follows, so the change of area has to pick up the new setting. With the old 2 %
  // still in force, the cap would hold the resting alpha at 0.02 instead of 0.5.
  settings->value().padOpacity = 80;
  const kv::KvAreaKey tutorial{1, 0};
  world()->ChangeArea({tutorial, kv::KvAreaEntranceMethod::Gate});
  ASSERT_TRUE(runner.RunUntil([&] { return world()->activeArea() == tutorial && !p.movingArea; }, 300));
  EXPECT_FLOAT_EQ(p.pad()->hiddenAlpha, 0.5f);
}

TEST_F(HeroPresenterTest, TheCameraAreaKeepsTheBlueprintsRimOutOfView) {
  kv::KvArea& area = *world()->area();
  const auto& rect = camera()->camArea;
  ASSERT_TRUE(rect.has_value());
  const float w = static_cast<float>(area.bp().width) - 4;
  const float h = static_cast<float>(area.bp().height) - 4;
  // The rim is 2 units on each side. For a width of 40 and a screen size of 6, w is 36 and a is 6,
  // so the camera moves between x = 8 and 32 and sees from 2 to 38. On a narrow map a is w / 2,
  // which leaves a width of 0 and holds the camera in the middle.
  const float a = std::min(camera()->GetScreenSize().x, w / 2);
  EXPECT_FLOAT_EQ(rect->x, a + 2);
  EXPECT_FLOAT_EQ(rect->y, a + 2);
  EXPECT_FLOAT_EQ(rect->width, w - 2 * a);
  EXPECT_FLOAT_EQ(rect->height, h - 2 * a);
}

TEST_F(HeroPresenterTest, AHeldStickAsksForAWalkHalfAUnitAheadEveryFrame) {
  kv::KvHeroPresenter& p = *heroPresenter();
  for (int i = 0; i < 10; ++i) {
    // The goal is measured before the frame is stepped, while the hero still stands where the call
    // found it. Each call must therefore aim anew from the current position.
    p.OnTouchPadMove({1, 0, 0});
    ASSERT_NE(actor()->currentAction, nullptr);
    const kv::KvVec ahead = actor()->currentAction->to.Subtract(actor()->pos());
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.f, 1e-4f);
    runner.Step(1);
  }
  EXPECT_EQ(hero()->state(), KvUnitState::Walk);
  p.OnTouchPadDone();
  EXPECT_EQ(hero()->state(), KvUnitState::Idle);
}

TEST_F(HeroPresenterTest, DuringACutSceneTheStickNeitherWalksNorStopsTheHero) {
  kv::KvHeroPresenter& p = *heroPresenter();
  // This walk stands for one the script has ordered. It starts before the script counts as
  // playing, and the stick must leave it alone.
  actor()->PlayActions({WalkAction(hero()->pos().Add({2, 0}), 0)});
  scripts.playing = true;
  p.OnTouchPadDone();
  EXPECT_EQ(actor()->currentAction->type, kv::KvUnitActionType::Walk) << "the script drives the hero";
  const kv::KvVec to = actor()->currentAction->to;
  p.OnTouchPadMove({-1, 0, 0});
  EXPECT_EQ(actor()->currentAction->to.x, to.x);
  p.OnTouch({0, 0, 0});
  EXPECT_EQ(scripts.touches, 1) << "taps still page the script";
  scripts.playing = false;
  actor()->StopAction();
}

}  // namespace
}  // namespace herotest
