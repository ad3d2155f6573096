// Every unit of an area drawn as its body from the "Factory" templates, at its model position: the
// village (hero, pets, NPCs, buildings, objects, resources) and a dungeon floor (enemies, objects,
// resources). KEEP_SHOTS=<folder> keeps the frames as PNG files to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "model/area/KvArea.h"
#include "model/building/KvBuilding.h"
#include "model/enemy/KvEnemy.h"
#include "model/npc/KvNpc.h"
#include "model/object/KvObject.h"
#include "model/pet/KvPet.h"
#include "model/resource/KvResource.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/light/LightFixture.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/WorldPresenter.h"

namespace lighttest {
namespace {

using engine::Color;

class UnitsOnScreenTest : public LightSceneTest {
protected:
  kv::WorldPresenter* presenter() { return engine::GameObject::Find("World")->GetComponent<kv::WorldPresenter>(); }
  kv::KvAreaPresenter* area() { return presenter()->parts.areaPresenter; }
  kv::KvCamera* camera() { return presenter()->parts.mainCam; }

  bool Enter(kv::KvAreaKey key) {
    if (world()->activeArea() != key) world()->ChangeArea({key, kv::KvAreaEntranceMethod::Gate});
    if (!runner.RunUntil([&] { return world()->activeArea() == key && !camera()->mask->enabled(); }, 240))
      return false;
    world()->clock.SetPlayTime(static_cast<float>(12 * world()->clock.hourSec()) + 0.5f);
    world()->eventBus().onTimeChange.Fire();
    runner.Step(150);
    return true;
  }

  // The units of the area (and the hero and pets) as bodies under their buckets, idling: the bodies
  // their presenters show, and new ones for kinds without a presenter here.
  std::vector<std::pair<kv::KvUnit*, kv::KvUnitActorCore*>> ShowUnits() {
    std::vector<kv::KvUnit*> units{world()->hero()};
    for (auto& pet : world()->pets) units.push_back(pet.get());
    kv::KvArea& a = *world()->area();
    for (auto& [no, u] : a.enemies) units.push_back(u.get());
    for (auto& [no, u] : a.npcs) units.push_back(u.get());
    for (auto& [no, u] : a.objects) units.push_back(u.get());
    for (auto& [no, u] : a.resources) units.push_back(u.get());
    for (auto& [no, u] : a.buildings) units.push_back(u.get());
    kv::KvUnitFactory* factory = presenter()->unitFactory();
    std::vector<std::pair<kv::KvUnit*, kv::KvUnitActorCore*>> shown;
    if (!factory) return shown;
    for (kv::KvUnit* u : units) {
      // Kinds whose presenters are in the scene already show their units: those bodies are the ones.
      if (auto* own = dynamic_cast<kv::KvUnitActorCore*>(u->core())) {
        own->SetAnimation(kv::KvUnitState::Idle, 0);
        shown.emplace_back(u, own);
        continue;
      }
      kv::KvCoreFactory* kind = factory->CoreFactoryFor(u->type());
      engine::GameObject* bucket = area()->GetBucketFor(u->type());
      EXPECT_NE(kind, nullptr) << kv::EnumName(u->type());
      EXPECT_NE(bucket, nullptr) << kv::EnumName(u->type());
      if (!kind || !bucket) continue;
      kv::KvUnitActorCore* core = kind->NewCore(u->code(), &bucket->transform());
      EXPECT_NE(core, nullptr) << kv::EnumName(u->type()) << " " << u->code();
      if (!core) continue;
      core->transform().setLocalPosition({u->pos().x, u->pos().y, 0});
      core->Boot(u);
      core->SetAnimation(kv::KvUnitState::Idle, 0);
      shown.emplace_back(u, core);
    }
    return shown;
  }

  SDL_Surface* Shot(const std::string& name) {
    SDL_Surface* shot = runner.Capture();
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
    return shot;
  }

  // Points the camera at a unit, as a cut-scene would.
  struct CellTarget : kv::KvICamTarget {
    engine::Vec3 at;
    engine::Vec3 camFocusPos() const override { return at; }
    engine::Vec3 talkBoxPos() const override { return at; }
  };

