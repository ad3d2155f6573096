#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

// Frames are told apart by name; no texture is needed to animate.
std::vector<SpritePtr> Frames(const std::string& prefix, int n) {
  std::vector<SpritePtr> out;
  for (int i = 0; i < n; ++i) {
    auto s = std::make_shared<Sprite>();
    s->name = prefix + std::to_string(i);
    out.push_back(s);
  }
  return out;
}

class AnimatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    runner = std::make_unique<engine::testing::HeadlessRunner>();
    ASSERT_TRUE(runner->ok());
    auto* go = GameObject::Create("Unit");
    renderer = go->AddComponent<SpriteRenderer>();
    animator = go->AddComponent<Animator>();
    base = AnimatorController::WithStates({"Idle", "Walk", "Attack1", "Death"});
    set = std::make_shared<AnimatorOverrideController>(base);
    // 10 fps: Idle loops over 4 frames (0.4 s) with "fire" at frame 2; Attack1 plays 3 frames once.
    idle = AnimationClip::Make("Idle", Frames("idle", 4), 10, true);
    idle->AddEvent({0.2f, "OnAnimEvent", "fire"});
    attack = AnimationClip::Make("Attack1", Frames("atk", 3), 10, false);
    attack->AddEvent({0.0f, "OnSoundFx", "swing"});
    attack->AddEvent({0.3f, "OnAnimEvent", "end"});
    set->SetOverride("Idle", idle);
    set->SetOverride("Attack1", attack);
    animator->setRuntimeAnimatorController(set);
    animator->AddEventListener([this](const AnimationEvent& e) {
      events.push_back(e.stringParameter + "@" + std::to_string(Time::frameCount()));
    });
  }
  std::string Shown() const { return renderer->sprite ? renderer->sprite->name : "-"; }

  std::unique_ptr<engine::testing::HeadlessRunner> runner;
  SpriteRenderer* renderer = nullptr;
  Animator* animator = nullptr;
  std::shared_ptr<AnimatorController> base;
  std::shared_ptr<AnimatorOverrideController> set;
  ClipPtr idle, attack;
  std::vector<std::string> events;
};

TEST_F(AnimatorTest, DefaultStateLoopsAndFiresItsEventOncePerLoop) {
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");
  EXPECT_EQ(Shown(), "idle0");
  // 60 frames a second: the event at 0.2 s falls in frame 12 (0.183..0.2) of each 24-frame loop.
  runner->Step(60);
  ASSERT_EQ(events.size(), 3u);
  int64_t f0 = std::stoll(events[0].substr(5));
  EXPECT_EQ(events[0].substr(0, 5), "fire@");
  EXPECT_EQ(std::stoll(events[1].substr(5)) - f0, 24);
  EXPECT_EQ(std::stoll(events[2].substr(5)) - f0, 48);
  // 60 frames = 1 s = 2.5 loops: frame 1 of the third loop... 0.1 s into it.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2.5f, 1e-3f);
  EXPECT_EQ(Shown(), "idle2");
}

TEST_F(AnimatorTest, PlayFromAnOffsetSpeedAndTheEndOfAOnceClip) {
  struct Case {
    float offset, speed;
    int frames;
    std::string shown;
    std::vector<std::string> keys;
  } cases[] = {
      {0, 1, 5, "atk0", {"swing"}},              // 0.083 s: the first frame
      {0, 1, 6, "atk1", {"swing"}},              // 0.1 s: the second frame starts
      {0, 1, 30, "atk2", {"swing", "end"}},      // past the end: held on the last frame, end fired once
      {0, 0, 30, "atk0", {}},                    // speed 0 stands still, fires nothing
      {0, 2, 10, "atk2", {"swing", "end"}},      // speed 2: 1/6 s of frames is 1/3 s of clip
      {1, 1, 5, "atk2", {"end"}},                // from the end: only the end event
      {0.5f, 1, 1, "atk1", {}},                  // from the middle: the start event is behind
  };
  for (auto& c : cases) {
    events.clear();
    animator->speed = c.speed;
    animator->Play("Attack1", 0, c.offset);
    runner->Step(c.frames);
    std::vector<std::string> keys;
    for (auto& e : events) keys.push_back(e.substr(0, e.find('@')));
    EXPECT_EQ(Shown(), c.shown) << c.offset << " " << c.speed << " " << c.frames;
    EXPECT_EQ(keys, c.keys) << c.offset << " " << c.speed << " " << c.frames;
  }
}

