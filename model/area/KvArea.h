// The live state of the area the hero is in: its units sorted by kind into tables by unit number,
// the occupancy grid, its saved record and its profile. The world makes and boots one per area
// visit and ticks it once per world tick; the area takes out the units that died or were picked up,
// deletes their records and fires the events.
//
// Each unit kind's tables, boot, tick and death handling live in a source of their own
// (KvArea<Kind>.cpp); this file keeps the shared parts.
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
#include "model/area/KvIAreaPulsar.h"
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

class KvNpc;
class KvObject;
class KvResource;
class KvBuilding;
class KvPortalValue;
struct KvUnitRewardValue;

// Which layer of the land an edit targets.
KV_ENUM(KvApTilemap, int, Floor = 0, Deck = 1, Bluff = 2, Wall = 3, Billboard = 4, Deco = 5)

class KvArea : public WiredObject, public KvUnitAgency {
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
  std::map<int, std::shared_ptr<KvObject>> objects;
  std::map<int, std::shared_ptr<KvResource>> resources;
  std::map<int, std::shared_ptr<KvDropMaterial>> dropMaterials;
  std::map<int, std::shared_ptr<KvDropItem>> dropItems;
  std::map<int, std::shared_ptr<KvNpc>> npcs;
  std::map<int, std::shared_ptr<KvBuilding>> buildings;
  // Dead enemies whose rule keeps a body; scripts may still target them.
  std::vector<std::shared_ptr<KvEnemy>> deadBodies;
  std::vector<std::unique_ptr<KvIAreaPulsar>> pulsars;
  // Cell -> the unit standing on it: resources, objects and buildings.
  std::unordered_map<KvVecInt, KvUnit*> occupied;
  std::shared_ptr<const KvIAreaProfile> profile;

  // Raises std::out_of_range when the act has no rule row. Services are wired lazily; call
  // BeanContainer::LazyDI again (or set them) before Boot when made outside a running game.
  KvArea(std::shared_ptr<KvAreaDAO> dao, std::shared_ptr<const KvIAreaProfile> profile);
  ~KvArea() override;

  KvBluePrint& bp() override { return dao->bp; }
  KvISharedRes* agencyWs() override { return ws; }
  const KvAreaKey& agencyKey() const override { return dao->key; }
  KvUnit* GetOccupant(KvVecInt cell) const override {
    auto it = occupied.find(cell);
    return it == occupied.end() ? nullptr : it->second;
  }
  const KvAreaKey& key() const { return dao->key; }

  // Loads the area's units from their records, silently.
  void Boot(KvISharedRes& ws);
  void OnTick(const KvTime& time);
  void OnTearDown(const KvAreaKey& key);

  // A number already in its table raises std::invalid_argument.
  void AddEnemy(std::shared_ptr<KvEnemy> enemy, bool needEventFire) override;
  void AddNpc(std::shared_ptr<KvNpc> npc, bool needEventFire) override;
  void AddResource(std::shared_ptr<KvResource> resource, bool needEventFire) override;
  void AddObject(std::shared_ptr<KvObject> obj, bool needEventFire);
  void AddBuilding(std::shared_ptr<KvBuilding> bd, bool needEventFire);
  void AddDropMaterial(std::shared_ptr<KvDropMaterial> mat, bool needEventFire, KvVec from);
  void AddDropItem(std::shared_ptr<KvDropItem> item, bool needEventFire, KvVec from);
  int AliveEnemyCount() const override { return static_cast<int>(enemies.size()); }
  // A new ground material at `at`, booted and announced as flying out of `from`.
  KvDropMaterial* DropMaterialAt(int code, int amount, KvVec at, KvVec from);
  // A reward item at `at`, of the area's reward level (the profile's enemy level, else the key's),
  // announced from `from` and then booted; none when the item service makes no record.
  KvDropItem* DropRewardItemAt(KvResourceType type, int code, KvVec at, KvVec from);

  KvEnemy* GetEnemy(int no) const;
  KvObject* GetObject(int no) const;
  KvResource* GetResource(int no) const;
  KvDropMaterial* GetDropMaterial(int no) const;
  KvDropItem* GetDropItem(int no) const;
  KvNpc* GetNpc(int no) const;
  KvBuilding* GetBuilding(int no) const;
  // The first in table order.
  KvBuilding* GetBuildingByCode(int code) const;
  // Hero (whatever the number), enemies, NPCs, objects, resources, ground materials and buildings;
  // other kinds give none.
  KvUnit* GetUnit(const KvUnitKey& key) const;
  // Takes the NPC out of the area (its record stays) and fires onNpcRemoved (none when absent).
  void RemoveNpc(int code);
  // Deletes the building of that code, fires onBuildingDead and drops its building costs.
  void RemoveBuilding(int code);
  // Drops a chest's rewards around `from`.
  void ReceiveReward(KvUnit& from, const std::vector<KvUnitRewardValue>& rewards);
  // The unit the hero enters through; none when there is no such unit. Two gates or portals to one
  // area raise std::runtime_error.
  KvUnit* GetGate(const KvAreaKey& from, const KvIAreaProfile* fromProfile, const KvAreaKey& to,
                  KvAreaEntranceMethod method);
  // Spends one portal material from the chest and sets up a portal object in the village.
  void OpenPortal(int code, const KvPortalValue& value);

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

  // Marks (or clears) the cells of a w x h footprint centred at pos.
  void MarkCells(KvVec pos, KvVec size, KvUnit* unit);
  void UnmarkCells(KvVec pos, KvVec size);

private:
  // One per unit kind, in the kind's own source.
  void BootNpcs();
  void BootResources();
  void BootObjects();
  void BootBuildings();
  void BootPulsars();
  void TickNpcs(const KvTime& time);
  void TickResources(const KvTime& time);
  void TickObjects(const KvTime& time);
  void TickBuildings(const KvTime& time);

  void OnEnemyDead(const std::shared_ptr<KvEnemy>& enemy);
  void OnDropMaterialDead(const std::shared_ptr<KvDropMaterial>& mat);
  void OnDropItemDead(const std::shared_ptr<KvDropItem>& item);
  void ReadyVillageMap();
  KvEventBus& bus() const;
};

}  // namespace kv
