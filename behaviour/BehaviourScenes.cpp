#include "behaviour/BehaviourScenes.h"

#include "behaviour/hero/HeroTemplates.h"
#include "presentation/world/WorldScene.h"

namespace kv {

void RegisterBehaviourScenes() { AddWorldSceneExtension({"hero", AddHeroPresenter, AddHeroActorTemplate}); }

}  // namespace kv
