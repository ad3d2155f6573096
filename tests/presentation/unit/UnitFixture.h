// Unit bodies built in code the way a template builds them (an inactive root carrying the core, named
// anchor children, an animator with the relay and an override clip set of known clip lengths), a
// test unit, and a headless app stepping 1/32 s frames (exact in binary, so summed times compare
// exactly) over a small bean table.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "model/combat/KvStats.h"
#include "model/unit/KvUnit.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitActorCoreAnimator.h"
#include "presentation/unit/KvUnitCoreDecorator.h"
#include "support/FrameFixture.h"
#include "support/LogCapture.h"
#include "support/WavFile.h"
#include "ui/app/App.h"

namespace unittest {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using kv::KvUnitState;

constexpr float kDt = 1.f / 32.f;

// A unit with only what bodies and actors read.
class TestUnit : public kv::KvUnit {
public:
  kv::KvUnitType kind = kv::KvUnitType::Enemy;
  kv::KvVec at;
  bool dead = false;
  std::unique_ptr<kv::KvStats> block = std::make_unique<kv::KvStats>();

  explicit TestUnit(kv::KvUnitType type = kv::KvUnitType::Enemy) : kind(type) {}

  Vec3 camFocusPos() const override { return {at.x, at.y}; }
  Vec3 talkBoxPos() const override { return {at.x, at.y}; }
  int no() const override { return 1; }
  int code() const override { return 1; }
  kv::KvUnitType type() const override { return kind; }
  kv::KvUnitKey key() const override { return {kind, 1}; }
  kv::KvVec pos() const override { return at; }
  kv::KvVec gatePos() const override { return at; }
  kv::KvVec direction() const override { return kv::KvVec::right; }
  kv::KvVec size() const override { return kv::KvVec::one; }
  kv::KvStats* stats() override { return block.get(); }
  kv::KvIUnitActorCore* core() override { return nullptr; }
  kv::KvISharedRes* ws() override { return nullptr; }
  KvUnitState state() const override { return KvUnitState::Idle; }
  float radius() const override { return 0.5f; }
  float hpRate() const override { return dead ? 0.f : 1.f; }
  int hp() const override { return dead ? 0 : 1; }
  int totalLife() const override { return 1; }
  void WalkTo(kv::KvVec) override {}
  bool IsDead() const override { return dead; }
  void SetState(KvUnitState) override {}
  void SetPosition(kv::KvVec p) override { at = p; }
  void SetFaceSide(kv::KvUnitFaceSide) override {}
  void OnTick(const kv::KvTime&) override {}
  void OnTarget(kv::KvHero*) override {}
  void PlayAction(kv::KvUnitActionPtr) override {}
  void PlayActions(std::vector<kv::KvUnitActionPtr>) override {}
  void Kill() override {}
  void LookAt(kv::KvVec) override {}
  std::string GetName() const override { return "TestUnit"; }
  float Hit(kv::KvDamageSet&) override { return 0; }
  void Attack(kv::KvUnit&, kv::KvDamageSet&) override {}
};

// Clip lengths (8 frames per second): Idle 0.5 s, Attack1 0.5 s with "fire" at 0.25 s and the sound
// "swing" at 0.125 s, Run 1 s, Hurt 0.25 s with the melee effect "NoSuchFx" at 0.125 s, Death 0.25 s,
// and the extra state "Special" 0.75 s.
// Walk has no override clip, so its length is 0.
inline std::shared_ptr<engine::AnimatorOverrideController> ClipSet() {
  auto base = engine::AnimatorController::WithStates({"Idle", "Walk", "Run", "Attack1", "Hurt", "Death", "Special"});
  auto set = std::make_shared<engine::AnimatorOverrideController>(base);
  auto clip = [](const char* name, int frames, bool loop) {
    return engine::AnimationClip::Make(name, std::vector<engine::SpritePtr>(static_cast<size_t>(frames)), 8, loop);
  };
  set->SetOverride("Idle", clip("HeroIdle", 4, true));
  auto attack = clip("HeroAttack1", 4, false);
  attack->AddEvent({0.25f, "OnAnimEvent", "fire"});
  attack->AddEvent({0.125f, "OnSoundFx", "swing"});
  set->SetOverride("Attack1", attack);
  set->SetOverride("Run", clip("HeroRun", 8, true));
  auto hurt = clip("HeroHurt", 2, false);
  hurt->AddEvent({0.125f, "OnMeleeFx", "NoSuchFx"});
  set->SetOverride("Hurt", hurt);
  set->SetOverride("Death", clip("HeroDeath", 2, false));
  set->SetOverride("Special", clip("HeroSpecial", 6, false));
  return set;
}

// Records every colour hook; colours pass through changed, so the order of decorators shows.
class ScaleDecorator : public kv::KvUnitCoreDecorator {
public:
  float factor = 1;
  float add = 0;
  std::vector<std::string>* calls = nullptr;
  std::string tag;
  Color OnSetColor(Color c) override {
    if (calls) calls->push_back(tag + ".color");
    return {c.r * factor + add, c.g * factor + add, c.b * factor + add, c.a};
  }
  Color OnSetTint(Color c) override {
    if (calls) calls->push_back(tag + ".tint");
    return {c.r * factor + add, c.g * factor + add, c.b * factor + add, c.a};
  }
  void OnBoot() override {
    if (calls) calls->push_back(tag + ".boot");
  }
  void OnReturn() override {
    if (calls) calls->push_back(tag + ".return");
  }
};

struct BodyParts {
  GameObject* root = nullptr;
  kv::KvUnitActorCore* core = nullptr;
  engine::Animator* animator = nullptr;
  kv::KvUnitActorCoreAnimator* relay = nullptr;
  engine::Collider2D* collider = nullptr;
  engine::SpriteRenderer* skin = nullptr;
  engine::SpriteRenderer* shadow = nullptr;
  engine::LightCollider2D* occluder = nullptr;
};

struct BodyOptions {
  bool relay = true;
  // The animator and relay on the root instead of the "Skin" child.
  bool animatorOnRoot = false;
  bool clips = true;
  kv::KvUnitMoveMode moveMode = kv::KvUnitMoveMode::Normal;
  int code = 7;
  std::string deadSound;
};

// The hierarchy, in child order: "Projectile2", "Body" (first), "Skin" (animator, relay, sprite, with a
// grandchild "Body"), "Projectile", "Body" (second), "Shadow" (sprite, light collider), "MeleeFx". The root is built
// inactive; activate it (or hand it out from a pool) to run the creation steps.
inline BodyParts BuildBody(const BodyOptions& o = {}, engine::Transform* parent = nullptr) {
  BodyParts b;
  b.root = GameObject::Create("Unit", parent);
  b.root->SetActive(false);
  engine::Transform* r = &b.root->transform();
  b.core = b.root->AddComponent<kv::KvUnitActorCore>();
  b.core->_code = o.code;
  b.core->_moveMode = o.moveMode;
  b.core->_deadSound = o.deadSound;
  if (o.clips) b.core->_overrideController = ClipSet();
  auto* box = b.root->AddComponent<engine::BoxCollider2D>();
  b.collider = box;
  GameObject::Create("Projectile2", r)->transform().setLocalPosition({0.2f, 0.4f, 0});
  GameObject::Create("Body", r)->transform().setLocalPosition({0, 0.1f, 0});
  GameObject* skin = GameObject::Create("Skin", r);
  b.skin = skin->AddComponent<engine::SpriteRenderer>();
  b.skin->setSharedMaterial(engine::Material::Unit());
  if (o.relay) {
    GameObject* holder = o.animatorOnRoot ? b.root : skin;
    b.animator = holder->AddComponent<engine::Animator>();
    b.animator->setRuntimeAnimatorController(o.clips ? b.core->_overrideController->base() : nullptr);
    b.relay = holder->AddComponent<kv::KvUnitActorCoreAnimator>();
  }
  GameObject::Create("Body", &skin->transform());
  GameObject::Create("Projectile", r)->transform().setLocalPosition({0.3f, 0.5f, 0});
  GameObject::Create("Body", r)->transform().setLocalPosition({0, 0.6f, 0});
  GameObject* shadow = GameObject::Create("Shadow", r);
  b.shadow = shadow->AddComponent<engine::SpriteRenderer>();
  b.shadow->setSharedMaterial(engine::Material::Unit());
  b.occluder = shadow->AddComponent<engine::LightCollider2D>();
  GameObject::Create("MeleeFx", r)->transform().setLocalPosition({0.7f, 0.2f, 0});
  return b;
}

inline BodyParts Awake(BodyParts b) {
  b.root->SetActive(true);
  return b;
}

inline engine::AppOptions Options() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return kvtest::Frames(kDt);
}

