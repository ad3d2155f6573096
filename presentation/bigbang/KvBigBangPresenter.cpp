/*
 * Runs the scene from start-up to its last frame and builds its object tree. Start launches the
 * StartUp task, which waits for the bean container and then calls Display; Display activates the
 * object and starts RunSequence, which awaits the core's routine and sets finished_. BuildBigBang
 * wires the objects by hand, so the presenter finds coreExp already set when it plays.
 */
#include "presentation/bigbang/KvBigBangPresenter.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "foundation/util/AsyncRunner.h"
#include "presentation/bigbang/KvbCoreDust.h"
#include "presentation/bigbang/KvbCoreExp.h"

namespace kv {

void KvBigBangPresenter::Start() { AsyncRunner::RunAsync(StartUp(WeakSelf<KvBigBangPresenter>())); }

// Static with a weak handle because the presenter may be destroyed while the container starts; the
// check after the wait then skips Display. The container's result is not read, so the show plays
// even when a bean failed.
engine::Task<void> KvBigBangPresenter::StartUp(engine::Weak<KvBigBangPresenter> self) {
  BeanContainer::Callback onStart = [](const std::string& name) { log::debug("Starting ", name); };
  BeanContainer::Callback onSuccess = [](const std::string& name) { log::debug("Success starting ", name); };
  BeanContainer::Callback onFailed = [](const std::string& name) { log::error("Failed starting ", name); };
  engine::Task<bool> beans = BeanContainer::Initialize(onStart, onSuccess, onFailed);
  co_await beans;
  if (self) self->Display();
}

void KvBigBangPresenter::Display() {
  gameObject().SetActive(true);
  StartRoutine(RunSequence(WeakSelf<KvBigBangPresenter>()));
}

// finished_ stays false when there is no coreExp or the presenter is gone before the routine ends,
// so whoever polls finished() must allow for that.
engine::Routine KvBigBangPresenter::RunSequence(engine::Weak<KvBigBangPresenter> self) {
  if (!self || !self->coreExp) co_return;
  engine::Routine play = self->coreExp->Play();
  co_await std::move(play);
  if (self) self->finished_ = true;
}

namespace {

constexpr const char* kSheet = "Art/BigBang";
constexpr const char* kDustTemplate = "BigBang/Dust";

// A grey mote with a short fading trail.
engine::GameObject* MakeDust(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("Dust", parent);
  auto* rd = go->AddComponent<engine::SpriteRenderer>();
  rd->sprite = engine::LoadSprite(kSheet, "dust");
  // Layers from back to front: backdrop -10, trail 4, mote 5, core 10. Motes therefore vanish
  // behind the core as they reach it.
  rd->sortingOrder = 5;
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  trail->time = 0.3f;
  trail->startWidth = 0.12f;
  trail->sortingOrder = 4;
  auto* dust = go->AddComponent<KvbCoreDust>();
  dust->rd = rd;
  dust->trd = trail;
  return go;
}

void BuildBigBang(engine::Scene&) {
  engine::GameObject* camGo = engine::GameObject::Create("Camera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  // Half the view's height: 16 units are visible from top to bottom, so a mote flying 10 units
  // straight up leaves the picture.
  cam->orthographicSize = 8;
  cam->backgroundColor = engine::Color::Black();
  camGo->transform().setLocalPosition({0, 0, -10});

  engine::GameObject* root = engine::GameObject::Create("BigBang");
  auto* presenter = root->AddComponent<KvBigBangPresenter>();

  // The backdrop covers the view at any portrait aspect.
  engine::GameObject* bgGo = engine::GameObject::Create("Background", &root->transform());
  auto* background = bgGo->AddComponent<engine::SpriteRenderer>();
  // A white sprite tinted black, so that the closing burn can raise the tint to full white.
  background->sprite = engine::Sprite::White();
  background->color = engine::Color::Black();
  background->sortingOrder = -10;
  bgGo->transform().setLocalScale({40, 40, 1});

  engine::GameObject* expGo = engine::GameObject::Create("CoreExp", &root->transform());
  engine::GameObject* coreGo = engine::GameObject::Create("Core", &expGo->transform());
  auto* core = coreGo->AddComponent<engine::SpriteRenderer>();
  core->sprite = engine::LoadSprite(kSheet, "core_0");
  core->sortingOrder = 10;
  // The small starting scale gives the sequence's first step something to grow from, up to 1.
  coreGo->transform().setLocalScale({0.2f, 0.2f, 1});
  auto* animator = coreGo->AddComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle", engine::AnimationClip::Load(kSheet, "Idle"));
  // Registered under the constant that the sequence passes to CrossFade; the two names must stay
  // equal.
  controller->AddState(KvbCoreExp::kExplosion, engine::AnimationClip::Load(kSheet, "Explosion"));
  animator->setRuntimeAnimatorController(controller);

  // The template registry outlives one build of the scene, so a second build must not register the
  // name again.
  if (!engine::Templates::Has(kDustTemplate)) engine::Templates::Register(kDustTemplate, MakeDust);
  GoTemplate* dustTemplate = GoTemplate::Make(kDustTemplate, &expGo->transform());
  // Null without a template; the particle routines then end at their first tick and the rest of
  // the show still plays.
  KvbCoreDust* dust = dustTemplate ? dustTemplate->gameObject().GetComponent<KvbCoreDust>() : nullptr;

  auto* exp = expGo->AddComponent<KvbCoreExp>();
  exp->background = background;
  exp->core = core;
  exp->dustPrefab = dust;
  exp->animator = animator;
  // Awake ran before its fields were set.
  if (dust) dust->gameObject().SetActive(false);
  core->setEnabled(false);
  presenter->coreExp = exp;
}

}  // namespace

void RegisterBigBangScene() { engine::SceneManager::Register(KvBigBangPresenter::kSceneName, BuildBigBang); }

}  // namespace kv
