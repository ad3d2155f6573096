// The NPC actor's template in the "Factory" scene, and the NPC presenter in the world scene.
#pragma once

namespace kv {

struct FactorySceneParts;
struct WorldSceneParts;

inline constexpr const char* kNpcActorTemplate = "Factory/NpcActor";
inline constexpr const char* kNpcPartsSheet = "Art/NpcParts";

// "NpcActor" (inactive) under the NPC factory, which makes every NPC actor from it.
void AddNpcActorTemplate(FactorySceneParts& parts);
// "NpcPresenter" under the world object, in the world presenter's NPC slot; NPCs get their behaviour.
void AddNpcPresenter(WorldSceneParts& parts);

}  // namespace kv
