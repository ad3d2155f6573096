// The hero's handlers that reach into the world: changing area, mining and the presenter's count of
// mining hits that do nothing, and the gate walk-in with its colliders.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "foundation/strings/StringBundleService.h"
#include "model/resource/KvResource.h"
#include "model/resource/KvResourceService.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "behaviour/hero/HeroFixture.h"
#include "presentation/unit/UnitFixture.h"

namespace herotest {
namespace {

using kv::KvUnitActionType;
using kv::KvUnitState;

std::string Text(const std::string& key) {
  // The expected line is looked up in the same string bundle the game reads, so a change of
  // wording does not break the tests.
  return kv::BeanContainer::GetBean<kv::StringBundleService>()->Get(key);
}

class HeroHandlersTest : public HeroSceneTest {
protected:
  kv::KvUnitFactory* factory() { return presenter()->unitFactory(); }
  // The area presenter's parent object for bodies of this type; new bodies are hung under it.
  engine::GameObject* Bucket(kv::KvUnitType type) { return presenter()->parts.areaPresenter->GetBucketFor(type); }
};

TEST_F(HeroHandlersTest, EnterAreaChecksByItsSecondParameter) {
  int ends = 0;
  world()->eventBus().onAreaEnd.Add(this, [&](kv::KvAreaKey, kv::KvAreaKey) { ++ends; });
  // Sends the hero to area 101 with the given second parameter. The results are read right after
  // the call, with no frame between, so PlayActions() has to run the handler at once.
  auto enter = [&](int param2) {
    auto a = Action(KvUnitActionType::EnterArea, 101);
    a->param2 = param2;
    actor()->PlayActions({a});
  };
  enter(2);
  EXPECT_EQ(ends, 0);
  ASSERT_EQ(scripts.monologues.size(), 1u);
  EXPECT_EQ(scripts.monologues[0], Text("enter.area.error.Locked"));
  EXPECT_NE(scripts.monologues[0], "enter.area.error.locked") << "the key has a text";
  // From the village every way is open, whatever the enemies.
  enter(0);
  EXPECT_EQ(ends, 1);
  // The handler refers to a local counter, so it must be off the bus before the test returns; a
  // later event, such as one during tear-down, would write to a dead variable.
  world()->eventBus().onAreaEnd.RemoveAll(this);
}

TEST_F(HeroHandlersTest, EnterAreaWithoutCheckAlwaysGoes) {
  int ends = 0;
  world()->eventBus().onAreaEnd.Add(this, [&](kv::KvAreaKey, kv::KvAreaKey to) {
    ++ends;
    // This check runs only if the event fires; the count of 1 below makes sure that it did.
    EXPECT_EQ(to.code(), 101);
  });
  auto a = Action(KvUnitActionType::EnterArea, 101);
  a->param2 = 1;
  actor()->PlayActions({a});
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(scripts.monologues.empty());
  world()->eventBus().onAreaEnd.RemoveAll(this);
}

TEST_F(HeroHandlersTest, MiningHitsAndThreeHitsThatDoNothing) {
  kv::KvArea& area = *world()->area();
  // A rock beside the hero.
  auto record = kv::BeanContainer::GetBean<kv::KvResourceService>()->NewResource(area.key(), 31, hero()->pos().Add({0.8f, 0}));
  ASSERT_NE(record, nullptr);
  auto made = std::make_shared<kv::KvResource>(record);
  // The resource is booted with the world before the area takes it in, and its body is booted with
  // the resource afterwards.
  made->Boot(*world());
  area.AddResource(made, false);
  kv::KvResource* resource = made.get();
  // The resource's body beside the hero, so the hero's radar holds it.
  kv::KvUnitActorCore* body = factory()->resourceFactory()->NewCore(resource->code(), &Bucket(kv::KvUnitType::Resource)->transform());
  ASSERT_NE(body, nullptr);
  body->Boot(resource);
  const kv::KvVec at = hero()->pos().Add({0.8f, 0});
  body->transform().setPosition({at.x, at.y, 0});
  // The radar takes some frames to notice the new body, and mining starts only once it holds the
  // rock.
  ASSERT_TRUE(runner.RunUntil([&] { return actor()->unitRadar()->IsInRadar(*resource); }, 30));

  auto mine = Action(KvUnitActionType::Pickaxe);
  mine->target = resource->key();
  actor()->PlayActions({mine});
  EXPECT_EQ(hero()->state(), KvUnitState::Mining);
  const int before = resource->dao->hp;
  // The clip's event is fed in by hand, so the hit lands at this call and does not depend on the
  // clip's timing.
  actor()->OnAnimEvent("hit");
  EXPECT_EQ(before - resource->dao->hp, 5) << "the first pickaxe's attack";

  // A resource the pickaxe is too weak for: hits of 0, and the third says so and stops the hero.
  kv::RuleResource hard = *resource->rule;
  // The resource merely points at its rule, so a changed copy is put in its place and the original
  // stays as it was.
  hard.minPickaxe = 9;
  const kv::RuleResource* kept = resource->rule;
  resource->rule = &hard;
  const int hp = resource->dao->hp;
  for (int i = 0; i < 3; ++i) actor()->OnAnimEvent("hit");
  EXPECT_EQ(resource->dao->hp, hp);
  ASSERT_EQ(scripts.monologues.size(), 1u);
  EXPECT_EQ(scripts.monologues[0], Text("hero.pickaxe.lv.up"));
  EXPECT_EQ(actor()->currentAction, mine);
  // 0.2 s is 12 frames at 60 a second, with two to spare. Just after the third hit the action is
  // still the current one, so the stop is a delayed one.
  runner.Step(14);
  EXPECT_NE(actor()->currentAction, mine) << "stopped 0.2 s later";
  EXPECT_NE(hero()->state(), KvUnitState::Mining);
  // The changed rule lives on this test's stack. Left in place, the resource would point at a dead
  // object once the test returns.
  resource->rule = kept;
}

TEST_F(HeroHandlersTest, TheZeroHitCountRestartsOnAnyOtherHit) {
  kv::KvHeroPresenter& p = *heroPresenter();
  auto set = [](kv::KvUnitType type, float amount) {
    kv::KvDamageSet s;
    s.damages.push_back({{kv::KvUnitType::Hero, 1}, {type, 7}, amount, {}});
    return s;
  };
  struct Hit {
    kv::KvUnitType type;
    float amount;
  };
  const std::vector<Hit> hits = {{kv::KvUnitType::Resource, 0}, {kv::KvUnitType::Resource, 0},
                                 {kv::KvUnitType::Enemy, 0},    {kv::KvUnitType::Resource, 0},
                                 {kv::KvUnitType::Resource, 3}, {kv::KvUnitType::Resource, 0.0004f},
                                 {kv::KvUnitType::Resource, 0}, {kv::KvUnitType::Resource, 0}};
  std::vector<int> counts;
  for (const Hit& h : hits) {
    kv::KvDamageSet s = set(h.type, h.amount);
    // The hits are made up and fired on the bus, so the presenter's count is tested without a
    // rock, a radar or an action.
    world()->eventBus().onAttack.Fire(&s);
    counts.push_back(p.pickAxeZeroAttackCount);
  }
  // Two zero hits count 1, 2; the enemy's resets to 0; the next zero gives 1; the hit of 3 resets
  // again. 0.0004 counts as zero, so the last three give 1, 2, 3, and the one monologue belongs to
  // that final 3.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1, 0, 1, 2, 3}));
  EXPECT_EQ(scripts.monologues.size(), 1u);
}

class GateUnit : public unittest::TestUnit {
public:
  // Borrowed from the factory's body, and null until the test sets it.
  kv::KvIUnitActorCore* body = nullptr;
  GateUnit() : TestUnit(kv::KvUnitType::Object) {}
  kv::KvIUnitActorCore* core() override { return body; }
};

TEST_F(HeroHandlersTest, TheGateWalkInTurnsCollidersOffUntilItEndsHoweverItEnds) {
  kv::KvUnitActorCore* gateBody = factory()->objectFactory()->NewCore(221, &Bucket(kv::KvUnitType::Object)->transform());
  ASSERT_NE(gateBody, nullptr);
  GateUnit gate;
  gate.body = gateBody;
  ASSERT_NE(gateBody->frontAnchor, nullptr);
  // The gate stands so that its front, where the walk-in ends, is 1.5 units beside the hero.
  auto placeGate = [&](float dx) {
    const kv::KvVec at = hero()->pos().Add({dx, 0});
    gateBody->transform().setPosition({at.x, at.y, 0});
    const engine::Vec3 front = gateBody->frontAnchor->position();
    // The gate is first put at the wanted point to see where its front falls, then moved back by
    // that offset: at - (front - at) = 2 * at - front. With the point at x = 5 and the front at
    // 5.4, the gate goes to 4.6 and its front to 5.
    gateBody->transform().setPosition({2 * at.x - front.x, 2 * at.y - front.y, 0});
  };
  kv::KvHeroActor& a = *actor();
  // The walk-in concerns two colliders, the actor's own and its body's, and both must change
  // together.
  auto collidersOn = [&] { return a.collider2D->enabled() && a.core_->coll2D->enabled(); };
  ASSERT_TRUE(collidersOn());

  enum class End { Arrives, Hurt, Script };
  for (End end : {End::Arrives, End::Hurt, End::Script}) {
    SCOPED_TRACE(static_cast<int>(end));
    // The gate is placed afresh each round because the hero has moved. After the first walk to the
    // right, the second goes back to the left.
    placeGate(end == End::Hurt ? -1.5f : 1.5f);
    heroPresenter()->WalkIn(&gate);
    ASSERT_NE(a.currentAction, nullptr);
    EXPECT_TRUE(a.currentAction->irrevocable);
    EXPECT_FALSE(collidersOn());
    EXPECT_FALSE(hero()->interaction);
    // The joystick is ignored on the way in.
    heroPresenter()->OnTouchPadMove({0, 1, 0});
    EXPECT_TRUE(a.currentAction && a.currentAction->irrevocable);
    switch (end) {
      // StepUntilIdle() returns -1 when the limit runs out, so a walk that never ends fails here.
      case End::Arrives: ASSERT_GT(StepUntilIdle(600), 0); break;
      case End::Hurt: {
        kv::KvCc hurt;
        hurt.type = kv::KvCcType::Hurt;
        a.OnCcAttached(hurt);
        break;
      }
      case End::Script: world()->eventBus().onScriptPlayStart.Fire(nullptr); break;
    }
    // After the hurt and the script no frame has run, so colliders, interaction and the action
    // must be put back within those calls, not on a later update.
    EXPECT_TRUE(collidersOn());
    EXPECT_TRUE(hero()->interaction);
    EXPECT_EQ(a.currentAction, nullptr);
    runner.Step(2);
  }
}

}  // namespace
}  // namespace herotest
