#include "behaviour/BehaviourScenes.h"

#include "behaviour/enemy/EnemyTemplates.h"
#include "behaviour/enemy/ai/KvEnemyAIFactory.h"
#include "behaviour/hero/HeroTemplates.h"
#include "behaviour/object/ObjectTemplates.h"
#include "presentation/world/WorldScene.h"

namespace kv {

void RegisterBehaviourScenes() {
  AddWorldSceneExtension({"hero", AddHeroPresenter, AddHeroActorTemplate});
  AddWorldSceneExtension({"object", AddObjectPresenter, AddObjectActorTemplate});
  AddWorldSceneExtension({"enemy", AddEnemyPresenter, AddEnemyActorTemplate});
  KvEnemyAIFactory::Install();
}

}  // namespace kv
