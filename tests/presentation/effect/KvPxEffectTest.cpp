/*
 * Steps a headless runner frame by frame and checks how effects move, shake the camera, flash,
 * sound and go back to their pool. The pooled cases share one path: build a template, take a copy
 * from the pool, call Play, then step and compare the frame count with the clip or delay. A frame
 * is 0.01 s, so a clip of 0.4 s is 40 frames. The side and tracer cases use plain objects with no
 * pool. Templates made in a loop get a name of their own per case, and presenters put into the
 * world service are taken out before they go out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectFixture.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/effect/KvParticle.h"
#include "presentation/effect/KvProjectileExp.h"
#include "presentation/effect/KvPxEffectMove.h"
#include "presentation/effect/KvTracer.h"
#include "support/LogCapture.h"

namespace effecttest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using kv::KvEffectType;
using kv::KvPxEffectAnimator;

// Frames stepped until the item is back in its pool (limit + 1 when it never is).
int FramesUntilReturned(engine::testing::HeadlessRunner& runner, const kv::GoItem* item, int limit = 200) {
  // Steps before it looks, so the smallest result is 1, even for an item already in the pool at
  // the call.
  for (int f = 1; f <= limit; ++f) {
    runner.Step();
    if (item->isInPool) return f;
  }
  return limit + 1;
}

class PxEffectTest : public EffectTest {};

TEST_F(PxEffectTest, SideRightKeepsTheDrawingAndEveryOtherSideMirrorsIt) {
  struct Case {
    kv::KvUnitFaceSide side;
    float scaleX;
  };
  auto* fx = GameObject::Create("fx")->AddComponent<kv::KvPxEffect>();
  // After the first case each side starts from the opposite sign, so a SetSide that left the scale
  // alone would fail; the repeated Right also shows that mirroring can be undone.
  for (Case c : {Case{kv::KvUnitFaceSide::Left, -1}, Case{kv::KvUnitFaceSide::Right, 1},
                 Case{kv::KvUnitFaceSide::None, -1}, Case{kv::KvUnitFaceSide::Right, 1}}) {
    fx->SetSide(c.side);
    EXPECT_EQ(fx->transform().localScale().x, c.scaleX) << kv::EnumName(c.side);
    EXPECT_EQ(fx->transform().localScale().y, 1.f);
  }
}

TEST_F(PxEffectTest, AnAnimatorEffectGoesBackToItsPoolWhenItsPlayClipEnds) {
  struct Case {
    const char* what;
    engine::ClipPtr clip;
    int frames;  // at kDt
  };
  // PlayClip(4, 10) lasts 4 / 10 = 0.4 s, or 40 frames; PlayClip(5, 20) lasts 0.25 s, or 25. With
  // nothing to play the length is 0, and the effect still needs one frame to go back.
  const Case cases[] = {
      {"a clip of 0.4 s", PlayClip(4, 10), 40},
      {"a clip of 0.25 s", PlayClip(5, 20), 25},
      {"an empty clip", PlayClip(0), 1},
      {"no override of Play", nullptr, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    kv::GoTemplate* t = AnimTemplate("anim" + std::to_string(n++), c.clip);
    auto* fx = Take<KvPxEffectAnimator>(t);
    ASSERT_NE(fx, nullptr) << c.what;
    ASSERT_EQ(fx->animator, fx->GetComponent<engine::Animator>()) << c.what;
    // A count of 1 marks the two cases of length 0, where frames * kDt would wrongly expect 0.01
    // s.
    EXPECT_NEAR(fx->GetAnimLen(kv::KvPixelAnimState::Play), c.frames == 1 ? 0.f : c.frames * kDt, 1e-5) << c.what;
    fx->Play();
    const int frames = FramesUntilReturned(runner, fx);
    // One frame of slack: the return may fall in the frame where the clip ends or in the next.
    EXPECT_GE(frames, c.frames) << c.what;
    EXPECT_LE(frames, c.frames + 1) << c.what;
    EXPECT_FALSE(fx->gameObject().activeSelf()) << c.what;
  }
}

TEST_F(PxEffectTest, AnEffectWithoutAnAnimatorGoesBackAfterOneFrame) {
  kv::GoTemplate* t = Template("bare", [](GameObject* root) { root->AddComponent<KvPxEffectAnimator>(); });
  auto* fx = Take<KvPxEffectAnimator>(t);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->animator, nullptr);
  EXPECT_EQ(fx->GetAnimLen(kv::KvPixelAnimState::Play), 0.f);
  fx->Play();
  EXPECT_EQ(FramesUntilReturned(runner, fx), 1);
}

TEST_F(PxEffectTest, AReusedCopyPlaysItsClipFromTheStartAndStaysTheWholeClip) {
  kv::GoTemplate* t = AnimTemplate("reuse", PlayClip(4, 10));
  auto* fx = Take<KvPxEffectAnimator>(t);
  fx->Play();
  // 20 of the clip's 40 frames, so the return below interrupts a running play.
  runner.Step(20);
  pooler()->Return(fx);  // handed back half-way, by its user
  // The pool must hand out the same copy, or the checks below would say nothing about reuse.
  ASSERT_EQ(Take<KvPxEffectAnimator>(t), fx);
  fx->Play();
  EXPECT_EQ(fx->animator->GetCurrentAnimatorStateInfo().name, "Play");
  EXPECT_EQ(fx->animator->GetCurrentAnimatorStateInfo().time, 0.f);
  // Progress or a pending return left from the first play would bring it back after about 20
  // frames.
  EXPECT_GE(FramesUntilReturned(runner, fx), 40);
}

TEST_F(PxEffectTest, SubEffectsPlayWithTheirEffectAndGoBackOnlyWithIt) {
  KvPxEffectAnimator* part = nullptr;
  kv::GoTemplate* t = AnimTemplate("parent", PlayClip(4, 10), [](GameObject* root, KvPxEffectAnimator*) {
    GameObject* child = GameObject::Create("part", &root->transform());
    child->AddComponent<engine::SpriteRenderer>();
    // The part's clip is 0.1 s against the parent's 0.4 s, so a part that returned by its own clip
    // would do so long before its parent.
    child->AddComponent<engine::Animator>()->setRuntimeAnimatorController(ClipSet(PlayClip(1, 10)));
    child->AddComponent<KvPxEffectAnimator>()->_effectType = KvEffectType::Sub;
  });
  auto* fx = Take<KvPxEffectAnimator>(t);
  ASSERT_NE(fx, nullptr);
  ASSERT_EQ(fx->subEffects.size(), 2u);  // itself and the part
  // Looked up in the taken copy, since the callback above works on the template's objects.
  part = fx->gameObject().transform().GetChild(0)->gameObject().GetComponent<KvPxEffectAnimator>();
  EXPECT_TRUE(part->subEffects.empty());

  fx->Play();
  EXPECT_EQ(part->animator->GetCurrentAnimatorStateInfo().name, "Play");
  runner.Step(30);  // the part's own clip ended long ago
  EXPECT_TRUE(part->gameObject().activeInHierarchy());
  EXPECT_FALSE(part->isInPool);
  // 30 of the parent's 40 frames are spent, which leaves 10, with the usual one frame of slack.
  const int frames = FramesUntilReturned(runner, fx);
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 11);
  EXPECT_FALSE(part->gameObject().activeInHierarchy());
  // Two more frames give a late return or destruction of the part time to show.
  runner.Step(2);
  EXPECT_FALSE(part->isDestroyed());  // a part is never handed to the pool, which would destroy it
  EXPECT_FALSE(part->gameObject().isDestroyed());
}

TEST_F(PxEffectTest, ATracedEffectFollowsItsTargetUntilItGoesBack) {
  GameObject* target = GameObject::Create("target");
  // The traced transform is a child with an offset, so following its local position instead of its
  // place in the world would show: (3, 4) + (1, -1) = (4, 3), and after the move (-2, 0) + (1, -1)
  // = (-1, -1).
  GameObject* mover = GameObject::Create("mover", &target->transform());
  target->transform().setLocalPosition({3, 4, 0});
  mover->transform().setLocalPosition({1, -1, 0});
  kv::GoTemplate* t = AnimTemplate("trace", PlayClip(10, 10));
  auto* fx = Take<KvPxEffectAnimator>(t);
  fx->SetTraceTarget(&mover->transform());
  fx->Play();
  runner.Step();
  EXPECT_EQ(fx->transform().localPosition(), (Vec3{4, 3, 0}));
  target->transform().setLocalPosition({-2, 0, 0});
  runner.Step();
  EXPECT_EQ(fx->transform().localPosition(), (Vec3{-1, -1, 0}));

  // Going back must drop the target. If the reused copy still held it, the next step would pull it
  // from (7, 7) to (-1, -1).
  pooler()->Return(fx);
  ASSERT_EQ(Take<KvPxEffectAnimator>(t), fx);
  fx->transform().setLocalPosition({7, 7, 0});
  runner.Step();
  EXPECT_EQ(fx->transform().localPosition(), (Vec3{7, 7, 0}));
}

TEST_F(PxEffectTest, SoundEventsOfTheClipPlayAtHalfVolumeAndARepeatWithinATenthIsDropped) {
  auto* sound = kv::BeanContainer::GetBean<kv::SoundService>();
  ASSERT_NE(sound, nullptr);
  // Two events 0.05 s apart, and a third 0.3 s in.
  kv::GoTemplate* t = AnimTemplate(
      "sound", PlayClip(8, 20, {{0.f, "OnSoundFx", "hit"}, {0.05f, "OnSoundFx", "hit"}, {0.3f, "OnSoundFx", "hit"}}));
  auto* fx = Take<KvPxEffectAnimator>(t);
  fx->Play();
  kvtest::LogCapture errors;
  int plays = 0;
  // Earlier than any time the sound can have fired, so the first play counts as a change.
  float last = -1000;
  // 35 frames reach past the event at 0.3 s but stop before the clip ends at 0.4 s.
  for (int i = 0; i < 35; ++i) {
    runner.Step();
    auto it = sound->clips.find("hit");
    // A new value of fired marks an accepted play. The event at 0.05 s comes too soon after the
    // one at 0 and leaves it unchanged, so three events count as two plays.
    if (it != sound->clips.end() && it->second.fired != last) {
      ++plays;
      last = it->second.fired;
    }
  }
  // The streamed front() is evaluated only when the check fails, which is when the list has an
  // element.
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
  EXPECT_EQ(plays, 2);
  ASSERT_NE(sound->container(), nullptr);
  std::vector<kv::GoSfx*> players;
  sound->container()->gameObject().GetComponentsInChildren(players);
  ASSERT_FALSE(players.empty());
  for (kv::GoSfx* p : players) EXPECT_FLOAT_EQ(p->source()->volume(), 0.5f);
}

// The game camera as the world scene sets it up, without its alert.
kv::KvCamera* MakeCamera() {
  auto* root = GameObject::Create("camera");
  auto* anchor = GameObject::Create("anchor", &root->transform());
  auto* camera = root->AddComponent<kv::KvCamera>();
  // The shake is read from this child's local position, which stays at zero while nothing shakes.
  camera->anchor = &anchor->transform();
  return camera;
}

TEST_F(PxEffectTest, AnExplosionShakesTheCameraOnlyWithAMagnitudeAboveZero) {
  kv::KvCamera* camera = MakeCamera();
  kvtest::PresenterSlots presenters(camera);
  worlds()->presenters = &presenters;
  struct Case {
    float magnitude;
    bool shakes;
  };
  int n = 0;
  // The shaking case comes last, so a shake still running cannot leak into the cases that expect
  // none.
  for (Case c : {Case{0, false}, Case{-1, false}, Case{0.8f, true}}) {
    kv::GoTemplate* t = AnimTemplate<kv::KvProjectileExp>("exp" + std::to_string(n++), PlayClip(4, 10),
                                                          [c](GameObject*, kv::KvProjectileExp* exp) {
                                                            exp->_shakeM = c.magnitude;
                                                            exp->_shakeD = 0.2f;
                                                            exp->_shakeW = 2;
                                                          });
    auto* exp = Take<kv::KvProjectileExp>(t);
    exp->Play();
    runner.Step(2);
    EXPECT_EQ(camera->shakeRoutine.IsRunning(), c.shakes) << c.magnitude;
    EXPECT_EQ(camera->anchor->localPosition() != Vec3{}, c.shakes) << c.magnitude;
    // 42 frames in all, enough for the 40 of the clip and the one of slack.
    runner.Step(40);
    EXPECT_TRUE(exp->isInPool);
  }
  // The presenters live on this test's stack, so the world service must let go of them before they
  // are destroyed.
  worlds()->presenters = nullptr;
}

TEST_F(PxEffectTest, TheExplosionLightFlashesUpIn50MsAndIsDarkAgainAt200Ms) {
  const Color peak{1, 0.5f, 0.25f, 0.8f};
  kv::GoTemplate* t =
      AnimTemplate<kv::KvProjectileExpL>("flash", PlayClip(6, 10), [peak](GameObject* root, kv::KvProjectileExpL* exp) {
        exp->_light = root->AddComponent<engine::Light2D>();
        exp->_light->color = Color::White();  // the play darkens it first
        exp->_ligColor = peak;
      });
  auto* exp = Take<kv::KvProjectileExpL>(t);
  exp->Play();
  EXPECT_EQ(exp->_light->color, kv::KvProjectileExpL::kDark);
  // Starting from 0 makes the first frame prove a rise too.
  float lastAlpha = 0;
  // Frame 5 is the peak at 50 ms and frame 20 the end at 200 ms; the frames between must strictly
  // rise, then strictly fall.
  for (int f = 1; f <= 30; ++f) {
    runner.Step();
    const Color c = exp->_light->color;
    if (f < 5) {
      EXPECT_GT(c.a, lastAlpha) << f;  // rising
      EXPECT_LT(c.a, peak.a) << f;
    } else if (f == 5) {
      EXPECT_NEAR(c.a, peak.a, 1e-3) << f;
      EXPECT_NEAR(c.g, peak.g, 1e-3) << f;
    } else if (f < 20) {
      EXPECT_LT(c.a, lastAlpha) << f;  // falling
      EXPECT_GT(c.a, 0.f) << f;
    } else {
      EXPECT_EQ(c, kv::KvProjectileExpL::kDark) << f;
    }
    lastAlpha = c.a;
  }
}

TEST_F(PxEffectTest, AMovingEffectTravelsAndGoesBackOnArrivalUnlessItIsASubEffect) {
  for (KvEffectType type : {KvEffectType::Hit1, KvEffectType::Sub}) {
    kv::GoTemplate* t = Template("move" + kv::EnumName(type), [type](GameObject* root) {
      auto* move = root->AddComponent<kv::KvPxEffectMove>();
      move->_effectType = type;
      move->from = {0, 0, 0};
      move->to = {2, 1, 0};
      move->duration = 0.2f;
      move->easeType = kv::EaseType::linear;
    });
    auto* move = Take<kv::KvPxEffectMove>(t);
    // Still parked before Play, so the distance check after it proves that Play itself puts the
    // effect at its start.
    ASSERT_EQ(move->transform().localPosition(), kv::GoPooler::kParkedPosition);
    move->Play();
    // From `from`, already one frame's step on its way.
    EXPECT_LE((move->transform().localPosition() - Vec3{0, 0, 0}).Length(), 0.12f) << kv::EnumName(type);
    runner.Step(10);
    // Half-way is x = 1 after 10 frames; the step already made in Play can bring it to 1.1, which
    // the tolerance allows.
    EXPECT_NEAR(move->transform().localPosition().x, 1.f, 0.16f) << kv::EnumName(type);
    // 23 frames outlast the 0.2 s of travel. A sub effect then rests at its end point, while the
    // other type is back in the pool.
    runner.Step(13);
    if (type == KvEffectType::Sub) {
      EXPECT_EQ(move->transform().localPosition(), (Vec3{2, 1, 0}));
      EXPECT_FALSE(move->isInPool);
    } else {
      EXPECT_TRUE(move->isInPool);
    }
  }
}

TEST_F(PxEffectTest, AParticleEffectRestartsEmptyAndGoesBackAfterItsUsersDelay) {
  kv::GoTemplate* t = Template("particle", [](GameObject* root) {
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    // 100 a second gives about 10 particles in the 10 frames stepped below.
    ps->rateOverTime = 100;
    root->AddComponent<kv::KvParticle>();
  });
  auto* p = Take<kv::KvParticle>(t);
  p->Play();
  ASSERT_NE(p->particle, nullptr);
  runner.Step(10);
  EXPECT_GT(p->particle->particleCount(), 0);
  // Played again while particles are alive: they must be cleared at once, with emission on.
  p->Play();
  EXPECT_EQ(p->particle->particleCount(), 0);
  EXPECT_TRUE(p->particle->isEmitting());
  p->Stop();
  EXPECT_FALSE(p->particle->isEmitting());
  p->Return(0.3f);
  // The delay of 0.3 s is 30 frames: not yet back after 28, back after 32.
  runner.Step(28);
  EXPECT_FALSE(p->isInPool);
  runner.Step(4);
  EXPECT_TRUE(p->isInPool);
}

TEST_F(PxEffectTest, ATracerFollowsItsTargetUntilStoppedOrDisabled) {
  GameObject* target = GameObject::Create("target");
  auto* tracer = GameObject::Create("tracer")->AddComponent<kv::KvTracer>();
  target->transform().setLocalPosition({1, 2, 0});
  tracer->Play(&target->transform());
  runner.Step();
  EXPECT_EQ(tracer->transform().localPosition(), (Vec3{1, 2, 0}));

  tracer->Stop();
  target->transform().setLocalPosition({5, 5, 0});
  runner.Step();
  EXPECT_EQ(tracer->transform().localPosition(), (Vec3{1, 2, 0}));

  // The target is now at (5, 5), so a tracer that took it up again after being disabled and
  // enabled would leave (1, 2).
  tracer->Play(&target->transform());
  tracer->setEnabled(false);
  tracer->setEnabled(true);
  runner.Step();
  EXPECT_EQ(tracer->transform().localPosition(), (Vec3{1, 2, 0}));
}

}  // namespace
}  // namespace effecttest
