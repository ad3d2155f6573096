/*
 * Assembles the NPC actor's object tree in code, hands it to the NPC factory as its template, and
 * puts the presenter into the world scene. AddNpcActorTemplate needs the NPC factory to exist
 * already and does nothing without it. AddNpcPresenter likewise needs the world presenter, but
 * installs the behaviours in either case.
 */
#include "behaviour/npc/NpcTemplates.h"

#include "behaviour/ActorBody.h"
#include "behaviour/npc/KvNpcActor.h"
#include "behaviour/npc/KvNpcPresenter.h"
#include "behaviour/npc/KvNpcQuestAlert.h"
#include "behaviour/npc/ai/KvNpcAI.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"

namespace kv {

namespace {

constexpr float kAgentRadius = 0.25f;
constexpr float kAgentAcceleration = 40;
constexpr float kBodyRadius = 0.35f;
constexpr float kAboveHead = 1.1f;
constexpr int kOverBodies = 20;

engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vec2 at = {}) {
  engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
  go->transform().setLocalPosition({at.x, at.y, 0});
  return go;
}

engine::GameObject* MakeNpcActor(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("NpcActor", parent);
  // Switched off before any component is added, so the whole actor is put together under an
  // inactive root.
  root->SetActive(false);
  engine::GameObject* anchor = Child("Anchor", root);

  engine::GameObject* alertGo = Child("QuestAlert", root, {0, kAboveHead});
  auto* alert = alertGo->AddComponent<KvNpcQuestAlert>();
  // Two levels are needed: QuestAlert holds the fixed offset of 1.1 above the head, while the
  // bounce overwrites the local position of this inner anchor. Bouncing QuestAlert itself would
  // drop the icon to the NPC's feet.
  engine::GameObject* bounce = Child("Anchor", alertGo);
  alert->anchor = &bounce->transform();
  alert->icon = bounce->AddComponent<engine::SpriteRenderer>();
  alert->icon->sortingOrder = kOverBodies;
  alert->ready = engine::LoadSprite(kNpcPartsSheet, "alert_ready");
  alert->inProgress = engine::LoadSprite(kNpcPartsSheet, "alert_quest");
  alert->satisfied = engine::LoadSprite(kNpcPartsSheet, "alert_clear");
  alert->icon->sprite = alert->ready;
  alertGo->SetActive(false);

  AddWalkingBody(root, kAgentRadius, kAgentAcceleration);
  // A trigger: the hero walks up to talk and must not be shoved.
  root->AddComponent<engine::CircleCollider2D>(kBodyRadius)->setIsTrigger(true);

  auto* actor = root->AddComponent<KvNpcActor>();
  actor->anchor = &anchor->transform();
  actor->questAlert = alert;
  return root;
}

}  // namespace

void AddNpcActorTemplate(FactorySceneParts& parts) {
  KvNpcFactory* npcs = parts.units ? parts.units->npcFactory() : nullptr;
  if (!npcs) return;
  // The name is registered once; a later call finds it and goes straight to making the template.
  if (!engine::Templates::Has(kNpcActorTemplate)) engine::Templates::Register(kNpcActorTemplate, MakeNpcActor);
  GoTemplate* made = GoTemplate::Make(kNpcActorTemplate, &npcs->transform());
  // Null when no template could be made, so the factory's slot never keeps an earlier actor.
  npcs->npc = made ? made->gameObject().GetComponent<KvNpcActor>() : nullptr;
}

void AddNpcPresenter(WorldSceneParts& parts) {
  InstallNpcAI();
  if (!parts.presenter) return;
  engine::GameObject* go = engine::GameObject::Create("NpcPresenter", &parts.presenter->transform());
  parts.presenter->parts.npcPresenter = go->AddComponent<KvNpcPresenter>();
}

}  // namespace kv
