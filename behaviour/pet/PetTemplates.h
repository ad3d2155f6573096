// The pet actor's template in the "Factory" scene, and the pet presenter in the world scene.
#pragma once

namespace kv {

struct FactorySceneParts;
struct WorldSceneParts;

inline constexpr const char* kPetActorTemplate = "Factory/PetActor";

// "PetActor" (inactive) under the pet factory, which makes every pet actor from it.
void AddPetActorTemplate(FactorySceneParts& parts);
// "PetPresenter" under the world object, in the world presenter's pet slot; pets get their behaviour.
void AddPetPresenter(WorldSceneParts& parts);

}  // namespace kv
