// The gym presenter in the world scene.
#pragma once

namespace kv {

struct WorldSceneParts;

// "GymPresenter" under the world object, in the world presenter's gym slot.
void AddGymPresenter(WorldSceneParts& parts);

}  // namespace kv
