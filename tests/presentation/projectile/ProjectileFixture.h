// Projectiles as the game fires them, headless at a fixed step of one physics step per frame: the
// pool, sound and world beans with the application ready, a world whose hero and area enemies are
// dummy models with large life, unit bodies that carry their cores, walls, and projectile templates
// built in code from a set-up function.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/time/TimeService.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaDAO.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyDAO.h"
#include "model/hero/KvHero.h"
#include "model/hero/KvHeroDAO.h"
#include "model/npc/KvNpc.h"
#include "model/npc/KvNpcDAO.h"
#include "model/world/World.h"
#include "model/world/WorldDAO.h"
#include "model/world/WorldService.h"
#include "presentation/projectile/KvProjectile.h"
#include "presentation/unit/KvColliderTag.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "ui/app/App.h"

namespace prjtest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using kv::KvVec;

// Game time of one frame, also used by tests as the unit for their timing tolerances.
constexpr float kFrame = 1.f / 60.f;
// Far above the damage of a test blow, so units survive, yet small enough for a float to keep
// fractions of a point when Lost() subtracts.
constexpr float kLife = 100000;

inline engine::AppOptions Options(int width = 320, int height = 240) {
  // The final 0 keeps a driver that is already set in the environment. It has to run before the
  // runner starts up.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::AppOptions o;
  o.fixedDelta = kFrame;
  o.width = width;
  o.height = height;
  return o;
}

inline std::vector<kv::BeanRow> Beans() {
  using namespace kv;
  using enum BeanKind;
  return {BeanRowOf<GoPooler>(Service),     BeanRowOf<SettingService>(Service),
          BeanRowOf<SoundService>(Service), BeanRowOf<StringBundleService>(Service),
          BeanRowOf<TimeService>(Service),  BeanRowOf<WorldService>(Service),
          BeanRowOf<WorldRepository>(Repository)};
}

// One physical attack line of exactly `amount` at full rate.
inline kv::KvAttack Blow(float amount = 100) {
  kv::KvAttack a;
  a.attacks.push_back(kv::KvStat(kv::KvStatType::PhysicalAttack, amount, amount));
  a.cool = 1;
  a.attackRate = 1;
  a.attackBoost = 1;
  return a;
}

// Gives each test its own world, beans and scene. Models belong to the world and scene objects to
// the stage or the holder; the pointers handed to tests own nothing and are valid only while the
// fixture lives.
class ProjectileTest : public ::testing::Test {
protected:
  // The order matters: leftover app and bean state is cleared first, the beans are then started,
  // and the world is built only once its service exists.
  explicit ProjectileTest(engine::AppOptions options = Options()) : runner(options) {
    kv::App::ResetForTests();
    kv::BeanContainer::Reset(Beans());
    auto beans = kv::BeanContainer::Initialize();
    // Bean start-up finishes over time, so the runner has to keep going until it completes; the
    // limit stops a stuck start from hanging the test.
    const bool done = runner.RunUntil([&] { return beans.IsCompleted(); }, 120);
    // Short-circuiting means the result is read only after a completed start without a fault.
    EXPECT_TRUE(done && !beans.IsFaulted() && beans.Result());
    kv::App::setReady(true);
    service = kv::BeanContainer::GetBean<kv::WorldService>();
    service->world = std::make_unique<kv::World>(std::make_shared<kv::WorldDAO>());
    auto areaDao = std::make_shared<kv::KvAreaDAO>();
    world().currentArea = std::make_unique<kv::KvArea>(areaDao, nullptr);
    world().currentArea->ws = &world();
    holder = GameObject::Create("Templates");
    // Inactive, so that templates built beneath it never act in the scene themselves.
    holder->SetActive(false);
    stage = GameObject::Create("Stage");
  }
  // Scene objects go first, because bodies hold plain pointers to units that the world owns. The
  // world goes next, and the container last, since the service that holds the world is one of its
  // beans.
  ~ProjectileTest() override {
    engine::DestroyImmediate(stage);
    engine::DestroyImmediate(holder);
    engine::Templates::Clear();
    if (service) service->world.reset();
    kv::BeanContainer::Reset();
    kv::App::ResetForTests();
  }

