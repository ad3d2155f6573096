// The pet on the road: it keeps up with the hero walking to the village's dungeon gate, comes through
// with it and stands at the floor's gate, follows the hero into the floor and bites the enemy there,
// its leash drawn between them. KEEP_SHOTS=<folder> keeps the frame as a PNG file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "foundation/events/KvEventBus.h"
#include "model/area/KvArea.h"
#include "model/object/KvObject.h"
#include "model/object/KvObjectValues.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "behaviour/pet/PetFixture.h"

namespace pettest {
namespace {

using engine::testing::HeadlessRunner;
using kv::KvUnitState;
using kv::KvVec;

class PetRoadTest : public PetSceneTest {
protected:
  // The area's gate object that leads to `to`.
  kv::KvObject* GateTo(kv::KvAreaKey to) {
    for (const auto& [no, obj] : area()->objects) {
      auto value = kv::KvGateValue::From(obj->dao->value);
      if (value && value->to && *value->to == to) return obj.get();
    }
    return nullptr;
  }
  float PetToHero() { return pet->pos().Subtract(hero()->pos()).Len(); }

  // A floor cell with floor all round, 4 to 10 units from the hero by a walkable path of at most 14,
  // the farthest such.
  bool SpotAhead(KvVec& out) {
    float best = -1;
    const kv::KvBluePrint& bp = area()->bp();
    const KvVec h = hero()->pos();
    for (int y = 0; y < bp.height; ++y)
      for (int x = 0; x < bp.width; ++x) {
        const KvVec at{x + 0.5f, y + 0.5f};
        const float d = at.Subtract(h).Len();
        if (d < 4 || d > 10 || d < best) continue;
        bool open = true;
        for (int dy = -1; dy <= 1 && open; ++dy)
          for (int dx = -1; dx <= 1 && open; ++dx) open = IsFloor(bp, x + dx, y + dy) && !area()->GetOccupant({x + dx, y + dy});
        engine::NavMeshPath path;
        if (!open || !engine::NavMesh::CalculatePath({h.x, h.y}, {at.x, at.y}, engine::NavMesh::AllAreas, path) ||
            path.status != engine::NavPathStatus::Complete || path.Length() > 14)
          continue;
        out = at;
        best = d;
      }
    return best > 0;
  }

