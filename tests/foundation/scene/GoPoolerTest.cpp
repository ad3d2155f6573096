/*
 * Exercises GoPooler through the whole life of a pooled object: built from a template, handed out,
 * returned, parked and handed out again. Parked objects are grouped by resource path or by
 * template identifier. The use count, raised at each hand-out, is what lets delayed returns and
 * GoItemRef handles notice that an object has moved on to another user. Tests tell reuse from a
 * new build by comparing pointers and by the made counter, and they step the runner where
 * destruction waits for the end of the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessRunner.h"
#include "ErrorLog.h"
#include "foundation/scene/pool/GoPooler.h"

using engine::GameObject;
using engine::Vec3;
using kv::GoItem;
using kv::GoItemRef;
using kv::GoPooler;

namespace {

// Logs each hook together with the active state at that moment, which pins the order of hook and
// activation.
struct Hooked : GoItem {
  std::vector<std::string> calls;
  void OnGettingOutPool() override { calls.push_back(gameObject().activeSelf() ? "out:active" : "out:inactive"); }
  void OnGoingIntoPool() override { calls.push_back(gameObject().activeSelf() ? "in:active" : "in:inactive"); }
};

class GoPoolerTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Templates::Register("Test/Item", [this](engine::Transform* parent) {
      // Counts real builds; a reused object does not come through here.
      ++made;
      auto* go = GameObject::Create("item", parent);
      go->AddComponent<Hooked>();
      return go;
    });
    // Has no GoItem component, for the failure test.
    engine::Templates::Register("Test/Plain", [](engine::Transform* parent) { return GameObject::Create("plain", parent); });
    for (const char* name : {"A", "B", "Factory"}) engine::SceneManager::Register(name, [](engine::Scene&) {});
    // The starting scene is in place before the pool is initialized, so this load is not one the
    // pool has to react to.
    engine::SceneManager::LoadSceneNow("A");
    ASSERT_TRUE(pooler.Initialize().Result());
  }
  void TearDown() override { engine::Templates::Clear(); }

  Hooked* Get(GameObject* parent = nullptr) { return pooler.Get<Hooked>("Test/Item", parent); }

  engine::testing::HeadlessRunner runner;
  // Declared after runner and therefore destroyed before it, while the engine is still up.
  GoPooler pooler;
  int made = 0;
};

TEST_F(GoPoolerTest, ReturnedObjectComesBackWithItsUseCountRaised) {
  Hooked* a = Get();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->useCount, 1);
  EXPECT_EQ(a->resourcePath, "Test/Item");
  EXPECT_EQ(a->pool, &pooler);
  pooler.Return(a);
  EXPECT_TRUE(a->isInPool);
  EXPECT_FALSE(a->IsActive());
  // Returning moves the object to the parking spot as well as deactivating it.
  EXPECT_EQ(a->transform().localPosition(), GoPooler::kParkedPosition);

  Hooked* again = Get();
  EXPECT_EQ(again, a);
  EXPECT_EQ(a->useCount, 2);
  EXPECT_FALSE(a->isInPool);
  EXPECT_EQ(made, 1);
  // The hand-out hook sees the object active; the return hook runs before it is deactivated.
  EXPECT_EQ(a->calls, (std::vector<std::string>{"out:active", "in:active", "out:active"}));
}

TEST_F(GoPoolerTest, HandedOutObjectIsParkedFarAwayAtUnitScaleUnderItsParent) {
  GameObject* parent = GameObject::Create("parent");
  Hooked* a = Get();
  // Position and scale are changed on purpose, so the checks below prove that they are reset and
  // not just left alone.
  a->transform().setLocalPosition({3, 4, 0});
  a->transform().setLocalScale({2, 2, 2});
  pooler.Return(a);
  Hooked* b = Get(parent);
  ASSERT_EQ(b, a);
  EXPECT_EQ(b->transform().localPosition(), (Vec3{0, 9999, 0}));
  EXPECT_EQ(b->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(b->transform().parent(), &parent->transform());
  pooler.Return(b);
  EXPECT_EQ(b->transform().parent(), &parent->transform());  // a parked object keeps its parent
}

TEST_F(GoPoolerTest, SecondReturnIsHarmlessAndParksOnce) {
  Hooked* a = Get();
  pooler.Return(a);
  pooler.Return(a);
  EXPECT_EQ(pooler.ParkedCount("Test/Item"), 1u);
  // One hand-out and one return: the second Return must not run the hook again.
  EXPECT_EQ(a->calls.size(), 2u);
  EXPECT_EQ(Get(), a);
  // Had the object been parked twice, this call would give the same pointer to a second user.
  EXPECT_NE(Get(), a);  // not handed out twice
}

TEST_F(GoPoolerTest, MostRecentlyReturnedComesBackFirst) {
  Hooked* a = Get();
  Hooked* b = Get();
  // Parking works as a stack: a goes in, then b on top, so b comes out first.
  pooler.Return(a);
  pooler.Return(b);
  EXPECT_EQ(Get(), b);
  EXPECT_EQ(Get(), a);
}

TEST_F(GoPoolerTest, ParkedObjectDestroyedByTheEngineIsSkippedSilently) {
  scenetest::ErrorLog errors;
  Hooked* a = Get();
  Hooked* b = Get();
  pooler.Return(a);
  pooler.Return(b);
  // b was returned last and lies on top, so the next Get meets the dead object first. The step is
  // needed because Destroy takes effect at the end of the frame.
  engine::Destroy(&b->gameObject());
  runner.Step();
  EXPECT_EQ(Get(), a);
  Hooked* fresh = Get();
  ASSERT_NE(fresh, nullptr);
  // a and b were the first two builds. With b gone and a handed out, nothing is parked and a third
  // is built.
  EXPECT_EQ(made, 3);
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(GoPoolerTest, FailuresLogAndYieldNull) {
  scenetest::ErrorLog errors;
  EXPECT_EQ(pooler.Get<Hooked>("Test/Missing"), nullptr);
  EXPECT_TRUE(errors.Contains("Test/Missing"));

  EXPECT_EQ(pooler.Get<Hooked>("Test/Plain"), nullptr);
  EXPECT_TRUE(errors.Contains("Doesn't have GoItem:Test/Plain"));
  // The rejected instance is destroyed at the end of the frame, so it can still be found before
  // this step.
  runner.Step();
  EXPECT_EQ(GameObject::Find("plain"), nullptr);  // the useless instance is not left behind

  // A template that lacks the component asked for gives null but still hands the object out.
  EXPECT_EQ(pooler.Get<engine::Component>("Test/Item") != nullptr, true);
}

TEST_F(GoPoolerTest, ReturningForeignNullOrDestroyedItemsIsSafe) {
  auto* foreign = GameObject::Create("foreign")->AddComponent<GoItem>();
  // An item that did not come from a pool has no place to be parked in and is destroyed instead.
  pooler.Return(foreign);
  runner.Step();
  EXPECT_EQ(GameObject::Find("foreign"), nullptr);
  pooler.Return(nullptr);

  Hooked* a = Get();
  engine::DestroyImmediate(&a->gameObject());
  EXPECT_EQ(pooler.ParkedCount("Test/Item"), 0u);
}

TEST_F(GoPoolerTest, DelayedReturnIsSkippedWhenTheItemWasHandedOutAgain) {
  struct Host : engine::Component {};
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  Hooked* a = Get();
  // This return is meant for use 1. When it falls due the object is in use 2, and taking it back
  // would pull it away from its new user.
  host->StartRoutine(pooler.ReturnWithDelay(a, 0.5f));
  pooler.Return(a);
  ASSERT_EQ(Get(), a);  // second hand-out: useCount 2
  // 45 frames of 1/60 s are 0.75 s, well past the delay of 0.5 s.
  runner.Step(45);
  EXPECT_FALSE(a->isInPool);
  EXPECT_TRUE(a->IsActive());

  host->StartRoutine(pooler.ReturnWithDelay(a, 0.5f));
  runner.Step(20);
  EXPECT_FALSE(a->isInPool);  // 0.33 s of game time
  // 40 frames in total are about 0.67 s, and the use count has not changed since the start, so
  // this return goes through.
  runner.Step(20);
  EXPECT_TRUE(a->isInPool);

  // Passes if the routine runs out without touching the null item.
  host->StartRoutine(pooler.ReturnWithDelay(nullptr, 0.1f));
  runner.Step(10);
}

TEST_F(GoPoolerTest, HandleGoesStaleForGoodOnReturn) {
  Hooked* a = Get();
  // The handle is tied to the current use, not just to the address.
  GoItemRef<Hooked> ref = a;
  EXPECT_EQ(ref.Get(), a);
  pooler.Return(a);
  EXPECT_EQ(ref.Get(), nullptr);
  ASSERT_EQ(Get(), a);
  // Same pointer as before, but the use count is now 2 while the handle was made during use 1.
  EXPECT_EQ(ref.Get(), nullptr);
  GoItemRef<Hooked> fresh(a);
  EXPECT_EQ(static_cast<Hooked*>(fresh), a);
  engine::DestroyImmediate(&a->gameObject());
  EXPECT_EQ(fresh.Get(), nullptr);
  EXPECT_EQ(GoItemRef<Hooked>().Get(), nullptr);
}

TEST_F(GoPoolerTest, WholeSceneLoadEmptiesThePoolsAndAdditiveLoadKeepsThem) {
  Hooked* a = Get();
  GameObject* keep = GameObject::Create("keep");
  engine::SceneManager::DontDestroyOnLoad(keep);
  // Without the surviving parent, the load would destroy the object and the test could not tell a
  // forgotten item from a dead one.
  a->transform().SetParent(&keep->transform(), false);  // survives the load, so only the pool forgets it
  pooler.Return(a);

  engine::SceneManager::LoadSceneNow("Factory", engine::LoadSceneMode::Additive);
  EXPECT_EQ(pooler.ParkedCount("Test/Item"), 1u);

  engine::SceneManager::LoadSceneNow("B");
  EXPECT_TRUE(pooler.storedObjects.empty());
  EXPECT_TRUE(pooler.storedTemplates.empty());
  // a is still alive under keep, so a new object and a second build prove that the pool let go of
  // it.
  Hooked* fresh = Get();
  EXPECT_NE(fresh, a);
  EXPECT_EQ(made, 2);
}

TEST_F(GoPoolerTest, InitializingAgainSubscribesOnce) {
  // SetUp has already initialized the pool once. The second call must succeed too, and parked
  // items must still survive an additive load.
  ASSERT_TRUE(pooler.Initialize().Result());
  Hooked* a = Get();
  pooler.Return(a);
  engine::SceneManager::LoadSceneNow("Factory", engine::LoadSceneMode::Additive);
  EXPECT_EQ(pooler.ParkedCount("Test/Item"), 1u);
}

TEST_F(GoPoolerTest, TemplateObjectKeysItsInstancesByItsIdentifier) {
  // The template object stays inactive and serves as a model. Its instances are parked under its
  // id written as text, apart from those fetched by the path it was made from.
  kv::GoTemplate* templ = kv::GoTemplate::Make("Test/Item");
  ASSERT_NE(templ, nullptr);
  EXPECT_FALSE(templ->gameObject().activeSelf());
  const std::string key = templ->key();
  EXPECT_EQ(key, std::to_string(templ->id));

  Hooked* a = pooler.Get<Hooked>(&templ->gameObject(), nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(&a->gameObject(), &templ->gameObject());  // the template itself is never handed out
  EXPECT_EQ(a->resourcePath, key);
  pooler.Return(a);
  EXPECT_EQ(pooler.ParkedCount(key), 1u);
  EXPECT_EQ(pooler.ParkedCount("Test/Item"), 0u);
  // Asking through a component of the template leads to the same key, so the parked instance comes
  // back.
  EXPECT_EQ(pooler.Get<Hooked>(templ->gameObject().GetComponent<Hooked>(), static_cast<GameObject*>(nullptr)), a);

  scenetest::ErrorLog errors;
  // A plain object without GoTemplate is refused, and the error names it.
  GameObject* notATemplate = GameObject::Create("loose");
  EXPECT_EQ(pooler.Get<Hooked>(notATemplate, nullptr), nullptr);
  EXPECT_TRUE(errors.Contains("loose"));
}

TEST_F(GoPoolerTest, ReturningAListParksEveryItemAndClearsOnlyWhenAsked) {
  std::vector<Hooked*> items{Get(), Get(), Get()};
  pooler.Return(items, false);
  EXPECT_EQ(items.size(), 3u);
  for (auto* i : items) EXPECT_TRUE(i->isInPool);
  // These two come from the three just parked, which leaves one. Parking them again gives 3, not
  // 5.
  std::vector<Hooked*> more{Get(), Get()};
  pooler.Return(more, true);
  EXPECT_TRUE(more.empty());
  EXPECT_EQ(pooler.ParkedCount("Test/Item"), 3u);
}

}  // namespace
