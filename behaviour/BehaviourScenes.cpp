#include "behaviour/BehaviourScenes.h"

#include "behaviour/hero/HeroTemplates.h"
#include "behaviour/object/ObjectTemplates.h"
#include "presentation/world/WorldScene.h"

namespace kv {

void RegisterBehaviourScenes() {
  AddWorldSceneExtension({"hero", AddHeroPresenter, AddHeroActorTemplate});
  AddWorldSceneExtension({"object", AddObjectPresenter, AddObjectActorTemplate});
}

}  // namespace kv
