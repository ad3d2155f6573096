#include "behaviour/hero/HeroTemplates.h"

#include "behaviour/hero/KvHeroActor.h"
#include "behaviour/hero/KvHeroPresenter.h"
#include "behaviour/input/InputTemplates.h"
#include "engine/assets/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/KvuUIPresenter.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

namespace {

// The mesh is eroded by a quarter tile; the agent's avoidance radius matches it.
constexpr float kAgentRadius = 0.25f;
// Brisk enough that a joystick walk half a unit ahead never brakes below walking speed.
constexpr float kAgentAcceleration = 40;
// The collider that knock-back pushes against walls and other bodies.
constexpr float kBodyRadius = 0.3f;
// A knocked-back hero slides to a stop within a few tenths of a second.
constexpr float kKnockDamping = 8;

engine::GameObject* Child(const char* name, engine::GameObject* parent) {
  return engine::GameObject::Create(name, &parent->transform());
}

engine::GameObject* MakeHeroActor(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("HeroActor", parent);
  // Inactive while it is put together: each copy wakes whole.
  root->SetActive(false);
  engine::GameObject* anchor = Child("Anchor", root);
  engine::GameObject* lightGo = Child("Light", root);
  auto* light = lightGo->AddComponent<engine::Light2D>();
  light->size = 2.5f;
  light->innerRadius = 0.4f;
  light->color = {1, 1, 1, 0};
  engine::GameObject* aura = Child("Aura", root);
  auto* auraLight = aura->AddComponent<engine::Light2D>();
  auraLight->size = 1.2f;
  auraLight->innerRadius = 0.2f;
  auraLight->color = {0.55f, 0.85f, 1, 0.35f};

  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->setRadius(kAgentRadius);
  agent->setAcceleration(kAgentAcceleration);
  agent->setStoppingDistance(0);
  auto* body = root->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
  body->setGravityScale(0);
  body->setLinearDamping(kKnockDamping);
  body->setConstraints(engine::kFreezeRotation);
  root->AddComponent<engine::CircleCollider2D>(kBodyRadius);
  auto* actor = root->AddComponent<KvHeroActor>();
  actor->anchor = &anchor->transform();
  actor->light = light;
  actor->aura = aura;
  return root;
}

}  // namespace

void AddHeroActorTemplate(FactorySceneParts& parts) {
  KvHeroFactory* heroes = parts.units ? parts.units->heroFactory() : nullptr;
  if (!heroes) return;
  if (!engine::Templates::Has(kHeroActorTemplate)) engine::Templates::Register(kHeroActorTemplate, MakeHeroActor);
  GoTemplate* made = GoTemplate::Make(kHeroActorTemplate, &heroes->transform());
  heroes->hero = made ? made->gameObject().GetComponent<KvHeroActor>() : nullptr;
}

void AddHeroPresenter(WorldSceneParts& parts) {
  if (!parts.presenter) return;
  engine::GameObject* go = engine::GameObject::Create("HeroPresenter", &parts.presenter->transform());
  auto* presenter = go->AddComponent<KvHeroPresenter>();
  parts.presenter->parts.heroPresenter = presenter;
  if (!parts.shell || !parts.shell->defaultUI()) return;
  KvCamera* cam = parts.presenter->parts.mainCam;
  KvTouchInput input = BuildTouchInput(&parts.shell->defaultUI()->transform(), cam ? cam->cam : nullptr);
  presenter->touchPad = input.pad;
  presenter->touchEffectBox = input.effects;
  if (parts.presenter->parts.ui) parts.presenter->parts.ui->touchPad = input.pad;
}

}  // namespace kv
