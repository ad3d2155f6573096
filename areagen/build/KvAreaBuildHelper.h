// KvAreaBuildHelper: every unit a build puts into an area goes through here. A placement creates the
// unit's record through its service (which stores it), appends it to the build's result and marks
// the cells the unit takes, so later placements of the same build avoid them. The helper also finds
// cells (free room edges, torch spots, the up-stair spot, free floor for resources) and carves room
// gates out through a wall by rewriting the blueprint's grid.
//
// Limits: every choice draws from the build's generator, in a fixed order; layouts are pinned by
// seed, so the order and number of draws must not change. Reads outside the grid see an empty
// (None) tile and writes outside it are dropped, so a room too close to the grid's edge gets a
// short gate instead of a crash.
// Needs: the enemy, object, resource, NPC, building and rule services (wired on demand).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "areagen/profile/KvProfileEnums.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvVec.h"
#include "model/area/KvAreaKey.h"
#include "model/area/KvBluePrint.h"
#include "model/area/KvIAreaGenerator.h"
#include "model/building/KvBuildingService.h"
#include "model/enemy/KvEnemyService.h"
#include "model/npc/KvNpcService.h"
#include "model/object/KvObjectService.h"
#include "model/object/KvObjectValues.h"
#include "model/resource/KvResourceService.h"
#include "model/resource/KvResourceValue.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvAreaBuildHelper : public WiredObject {
public:
  // Names the room profile being decorated in messages about its units.
  std::string context;

  // Gate walks go at most this many cells beyond the wall.
  static constexpr int kGateWalk = 5;
  // Torches stand a little below the cell's centre so they sort in front of the wall.
  static constexpr float kTorchY = 0.495f;

  LazyWired<KvEnemyService> enemyService{this};
  LazyWired<KvObjectService> objectService{this};
  LazyWired<KvResourceService> resourceService{this};
  LazyWired<KvNpcService> npcService{this};
  LazyWired<KvBuildingService> buildingService{this};
  LazyWired<RuleService> ruleService{this};

  // The area every record is created for.
  KvAreaKey key;
  // The build's generator (the result's `random`); it must outlive the helper.
  KvRandom& random;

  KvAreaBuildHelper(const KvAreaKey& key, KvRandom& random);

  // --- Placements: the result is always the first argument. ---

  // Takes the rule row's width x height centred on pos (the row must exist).
  KvObjectService::Ptr AddObject(KvAreaBuildResult& r, int code, KvVec pos,
                                 const std::optional<std::string>& value = std::nullopt);
  // Reward rate 1; none, and nothing marked, in a shelter.
  KvEnemyService::Ptr AddEnemy(KvAreaBuildResult& r, int code, int level, KvVec pos, bool boss);
  // Moves the NPC's existing record (its area stays as recorded), else makes one.
  KvNpcService::Ptr AddNpc(KvAreaBuildResult& r, int code, KvVec pos);
  // Takes the rule row's width x height centred on pos (the row must exist).
  KvBuildingService::Ptr AddBuilding(KvAreaBuildResult& r, int code, KvVec pos);
  KvResourceService::Ptr AddResource(KvAreaBuildResult& r, int code, KvVec pos,
                                     const std::optional<KvResourceValue>& value);
  // A barrel is a resource.
  KvResourceService::Ptr AddBarrel(KvAreaBuildResult& r, int code, KvVec pos,
                                   const std::optional<KvResourceValue>& value);
  // Each of the following takes the 3 x 3 block around the cell of pos.
  KvObjectService::Ptr AddChest(KvAreaBuildResult& r, int code, KvVec pos, std::vector<KvUnitRewardValue> rewards,
                                int locked);
  KvObjectService::Ptr AddSwitch(KvAreaBuildResult& r, int code, KvVec pos, const KvSwitchValue& value);
  KvObjectService::Ptr AddPortal(KvAreaBuildResult& r, int code, KvVec pos, const KvPortalValue& value);
  KvObjectService::Ptr AddWaypoint(KvAreaBuildResult& r, int code, KvVec pos, const KvAreaKey& target);
  KvObjectService::Ptr AddGate(KvAreaBuildResult& r, int code, KvVec pos, const KvAreaKey& target, int keyRequired,
                               bool ignoreEnterCheck);
  KvObjectService::Ptr AddBossGateInside(KvAreaBuildResult& r, const BpRoom& room, int code, KvVec pos,
                                         const KvAreaKey& target);
  // At the centre of the cell.
  KvObjectService::Ptr AddUpStair(KvAreaBuildResult& r, int code, const KvAreaKey& target, KvVecInt cell,
                                  bool isLocked);
  // At the cell GetUpStairPos finds.
  KvObjectService::Ptr AddUpStair(KvAreaBuildResult& r, const BpRoom& room, int code, const KvAreaKey& target,
                                  bool isLocked);
  // Carves a short passage out through the room's wall and puts the gate in it.
  KvObjectService::Ptr AddGate(KvAreaBuildResult& r, const BpRoom& room, int code, KvGateDirection direction,
                               bool wing, const KvAreaKey& target, bool ignoreEnterCheck);
  // Opens a corridor cell above the room's top row and puts the gate there.
  KvObjectService::Ptr AddBossGateOutside(KvAreaBuildResult& r, const BpRoom& room, int code,
                                          const KvAreaKey& target, int keyRequired);
  // A wall torch when a wall face has room for one, else a ground torch; a code of 0 skips its kind.
  void AddTorch(KvAreaBuildResult& r, int wallCode, int groundCode, const BpRoom& room);
  // One resource on a shuffled free floor cell of the room; logs "there is no empty space" without one.
  KvResourceService::Ptr AddResources(KvAreaBuildResult& r, const BpRoom& room, int code);

  // --- Searches. ---

  // Room cells along the border, most enclosed first (corners), never next to a corridor.
  std::vector<KvVecInt> GetEmptyEdges(const KvAreaBuildResult& r, const BpRoom& room) const;
  // The first resources of each room-relative regrowth entry, in entry order.
  void ReadyRegenResources(KvAreaBuildResult& r, const BpRoom& room, const std::vector<KvBpResource>& entries);
  // Free cells of the entry's disc (centre relative to the room) whose tile code it grows on.
  std::vector<KvVecInt> GetCandidates(const KvAreaBuildResult& r, const BpRoom& room, const KvBpResource& entry) const;
  static KvVecInt GetAnchorPoint(const BpRoom& room, KvGateDirection direction);
  static KvVecInt GetStep(KvGateDirection direction);
  // Makes the cell floor of the room unless it is floor already.
  void ExpandRoom(KvAreaBuildResult& r, KvVecInt cell, int code, int no) const;
  // One of the four neighbours is empty.
  bool IsEdge(const KvAreaBuildResult& r, KvVecInt cell) const;
  // Free floor that does not touch a corridor.
  bool CanPlaceResource(const KvAreaBuildResult& r, KvVecInt cell) const;
  // An empty outer cell (group 1) right above a non-empty one: a wall face.
  bool CanPlaceWallTorch(const KvAreaBuildResult& r, KvVecInt cell) const;
  // One draw when there are candidates, none otherwise.
  std::optional<KvVecInt> GetWallTorchPosition(const KvAreaBuildResult& r, const BpRoom& room);
  std::optional<KvVecInt> GetGroundTorchPosition(const KvAreaBuildResult& r, const BpRoom& room);
  // The torch scans' cell choice over the rows and columns around the room (one draw when any fits).
  std::optional<KvVecInt> PickTorchCell(const BpRoom& room, const std::function<bool(KvVecInt)>& fits);
  // In a rectangular room the right-hand corner of the top row.
  KvVecInt GetUpStairPos(const KvAreaBuildResult& r, const BpRoom& room);

  // --- Grid access. ---

  // A None tile outside the grid.
  static BpTile TileAt(const KvBluePrint& bp, KvVecInt cell);
  static bool InGrid(const KvBluePrint& bp, KvVecInt cell);
  // Dropped outside the grid.
  static void SetTile(KvBluePrint& bp, KvVecInt cell, const BpTile& tile);
  // The cells of a w x h footprint centred on pos.
  static std::vector<KvVecInt> Footprint(KvVec pos, int width, int height);
  static KvVec CellCenter(KvVecInt cell) {
    return {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f};
  }
  // Fisher-Yates from the back: for n from the length down to 2, swap item NextInt(n) with item n - 1.
  template <class T>
  static void Shuffle(std::vector<T>& list, KvRandom& random) {
    for (size_t n = list.size(); n > 1; --n) {
      auto j = static_cast<size_t>(random.NextInt(static_cast<int>(n)));
      std::swap(list[j], list[n - 1]);
    }
  }

private:
  // A unit code without a rule row is an authoring fault: logged with the context and skipped.
  bool Known(const void* rule, std::string_view kind, int code) const;
  KvObjectService::Ptr NewObject(KvAreaBuildResult& r, int code, KvVec pos, const std::optional<std::string>& value);
  KvObjectService::Ptr AddObject9(KvAreaBuildResult& r, int code, KvVec pos, const std::string& value);
};

}  // namespace kv
