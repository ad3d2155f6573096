// The object actor's template in the "Factory" scene, and the object presenter in the world scene.
#pragma once

namespace kv {

struct FactorySceneParts;
struct WorldSceneParts;

inline constexpr const char* kObjectActorTemplate = "Factory/ObjectActor";

// "ObjectActor" (inactive) under the object factory, which makes every object actor from it.
void AddObjectActorTemplate(FactorySceneParts& parts);
// "ObjectPresenter" under the world object, in the world presenter's object slot.
void AddObjectPresenter(WorldSceneParts& parts);

}  // namespace kv