  kv::World& world() { return *service->world; }
  kv::KvArea& area() { return *world().currentArea; }
  kv::GoPooler* pooler() const { return kv::BeanContainer::GetBean<kv::GoPooler>(); }

  // The world owns the hero and a second call replaces it, so pointers from an earlier call
  // dangle. The Fly helpers in the tests call this for every shot.
  kv::KvHero* Hero(KvVec pos = {}) {
    auto dao = std::make_shared<kv::KvHeroDAO>();
    dao->no = 1;
    dao->pos = pos;
    dao->stats.totalLife = kLife;
    dao->stats.hpRate = 1;
    world().heroModel = std::make_unique<kv::KvHero>(dao);
    return world().heroModel.get();
  }
  kv::KvEnemy* Enemy(KvVec pos = {}) {
    auto dao = std::make_shared<kv::KvEnemyDAO>();
    // Enemies and NPCs draw from the same counter, so no two of them share a number within a test.
    dao->no = ++next_;
    dao->pos = pos;
    dao->stats.totalLife = kLife;
    dao->stats.hpRate = 1;
    auto enemy = std::make_shared<kv::KvEnemy>(dao);
    area().enemies[dao->no] = enemy;
    return enemy.get();
  }
  // Life is left at the DAO's default, whereas Lost() measures from kLife, so Lost() suits only
  // heroes and enemies.
  kv::KvNpc* Npc(KvVec pos = {}) {
    auto dao = std::make_shared<kv::KvNpcDAO>();
    dao->no = ++next_;
    dao->pos = pos;
    auto npc = std::make_shared<kv::KvNpc>(dao);
    area().npcs[dao->no] = npc;
    return npc.get();
  }
  static float Lost(kv::KvUnit* unit) { return kLife - static_cast<float>(unit->hp()); }

  // A settled unit body at the unit's position: a small circle on the object that carries its core.
  GameObject* Body(kv::KvUnit* unit, float radius = 0.25f) {
    // The position is read once: moving the model later does not move this body.
    const KvVec p = unit->pos();
    GameObject* go = GameObject::Create("Body", &stage->transform());
    go->transform().setPosition({p.x, p.y, 0});
    go->AddComponent<engine::CircleCollider2D>(radius);
    go->AddComponent<kv::KvUnitActorCore>()->unit = unit;
    return go;
  }
  // A static wall box tagged Wall.
  GameObject* Wall(Vec2 at, Vec2 size) {
    GameObject* go = GameObject::Create("Wall", &stage->transform());
    go->transform().setPosition({at.x, at.y, 0});
    go->AddComponent<engine::BoxCollider2D>(size);
    go->AddComponent<kv::KvColliderTag>()->_colliderType = kv::KvUnitColliderType::Wall;
    return go;
  }

  // A template under the inactive holder, built by build(root) on an inactive root.
  kv::GoTemplate* Template(const std::string& name, std::function<void(GameObject*)> build) {
    // The name becomes the registry key, so templates within one test need different names.
    const std::string path = "ProjectileTest/" + name;
    engine::Templates::Register(path, [build](engine::Transform* parent) {
      GameObject* root = GameObject::Create("prj", parent);
      // Switched off before the build, so that components can be added and their fields filled in
      // before the object goes live.
      root->SetActive(false);
      build(root);
      return root;
    });
    return kv::GoTemplate::Make(path, &holder->transform());
  }
  template <class T>
  T* Take(kv::GoTemplate* t) {
    // The instance is placed under the stage, active, unlike its template.
    return pooler()->Get<T>(&t->gameObject(), stage);
  }

  void Step(int frames = 1) { runner.Step(frames); }
  // Frames for a span of game time, rounded up.
  static int Frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.999f); }

  // Held by value, so it is destroyed only after the destructor's body has taken down the scene
  // and the beans.
  engine::testing::HeadlessRunner runner;
  kv::WorldService* service = nullptr;
  GameObject* holder = nullptr;
  GameObject* stage = nullptr;
  int next_ = 0;
};

}  // namespace prjtest
