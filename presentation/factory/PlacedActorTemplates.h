// The actor templates of buildings, resources and ground drops (with the drops' decoration light),
// placed under their kind factories in the "Factory" scene, and their presenters in the world scene.
#pragma once

namespace engine {
class Transform;
}

namespace kv {

class KvUnitFactory;
class WorldPresenter;
class KvuMaterialAlert;

void AddPlacedActorTemplates(KvUnitFactory* units);
void AddPlacedPresenters(WorldPresenter* presenter, KvuMaterialAlert* materialAlert);

}  // namespace kv
