// The enemy actor template in the "Factory" scene, and the enemy presenter in the world scene.
#pragma once

namespace kv {

struct FactorySceneParts;
struct WorldSceneParts;

inline constexpr const char* kEnemyActorTemplate = "Factory/EnemyActor";

// "EnemyActor" (inactive) under the enemy factory, which makes every enemy actor from it.
void AddEnemyActorTemplate(FactorySceneParts& parts);
// "EnemyPresenter" under the world object, in the world presenter's enemy slot.
void AddEnemyPresenter(WorldSceneParts& parts);

}  // namespace kv
