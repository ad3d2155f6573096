// What rides on the hero's actor: the target marker, the camera guide, the skill orbs, the carried
// icon and the pickaxe swing.
#include <gtest/gtest.h>

#include <cmath>

#include "behaviour/hero/attach/KvHeroCamGuide.h"
#include "behaviour/hero/attach/KvHeroCircle.h"
#include "behaviour/hero/attach/KvHeroParts.h"
#include "behaviour/hero/attach/KvHeroTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyDAO.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "behaviour/hero/HeroFixture.h"
#include "presentation/unit/UnitFixture.h"

namespace herotest {
namespace {

using engine::Vec2;

// A unit with a body of a given size at a given point.
class BodyUnit : public unittest::TestUnit {
public:
  // Null until a test sets it; core() hands it out as it is. The unit borrows the pointer and
  // never deletes it.
  kv::KvUnitActorCore* body = nullptr;
  kv::KvIUnitActorCore* core() override { return body; }
};

class HeroAttachmentsTest : public HeroSceneTest {
protected:
  // The cast gives null if the marker's target is of another type. MarkerAt() uses the result
  // unchecked, so a test asserts it once before it reads positions.
  kv::KvHeroTargetRect* rect() { return dynamic_cast<kv::KvHeroTargetRect*>(actor()->targetMarker->rectTarget); }
  Vec2 MarkerAt() {
    const engine::Vec3 p = rect()->transform().localPosition();
    return {p.x, p.y};
  }
  // Where the marker sits over a unit at p with the given anchor, in the actor's space.
  Vec2 Over(kv::KvVec p, Vec2 anchor) {
    // The marker's position is local to the actor, so the actor's own position is taken off the
    // unit's. A unit 2 to the right with anchor (0, 0.5) is expected at (2, 0.5), wherever the
    // hero stands.
    const kv::KvVec a = actor()->pos();
    return {p.x + anchor.x - a.x, p.y + anchor.y - a.y};
  }
  kv::KvUnitActorCore* NewBody(Vec2 anchor, Vec2 size) {
    // The anchor and size are overwritten after the body is made, so the expected numbers come
    // from the test and not from the template.
    kv::KvUnitActorCore* body = presenter()->unitFactory()->objectFactory()->NewCore(221, &presenter()->transform());
    body->targetAnchor = anchor;
    body->targetSize = size;
    return body;
  }
};

TEST_F(HeroAttachmentsTest, TheMarkerAppearsOnItsFirstTargetGlidesToTheNextAndLeavesWhenCleared) {
  ASSERT_NE(rect(), nullptr);
  BodyUnit a, b;
  a.body = NewBody({0, 0.5f}, {1, 1});
  b.body = NewBody({0, 1}, {2, 3});
  a.at = actor()->pos().Add({2, 0});
  b.at = actor()->pos().Add({-2, 1});
  // The stair the hero came by would otherwise be its target.
  actor()->unitRadar()->SetRange(0.01f);
  // The range is cut before the target is cleared. The other way round, the radar could hand the
  // stair back in the frames between.
  runner.Step(2);
  hero()->ClearTarget();
  runner.Step(1);
  EXPECT_EQ(MarkerAt(), kv::KvHeroTarget::kAway) << "no target: out of view";

  actor()->OnSetTarget(&a);
  runner.Step(1);
  EXPECT_NEAR(MarkerAt().x, Over(a.at, {0, 0.5f}).x, 1e-4f) << "from no target it shows up on the unit";
  EXPECT_NEAR(MarkerAt().y, Over(a.at, {0, 0.5f}).y, 1e-4f);
  runner.Step(20);

  actor()->OnSetTarget(&b);
  runner.Step(9);
  // The glide runs from x = 2 to x = -2 while the width grows from 1 to 2. After nine frames x
  // must still be right of -1.7 and the width well inside its two ends, which rules out both a
  // jump and a marker that has not started.
  const Vec2 mid = MarkerAt();
  EXPECT_GT(mid.x, Over(b.at, {0, 1}).x + 0.3f) << "gliding, not there yet";
  EXPECT_GT(rect()->targetSize.x, 1.05f);
  EXPECT_LT(rect()->targetSize.x, 1.95f);
  // Targeting the same unit again does not restart the glide.
  actor()->OnSetTarget(&b);
  // With the nine frames before, 21 have passed since b became the target. A glide restarted by
  // the second call would have had only these twelve.
  runner.Step(12);
  EXPECT_NEAR(MarkerAt().x, Over(b.at, {0, 1}).x, 1e-4f);
  EXPECT_FLOAT_EQ(rect()->targetSize.x, 2);
  EXPECT_FLOAT_EQ(rect()->targetSize.y, 3);
  // The corners frame the size with the pulsing margin.
  const float tlx = rect()->tl->transform().localPosition().x;
  // Half of the width 2 is 1, and the margin pulses between 0.1 and 0.2, so the left corner lies
  // between -1.1 and -1.2. The pulse's phase is not known here, hence a range.
  EXPECT_LE(tlx, -1.1f + 1e-4f);
  EXPECT_GE(tlx, -1.2f - 1e-4f);

  actor()->OnSetTarget(nullptr);
  runner.Step(1);
  EXPECT_EQ(MarkerAt(), kv::KvHeroTarget::kAway);
}

TEST_F(HeroAttachmentsTest, TheMarkerIsOutOfViewDuringACutScene) {
  kv::KvHeroTargetMarker& marker = *actor()->targetMarker;
  // No frame runs between the event and the check, so the lift has to happen inside the event's
  // own call. The same goes for the way back.
  world()->eventBus().onScriptPlayStart.Fire(nullptr);
  EXPECT_EQ(marker.anchor->localPosition().y, kv::KvHeroTargetMarker::kScriptLift);
  world()->eventBus().onScriptPlayDone.Fire(nullptr);
  EXPECT_EQ(marker.anchor->localPosition().y, 0);
}

TEST_F(HeroAttachmentsTest, TheCameraGuideLeansTowardsTheEnemiesOnScreen) {
  auto* guide = actor()->core_->gameObject().GetComponent<kv::KvHeroCamGuide>();
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(guide->radar, nullptr) << "it watches the camera's radar";
  const kv::KvVec at = hero()->pos();
  struct Case {
    kv::KvVec offset;
    bool target;
    float lean;
  };
  // At 8 units a plain enemy pulls the camera by 0.5 and the targeted one by 2. At 1 unit a plain
  // enemy pulls by 2 as well, and one almost on top of the hero does not pull at all.
  const Case cases[] = {{{8, 0}, true, 2}, {{8, 0}, false, 0.5f}, {{0, 1}, false, 2}, {{0, 0.001f}, false, 0}};
  for (const Case& c : cases) {
    auto dao = std::make_shared<kv::KvEnemyDAO>();
    dao->pos = at.Add(c.offset);
    kv::KvEnemy enemy(dao);
    guide->radar->enemies.add(&enemy);
    hero()->target = c.target ? &enemy : nullptr;
    const engine::Vec3 lean = guide->GetCamPos();
    // The lean projected onto the direction to the enemy: a lean of (2, 0) for the offset (8, 0)
    // gives 16 / 8 = 2. An offset of zero length would divide by zero, so the last case uses 0.001
    // instead.
    const float along = (lean.x * c.offset.x + lean.y * c.offset.y) / c.offset.Len();
    EXPECT_NEAR(along, c.lean, 1e-4f) << c.offset.x << ", " << c.offset.y << (c.target ? " target" : "");
    // The enemy lives for one turn of the loop, while the radar and the hero hold bare pointers to
    // it. Both must let go before the turn ends, or the next GetCamPos() would read a dead enemy.
    guide->radar->enemies.erase(&enemy);
    hero()->target = nullptr;
  }
  EXPECT_EQ(guide->GetCamPos().x, 0) << "no enemy on screen, no lean";
}

TEST_F(HeroAttachmentsTest, OrbsCircleTheHeroOnlyOutsideTheVillageSpreadEvenly) {
  kv::KvHeroCircle& circle = *actor()->circle;
  hero()->dao->attachedSkills[9] = kv::KvSkillKey::Build(9, 1);
  hero()->dao->attachedSkills[10] = kv::KvSkillKey::Build(10, 1);
  // The skills are written straight into the hero's data, so the test asks for the refresh itself.
  circle.RefreshOrbs();
  EXPECT_TRUE(circle.orbs.empty()) << "no orbs in the village";

  const kv::KvAreaKey floor{1, 1};
  world()->ChangeArea({floor, kv::KvAreaEntranceMethod::Gate});
  // The active area alone is not enough to wait for: the presenter must also have finished its
  // move before the orbs are looked at.
  ASSERT_TRUE(runner.RunUntil([&] { return world()->activeArea() == floor && !heroPresenter()->movingArea; }, 300));
  // A dungeon run starts without skills: these two come as if just learnt.
  EXPECT_TRUE(circle.orbs.empty());
  hero()->dao->attachedSkills[9] = kv::KvSkillKey::Build(9, 1);
  hero()->dao->attachedSkills[10] = kv::KvSkillKey::Build(10, 1);
  // The event names skill 10 alone, yet two orbs must appear: the circle is built from all the
  // attached skills, not from the one in the event.
  world()->eventBus().onSkillEquip.Fire(kv::KvSkillKey::Build(10, 1));
  ASSERT_EQ(circle.orbs.size(), 2u);
  // Adding 360 before the modulo keeps the gap between 0 and 360 whichever orb is ahead: runs of
  // 270 and 90 give -180 + 360 = 180.
  const float gap = std::fmod(circle.orbs[1]->run - circle.orbs[0]->run + 360.f, 360.f);
  EXPECT_NEAR(gap, 180, 1e-3f);

  // 1 + CircleSpeed 0.5 at attack speed 1: 180 degrees a second.
  kv::KvHeroCircleOrb& orb = *circle.orbs[0];
  orb.speedBoost = 1.5f;
  hero()->stats()->atkSpdBoost = 1;
  const float before = orb.run;
  // Turn() is called directly with half a second, so the frame time plays no part: 180 * 0.5 = 90
  // degrees.
  orb.Turn(0.5f);
  EXPECT_NEAR(std::fmod(orb.run - before + 360.f, 360.f), 90, 1e-3f);
  const engine::Vec3 p = orb.transform().localPosition();
  EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), orb.armLength, 1e-4f);

