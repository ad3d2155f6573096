// The world scene headless with the hero's controls and the object presenter (HeroFixture.h), plus
// what the object tests share: the presenter and its actors, objects placed by code, and enemy bodies
// that stand still (no enemy actor drives them) for the traps to hit.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "behaviour/hero/HeroFixture.h"
#include "behaviour/object/KvObjectActor.h"
#include "behaviour/object/KvObjectPresenter.h"
#include "model/area/KvArea.h"
#include "model/enemy/KvEnemy.h"
#include "model/object/KvObject.h"
#include "model/object/KvObjectService.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvCoreFactory.h"
#include "behaviour/enemy/EnemyTemplates.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"

namespace objtest {

class ObjectSceneTest : public herotest::HeroSceneTest {
protected:
  // Floor enemies stand still here: without the enemy presenter they get no actors (the hero would
  // fight them), and the tests give them bodies of their own.
  ObjectSceneTest() { kv::AddWorldSceneExtension({"enemy", nullptr, kv::AddEnemyActorTemplate}); }
  void TearDown() override {
    for (kv::KvUnitActorCore* body : enemyBodies_)
      if (body && !body->isDestroyed()) engine::DestroyImmediate(&body->gameObject());
    enemyBodies_.clear();
    HeroSceneTest::TearDown();
  }

  kv::KvObjectPresenter* objects() {
    return presenter() ? dynamic_cast<kv::KvObjectPresenter*>(presenter()->parts.objectPresenter) : nullptr;
  }
  kv::KvObjectActor* ActorOf(kv::KvObject* o) { return o ? dynamic_cast<kv::KvObjectActor*>(o->actor) : nullptr; }

  // On a dungeon floor, the hero standing where it arrived.
  bool EnterFloor(kv::KvAreaKey floor = {1, 1}) {
    world()->ChangeArea({floor, kv::KvAreaEntranceMethod::Gate});
    if (!runner.RunUntil([&] { return world()->activeArea() == floor && !heroPresenter()->movingArea; }, 300))
      return false;
    runner.Step(60);
    return StepUntilIdle(600) > 0 || !actor()->currentAction;
  }

  // A new object of the area, announced as the builder's spawns are.
  kv::KvObject* Place(int code, kv::KvVec at) {
    auto* service = kv::BeanContainer::GetBean<kv::KvObjectService>();
    kv::KvArea* area = world()->area();
    if (!service || !area) return nullptr;
    auto obj = std::make_shared<kv::KvObject>(service->NewObject(area->key(), code, at));
    obj->Boot(*world());
    kv::KvObject* raw = obj.get();
    area->AddObject(std::move(obj), true);
    return raw;
  }

  // The area's n-th enemy with a body of its own at `at`, for radars to find; the enemy has no actor,
  // so it neither moves nor attacks.
  kv::KvEnemy* EnemyAt(kv::KvVec at, size_t n = 0) {
    kv::KvArea* area = world()->area();
    if (!area || area->enemies.size() <= n) return nullptr;
    auto it = area->enemies.begin();
    std::advance(it, static_cast<long>(n));
    kv::KvEnemy* enemy = it->second.get();
    kv::KvCoreFactory* bodies = presenter()->unitFactory()->enemyFactory();
    kv::KvUnitActorCore* body = bodies->NewCore(enemy->code(), &presenter()->transform());
    if (!body) return nullptr;
    body->Boot(enemy);
    enemy->dao->pos = at;
    body->transform().setPosition({at.x, at.y, 0});
    enemyBodies_.push_back(body);
    return enemy;
  }

  // The hero sees no enemy, so its own attacks leave the traps' targets alone.
  void BlindHero() {
    if (kv::KvUnitRadar* r = actor()->unitRadar()) r->SetRange(0.01f);
  }

  float HeroHp() { return hero()->dao->stats.hp(); }

  // The damage sets a source dealt to enemies (the hero's hits fire no topic), in order.
  struct HitLog {
    std::vector<kv::KvUnitKey> targets;
    std::vector<float> times;
  };
  void Record(HitLog& log, kv::KvUnitKey from) {
    world()->eventBus().onAttack.Add(this, [this, &log, from](kv::KvDamageSet* set) {
      if (set->damages.empty() || !(set->damages.front().from == from)) return;
      log.targets.push_back(set->damages.front().to);
      log.times.push_back(world()->time().timestamp());
    });
  }
  void StopRecording() { world()->eventBus().onAttack.RemoveAll(this); }

  static int Count(const HitLog& log, kv::KvUnitKey who) {
    int n = 0;
    for (const kv::KvUnitKey& k : log.targets) n += k == who;
    return n;
  }

private:
  std::vector<kv::KvUnitActorCore*> enemyBodies_;
};

}  // namespace objtest
