#include "behaviour/enemy/EnemyTemplates.h"

#include "behaviour/ActorBody.h"
#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/KvEnemyPresenter.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"

namespace kv {

namespace {

// The mesh is eroded by a quarter tile; the agent's avoidance radius matches it.
constexpr float kAgentRadius = 0.25f;
constexpr float kAgentAcceleration = 40;
// A knocked-back body slides to a stop within a few tenths of a second. The boot sets the
// collider's radius and the mass from the enemy's rule.
constexpr float kKnockDamping = 8;

engine::GameObject* MakeEnemyActor(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("EnemyActor", parent);
  // Inactive while it is put together: each copy wakes whole.
  root->SetActive(false);
  engine::GameObject* anchor = engine::GameObject::Create("Anchor", &root->transform());

  AddWalkingBody(root, kAgentRadius, kAgentAcceleration)->setLinearDamping(kKnockDamping);
  root->AddComponent<engine::CircleCollider2D>(0.5f);
  root->AddComponent<KvUnitCollisionRadar>();

  auto* actor = root->AddComponent<KvEnemyActor>();
  actor->anchor = &anchor->transform();
  return root;
}

}  // namespace

void AddEnemyActorTemplate(FactorySceneParts& parts) {
  KvEnemyFactory* enemies = parts.units ? parts.units->enemyFactory() : nullptr;
  if (!enemies) return;
  if (!engine::Templates::Has(kEnemyActorTemplate)) engine::Templates::Register(kEnemyActorTemplate, MakeEnemyActor);
  GoTemplate* made = GoTemplate::Make(kEnemyActorTemplate, &enemies->transform());
  enemies->enemy = made ? made->gameObject().GetComponent<KvEnemyActor>() : nullptr;
}

void AddEnemyPresenter(WorldSceneParts& parts) {
  if (!parts.presenter) return;
  engine::GameObject* go = engine::GameObject::Create("EnemyPresenter", &parts.presenter->transform());
  parts.presenter->parts.enemyPresenter = go->AddComponent<KvEnemyPresenter>();
}

}  // namespace kv