  // The event is fired without leaving the floor, so the orbs must go by the event itself and not
  // by a change of the active area.
  world()->eventBus().onAreaEnd.Fire(floor, kv::KvAreaKey::village);
  EXPECT_TRUE(circle.orbs.empty()) << "gone at the area's end";
  hero()->dao->attachedSkills.clear();
}

TEST_F(HeroAttachmentsTest, TheCarriedIconFadesFromWhereItIs) {
  kv::KvHeroCarry& carry = *actor()->carry;
  carry.Show(21);
  EXPECT_TRUE(carry.matIcon->gameObject().activeSelf());
  runner.Step(20);
  EXPECT_NEAR(carry.matIcon->color.a, 1, 1e-4f);
  carry.Hide();
  // Six frames stop the fade-out midway; the twenty used elsewhere in this test are enough for a
  // whole fade.
  runner.Step(6);
  const float partway = carry.matIcon->color.a;
  EXPECT_LT(partway, 1);
  EXPECT_GT(partway, 0);
  // Show() comes while the fade-out still runs. One frame later the alpha may be neither below the
  // value reached, as a restart from 0 would make it, nor already 1.
  carry.Show(21);
  runner.Step(1);
  EXPECT_GE(carry.matIcon->color.a, partway) << "back in from where the fade-out had reached";
  EXPECT_LT(carry.matIcon->color.a, 1);
  carry.Hide();
  runner.Step(20);
  // At the end of the fade the object is switched off, not just left transparent.
  EXPECT_FALSE(carry.matIcon->gameObject().activeSelf());
}

TEST_F(HeroAttachmentsTest, ThePickaxeSwingsOnlyWhileMining) {
  kv::KvHeroPickaxe* pick = actor()->pickaxe;
  ASSERT_NE(pick, nullptr);
  EXPECT_FALSE(pick->gameObject().activeSelf());
  // The state is set by hand, with no rock and no action, so the pickaxe has to follow the state
  // alone. Two frames give it time to do so.
  hero()->SetState(kv::KvUnitState::Mining);
  runner.Step(2);
  EXPECT_TRUE(pick->gameObject().activeSelf());
  hero()->SetState(kv::KvUnitState::Idle);
  runner.Step(2);
  EXPECT_FALSE(pick->gameObject().activeSelf());
}

}  // namespace
}  // namespace herotest