  // The hero walks to the point corner by corner of its path; the pet's greatest distance from the
  // hero on the way, from 1 s on.
  float WalkHero(KvVec to, int frames) {
    engine::NavMeshPath path;
    const KvVec from = hero()->pos();
    if (!engine::NavMesh::CalculatePath({from.x, from.y}, {to.x, to.y}, engine::NavMesh::AllAreas, path)) {
      ADD_FAILURE() << "no path to " << to.x << "," << to.y;
      return 0;
    }
    float farthest = 0;
    int frame = 0;
    for (size_t k = 1; k < path.corners.size() && frame < frames; ++k) {
      const KvVec corner{path.corners[k].x, path.corners[k].y};
      actor()->PlayAction(WalkAction(corner, 0.3f));
      for (; frame < frames; ++frame) {
        runner.Step(1);
        if (frame > 60) farthest = std::max(farthest, PetToHero());
        if (!actor()->currentAction) break;
      }
    }
    return farthest;
  }
};

TEST_F(PetRoadTest, ThePetFollowsTheHeroThroughAGateAndBitesTheEnemyThere) {
  // The first floor cleared, so its gate down opens.
  EmptyFloor();
  const kv::KvAreaKey next{1, 2};
  kv::KvObject* gate = GateTo(next);
  ASSERT_NE(gate, nullptr) << "the first floor has a gate to the second";
  ASSERT_NE(gate->core(), nullptr);
  engine::Vec3 door = gate->core()->gateAnchorPosition();
  engine::NavMeshHit ground;
  if (engine::NavMesh::SamplePosition({door.x, door.y}, 2, engine::NavMesh::AllAreas, ground))
    door = {ground.position.x, ground.position.y, 0};
  const float onTheWay = WalkHero({door.x, door.y}, 1800);
  EXPECT_LT(hero()->pos().Subtract(KvVec{door.x, door.y}).Len(), 1.f) << "the hero reached the gate";
  EXPECT_LT(onTheWay, 6.5f) << "the pet keeps up on the way";

  // Through the gate, as its decorator sends the hero.
  bool started = false;
  world()->eventBus().onAreaStart.Add(this, [&](kv::KvAreaKey, kv::KvAreaKey, kv::KvUnit*) { started = true; });
  auto enter = std::make_shared<kv::KvUnitAction>();
  enter->type = kv::KvUnitActionType::EnterArea;
  enter->param1 = next.code();
  actor()->PlayActions({enter});
  ASSERT_TRUE(runner.RunUntil([&] { return started; }, 300));
  world()->eventBus().onAreaStart.RemoveAll(this);
  runner.Step(1);
  kv::KvObject* back = GateTo(kFloor);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(world()->lastGate, back);
  const engine::Vec3 arrival = back->core()->gateAnchorPosition();
  EXPECT_LT(pet->pos().Subtract(KvVec{arrival.x, arrival.y}).Len(), 1e-3f) << "the pet stands at the floor's gate";
  ASSERT_TRUE(runner.RunUntil([&] { return !heroPresenter()->movingArea && !camera()->mask->enabled(); }, 300));
  // The hero's own walk in from the gate; it may stop a hair short of its point and never end, so
  // the pet's road does not wait on it.
  runner.RunUntil([&] { return hero()->interaction; }, 300);

  // Into the floor; one enemy waits there.
  EmptyFloor();
  KvVec spot;
  ASSERT_TRUE(SpotAhead(spot));
  EXPECT_LT(WalkHero(spot, 900), 6.5f) << "the pet keeps up in the floor";
  runner.Step(120);
  EXPECT_LT(PetToHero(), 4.5f) << "back on its leash once the hero stands";

  const KvVec side = hero()->pos().Add({hero()->pos().x > spot.x ? -2.5f : 2.5f, 0});
  kv::KvEnemy* e = NewEnemy(105, IsFloor(area()->bp(), static_cast<int>(side.x), static_cast<int>(side.y))
                                      ? side
                                      : hero()->pos().Add({0, 2.5f}));
  ASSERT_NE(e, nullptr);
  e->dao->stats.totalLife = 1e6f;
  int bites = 0;
  world()->eventBus().onAttack.Add(this, [&](kv::KvDamageSet* set) {
    if (set && !set->damages.empty() && set->damages.front().from == pet->key()) ++bites;
  });
  ASSERT_TRUE(runner.RunUntil([&] { return bites > 0; }, 600)) << "the pet bites the enemy";
  world()->eventBus().onAttack.RemoveAll(this);

  // What the player sees at noon: the leash between the two, darker than the floor under it.
  world()->clock.SetPlayTime(static_cast<float>(12 * world()->clock.hourSec()) + 0.5f);
  world()->eventBus().onTimeChange.Fire();
  runner.Step(150);
  if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/pet_leash.png");
  SDL_Surface* with = runner.Capture();
  ASSERT_NE(with, nullptr);
  kv::KvPetActor* a = actorOf(pet);
  const kv::KvPetHarness::Segment s = a->harness->Leash();
  a->harness->gameObject().SetActive(false);
  runner.Step(1);
  SDL_Surface* bare = runner.Capture();
  a->harness->gameObject().SetActive(true);
  ASSERT_NE(bare, nullptr);
  // Anywhere in the leash's box (its ends may hide under the bodies).
  const KvVec end0 = pet->pos().Add({s.x, s.y}), end1 = end0.Add({s.dx, s.dy});
  const engine::Vec2 p0 = camera()->cam->WorldToScreenPoint({end0.x, end0.y, 0});
  const engine::Vec2 p1 = camera()->cam->WorldToScreenPoint({end1.x, end1.y, 0});
  const int x0 = std::max(0, static_cast<int>(std::min(p0.x, p1.x)) - 2);
  const int x1 = std::min(with->w - 1, static_cast<int>(std::max(p0.x, p1.x)) + 2);
  const int y0 = std::max(0, with->h - 1 - static_cast<int>(std::max(p0.y, p1.y)) - 2);
  const int y1 = std::min(with->h - 1, with->h - 1 - static_cast<int>(std::min(p0.y, p1.y)) + 2);
  const int px = (x0 + x1) / 2, py = (y0 + y1) / 2;
  int darker = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const engine::Color c1 = HeadlessRunner::PixelAt(with, x, y);
      const engine::Color c0 = HeadlessRunner::PixelAt(bare, x, y);
      if (c1.r + c1.g + c1.b < c0.r + c0.g + c0.b - 0.05f) ++darker;
    }
  SDL_FreeSurface(with);
  SDL_FreeSurface(bare);
  EXPECT_GT(darker, 0) << "leash pixels round " << px << "," << py << " (pet to hero " << PetToHero() << ")";
}

}  // namespace
}  // namespace pettest
