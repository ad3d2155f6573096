// The one component of the "Factory" scene that holds every kind's factory and the projectile
// agencies. When it wakes (application ready) it becomes the instance and registers with the world
// presenter, so code reaches a kind's factory through the presenter's unitFactory.
#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "model/unit/KvUnitType.h"
#include "presentation/unit/KvCoreFactory.h"

namespace kv {

class KvEffectFactory;
class KvProjectileAgency;

class KvUnitFactory : public engine::Component, public WiredObject {
public:
  KvHeroFactory* _heroFactory = nullptr;
  KvPetFactory* _petFactory = nullptr;
  KvEnemyFactory* _enemyFactory = nullptr;
  KvDropMaterialFactory* _dropMaterialFactory = nullptr;
  KvDropItemFactory* _dropItemFactory = nullptr;
  KvResourceFactory* _resourceFactory = nullptr;
  KvNpcFactory* _npcFactory = nullptr;
  KvObjectFactory* _objectFactory = nullptr;
  KvBuildingFactory* _buildingFactory = nullptr;
  KvEffectFactory* _effectFactory = nullptr;
  std::vector<KvProjectileAgency*> _projectileAgencies;

  LazyWired<WorldService> worldService{this};
  std::unordered_map<KvUnitType, KvProjectileAgency*> prjAgencies;

  static KvUnitFactory* instance() { return instance_; }

  KvHeroFactory* heroFactory() const { return _heroFactory; }
  KvPetFactory* petFactory() const { return _petFactory; }
  KvEnemyFactory* enemyFactory() const { return _enemyFactory; }
  KvDropMaterialFactory* dropMaterialFactory() const { return _dropMaterialFactory; }
  KvDropItemFactory* dropItemFactory() const { return _dropItemFactory; }
  KvResourceFactory* resourceFactory() const { return _resourceFactory; }
  KvNpcFactory* npcFactory() const { return _npcFactory; }
  KvObjectFactory* objectFactory() const { return _objectFactory; }
  KvBuildingFactory* buildingFactory() const { return _buildingFactory; }
  KvEffectFactory* effectFactory() const { return _effectFactory; }
  // The factory of a unit kind's bodies; none for kinds without one.
  KvCoreFactory* CoreFactoryFor(KvUnitType type) const;

  // Logs "No projectile agency for <type>" and gives none when no agency serves the type.
  KvProjectileAgency* GetProjectileAgency(KvUnitType type) const;
  // Agencies built after the factory woke join its index.
  void AddProjectileAgencies(const std::vector<KvProjectileAgency*>& agencies);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void IndexAgency(KvProjectileAgency* agency);
  static inline KvUnitFactory* instance_ = nullptr;
};

}  // namespace kv
