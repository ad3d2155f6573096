// The object presenter keeps one actor per object of the current area; the actor mirrors its object,
// flashes on hits, passes touches to its body and goes back to the pool after its death clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "behaviour/object/ObjectFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/LogCapture.h"
#include "presentation/unit/KvUnitCoreDecorator.h"

namespace objtest {
namespace {

using kv::KvObject;
using kv::KvObjectActor;

// Counts the touches that reach a body's decorators.
class TouchCounter : public kv::KvUnitCoreDecorator {
public:
  int touches = 0;
  void OnTouch(kv::KvHero&) override { ++touches; }
};

class ObjectPresenterTest : public ObjectSceneTest {
protected:
  engine::Transform* Bucket() {
    return &presenter()->parts.areaPresenter->GetBucketFor(kv::KvUnitType::Object)->transform();
  }

  // Every object of the area has its own live actor, made by the presenter and showing it.
  void ExpectEveryObjectShown(const std::string& where) {
    kv::KvArea& area = *world()->area();
    // An empty area would let the loop below pass without checking anything. A failed ASSERT
    // leaves this helper only; the calling test runs on.
    ASSERT_FALSE(area.objects.empty()) << where;
    std::set<KvObjectActor*> seen;
    for (auto& [no, o] : area.objects) {
      SCOPED_TRACE(where + ": object " + std::to_string(no) + " code " + std::to_string(o->code()));
      KvObjectActor* a = ActorOf(o.get());
      ASSERT_NE(a, nullptr);
      EXPECT_TRUE(objects()->actors.contains(a));
      EXPECT_FALSE(a->isInPool);
      EXPECT_EQ(a->obj, o.get());
      EXPECT_EQ(a->gameObject().name(), "Object" + std::to_string(no));
      EXPECT_EQ(a->transform().parent(), Bucket());
      EXPECT_NEAR(a->pos().Subtract(o->pos()).Len(), 0, 1e-4f);
      ASSERT_NE(a->core_, nullptr);
      EXPECT_EQ(a->core_->code(), o->code());
      EXPECT_EQ(a->core_->unit, o.get());
      seen.insert(a);
    }
    // Two objects sharing one actor would make this set smaller than the area's list. Together the
    // two counts rule out strays: every actor seen is in the presenter's set, so equal sizes mean
    // it holds nothing else.
    EXPECT_EQ(seen.size(), area.objects.size()) << where;
    EXPECT_EQ(objects()->actors.size(), area.objects.size()) << where << ": the set holds the area's actors only";
  }
};

TEST_F(ObjectPresenterTest, ActorsComeWithTheAreaAndGoWithIt) {
  ASSERT_NE(objects(), nullptr);
  ExpectEveryObjectShown("village");
  // Compared by address only: the village's objects go with it.
  std::set<const KvObject*> village, returned;
  for (auto& [no, o] : world()->area()->objects) village.insert(o.get());
  world()->eventBus().onObjectActorReturn.Add(this, [&](KvObject* o) { returned.insert(o); });

  ASSERT_TRUE(EnterFloor());
  world()->eventBus().onObjectActorReturn.RemoveAll(this);
  EXPECT_EQ(returned, village) << "every village actor went back at the tear-down";
  ExpectEveryObjectShown("floor 1-1");

  // Born during play: shown at once.
  KvObject* chest = Place(251, hero()->pos().Add({1, 1}));
  ASSERT_NE(chest, nullptr);
  // No frame is stepped between the spawn and this check.
  EXPECT_NE(ActorOf(chest), nullptr);
  ExpectEveryObjectShown("floor 1-1 with a new chest");
}

TEST_F(ObjectPresenterTest, BootShowsTheObjectsOfTheAreaItFinds) {
  // The scene's presenter gives its actors back; a new presenter booted on the same world shows
  // every object again.
  std::vector<KvObjectActor*> before(objects()->actors.begin(), objects()->actors.end());
  ASSERT_FALSE(before.empty());
  auto* pooler = kv::BeanContainer::GetBean<kv::GoPooler>();
  // The loop walks the copy because each return takes its actor out of the presenter's own set,
  // which must not change under an iteration over it.
  for (KvObjectActor* a : before) pooler->Return(a);
  EXPECT_TRUE(objects()->actors.empty()) << "each return is announced and leaves the set";
  for (auto& [no, o] : world()->area()->objects) EXPECT_EQ(o->actor, nullptr);

  engine::GameObject* go = engine::GameObject::Create("SecondPresenter", &presenter()->transform());
  auto* second = go->AddComponent<kv::KvObjectPresenter>();
  second->Boot(*world());
  EXPECT_EQ(second->actors.size(), world()->area()->objects.size());
  for (auto& [no, o] : world()->area()->objects) {
    auto* a = ActorOf(o.get());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(second->actors.contains(a));
  }
  engine::DestroyImmediate(go);
}

TEST_F(ObjectPresenterTest, AnObjectWithoutABodyGetsNoActor) {
  const size_t shown = objects()->actors.size();
  // The capture must be open before Place, since the message is logged during the spawn itself.
  engine::testing::LogCapture log;
  KvObject* odd = Place(9999, hero()->pos().Add({2, 0}));
  ASSERT_NE(odd, nullptr);
  EXPECT_TRUE(log.Contains("Object 9999 is not ready yet", engine::LogType::Error));
  EXPECT_EQ(odd->actor, nullptr);
  EXPECT_EQ(objects()->actors.size(), shown);
  // The actor taken for it went back unbooted, announcing nothing.
  for (KvObjectActor* a : objects()->actors) EXPECT_NE(a->obj, odd);
}

TEST_F(ObjectPresenterTest, ADeadObjectsActorReturnsAfterItsDeathClip) {
  KvObject* chest = Place(251, hero()->pos().Add({2, 2}));
  KvObjectActor* a = ActorOf(chest);
  ASSERT_NE(a, nullptr);
  // The frame counts below depend on this length. With a 0.5 s clip at 60 frames a second, 2 + 24
  // frames end at frame 26, before the clip's 30, and 8 more reach frame 34, past its end.
  const float len = a->core_->GetAnimLen(kv::KvUnitState::Death);
  // More than 0.1 s is more than 6 frames, which keeps the step count of length * 60 - 6 from
  // going negative.
  ASSERT_GT(len, 0.1f) << "the chest's body has a death clip";
  int returns = 0;
  world()->eventBus().onObjectActorReturn.Add(this, [&](KvObject* o) { returns += o == chest; });
  // Kept aside for the lookup after the kill; once Kill has run, the chest's pointer is only
  // compared, not followed.
  const int no = chest->no();

  chest->Kill();
  // No frame has passed yet: the collider goes off within Kill itself.
  EXPECT_FALSE(a->core_->coll2D->enabled()) << "the body is no longer touched";
  runner.Step(2);
  EXPECT_EQ(a->core_->currentAnim, kv::KvUnitState::Death);
  EXPECT_EQ(world()->area()->GetObject(no), nullptr) << "the area drops the dead object on its next tick";
  runner.Step(static_cast<int>(len * 60) - 6);
  EXPECT_FALSE(a->isInPool) << "still playing its death";
  EXPECT_EQ(a->obj, chest) << "the actor keeps its object while it shows it";
  EXPECT_EQ(returns, 0);
  runner.Step(8);
  EXPECT_TRUE(a->isInPool);
  EXPECT_EQ(returns, 1);
  EXPECT_FALSE(objects()->actors.contains(a));
  EXPECT_EQ(a->obj, nullptr);
  world()->eventBus().onObjectActorReturn.RemoveAll(this);
}

TEST_F(ObjectPresenterTest, AHitFlashesTheBodyWhiteAndEasesBack) {
  KvObject* chest = Place(251, hero()->pos().Add({2, 2}));
  KvObjectActor* a = ActorOf(chest);
  ASSERT_NE(a, nullptr);
  engine::SpriteRenderer* sprite = a->core_->spriteRenderer();
  ASSERT_NE(sprite, nullptr);
  auto tint = [&] { return sprite->material()->GetColor("_Tint"); };
  const engine::Color base{0, 0, 0, 1};
  EXPECT_EQ(tint(), base);
  a->OnHit({});
  EXPECT_EQ(tint(), engine::Color::White());
  // At 60 frames a second a tenth of a second is 6 frames, so frame 5 is still white and frame 8
  // is already easing.
  runner.Step(5);
  EXPECT_EQ(tint(), engine::Color::White()) << "held for a tenth of a second";
  runner.Step(3);
  EXPECT_LT(tint().r, 1.f) << "easing back";
  // This hit lands mid-ease, 8 frames after the first. If it did not restart the hold, the check 4
  // frames later would look at frame 12 of the first flash and find it no longer white. Counted
  // from the second hit, frame 9 is between the two colours and frame 19 is back at rest.
  a->OnHit({});
  runner.Step(4);
  EXPECT_EQ(tint(), engine::Color::White()) << "a second hit starts the flash over";
  runner.Step(5);
  EXPECT_GT(tint().r, 0.f);
  EXPECT_LT(tint().r, 1.f) << "easing back";
  runner.Step(10);
  EXPECT_EQ(tint(), base);
}

TEST_F(ObjectPresenterTest, TouchesReachTheBodyWhileTheObjectLives) {
  KvObject* chest = Place(251, hero()->pos().Add({2, 2}));
  KvObjectActor* a = ActorOf(chest);
  ASSERT_NE(a, nullptr);
  auto* counter = a->core_->gameObject().AddComponent<TouchCounter>();
  // Touches are passed on through this list, so the test enters the counter by hand and takes it
  // out again at the end.
  a->core_->decorators.push_back(counter);
  chest->OnTarget(hero());
  EXPECT_EQ(counter->touches, 1);
  chest->Kill();
  // Called on the actor directly, so the actor's own check has to refuse the touch, whatever the
  // object does in OnTarget.
  a->OnTouch(*hero());
  EXPECT_EQ(counter->touches, 1) << "a dead object is not used";
  std::erase(a->core_->decorators, counter);
}

TEST_F(ObjectPresenterTest, FacingFollowsThePointAndPositionsRoundHalvesToEven) {
  KvObject* chest = Place(251, {10.5f, 12.5f});
  KvObjectActor* a = ActorOf(chest);
  ASSERT_NE(a, nullptr);
  // Halves go to the even neighbour: 10.5 gives 10 and 12.5 gives 12, where rounding up would give
  // 11 and 13. Further down 11.5 gives 12, so plain truncation would fail too.
  EXPECT_EQ(a->posInt(), (kv::KvVecInt{10, 12}));
  a->OnSetPosition({11.5f, 13.4f});
  EXPECT_EQ(a->posInt(), (kv::KvVecInt{12, 13}));
  runner.Step(1);
  EXPECT_NEAR(chest->pos().x, 11.5f, 1e-5f) << "the record follows the actor";
  // SetForward takes a point in the world, not a direction, and compares its x with the actor's
  // 11.5: 12 lies to the right and 3 to the left, although both are positive. An equal x keeps the
  // last side.
  a->SetForward({12, 0});
  EXPECT_EQ(a->side, kv::KvUnitFaceSide::Right);
  a->SetForward({11.5f, 40});
  EXPECT_EQ(a->side, kv::KvUnitFaceSide::Right) << "straight above: unchanged";
  a->SetForward({3, 0});
  EXPECT_EQ(a->side, kv::KvUnitFaceSide::Left);
}

}  // namespace
}  // namespace objtest