inline std::vector<kv::BeanRow> UnitBeans() {
  using namespace kv;
  using enum BeanKind;
  return {BeanRowOf<GoPooler>(Service), BeanRowOf<SettingService>(Service), BeanRowOf<SoundService>(Service)};
}

class UnitTest : public ::testing::Test {
protected:
  explicit UnitTest(std::vector<kv::BeanRow> beans = UnitBeans())
      : runner(Options()), resourceRoot(engine::testing::MakeTempDir("unit-sounds")) {
    kvtest::WriteWav(resourceRoot / "Sound" / "swing.wav", 0.2f);
    kvtest::WriteWav(resourceRoot / "Sound" / "Death" / "slime.wav", 0.2f);
    roots = engine::Resources::Roots();
    engine::Resources::AddRoot(resourceRoot, true);
    kv::BeanContainer::Reset(std::move(beans));
    EXPECT_TRUE(kv::BeanContainer::Initialize().Result());
    kv::App::setReady(true);
  }
  ~UnitTest() override {
    // The objects go before the beans they point at.
    engine::SceneManager::Reset();
    kv::App::ResetForTests();
    kv::BeanContainer::Reset();
    engine::AudioClip::ClearCache();
    engine::Resources::SetRoots(roots);
    std::filesystem::remove_all(resourceRoot);
    engine::Time::setTimeScale(1);
  }

  kv::SoundService* sound() { return kv::BeanContainer::GetBean<kv::SoundService>(); }
  // Volumes of the effect players now playing.
  std::vector<float> PlayingVolumes() {
    std::vector<float> out;
    kv::GoContainer* c = sound() ? sound()->container() : nullptr;
    if (!c) return out;
    std::vector<engine::AudioSource*> sources;
    c->gameObject().GetComponentsInChildren(sources);
    for (auto* s : sources)
      if (s->isPlaying()) out.push_back(s->volume());
    return out;
  }

  // Steps until done() holds; the number of frames it took, or -1 after max frames.
  int FramesUntil(const std::function<bool()>& done, int max = 400) {
    for (int i = 1; i <= max; ++i) {
      runner.Step();
      if (done()) return i;
    }
    return -1;
  }

  engine::testing::HeadlessRunner runner;
  std::filesystem::path resourceRoot;
  std::vector<std::filesystem::path> roots;
};

}  // namespace unittest