TEST_F(AnimatorTest, PlayWithoutTimeKeepsTheRunningStateAndUnknownStatesChangeNothing) {
  runner->Step(12);
  float t = animator->GetCurrentAnimatorStateInfo().time;
  animator->Play("Idle");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().time, t);
  animator->Play("Idle", 0, 0);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().time, 0);
  animator->Play("Nope");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");
  animator->CrossFade("Attack1", 0);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Attack1");
  EXPECT_EQ(Shown(), "atk0");
}

TEST_F(AnimatorTest, OverrideSetsGiveClipsAndLengthsByStateName) {
  EXPECT_EQ((*set)["Attack1"], attack);
  EXPECT_FLOAT_EQ((*set)["Attack1"]->length(), 0.3f);
  EXPECT_TRUE(set->HasOverride("Idle"));
  EXPECT_FALSE(set->HasOverride("Walk"));           // the base's empty clip only
  EXPECT_EQ((*set)["Walk"]->length(), 0);
  EXPECT_EQ((*set)["Run"], nullptr);                // no such base clip
  EXPECT_FALSE(set->HasOverride("Run"));
  auto pairs = set->GetOverrides();
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[0].first->name, "Idle");
  EXPECT_EQ(pairs[0].second, idle);
  EXPECT_EQ(pairs[1].second, nullptr);

  // An alternative set swaps the clips under the running state; the play head stays.
  auto alt = std::make_shared<AnimatorOverrideController>(base);
  alt->SetOverride("Idle", AnimationClip::Make("Idle", Frames("alt", 4), 10, true));
  runner->Step(7);  // 0.1167 s: frame 1
  animator->setRuntimeAnimatorController(alt);
  EXPECT_EQ(Shown(), "alt1");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");
}

TEST_F(AnimatorTest, ClipsAndEventsFromTheArtToolSheet) {
  auto hero = AnimatorOverrideController::FromSheet(base, "Art/Hero");
  ASSERT_TRUE(hero->HasOverride("Attack1"));
  auto clip = (*hero)["Attack1"];
  EXPECT_FLOAT_EQ(clip->length(), 0.3f);
  EXPECT_FALSE(clip->loop);
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_EQ(clip->events[0].functionName, "OnSoundFx");
  EXPECT_EQ(clip->events[1].stringParameter, "fire");
  EXPECT_FLOAT_EQ(clip->events[1].time, 0.2f);
  EXPECT_TRUE(AnimationClip::LoadAll("Art/Nothing").empty());
}

struct Receiver : Component, AnimationEventReceiver {
  std::vector<std::string> got;
  void OnAnimationEvent(const AnimationEvent& e) override { got.push_back(e.functionName + ":" + e.stringParameter); }
};

TEST_F(AnimatorTest, ReceiversGetEventsAndAListenerThatSwitchesStateStopsTheRest) {
  auto* rc = animator->gameObject().AddComponent<Receiver>();
  // Two events at the same time: the first one's listener plays another state.
  auto both = AnimationClip::Make("Walk", Frames("walk", 2), 10, true);
  both->AddEvent({0.05f, "OnAnimEvent", "a"});
  both->AddEvent({0.05f, "OnAnimEvent", "b"});
  set->SetOverride("Walk", both);
  animator->AddEventListener([this](const AnimationEvent& e) {
    if (e.stringParameter == "a") animator->Play("Death", 0, 0);
  });
  animator->Play("Walk", 0, 0);
  runner->Step(4);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].substr(0, 1), "a");
  EXPECT_EQ(rc->got, std::vector<std::string>{"OnAnimEvent:a"});
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Death");
}

}  // namespace
