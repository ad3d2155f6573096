// Radars on a headless stage with a fixed step of one physics step per frame, the world service's
// current world, and unit models of every kind with bodies that carry their cores.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/sound/SoundService.h"
#include "model/building/KvBuilding.h"
#include "model/building/KvBuildingDAO.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyDAO.h"
#include "model/hero/KvHero.h"
#include "model/hero/KvHeroDAO.h"
#include "model/npc/KvNpc.h"
#include "model/npc/KvNpcDAO.h"
#include "model/object/KvObject.h"
#include "model/object/KvObjectDAO.h"
#include "model/pet/KvPet.h"
#include "model/pet/KvPetDAO.h"
#include "model/resource/KvResource.h"
#include "model/resource/KvResourceDAO.h"
#include "model/world/World.h"
#include "model/world/WorldDAO.h"
#include "model/world/WorldService.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "ui/app/App.h"

namespace radartest {

using engine::GameObject;
using engine::Vec2;
using kv::KvUnit;
using kv::KvVec;

constexpr float kFrame = 1.f / 60.f;

inline engine::AppOptions Options() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::AppOptions o;
  o.fixedDelta = kFrame;
  return o;
}

// Unit models that live as long as the test; alive unless made dead.
class Units {
public:
  kv::KvHero* Hero(int no = 1, KvVec pos = {}, bool dead = false) {
    auto dao = std::make_shared<kv::KvHeroDAO>();
    dao->no = no;
    dao->pos = pos;
    Life(dao->stats, dead);
    return Keep(std::make_unique<kv::KvHero>(dao));
  }
  kv::KvEnemy* Enemy(KvVec pos = {}, bool dead = false) {
    auto dao = std::make_shared<kv::KvEnemyDAO>();
    dao->no = ++next_;
    dao->pos = pos;
    Life(dao->stats, dead);
    return Keep(std::make_unique<kv::KvEnemy>(dao));
  }
  kv::KvNpc* Npc(KvVec pos = {}) {
    auto dao = std::make_shared<kv::KvNpcDAO>();
    dao->no = ++next_;
    dao->pos = pos;
    return Keep(std::make_unique<kv::KvNpc>(dao));
  }
  kv::KvObject* Object(KvVec pos = {}, bool dead = false) {
    auto dao = std::make_shared<kv::KvObjectDAO>();
    dao->no = ++next_;
    dao->pos = pos;
    dao->hp = dead ? 0.f : kv::KvObjectDAO::kFullHp;
    return Keep(std::make_unique<kv::KvObject>(dao));
  }
  kv::KvResource* Resource(KvVec pos = {}, bool dead = false) {
    auto dao = std::make_shared<kv::KvResourceDAO>();
    dao->no = ++next_;
    dao->pos = pos;
    dao->hp = dead ? 0 : 3;
    return Keep(std::make_unique<kv::KvResource>(dao));
  }
  // Not booted: its gate stands at the origin.
  kv::KvBuilding* Building() {
    auto dao = std::make_shared<kv::KvBuildingDAO>();
    dao->no = ++next_;
    return Keep(std::make_unique<kv::KvBuilding>(dao));
  }
  kv::KvPet* Pet(KvVec pos = {}) {
    auto dao = std::make_shared<kv::KvPetDAO>();
    dao->no = ++next_;
    dao->pos = pos;
    Life(dao->stats, false);
    return Keep(std::make_unique<kv::KvPet>(dao));
  }

  static void Kill(kv::KvStats& stats) { stats.hpRate = 0; }

private:
  static void Life(kv::KvStats& stats, bool dead) {
    stats.totalLife = 10;
    stats.hpRate = dead ? 0.f : 1.f;
  }
  template <class T>
  T* Keep(std::unique_ptr<T> unit) {
    T* raw = unit.get();
    owned_.push_back(std::move(unit));
    return raw;
  }
  std::vector<std::unique_ptr<KvUnit>> owned_;
  int next_ = 0;
};

// How a unit's body collider sits in physics.
enum class BodyKind {
  Static,     // a collider with no rigidbody of its own (a settled body)
  Kinematic,  // the collider on a child of an actor that moves with a kinematic rigidbody
  Dynamic,    // the collider on an object with a dynamic rigidbody
};

class RadarTest : public ::testing::Test {
protected:
  RadarTest() : runner(Options()) {
    kv::App::ResetForTests();
    kv::App::setReady(true);
    kv::BeanContainer::Reset({kv::BeanRowOf<kv::WorldService>(kv::BeanKind::Service)});
    EXPECT_TRUE(kv::BeanContainer::Initialize().Result());
    service = kv::BeanContainer::GetBean<kv::WorldService>();
    service->world = std::make_unique<kv::World>(std::make_shared<kv::WorldDAO>());
    stage = GameObject::Create("Stage");
  }
  ~RadarTest() override {
    // The scene goes first: its radars and bodies point at the units and the world.
    engine::DestroyImmediate(stage);
    if (service) service->world.reset();
    kv::BeanContainer::Reset();
    kv::App::ResetForTests();
  }

  kv::World& world() { return *service->world; }

  // A trigger circle with a unit radar beside it, not booted.
  kv::KvUnitRadar* MakeRadar(Vec2 at, float radius = 1, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("Radar", parent ? parent : &stage->transform());
    go->transform().setPosition({at.x, at.y, 0});
    auto* circle = go->AddComponent<engine::CircleCollider2D>(radius);
    circle->setIsTrigger(true);
    return go->AddComponent<kv::KvUnitRadar>();
  }
  kv::KvUnitRadar* BootedRadar(Vec2 at, float radius = 1) {
    kv::KvUnitRadar* radar = MakeRadar(at, radius);
    radar->Boot();
    Listen(*radar);
    return radar;
  }
  // The radar's enter and exit events go to entered and exited.
  void Listen(kv::KvUnitRadar& radar) {
    radar.onUnitEnter.Add(this, [this](KvUnit* u) { entered.push_back(u); });
    radar.onUnitExit.Add(this, [this](KvUnit* u) { exited.push_back(u); });
  }

  // A unit's body: a small circle on the object that carries the unit's core. Returns the object
  // that moves it (the actor for a kinematic body).
  GameObject* Body(KvUnit* unit, Vec2 at, BodyKind kind = BodyKind::Static) {
    GameObject* mover = GameObject::Create("Actor", &stage->transform());
    mover->transform().setPosition({at.x, at.y, 0});
    GameObject* core = mover;
    if (kind == BodyKind::Kinematic) {
      mover->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
      core = GameObject::Create("Core", &mover->transform());
    } else if (kind == BodyKind::Dynamic) {
      mover->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
    }
    core->AddComponent<engine::CircleCollider2D>(0.25f);
    core->AddComponent<kv::KvUnitActorCore>()->unit = unit;
    return mover;
  }

  static void MoveTo(GameObject* go, Vec2 at) { go->transform().setPosition({at.x, at.y, 0}); }
  static void MoveTo(kv::KvUnitRadar* radar, Vec2 at) { MoveTo(&radar->gameObject(), at); }

  Units units;
  std::vector<KvUnit*> entered, exited;
  engine::testing::HeadlessRunner runner;
  kv::WorldService* service = nullptr;
  GameObject* stage = nullptr;
};

}  // namespace radartest
