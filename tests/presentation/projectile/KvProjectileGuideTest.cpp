/*
 * Checks the aiming line an enemy shows ahead of a shot: its fade, its single placement between
 * two bodies, the callback that reports the aimed point, and its return to the pool. Units get a
 * place in the scene only through an actor with a body, so one test leaves the actors out and the
 * other attaches fakes.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "presentation/projectile/KvProjectileGuide.h"
#include "presentation/projectile/PxLineDrawer.h"
#include "FakeEnemyActor.h"
#include "ProjectileFixture.h"

namespace prjtest {
namespace {

class GuideTest : public ProjectileTest {
protected:
  kv::GoTemplate* GuideTemplate() {
    return Template("guide", [](GameObject* root) {
      root->AddComponent<engine::MeshRenderer>();
      root->AddComponent<kv::PxLineDrawer>()->_color = {1, 0, 0, 1};
      root->AddComponent<kv::KvProjectileGuide>();
    });
  }
};

TEST_F(GuideTest, AGuideWhoseUnitsHaveNoBodiesFadesInAndOutUnplacedAndReturns) {
  kv::KvEnemy* owner = Enemy({0, 0});
  kv::KvHero* target = Hero({3, 0});
  auto* guide = Take<kv::KvProjectileGuide>(GuideTemplate());
  ASSERT_NE(guide->line, nullptr);
  int told = 0;
  guide->Play(owner, target, 0.5f, [&](Vec2) { ++told; });
  EXPECT_FLOAT_EQ(guide->line->color.a, 0);
  float peak = 0;
  int frames = 0;
  // The bound of 120 frames makes a guide that never returns fail the checks below instead of
  // hanging the run.
  while (!guide->isInPool && frames < 120) {
    Step();
    ++frames;
    peak = std::max(peak, guide->line->color.a);
  }
  // The fade tops out at half opacity, not at 1.
  EXPECT_FLOAT_EQ(peak, 0.5f);
  EXPECT_NEAR(frames * kFrame, 0.55f, 2.5f * kFrame);  // about guideSec + 0.05 s
  EXPECT_EQ(told, 0);
  // The units are let go on the way back to the pool, so a pooled guide keeps no pointer to an
  // enemy that may be gone.
  EXPECT_EQ(guide->owner, nullptr);
  EXPECT_FLOAT_EQ(guide->lineEnd().x, 0);
}

TEST_F(GuideTest, ItIsPlacedOnceFromTheOwnersAnchorTowardsTheTargetsBody) {
  kv::KvEnemy* owner = Enemy({0, 0});
  kv::KvEnemy* target = Enemy({3, 4});
  FakeEnemyActor ownerActor, targetActor;
  GameObject* ownerBody = Body(owner);
  GameObject* targetBody = Body(target);
  ownerActor.body = ownerBody->GetComponent<kv::KvUnitActorCore>();
  targetActor.body = targetBody->GetComponent<kv::KvUnitActorCore>();
  GameObject* anchor = GameObject::Create("Projectile", &ownerBody->transform());
  // One unit above the body, so a line that started at the body's own position would have a
  // different direction and fail.
  anchor->transform().setLocalPosition({0, 1, 0});
  ownerActor.body->projAnchors = {&anchor->transform()};
  targetActor.body->bodyAnchor = &targetBody->transform();
  owner->SetActor(&ownerActor);
  target->SetActor(&targetActor);
  auto* guide = Take<kv::KvProjectileGuide>(GuideTemplate());
  std::vector<Vec2> told;
  guide->Play(owner, target, 0.5f, [&](Vec2 q) { told.push_back(q); });
  Step();
  // P = (0, 1), Q = (3, 4): D = (1, 1) / sqrt 2; it stands the owner's radius out along D.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_FLOAT_EQ(told[0].x, 3);
  EXPECT_FLOAT_EQ(told[0].y, 4);
  ASSERT_EQ(ownerActor.lookedAt.size(), 1u);
  EXPECT_FLOAT_EQ(ownerActor.lookedAt[0].x, 3);
  const float r = owner->radius(), k = 0.70710677f;
  EXPECT_NEAR(guide->transform().position().x, r * k, 1e-5);
  EXPECT_NEAR(guide->transform().position().y, 1 + r * k, 1e-5);
  // The end is an offset of 10 units along D, whatever the distance: 10 * 0.7071 is about 7.07,
  // although the target is only about 4.24 from the anchor.
  EXPECT_NEAR(guide->lineEnd().x, 10 * k, 1e-5);
  EXPECT_FALSE(guide->line->rd->mesh->vertices.empty());
  targetBody->transform().setPosition({-5, 0, 0});
  Step(5);
  EXPECT_EQ(told.size(), 1u);  // it does not follow
  // The actors are locals of this test, so the units must drop their pointers before it returns.
  owner->SetActor(nullptr);
  target->SetActor(nullptr);
}

}  // namespace
}  // namespace prjtest
