/*
 * Builds the object actor's template in code, gives it to the object factory, and fills the world
 * presenter's object slot. Each entry point quietly does nothing when the scene part it hangs on
 * is absent, so the factory and the world presenter must exist before these calls.
 */
#include "behaviour/object/ObjectTemplates.h"

#include "behaviour/object/KvObjectActor.h"
#include "behaviour/object/KvObjectPresenter.h"
#include "engine/assets/Resources.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"

namespace kv {

namespace {

engine::GameObject* MakeObjectActor(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("ObjectActor", parent);
  // Inactive while it is put together: each copy wakes whole.
  root->SetActive(false);
  engine::GameObject* anchor = engine::GameObject::Create("Anchor", &root->transform());
  auto* actor = root->AddComponent<KvObjectActor>();
  actor->anchor = &anchor->transform();
  return root;
}

}  // namespace

void AddObjectActorTemplate(FactorySceneParts& parts) {
  KvObjectFactory* objects = parts.units ? parts.units->objectFactory() : nullptr;
  if (!objects) return;
  // The name is checked first, so a second call does not register the maker again, though it still
  // makes a template under the factory it is given.
  if (!engine::Templates::Has(kObjectActorTemplate)) engine::Templates::Register(kObjectActorTemplate, MakeObjectActor);
  GoTemplate* made = GoTemplate::Make(kObjectActorTemplate, &objects->transform());
  // A template that could not be made leaves the factory's actor null.
  objects->actor = made ? made->gameObject().GetComponent<KvObjectActor>() : nullptr;
}

void AddObjectPresenter(WorldSceneParts& parts) {
  if (!parts.presenter) return;
  engine::GameObject* go = engine::GameObject::Create("ObjectPresenter", &parts.presenter->transform());
  parts.presenter->parts.objectPresenter = go->AddComponent<KvObjectPresenter>();
}

}  // namespace kv
