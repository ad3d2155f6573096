/*
 * Puts a clear-light show through boots, area changes and enemy deaths in a headless world, and
 * checks when it appears, when its bell plays and how its lights move. A test usually goes to an
 * area, kills its enemies and then steps frames, because the removal of the dead and the delayed
 * check both need frames to pass. Bells are counted by watching the time stamp the sound service
 * keeps for the clip. The order of making and booting matters: the show collects its lights when
 * it is made and takes up the world's events in Boot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LightFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/math/KvRandom.h"
#include "presentation/light/KvDgClearLightBox.h"
#include "ui/app/App.h"

namespace lighttest {

using engine::Vec3;
using kv::KvAreaKey;
using kv::KvDgClearLightBox;

// A camera of constant size, so the corner the show is placed at can be worked out by hand: size 5
// puts it at y = 5 and x = -5 * 360 / 780, about -2.31.
struct FixedCamera : kv::KvICameraBase {
  float size = 5;
  float baseSize() const override { return size; }
};

class DgClearLightBoxTest : public LightSceneTest {
protected:
  void SetUp() override {
    LightSceneTest::SetUp();
    // A fatal failure in the base SetUp leaves only that function, so without this check the lines
    // below would run on a world that never started.
    if (HasFatalFailure()) return;
    DropSceneLights();
    // A show made while the app is not ready collects no lights, so the tests that look at lights
    // depend on this.
    ASSERT_TRUE(kv::App::ready());
  }

  // The show with two lights under its body, added the way a template builds it.
  KvDgClearLightBox* MakeShow() {
    auto* root = engine::GameObject::Create("ClearShow");
    auto* body = engine::GameObject::Create("Body", &root->transform());
    for (Vec3 at : anchors) {
      auto* light = engine::GameObject::Create("Light", &body->transform());
      light->AddComponent<engine::SpriteRenderer>();
      light->transform().setLocalPosition(at);
      light->AddComponent<kv::KvDgClearLight>();
    }
    // The box comes last, when the lights it is to collect already hang under the body.
    return root->AddComponent<KvDgClearLightBox>(&body->transform());
  }

  // Asks for the area and steps up to 300 frames until the world announces its start; false if
  // that never comes. The handler is added before the request, so a start announced during the
  // call counts too.
  bool GoTo(KvAreaKey key) {
    bool started = false;
    world()->eventBus().onAreaStart.Add(this, [&](const KvAreaKey&, const KvAreaKey& to, kv::KvUnit* const&) {
      started = started || to == key;
    });
    world()->ChangeArea({key, kv::KvAreaEntranceMethod::Waypoint});
    const bool ok = runner.RunUntil([&] { return started; }, 300);
    // The handler holds a reference to the local `started`; left on the bus, it would write to a
    // dead variable at the next area start.
    world()->eventBus().onAreaStart.RemoveAll(this);
    return ok;
  }

  // Kills every living enemy of the current area but `spare` of them; true once the area has taken
  // the dead out.
  bool KillEnemies(size_t spare = 0) {
    kv::KvArea* area = world()->area();
    // Capped at the enemies present, so sparing more than there are does not wait for a count that
    // cannot come.
    const size_t target = std::min(spare, area->enemies.size());
    size_t n = area->enemies.size();
    for (auto& entry : area->enemies) {
      // `n` counts the entries not yet visited. With 5 enemies and 1 to spare it reads 5, 4, 3, 2,
      // killing four, and stops at 1.
      if (n-- <= target) break;
      entry.second->stats()->Kill();
    }
    return runner.RunUntil([&] { return area->enemies.size() == target; }, 30);
  }

  // The bell's plays during the coming frames, told apart by the real time of each play.
  int StepCountingBells(int frames) {
    auto* sound = kv::BeanContainer::GetBean<kv::SoundService>();
    auto fired = [&] {
      auto it = sound->clips.find(KvDgClearLightBox::kBell);
      // A clip without an entry reads as -1000, so its very first play also shows up as a change.
      // The lookup is repeated on each call because the entry may not exist before that play.
      return it == sound->clips.end() ? -1000.f : it->second.fired;
    };
    int plays = 0;
    // Read before the first step, so plays from before the call are not counted. Two plays within
    // one frame would count as one.
    float last = fired();
    for (int i = 0; i < frames; ++i) {
      runner.Step(1);
      if (fired() != last) ++plays;
      last = fired();
    }
    return plays;
  }

  const std::vector<Vec3> anchors{{1, 2, 0}, {3, -1, 0}};
};

TEST_F(DgClearLightBoxTest, AnEmptyDungeonAtBootRingsOnceAndItsLightsFadeInAndDrift) {
  ASSERT_TRUE(GoTo({1, 1}));
  ASSERT_TRUE(KillEnemies());
  auto* show = MakeShow();
  ASSERT_EQ(show->lights().size(), anchors.size());
  FixedCamera cam;
  // Set before Boot, which shows the light and places its body at once in an empty dungeon.
  show->camera = &cam;
  auto* sound = kv::BeanContainer::GetBean<kv::SoundService>();
  // The count is checked first because indexing a missing key would insert it, and the later check
  // that the bell has an entry would then pass without any play.
  const float firedBefore = sound->clips.count("bell") ? sound->clips["bell"].fired : -1000.f;

  // Each light waits a random start delay of up to 0.6 s after its fade-in before it drifts; a fixed
  // seed keeps a delay shorter than the frames below from dimming a light before it is looked at.
  kv::KvRandom::instance().seed(7);
  show->Boot(world());
  EXPECT_TRUE(show->isShown()) << "shown at once";
  EXPECT_TRUE(show->body()->gameObject().activeSelf());
  ASSERT_TRUE(sound->clips.count("bell")) << "the bell was played";
  EXPECT_NE(sound->clips["bell"].fired, firedBefore);
  // The top-left corner of the view at zoom 1.
  const Vec3 corner = show->body()->localPosition();
  EXPECT_FLOAT_EQ(corner.x, -5.f * 360.f / 780.f);
  EXPECT_FLOAT_EQ(corner.y, 5.f);
  for (auto* light : show->lights()) EXPECT_EQ(light->rd()->color.a, 0.0f) << "every light starts unseen";

  // The fade-in takes 0.1 s; afterwards the lights drift around their anchors, never dimmer than half.
  EXPECT_EQ(StepCountingBells(8), 0);
  for (auto* light : show->lights()) EXPECT_NEAR(light->rd()->color.a, 1.0f, 1e-4f);
  float lowest = 1, highest = 0, farthest = 0;
  for (int frame = 0; frame < 300; ++frame) {
    runner.Step(1);
    for (size_t i = 0; i < anchors.size(); ++i) {
      auto* light = show->lights()[i];
      lowest = std::min(lowest, light->rd()->color.a);
      highest = std::max(highest, light->rd()->color.a);
      const Vec3 p = light->tf()->localPosition();
      // The drift is vertical only, so x is compared exactly while y may stray by up to 0.1.
      EXPECT_EQ(p.x, anchors[i].x);
      farthest = std::max(farthest, std::abs(p.y - anchors[i].y));
    }
  }
  EXPECT_GE(lowest, 0.5f - 1e-4f);
  EXPECT_LT(lowest, 0.95f) << "the lights flicker";
  EXPECT_LE(farthest, 0.1f + 1e-4f);
  EXPECT_GT(farthest, 0.0f) << "the lights drift";

  // Shown once: another check rings nothing.
  show->Show();
  // The event alone asks for a check; no unit is needed. Thirty frames outlast the quarter second
  // a check waits.
  world()->eventBus().onEnemyDead.Fire(nullptr);
  EXPECT_EQ(StepCountingBells(30), 0);
}

TEST_F(DgClearLightBoxTest, DeathsInARowGiveOneCheckAQuarterSecondAfterTheLast) {
  auto* show = MakeShow();
  show->Boot(world());
  ASSERT_TRUE(GoTo({1, 1}));
  EXPECT_FALSE(show->isShown());
  EXPECT_FALSE(show->body()->gameObject().activeSelf()) << "hidden at the area start";
  ASSERT_GE(world()->area()->enemies.size(), 1u) << "the dungeon starts with enemies";

  // One survivor must keep the show hidden, although the deaths before it have asked for a check.
  ASSERT_TRUE(KillEnemies(1));
  EXPECT_EQ(StepCountingBells(9), 0) << "enemies are left";
  EXPECT_FALSE(show->isShown());
  ASSERT_TRUE(KillEnemies());
  EXPECT_GT(show->refreshRemain(), 0.0f);
  EXPECT_EQ(StepCountingBells(12), 0) << "not before 0.25 s";
  EXPECT_FALSE(show->isShown());
  // Together with the 12 silent frames above, this brackets the delay: the bell falls somewhere in
  // frames 13 to 18.
  EXPECT_EQ(StepCountingBells(6), 1);
  EXPECT_TRUE(show->isShown());
  // Exactly zero means that no check is pending, which is why the 60 frames that follow stay
  // silent.
  EXPECT_EQ(show->refreshRemain(), 0.0f);
  EXPECT_EQ(StepCountingBells(60), 0);

  // It stays until the next area starts.
  ASSERT_TRUE(GoTo(KvAreaKey::village));
  EXPECT_FALSE(show->isShown());
  EXPECT_FALSE(show->body()->gameObject().activeSelf());

  // Entering a dungeon runs no check by itself: only deaths do.
  ASSERT_TRUE(GoTo({1, 1}));
  EXPECT_EQ(StepCountingBells(60), 0);
  EXPECT_FALSE(show->isShown());
}

TEST_F(DgClearLightBoxTest, MadeBeforeTheAppIsReadyTheShowIsOnlyItsBell) {
  ASSERT_TRUE(GoTo({1, 1}));
  ASSERT_TRUE(KillEnemies());
  kv::App::setReady(false);
  auto* show = MakeShow();
  // Readiness is read when the show is made, so restoring it before Boot does not bring the lights
  // back. Showing and ringing still work without them.
  kv::App::setReady(true);
  EXPECT_TRUE(show->lights().empty());
  auto* sound = kv::BeanContainer::GetBean<kv::SoundService>();
  const float firedBefore = sound->clips.count("bell") ? sound->clips["bell"].fired : -1000.f;
  show->Boot(world());
  EXPECT_TRUE(show->isShown());
  ASSERT_TRUE(sound->clips.count("bell"));
  EXPECT_NE(sound->clips["bell"].fired, firedBefore);
}

TEST_F(DgClearLightBoxTest, VillageAndGymNeverShowIt) {
  // The second key is the gym, which the IsGym branch below picks out. Both areas are emptied
  // first, so a lack of enemies alone must not be enough to show the light.
  for (KvAreaKey key : {KvAreaKey::village, KvAreaKey{99, 1}}) {
    SCOPED_TRACE(key.ToString());
    ASSERT_TRUE(GoTo(key));
    ASSERT_TRUE(KillEnemies());
    auto* show = MakeShow();
    show->Boot(world());
    world()->eventBus().onEnemyDead.Fire(nullptr);
    EXPECT_EQ(StepCountingBells(30), 0);
    EXPECT_FALSE(show->isShown());
    if (key.IsGym()) {
      show->Show();
      EXPECT_FALSE(show->isShown()) << "not even when asked";
      EXPECT_EQ(StepCountingBells(2), 0);
    }
    engine::Destroy(&show->gameObject());
    // The handlers leave the bus only with this step; without it the village's show would still be
    // listening during the gym's pass.
    runner.Step(1);
  }
}

TEST_F(DgClearLightBoxTest, ADestroyedShowLeavesNoHandlerOnTheWorld) {
  auto& bus = world()->eventBus();
  // The world may have handlers of its own, so the test compares with the counts from before
  // instead of with zero.
  const size_t starts = bus.onAreaStart.size(), deaths = bus.onEnemyDead.size();
  auto* show = MakeShow();
  show->Boot(world());
  // A second Boot must not register again: each event gains one handler, not two.
  show->Boot(world());
  EXPECT_EQ(bus.onAreaStart.size(), starts + 1);
  EXPECT_EQ(bus.onEnemyDead.size(), deaths + 1);
  engine::Destroy(&show->gameObject());
  runner.Step(1);
  EXPECT_EQ(bus.onAreaStart.size(), starts);
  EXPECT_EQ(bus.onEnemyDead.size(), deaths);
}

}  // namespace lighttest
