/*
 * Registers each unit kind with the world scene as a name, a function that adds its presenter or
 * input, and a function that adds its actor template to the factory scene.
 */
#include "behaviour/BehaviourScenes.h"

#include "behaviour/enemy/EnemyTemplates.h"
#include "behaviour/enemy/ai/KvEnemyAIFactory.h"
#include "behaviour/gym/GymTemplates.h"
#include "behaviour/hero/HeroTemplates.h"
#include "behaviour/input/KvPointerInputRelay.h"
#include "behaviour/npc/NpcTemplates.h"
#include "behaviour/object/ObjectTemplates.h"
#include "behaviour/pet/PetTemplates.h"
#include "presentation/world/WorldScene.h"

namespace kv {

void RegisterBehaviourScenes() {
  AddWorldSceneExtension({"hero", AddHeroPresenter, AddHeroActorTemplate});
  // After the hero: its touch input is what village editing listens to.
  AddWorldSceneExtension({"village-input", AddVillageInput, nullptr});
  AddWorldSceneExtension({"object", AddObjectPresenter, AddObjectActorTemplate});
  AddWorldSceneExtension({"enemy", AddEnemyPresenter, AddEnemyActorTemplate});
  // Installed on its own, as it is not a scene extension.
  KvEnemyAIFactory::Install();
  AddWorldSceneExtension({"pet", AddPetPresenter, AddPetActorTemplate});
  // Null in the last place: this entry brings no actor template.
  AddWorldSceneExtension({"gym", AddGymPresenter, nullptr});
  AddWorldSceneExtension({"npc", AddNpcPresenter, AddNpcActorTemplate});
}

}  // namespace kv
