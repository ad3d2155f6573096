/*
 * Plays pooled effects and checks when they go back to their pool. Play starts a timer of lifeTime
 * seconds, run by the shared RoutineHost when one is set, and its end returns the effect. Frames
 * are fixed at 0.1 s, so step counts translate directly into game time.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/scene/pool/GoEffect.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/scene/util/RoutineHost.h"

using engine::GameObject;
using kv::GoEffect;

namespace {

struct Spark : GoEffect {
  int played = 0;
  void OnPlay() override { ++played; }
};

// Counts the calls, which proves that the timer went through the host.
struct Presenter : engine::Component, kv::IRoutineHost {
  int runs = 0, stops = 0;
  engine::RoutineHandle Run(engine::Routine r) override {
    ++runs;
    return StartRoutine(std::move(r));
  }
  void Stop(const engine::RoutineHandle& h) override {
    ++stops;
    h.Stop();
  }
};

engine::AppOptions Frames(float dt) {
  engine::AppOptions o;
  o.fixedDelta = dt;
  return o;
}

class GoEffectTest : public ::testing::Test {
protected:
  GoEffectTest() : runner(Frames(0.1f)) {
    engine::Templates::Register("Fx/Spark", [](engine::Transform* parent) {
      auto* go = GameObject::Create("spark", parent);
      go->AddComponent<Spark>()->lifeTime = 0.5f;
      return go;
    });
  }
  ~GoEffectTest() override {
    // The host pointer is global and refers to a component of this test's scene. This body runs
    // before runner is destroyed, so the pointer never outlives the component.
    kv::RoutineHost::Set(nullptr);
    engine::Templates::Clear();
  }
  engine::testing::HeadlessRunner runner;
  kv::GoPooler pooler;
};

TEST_F(GoEffectTest, ReturnsItselfAfterItsLifeTimeOfGameTime) {
  Spark* s = pooler.Get<Spark>("Fx/Spark");
  s->Play();
  EXPECT_EQ(s->played, 1);
  // 0.4 s, still short of the 0.5 s life time; the next two frames bring it to 0.6 s.
  runner.Step(4);
  EXPECT_FALSE(s->isInPool);
  runner.Step(2);
  EXPECT_TRUE(s->isInPool);
}

TEST_F(GoEffectTest, EarlyReturnCancelsTheTimerSoTheNextUseIsNotCutShort) {
  Spark* s = pooler.Get<Spark>("Fx/Spark");
  s->Play();
  runner.Step(3);
  pooler.Return(s);
  ASSERT_EQ(pooler.Get<Spark>("Fx/Spark"), s);
  s->lifeTime = 5;
  s->Play();
  // 3 + 5 frames are 0.8 s after the first Play but 0.5 s into a life of 5 s.
  runner.Step(5);  // the first timer would have fired here
  EXPECT_FALSE(s->isInPool);
}

TEST_F(GoEffectTest, TimerRunsOnTheScenesHostAndOutlivesADeactivatedParent) {
  auto* host = GameObject::Create("presenter")->AddComponent<Presenter>();
  kv::RoutineHost::Set(host);
  GameObject* bucket = GameObject::Create("bucket");
  Spark* s = pooler.Get<Spark>("Fx/Spark", bucket);
  s->Play();
  EXPECT_EQ(host->runs, 1);
  // A routine running on the effect itself would stop with its parent.
  bucket->SetActive(false);
  runner.Step(6);
  EXPECT_TRUE(s->isInPool);
  // Returning the effect stops the timer through the host, even when the timer itself caused the
  // return.
  EXPECT_EQ(host->stops, 1);
}

}  // namespace
