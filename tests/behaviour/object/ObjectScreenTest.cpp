// What the player sees of objects: the presenter's actors drawn where their objects stand, in the
// village and on a dungeon floor with traps. KEEP_SHOTS=<folder> keeps the frames as PNG files.
#include <SDL.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "behaviour/object/ObjectFixture.h"
#include "engine/render/Camera.h"
#include "presentation/camera/KvCamera.h"

namespace objtest {
namespace {

using engine::testing::HeadlessRunner;

// Shows that an actor is drawn by taking the same view twice, with the object actors on and off,
// and comparing the pixels where each one stands.
class ObjectScreenTest : public ObjectSceneTest {
protected:
  struct Spot : kv::KvICamTarget {
    engine::Vec3 at;
    engine::Vec3 camFocusPos() const override { return at; }
    engine::Vec3 talkBoxPos() const override { return at; }
  };

  void Noon() {
    // Half a second past twelve. The event is fired by hand once the clock is set, and 150 frames,
    // 2.5 s, give the scene time to settle before frames are compared.
    world()->clock.SetPlayTime(static_cast<float>(12 * world()->clock.hourSec()) + 0.5f);
    world()->eventBus().onTimeChange.Fire();
    runner.Step(150);
  }

  // The frame around `at` with the object actors and without them differs at each actor in view.
  void ExpectActorsDrawn(const std::string& name, kv::KvVec at) {
    Spot spot;
    spot.at = {at.x, at.y, 0};
    camera()->SetTarget(&spot, 0);
    runner.Step(30);
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
    SDL_Surface* with = runner.Capture();
    ASSERT_NE(with, nullptr);
    std::vector<kv::KvObjectActor*> shown(objects()->actors.begin(), objects()->actors.end());
    for (kv::KvObjectActor* a : shown) a->gameObject().SetActive(false);
    runner.Step(1);
    SDL_Surface* bare = runner.Capture();
    for (kv::KvObjectActor* a : shown) a->gameObject().SetActive(true);
    ASSERT_NE(bare, nullptr);
    int inView = 0;
    for (kv::KvObjectActor* a : shown) {
      const engine::Vec2 p = camera()->cam->WorldToScreenPoint(a->core_->bodyAnchor->position());
      // Screen y grows upwards while the surface's rows count downwards: in a frame 480 high, y
      // 100 is row 379.
      const int px = static_cast<int>(p.x), py = with->h - 1 - static_cast<int>(p.y);
      // The margin of 4 keeps the patch of 3 pixels each way inside the surface; actors outside
      // the view are skipped.
      if (px < 4 || py < 4 || px >= with->w - 4 || py >= with->h - 4) continue;
      ++inView;
      bool changed = false;
      for (int dy = -3; dy <= 3 && !changed; ++dy)
        for (int dx = -3; dx <= 3 && !changed; ++dx)
          changed = HeadlessRunner::PixelAt(with, px + dx, py + dy) != HeadlessRunner::PixelAt(bare, px + dx, py + dy);
      EXPECT_TRUE(changed) << name << ": object " << a->obj->code() << " at " << a->pos().x << "," << a->pos().y;
    }
    SDL_FreeSurface(with);
    SDL_FreeSurface(bare);
    // With no actor in view the loop would have compared nothing.
    EXPECT_GT(inView, 0) << name;
    // The camera was given the address of a local, so it is handed back to the hero before that
    // local goes.
    camera()->SetTarget(world()->hero(), 0);
  }
};

TEST_F(ObjectScreenTest, TheVillagesPropsAndGatesAreDrawn) {
  Noon();
  ExpectActorsDrawn("village_gate", hero()->pos());
  ExpectActorsDrawn("village_square", {32.5f, 33});
}

TEST_F(ObjectScreenTest, AFloorsTrapsAndChestAreDrawn) {
  ASSERT_TRUE(EnterFloor());
  Noon();
  BlindHero();
  const kv::KvVec at = hero()->pos();
  // Three objects stand in a row 2 below the hero and the chest 2 to its right; the view is
  // centred 1 below the hero, halfway between the two rows.
  for (auto [code, dx, dy] : {std::tuple{701, -2.f, -2.f}, std::tuple{702, 0.f, -2.f}, std::tuple{705, 2.f, -2.f},
                              std::tuple{251, 2.f, 0.f}})
    ASSERT_NE(ActorOf(Place(code, at.Add({dx, dy}))), nullptr) << code;
  ExpectActorsDrawn("floor_traps", at.Add({0, -1}));
}

}  // namespace
}  // namespace objtest
