// The live state of the area the hero is in: its units sorted by kind into tables by unit number,
// the occupancy grid, its saved record and its profile. The world makes and boots one per area
// visit and ticks it once per world tick; the area takes out the units that died or were picked up,
// deletes their records and fires the events.
//
// Present so far: enemies and the loot on the ground (boot, tick, death and pick-up, experience and
// item drops). Objects, resources, NPCs, buildings and the resource pulsars join once their models
// exist.
#pragma once
#include <map>
#include <unordered_map>
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvVec.h"
#include "model/area/KvAreaDAO.h"
#include "model/area/KvEnterAreaError.h"
#include "model/area/KvIAreaGenerator.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyService.h"
#include "model/ground/KvDropItemService.h"
#include "model/ground/KvDropMaterialService.h"
#include "model/ground/KvDropUnit.h"
#include "model/hero/KvHeroService.h"
#include "model/item/KvItemService.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"

namespace kv {

// Which layer of the land an edit targets.
KV_ENUM(KvApTilemap, int, Floor = 0, Deck = 1, Bluff = 2, Wall = 3, Billboard = 4, Deco = 5)

class KvArea : public WiredObject {
public:
  static constexpr int kSkillPointMaterial = 455;
  static constexpr int kInventorySize = 10;

  LazyWired<RuleService> ruleService{this};
  LazyWired<KvEnemyService> enemyService{this};
  LazyWired<KvDropMaterialService> dropMaterialService{this};
  LazyWired<KvDropItemService> dropItemService{this};
  LazyWired<KvMaterialService> materialService{this};
  LazyWired<KvItemService> itemService{this};
  LazyWired<KvHeroService> heroService{this};
  LazyWired<std::vector<KvIAreaGenerator*>> areaGenerator{this};

  const RuleAct* rule = nullptr;
  std::shared_ptr<KvAreaDAO> dao;
  KvISharedRes* ws = nullptr;
  std::map<int, std::shared_ptr<KvEnemy>> enemies;
  std::map<int, std::shared_ptr<KvDropMaterial>> dropMaterials;
  std::map<int, std::shared_ptr<KvDropItem>> dropItems;
  // Dead enemies whose rule keeps a body; scripts may still target them.
  std::vector<std::shared_ptr<KvEnemy>> deadBodies;
  // Cell -> the unit standing on it (resources, objects and buildings, once they are here).
  std::unordered_map<KvVecInt, KvUnit*> occupied;
  std::shared_ptr<const KvIAreaProfile> profile;

  // Raises std::out_of_range when the act has no rule row. Services are wired lazily; call
  // BeanContainer::LazyDI again (or set them) before Boot when made outside a running game.
  KvArea(std::shared_ptr<KvAreaDAO> dao, std::shared_ptr<const KvIAreaProfile> profile);

  KvBluePrint& bp() { return dao->bp; }
  const KvAreaKey& key() const { return dao->key; }

  // Loads the area's units from their records, silently.
  void Boot(KvISharedRes& ws);
  void OnTick(const KvTime& time);
  void OnTearDown(const KvAreaKey& key);

  // A number already in its table raises std::invalid_argument.
  void AddEnemy(std::shared_ptr<KvEnemy> enemy, bool needEventFire);
  void AddDropMaterial(std::shared_ptr<KvDropMaterial> mat, bool needEventFire, KvVec from);
  void AddDropItem(std::shared_ptr<KvDropItem> item, bool needEventFire, KvVec from);
  int AliveEnemyCount() const { return static_cast<int>(enemies.size()); }

  KvEnemy* GetEnemy(int no) const;
  KvDropMaterial* GetDropMaterial(int no) const;
  KvDropItem* GetDropItem(int no) const;
  // Enemies and ground materials so far; other kinds give none. The hero is not served here yet
  // (its model is not in the area's reach).
  KvUnit* GetUnit(const KvUnitKey& key) const;

  KvEnterAreaError CanEnterArea(const KvAreaKey& to) const { return kv::CanEnterArea(key(), to, !enemies.empty()); }
  // Beside the unit, on the side away from the hero's saved position (world generator).
  KvVec GetRandomDropPos(KvUnit& unit, bool isResource = false);

  // The hero and artifact popups were shown: nothing new to point at.
  void ReadItems();
  // False and (0, 0) without such a marker.
  bool GetMarkerPos(const std::string& markerKey, KvVec& pos) const;
  // Marker "S", else the centre of the first room.
  KvVec GetStartingPos() const;
  KvVec GetFirstRoomCenter() const;
  // The centre of a free room cell nearest the hero, off the hero's own cell and its neighbours;
  // the hero's cell when none is free.
  KvVec GetEmptyPlace() const;
  // Floor and wall cells become room tiles, deck cells are laid over the grid; fires onAreaLandUpdate.
  void FillArea(KvApTilemap tilemap, int code, const std::vector<KvVecInt>& cells);

private:
  void OnEnemyDead(const std::shared_ptr<KvEnemy>& enemy);
  void OnDropMaterialDead(const std::shared_ptr<KvDropMaterial>& mat);
  void OnDropItemDead(const std::shared_ptr<KvDropItem>& item);
  void ReadyVillageMap();
  KvEventBus& bus() const;
};

}  // namespace kv
