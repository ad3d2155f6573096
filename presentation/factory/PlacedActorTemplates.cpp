/*
 * Two separate steps feed the world. AddPlacedActorTemplates registers a builder function under
 * each path, then has one template made under each kind factory and stores the resulting actor
 * there. AddPlacedPresenters creates one child object per presenter and records it in the world
 * presenter's parts. Both do nothing when their main argument is null, and a kind factory that is
 * absent is skipped without affecting the others.
 */
#include "presentation/factory/PlacedActorTemplates.h"

#include "engine/assets/Resources.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "presentation/building/KvBuildingActor.h"
#include "presentation/building/KvBuildingPresenter.h"
#include "presentation/ground/KvDropActor.h"
#include "presentation/ground/KvDropPresenters.h"
#include "presentation/resource/KvResourceActor.h"
#include "presentation/resource/KvResourcePresenter.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/unit/KvUnitWiggleLight.h"
#include "presentation/world/WorldPresenter.h"

namespace kv {

namespace {

using engine::GameObject;

// Each path is the key for both registering and making, so the two must agree. The "Actor" segment
// keeps them apart from the body templates, whose paths are "Factory/<kind>/<code>".
constexpr const char* kBuildingActor = "Factory/Actor/Building";
constexpr const char* kResourceActor = "Factory/Actor/Resource";
constexpr const char* kDropItemActor = "Factory/Actor/DropItem";
constexpr const char* kDropMaterialActor = "Factory/Actor/DropMaterial";
constexpr const char* kDropLight1 = "Factory/Actor/DropLight1";

// Root (inactive while assembled, so each copy wakes whole) with the actor and its "Anchor".
template <class Actor>
GameObject* ActorRoot(const char* name, engine::Transform* parent, Actor*& actor) {
  GameObject* root = GameObject::Create(name, parent);
  // Switched off before any component is added, so the actor cannot wake while its anchor is still
  // unset.
  root->SetActive(false);
  GameObject* anchor = GameObject::Create("Anchor", &root->transform());
  // Handed back through the reference, so a caller can fill in further fields with the actor's
  // real type.
  actor = root->AddComponent<Actor>();
  actor->anchor = &anchor->transform();
  return root;
}

GameObject* MakeBuildingActor(engine::Transform* parent) {
  // Only its type matters here: it tells ActorRoot which actor to add.
  KvBuildingActor* a = nullptr;
  return ActorRoot("BuildingActor", parent, a);
}

GameObject* MakeResourceActor(engine::Transform* parent) {
  KvResourceActor* a = nullptr;
  return ActorRoot("ResourceActor", parent, a);
}

GameObject* MakeDropItemActor(engine::Transform* parent) {
  KvDropItemActor* a = nullptr;
  GameObject* root = ActorRoot("DropItemActor", parent, a);
  // The item's dark print on the ground under it.
  GameObject* shadow = GameObject::Create("Shadow", &root->transform());
  shadow->transform().setLocalPosition({0.05f, -0.05f, 0});
  // Squashed to 0.9 wide by 0.35 high, which makes the upright icon shape read as lying flat.
  shadow->transform().setLocalScale({0.9f, 0.35f, 1});
  auto* renderer = shadow->AddComponent<engine::SpriteRenderer>();
  renderer->setSharedMaterial(engine::Material::Unit());
  renderer->color = {0, 0, 0, 0.35f};
  // Just under the bodies at 0 and still well above the ground tiles, which end at -95.
  renderer->sortingOrder = -1;
  a->shadow = renderer;
  return root;
}

GameObject* MakeDropMaterialActor(engine::Transform* parent) {
  KvDropMaterialActor* a = nullptr;
  return ActorRoot("DropMaterialActor", parent, a);
}

GameObject* MakeDropLight1(engine::Transform* parent) {
  // Plain decoration with no actor or anchor, so it does not go through ActorRoot.
  GameObject* root = GameObject::Create("DropLight1", parent);
  root->SetActive(false);
  auto* light = root->AddComponent<engine::Light2D>();
  light->size = 1.6f;
  light->innerRadius = 0.3f;
  light->color = {1, 0.9f, 0.6f, 0.8f};
  root->AddComponent<KvUnitWiggleLight>();
  return root;
}

void Register(const char* path, engine::Templates::Factory f) {
  // The first registration of a path wins, so calling the setup again keeps the existing builder.
  if (!engine::Templates::Has(path)) engine::Templates::Register(path, std::move(f));
}

template <class T>
T* Made(const char* path, engine::Transform* parent) {
  GoTemplate* made = GoTemplate::Make(path, parent);
  // Null when nothing was made or the made object lacks the component; the factory's actor field
  // then ends up null too.
  return made ? made->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void AddPlacedActorTemplates(KvUnitFactory* units) {
  if (!units) return;
  // All paths are registered before the first Make below, which looks its builder up by path.
  Register(kBuildingActor, MakeBuildingActor);
  Register(kResourceActor, MakeResourceActor);
  Register(kDropItemActor, MakeDropItemActor);
  Register(kDropMaterialActor, MakeDropMaterialActor);
  Register(kDropLight1, MakeDropLight1);
  if (KvBuildingFactory* f = units->buildingFactory()) f->actor = Made<KvBuildingActor>(kBuildingActor, &f->transform());
  if (KvResourceFactory* f = units->resourceFactory()) f->actor = Made<KvResourceActor>(kResourceActor, &f->transform());
  if (KvDropItemFactory* f = units->dropItemFactory()) f->actor = Made<KvDropItemActor>(kDropItemActor, &f->transform());
  if (KvDropMaterialFactory* f = units->dropMaterialFactory()) {
    f->actor = Made<KvDropMaterialActor>(kDropMaterialActor, &f->transform());
    // The light has no actor component to fetch, so its game object is stored instead of going
    // through Made.
    GoTemplate* light = GoTemplate::Make(kDropLight1, &f->transform());
    f->light1 = light ? &light->gameObject() : nullptr;
  }
}

void AddPlacedPresenters(WorldPresenter* presenter, KvuMaterialAlert* materialAlert) {
  if (!presenter) return;
  // A reference, so the assignments below land in the presenter itself and not in a copy.
  WorldPresenter::Parts& parts = presenter->parts;
  auto child = [presenter](const char* name) { return GameObject::Create(name, &presenter->transform()); };
  parts.resourcePresenter = child("ResourcePresenter")->AddComponent<KvResourcePresenter>();
  // Kept in a variable of its concrete type because the alert has to be set on it; a null alert is
  // passed on as it is.
  auto* materials = child("DropMaterialPresenter")->AddComponent<KvDropMaterialPresenter>();
  materials->materialAlert = materialAlert;
  parts.dropMaterialPresenter = materials;
  parts.dropItemPresenter = child("DropItemPresenter")->AddComponent<KvDropItemPresenter>();
  parts.buildingPresenter = child("BuildingPresenter")->AddComponent<KvBuildingPresenter>();
}

}  // namespace kv
