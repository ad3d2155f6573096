/*
 * Builds what pets need in two scenes. For the factory scene, a builder function puts together an
 * inactive pet actor with its anchor, light and leash, and the object made from it is handed to
 * the pet factory. For the world scene, the pets' behaviour is installed and a presenter is hung
 * under the world presenter, which keeps a pointer to it.
 */
#include "behaviour/pet/PetTemplates.h"

#include "behaviour/ActorBody.h"
#include "behaviour/pet/KvPetAI.h"
#include "behaviour/pet/KvPetActor.h"
#include "behaviour/pet/KvPetHarness.h"
#include "behaviour/pet/KvPetPresenter.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "presentation/projectile/PxLineDrawer.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"

namespace kv {

namespace {

// The mesh is eroded by a quarter tile; the agent's avoidance radius matches it.
constexpr float kAgentRadius = 0.25f;
constexpr float kAgentAcceleration = 40;
// The boot sets the circle's radius from the pet's rule.
constexpr float kBodyRadius = 0.3f;
constexpr float kLightSize = 1.8f;
constexpr float kLightInner = 0.3f;
constexpr float kLightHeight = 0.3f;
// With the bodies, so the leash sorts by height among them.
constexpr int kLeashOrder = 0;

// The offset is local to the parent, so a child made without one sits on the pet's origin.
engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vec2 at = {}) {
  engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
  go->transform().setLocalPosition({at.x, at.y, 0});
  return go;
}

engine::GameObject* MakePetActor(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("PetActor", parent);
  // Inactive while it is put together: each copy wakes whole.
  root->SetActive(false);
  engine::GameObject* anchor = Child("Anchor", root);

  engine::GameObject* lightGo = Child("Light", root, {0, kLightHeight});
  auto* light = lightGo->AddComponent<engine::Light2D>();
  light->size = kLightSize;
  light->innerRadius = kLightInner;
  // Alpha starts at 0; the actor sets the colour later from the area's light.
  light->color = {1, 1, 1, 0};

  engine::GameObject* leash = Child("Harness", root);
  auto* rd = leash->AddComponent<engine::MeshRenderer>();
  // The texture goes onto a clone, which leaves the material that Sprite hands out as it was.
  auto material = engine::Material::Sprite("Line")->Clone();
  material->mainTexture = PxLineDrawer::AtlasTexture();
  rd->setSharedMaterial(material);
  rd->sortingOrder = kLeashOrder;
  auto* line = leash->AddComponent<PxLineDrawer>();
  auto* harness = leash->AddComponent<KvPetHarness>();
  // While this pointer is null, the leash's Display and LateUpdate draw nothing.
  harness->line = line;

  AddWalkingBody(root, kAgentRadius, kAgentAcceleration);
  root->AddComponent<engine::CircleCollider2D>(kBodyRadius)->setIsTrigger(true);

  auto* actor = root->AddComponent<KvPetActor>();
  // The actor's bodyParent falls back to the root when this is null, so this wiring is what puts
  // the unit body under "Anchor".
  actor->anchor = &anchor->transform();
  actor->light = light;
  actor->harness = harness;
  return root;
}

}  // namespace

void AddPetActorTemplate(FactorySceneParts& parts) {
  KvPetFactory* pets = parts.units ? parts.units->petFactory() : nullptr;
  if (!pets) return;
  // The builder is registered once per name, while the template object below is made on each call.
  if (!engine::Templates::Has(kPetActorTemplate)) engine::Templates::Register(kPetActorTemplate, MakePetActor);
  GoTemplate* made = GoTemplate::Make(kPetActorTemplate, &pets->transform());
  pets->pet = made ? made->gameObject().GetComponent<KvPetActor>() : nullptr;
}

void AddPetPresenter(WorldSceneParts& parts) {
  // Comes before the presenter check, so the behaviour is installed even when there is no
  // presenter to attach to.
  InstallPetAI();
  if (!parts.presenter) return;
  engine::GameObject* go = engine::GameObject::Create("PetPresenter", &parts.presenter->transform());
  parts.presenter->parts.petPresenter = go->AddComponent<KvPetPresenter>();
}

}  // namespace kv
