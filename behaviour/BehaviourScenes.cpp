#include "behaviour/BehaviourScenes.h"

#include "behaviour/enemy/EnemyTemplates.h"
#include "behaviour/gym/GymTemplates.h"
#include "behaviour/hero/HeroTemplates.h"
#include "behaviour/object/ObjectTemplates.h"
#include "behaviour/pet/PetTemplates.h"
#include "presentation/world/WorldScene.h"

namespace kv {

void RegisterBehaviourScenes() {
  AddWorldSceneExtension({"hero", AddHeroPresenter, AddHeroActorTemplate});
  AddWorldSceneExtension({"object", AddObjectPresenter, AddObjectActorTemplate});
  AddWorldSceneExtension({"enemy", AddEnemyPresenter, AddEnemyActorTemplate});
  AddWorldSceneExtension({"pet", AddPetPresenter, AddPetActorTemplate});
  AddWorldSceneExtension({"gym", AddGymPresenter, nullptr});
}

}  // namespace kv
