// Effects as the game runs them, headless at a fixed step: the beans they take (pool, sound, world)
// with the application ready, effect templates built in code from clips of a given length, and a
// world scene side that hands out a camera.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/time/TimeService.h"
#include "model/world/WorldDAO.h"
#include "model/world/WorldService.h"
#include "presentation/effect/KvPxEffectAnimator.h"
#include "presentation/PresenterSlots.h"
#include "ui/app/App.h"

namespace effecttest {

inline engine::AppOptions Options(float dt) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::AppOptions o;
  o.fixedDelta = dt;
  return o;
}

inline std::vector<kv::BeanRow> EffectBeans() {
  using namespace kv;
  using enum BeanKind;
  return {BeanRowOf<GoPooler>(Service),          BeanRowOf<SettingService>(Service),
          BeanRowOf<SoundService>(Service),      BeanRowOf<StringBundleService>(Service),
          BeanRowOf<TimeService>(Service),       BeanRowOf<WorldService>(Service),
          BeanRowOf<WorldRepository>(Repository)};
}


// A "Play" clip of frames x 1/fps seconds (no frames: an empty clip), with optional events.
inline engine::ClipPtr PlayClip(int frames, float fps = 10, std::vector<engine::AnimationEvent> events = {}) {
  std::vector<engine::SpritePtr> sprites(static_cast<size_t>(frames), engine::Sprite::White());
  auto clip = engine::AnimationClip::Make("Play", sprites, fps, false);
  for (auto& e : events) clip->AddEvent(e);
  return clip;
}

// The clip set of an effect animator with the given "Play" clip (null: no override at all).
inline std::shared_ptr<engine::AnimatorOverrideController> ClipSet(engine::ClipPtr play) {
  auto set = std::make_shared<engine::AnimatorOverrideController>(kv::KvPxEffectAnimator::SharedController());
  if (play) set->SetOverride("Play", play);
  return set;
}

class EffectTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.01f;

  explicit EffectTest(float dt = kDt) : runner(Options(dt)) {
    kv::BeanContainer::Reset(EffectBeans());
    auto beans = kv::BeanContainer::Initialize();
    const bool done = runner.RunUntil([&] { return beans.IsCompleted(); }, 120);
    EXPECT_TRUE(done && !beans.IsFaulted() && beans.Result());
    kv::App::setReady(true);
    holder = engine::GameObject::Create("Templates");
    holder->SetActive(false);
    scene = engine::GameObject::Create("Effects");
  }
  ~EffectTest() override {
    engine::Templates::Clear();
    kv::App::ResetForTests();
    kv::BeanContainer::Reset();
  }

  kv::GoPooler* pooler() const { return kv::BeanContainer::GetBean<kv::GoPooler>(); }
  kv::WorldService* worlds() const { return kv::BeanContainer::GetBean<kv::WorldService>(); }

  // A template kept under the inactive holder, built by build(root) on an inactive root, so its
  // components wake only in a pooled copy.
  template <class Build>
  kv::GoTemplate* Template(const std::string& name, Build build) {
    const std::string path = "EffectTest/" + name;
    engine::Templates::Register(path, [build](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("fx", parent);
      root->SetActive(false);
      build(root);
      return root;
    });
    return kv::GoTemplate::Make(path, &holder->transform());
  }

  // A template of an animator effect of type KvAnim (KvPxEffectAnimator or a subclass) whose "Play"
  // clip is play; setUp adjusts the new effect.
  template <class KvAnim = kv::KvPxEffectAnimator, class SetUp>
  kv::GoTemplate* AnimTemplate(const std::string& name, engine::ClipPtr play, SetUp setUp) {
    return Template(name, [play, setUp](engine::GameObject* root) {
      root->AddComponent<engine::SpriteRenderer>();
      root->AddComponent<engine::Animator>()->setRuntimeAnimatorController(ClipSet(play));
      auto* fx = root->AddComponent<KvAnim>();
      fx->_effectType = kv::KvEffectType::Hit1;
      setUp(root, fx);
    });
  }
  kv::GoTemplate* AnimTemplate(const std::string& name, engine::ClipPtr play) {
    return AnimTemplate(name, play, [](engine::GameObject*, kv::KvPxEffectAnimator*) {});
  }

  template <class T>
  T* Take(kv::GoTemplate* t) {
    return pooler()->Get<T>(&t->gameObject(), scene);
  }

  engine::testing::HeadlessRunner runner;
  engine::GameObject* holder = nullptr;
  engine::GameObject* scene = nullptr;
};

}  // namespace effecttest