  // For each kind, the camera looks at its first unit; the frame with the bodies and the same frame
  // without them differ around every body in view, so each is drawn where its unit stands.
  void ExpectBodiesDrawn(const std::string& name, const std::vector<kv::KvUnitType>& kinds) {
    auto shown = ShowUnits();
    ASSERT_FALSE(shown.empty());
    CellTarget target;
    for (kv::KvUnitType kind : kinds) {
      auto first = std::find_if(shown.begin(), shown.end(), [&](auto& s) { return s.first->type() == kind; });
      ASSERT_NE(first, shown.end()) << name << ": no " << kv::EnumName(kind);
      target.at = {first->first->pos().x, first->first->pos().y, 0};
      camera()->SetTarget(&target, 0);
      runner.Step(40);
      const std::string shotName = name + "_" + kv::EnumName(kind);
      SDL_Surface* with = Shot(shotName);
      ASSERT_NE(with, nullptr);
      for (auto& s : shown) s.second->gameObject().SetActive(false);
      runner.Step(1);
      SDL_Surface* bare = runner.Capture();
      ASSERT_NE(bare, nullptr);
      for (auto& s : shown) s.second->gameObject().SetActive(true);
      int inView = 0, drawn = 0;
      for (auto& [unit, core] : shown) {
        const engine::Vec2 p = camera()->cam->WorldToScreenPoint(core->bodyAnchor->position());
        const int px = static_cast<int>(p.x), py = with->h - 1 - static_cast<int>(p.y);
        if (px < 4 || py < 4 || px >= with->w - 4 || py >= with->h - 4) continue;
        ++inView;
        // Any changed pixel in a small window around the body anchor (a figure may have a hole there).
        bool changed = false;
        for (int dy = -3; dy <= 3 && !changed; ++dy)
          for (int dx = -3; dx <= 3 && !changed; ++dx)
            changed = engine::testing::HeadlessRunner::PixelAt(with, px + dx, py + dy) !=
                      engine::testing::HeadlessRunner::PixelAt(bare, px + dx, py + dy);
        EXPECT_TRUE(changed) << shotName << ": " << kv::EnumName(unit->type()) << " " << unit->code() << " at "
                             << unit->pos().x << "," << unit->pos().y;
        drawn += changed;
      }
      SDL_FreeSurface(with);
      SDL_FreeSurface(bare);
      EXPECT_GT(inView, 0) << shotName;
      EXPECT_EQ(drawn, inView) << shotName;
    }
    camera()->SetTarget(world()->hero(), 0);
  }
};

TEST_F(UnitsOnScreenTest, TheVillageShowsItsFolkBuildingsAndProps) {
  ASSERT_TRUE(Enter(kv::KvAreaKey::village));
  ASSERT_NE(presenter()->unitFactory(), nullptr);
  std::vector<kv::KvUnitType> kinds{kv::KvUnitType::Hero};
  const kv::KvArea& village = *world()->area();
  if (!world()->pets.empty()) kinds.push_back(kv::KvUnitType::Pet);
  for (auto [count, kind] : {std::pair{village.npcs.size(), kv::KvUnitType::Npc},
                             std::pair{village.buildings.size(), kv::KvUnitType::Building},
                             std::pair{village.objects.size(), kv::KvUnitType::Object},
                             std::pair{village.resources.size(), kv::KvUnitType::Resource}})
    if (count) kinds.push_back(kind);
  EXPECT_GE(kinds.size(), 2u) << "the village has folk or props";
  ExpectBodiesDrawn("units_village", kinds);
}

TEST_F(UnitsOnScreenTest, ADungeonFloorShowsItsEnemiesObjectsAndResources) {
  ASSERT_TRUE(Enter(kv::KvAreaKey{1, 1}));
  const kv::KvArea& floor = *world()->area();
  ASSERT_FALSE(floor.enemies.empty());
  std::vector<kv::KvUnitType> kinds{kv::KvUnitType::Enemy};
  if (!floor.objects.empty()) kinds.push_back(kv::KvUnitType::Object);
  if (!floor.resources.empty()) kinds.push_back(kv::KvUnitType::Resource);
  ExpectBodiesDrawn("units_floor", kinds);
}

}  // namespace
}  // namespace lighttest
