/*
 * Flies line projectiles that carry visual decorators and checks where and when each look shows. A
 * test passes a set-up function to Fly, which builds a template, takes a line from the pool and
 * fires it from the origin; the test then steps frames and reads positions. Effects report through
 * the static list behind Plays(), which SetUp empties because it outlives each fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/effect/KvParticle.h"
#include "presentation/effect/KvPxEffect.h"
#include "presentation/effect/KvPxEffectAnimator.h"
#include "presentation/effect/KvTracer.h"
#include "presentation/projectile/KvProjectileLine.h"
#include "presentation/projectile/KvPtDcLook.h"
#include "presentation/projectile/KvPtDcMotion.h"
#include "ProjectileFixture.h"

namespace prjtest {
namespace {

// An effect that only records where it was played.
std::vector<Vec3>& Plays() {
  static std::vector<Vec3> plays;
  return plays;
}
class RecordingEffect : public kv::KvPxEffect {
public:
  void Play() override { Plays().push_back(transform().position()); }
};

class LookTest : public ProjectileTest {
protected:
  void SetUp() override { Plays().clear(); }
  kv::KvPxEffect* EffectPrefab() {
    kv::GoTemplate* t = Template("fx", [](GameObject* root) { root->AddComponent<RecordingEffect>(); });
    return t->gameObject().GetComponent<kv::KvPxEffect>();
  }
  // The set-up function is copied into the builder, which the template registry keeps after this
  // call. It runs last, so it can change the defaults set above it, such as the life of 1 s.
  kv::KvProjectileLine* Fly(std::function<void(GameObject*, kv::KvProjectileLine*)> decorate, Vec3 to = {3, 0, 0}) {
    kv::GoTemplate* t = Template("line", [decorate](GameObject* root) {
      root->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
      root->AddComponent<engine::CircleCollider2D>(0.1f)->setIsTrigger(true);
      GameObject* core = GameObject::Create("Core", &root->transform());
      auto* line = root->AddComponent<kv::KvProjectileLine>();
      line->_target = kv::KvUnitType::Enemy;
      line->_life = 1;
      line->_core = &core->transform();
      decorate(root, line);
    });
    auto* line = Take<kv::KvProjectileLine>(t);
    line->Fire(Hero(), Blow(), {0, 0, 0}, to);
    return line;
  }
};

TEST_F(LookTest, AlertMarksTheAimPointAtTheFiring) {
  kv::KvPxEffect* mark = EffectPrefab();
  Fly([mark](GameObject* root, kv::KvProjectileLine*) { root->AddComponent<kv::KvPtDcAlert>()->prefab = mark; },
      {2, 5, 0});
  // No frame has been stepped since Fire, so the alert has to play within the firing itself.
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_FLOAT_EQ(Plays()[0].x, 2);
  EXPECT_FLOAT_EQ(Plays()[0].y, 5);
}

TEST_F(LookTest, PxEffectPlaysAtItsTargetAfterFireAt) {
  kv::KvPxEffect* fx = EffectPrefab();
  kv::KvProjectileLine* line = Fly([fx](GameObject* root, kv::KvProjectileLine* l) {
    auto* dc = root->AddComponent<kv::KvPtDcPxEffect>();
    dc->prefab = fx;
    dc->target = l->_core;
    dc->fireAt = 0.5f;
  });
  // 0.45 s is about 27 frames, short of the 30 that fireAt needs; the next 0.1 s carries the
  // flight past it.
  Step(Frames(0.45f));
  EXPECT_TRUE(Plays().empty());
  Step(Frames(0.1f));
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_NEAR(Plays()[0].x, 3, 0.15f);  // where the shot had flown by then, at 6 units a second
  // The line flies on after the play, so its core must now be ahead of the recorded point.
  EXPECT_LT(Plays()[0].x, line->_core->position().x);
}

TEST_F(LookTest, ParticleFollowsTheShotAndGoesBackAfterItsDelayWhenTheShotEnds) {
  kv::GoTemplate* pt = Template("particle", [](GameObject* root) {
    root->AddComponent<engine::ParticleSystem>();
    root->AddComponent<kv::KvTracer>();
    root->AddComponent<kv::KvParticle>();
  });
  auto* prefab = pt->gameObject().GetComponent<kv::KvParticle>();
  kv::KvPtDcParticle* dc = nullptr;
  kv::KvProjectileLine* line = Fly([prefab](GameObject* root, kv::KvProjectileLine* l) {
    auto* p = root->AddComponent<kv::KvPtDcParticle>();
    p->prefab = prefab;
    p->target = l->_core;
    p->returnDelay = 0.5f;
  });
  // Looked up on the fired line, because the set-up function only sees the root it was given while
  // building.
  dc = line->gameObject().GetComponent<kv::KvPtDcParticle>();
  Step(2);
  kv::KvParticle* particle = dc->particle.Get();
  ASSERT_NE(particle, nullptr);
  Step(10);
  // One frame of flight is 6 / 60 = 0.1 units, so the tolerance allows a lag of one frame and
  // little more.
  EXPECT_NEAR(particle->transform().position().x, line->_core->position().x, 0.11f);  // it trails the shot
  // About 72 frames have now passed. The shot ended near frame 60 and the particle is due back
  // near frame 90, so here only the shot is pooled; the 31 frames that follow pass that point.
  Step(Frames(1));  // the shot's life ends
  EXPECT_TRUE(line->isInPool);
  EXPECT_FALSE(particle->isInPool);
  Step(Frames(0.5f) + 1);
  EXPECT_TRUE(particle->isInPool);
}

TEST_F(LookTest, BounceLiftsItsTargetAndBringsItBack) {
  kv::KvProjectileLine* line = Fly([](GameObject* root, kv::KvProjectileLine* l) {
    l->_core->setLocalPosition({0, 0.5f, 0});
    root->AddComponent<kv::KvPtDcBounce>()->target = l->_core;
  });
  EXPECT_NEAR(line->_core->localPosition().y, 0.5f, 0.01f);
  // Starts above the core's height of 0.5 so that the first sample replaces it. The strict
  // comparison below keeps the earliest frame of the lowest point.
  float low = 1, lowAt = 0;
  for (int i = 1; i <= Frames(0.9f); ++i) {
    Step();
    if (line->_core->localPosition().y < low) {
      low = line->_core->localPosition().y;
      lowAt = static_cast<float>(i) * kFrame;
    }
  }
  EXPECT_NEAR(low, 0.001f, 1e-4);  // down to the ground at 0.5 s
  EXPECT_NEAR(lowAt, 0.5f, 3 * kFrame);
  EXPECT_GT(line->_core->localPosition().y, 0.45f);  // and nearly back up by 0.9 s
}

}  // namespace
}  // namespace prjtest
