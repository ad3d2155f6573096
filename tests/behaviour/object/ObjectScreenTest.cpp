// What the player sees of objects: their actors' bodies in the village and on a dungeon floor.
// KEEP_SHOTS=<folder> keeps the frames as PNG files to look at.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "behaviour/object/ObjectFixture.h"
#include "presentation/camera/KvCamera.h"

namespace objtest {
namespace {

class ObjectScreenTest : public ObjectSceneTest {
protected:
  struct Spot : kv::KvICamTarget {
    engine::Vec3 at;
    engine::Vec3 camFocusPos() const override { return at; }
    engine::Vec3 talkBoxPos() const override { return at; }
  };

  void Shot(const std::string& name, kv::KvVec at) {
    Spot spot;
    spot.at = {at.x, at.y, 0};
    camera()->SetTarget(&spot, 0);
    runner.Step(30);
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
    camera()->SetTarget(world()->hero(), 0);
  }
};

TEST_F(ObjectScreenTest, Village) {
  world()->clock.SetPlayTime(static_cast<float>(12 * world()->clock.hourSec()) + 0.5f);
  world()->eventBus().onTimeChange.Fire();
  Shot("village_gate", hero()->pos());
  Shot("village_props", {32.5f, 33});
}

}  // namespace
}  // namespace objtest
