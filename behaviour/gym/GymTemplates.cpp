/*
 * Creates the gym presenter as a child of the world presenter, gives it its enemy codes and stores
 * it among the world presenter's parts; without a world presenter nothing is made.
 */
#include "behaviour/gym/GymTemplates.h"

#include "behaviour/gym/KvGymPresenter.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"

namespace kv {

void AddGymPresenter(WorldSceneParts& parts) {
  if (!parts.presenter) return;
  engine::GameObject* go = engine::GameObject::Create("GymPresenter", &parts.presenter->transform());
  auto* gym = go->AddComponent<KvGymPresenter>();
  // One practice enemy per act on keys 1 to 4.
  gym->enemyKeymap = {100, 300, 500, 700};
  parts.presenter->parts.gymPresenter = gym;
}

}  // namespace kv
