// Room profiles: one room design, the ordered room blocks the area builder runs for a room it
// decorates (units, gates, tiles, resources), and the room's own settings.
// Loaded from "World/Act/Room/{name}"; the name is the key by which rooms and scripts refer to it.
#pragma once
#include <string>
#include <vector>

#include "areagen/block/BlockProfileLoader.h"
#include "areagen/profile/KvRoomRecords.h"
#include "model/area/KvAreaKey.h"
#include "model/area/KvBluePrint.h"
#include "model/area/KvIAreaGenerator.h"

namespace kv {

struct KvRpBlockMenu : BlockMenu {
  constexpr explicit KvRpBlockMenu(std::string_view m) : BlockMenu(m) {}
};

// The family base: abstract, so a file naming it loads nothing.
class KvRpBlock : public Block {
public:
  ~KvRpBlock() override = 0;
  KV_BLOCK(KvRpBlock, Block)
};
inline KvRpBlock::~KvRpBlock() = default;

// A static room's shape (cell values are floor codes, 0 none) and its named positions.
class KvRpRoom : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Static/Room"};
  BlockParameter<std::vector<KvBpMarker>> markers;
  BlockParameter<KvRpTilemapCells> cells;
  std::vector<std::vector<int>> GetCells() const { return cells.value().GetCells(); }
  // Computed from the cells on every call: loaded profiles are shared and read-only.
  RectInt GetRoomRect() const {
    KvRpTilemapCells copy = cells.value();
    return copy.GetRoomRect();
  }
  KV_BLOCK(KvRpRoom, KvRpBlock, markers, cells)
};

// Tile codes laid into one layer; its Wall and Billboard cells also block placement.
class KvRpTilemap : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Static/Tilemap"};
  BlockSimpleTilesParameter<KvApSimpleTile> tiles;
  BlockParameter<KvApTilemap> tilemap{KvApTilemap::Deck};
  BlockParameter<KvRpTilemapCells> cells;
  KV_BLOCK(KvRpTilemap, KvRpBlock, tiles, tilemap, cells)
};

// Enemies drawn from the area's enemy groups by a 7 x 7 formation text.
class KvRpEnemyFormation : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Enemy/Formation"};
  // Names the formation in messages.
  BlockParameter<std::string> key;
  BlockParameter<KvRpFormation> formation;
  std::vector<KvRpEnemyMark> Parse() const { return formation.value().Parse(key.value()); }
  int GetUnitCount() const { return formation.value().GetUnitCount(key.value()); }
  std::vector<KvRpEnemy> GetEnemies(const RuleAreaEnemy& row, KvRandom& random) const {
    return formation.value().GetEnemies(key.value(), row, random);
  }
  KV_BLOCK(KvRpEnemyFormation, KvRpBlock, key, formation)
};

class KvRpEdgeTile : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Edge"};
  BlockParameter<KvApSimpleTile> tile;
  BlockIntParameter minCount{3};
  BlockIntParameter maxCount{5};
  KV_BLOCK(KvRpEdgeTile, KvRpBlock, tile, minCount, maxCount)
};

class KvRpObjects : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Object/Objects"};
  BlockParameter<std::vector<KvRpObject>> objects;
  KV_BLOCK(KvRpObjects, KvRpBlock, objects)
};

class KvRpPackObjects : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Object/Packs"};
  BlockParameter<std::vector<KvRpPackObject>> objects;
  KV_BLOCK(KvRpPackObjects, KvRpBlock, objects)
};

class KvRpDiceObject : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Object/Dice"};
  // Percent chance.
  BlockIntParameter rate{50};
  BlockParameter<KvRpObject> target;
  KV_BLOCK(KvRpDiceObject, KvRpBlock, rate, target)
};

class KvRpRandomObject : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Object/Random"};
  BlockParameter<std::vector<KvRpObject>> objects;
  KV_BLOCK(KvRpRandomObject, KvRpBlock, objects)
};

class KvRpTraps : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Object/Traps"};
  BlockParameter<std::vector<KvRpTrap>> traps;
  KV_BLOCK(KvRpTraps, KvRpBlock, traps)
};

class KvRpGate : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Gate/Gate"};
  BlockIntParameter gate{226};
  // Not read by the builder.
  BlockIntParameter keyRequired{0};
  BlockBoolParameter ignoreEnterCheck{false};
  BlockParameter<KvGateDirection> direction{KvGateDirection::Down};
  BlockBoolParameter hasWings{true};
  BlockParameter<KvGateTarget> target{KvGateTarget::Area};
  BlockParameter<KvAreaKey> area;
  KV_BLOCK(KvRpGate, KvRpBlock, gate, keyRequired, ignoreEnterCheck, direction, hasWings, target, area)
};

class KvRpGateDownStair : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Gate/DownStair"};
  BlockIntParameter gate{221};
  // Material code of the key needed; 0 for none.
  BlockIntParameter keyRequired{0};
  BlockBoolParameter ignoreEnterCheck{false};
  BlockParameter<KvAreaKey> area;
  BlockParameter<KvVec> pos;
  BlockParameter<KvGateTarget> target{KvGateTarget::Next};
  KV_BLOCK(KvRpGateDownStair, KvRpBlock, gate, keyRequired, ignoreEnterCheck, area, pos, target)
};

class KvRpGatePortal : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Gate/Portal"};
  BlockIntParameter gate{231};
  BlockParameter<KvPortalValue> value;
  BlockParameter<KvVec> pos;
  BlockParameter<std::vector<KvApRoomCondition>> conditions;
  KV_BLOCK(KvRpGatePortal, KvRpBlock, gate, value, pos, conditions)
};

class KvRpGateUpStair : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Gate/UpStair"};
  BlockIntParameter gate{222};
  BlockBoolParameter autoPosition{true};
  BlockBoolParameter isLocked{true};
  BlockParameter<KvVecInt> position;
  BlockParameter<KvAreaKey> area;
  BlockParameter<KvGateTarget> target{KvGateTarget::Prev};
  KV_BLOCK(KvRpGateUpStair, KvRpBlock, gate, autoPosition, isLocked, position, area, target)
};

class KvRpGateWaypoint : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Gate/Waypoint"};
  BlockIntParameter gate{223};
  // Empty: the village.
  BlockParameter<KvAreaKey> area;
  BlockParameter<KvVec> pos;
  KV_BLOCK(KvRpGateWaypoint, KvRpBlock, gate, area, pos)
};

class KvRpBossGateInside : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Gate/BossInside"};
  BlockIntParameter gate{237};
  BlockParameter<KvVec> pos;
  KV_BLOCK(KvRpBossGateInside, KvRpBlock, gate, pos)
};

class KvRpBossGateOutside : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Gate/BossOutside"};
  BlockIntParameter gate{238};
  BlockBoolParameter keyRequired{true};
  KV_BLOCK(KvRpBossGateOutside, KvRpBlock, gate, keyRequired)
};

class KvRpResources : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Resource/Resources"};
  BlockParameter<KvRpResourceSet> resourceSet;
  KV_BLOCK(KvRpResources, KvRpBlock, resourceSet)
};

class KvRpResourceCtReward : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Resource/Reward"};
  BlockIntParameter code{0};
  BlockParameter<KvVec> pos;
  BlockParameter<std::vector<KvUnitRewardValue>> rewards;
  KV_BLOCK(KvRpResourceCtReward, KvRpBlock, code, pos, rewards)
};

class KvRpRegenResources : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Resource/Regen"};
  // Centres are room-relative.
  BlockParameter<std::vector<KvBpResource>> resources;
  KV_BLOCK(KvRpRegenResources, KvRpBlock, resources)
};

class KvRpEnemies : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Enemy/Enemies"};
  BlockParameter<std::vector<KvRpEnemy>> enemies;
  KV_BLOCK(KvRpEnemies, KvRpBlock, enemies)
};

class KvRpBoss : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Enemy/Boss"};
  BlockParameter<std::vector<KvRpEnemy>> bosses;
  KV_BLOCK(KvRpBoss, KvRpBlock, bosses)
};

class KvRpNpcs : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Npc"};
  BlockParameter<std::vector<KvRpNpc>> npcs;
  KV_BLOCK(KvRpNpcs, KvRpBlock, npcs)
};

class KvRpBuildings : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Building"};
  BlockParameter<std::vector<KvRpBuilding>> buildings;
  KV_BLOCK(KvRpBuildings, KvRpBlock, buildings)
};

class KvRpChests : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Object/Chests"};
  BlockParameter<std::vector<KvRpChest>> chests;
  // Only the first chest whose conditions hold is placed.
  BlockBoolParameter selectOne{false};
  KV_BLOCK(KvRpChests, KvRpBlock, chests, selectOne)
};

class KvRpSwitch : public KvRpBlock {
public:
  static constexpr KvRpBlockMenu blockMenu{"Object/Switch"};
  BlockIntParameter code{101};
  BlockParameter<KvVec> pos;
  BlockParameter<KvSwitchValue> switchValue;
  KV_BLOCK(KvRpSwitch, KvRpBlock, code, pos, switchValue)
};

// Not read: rooms take obstacles and barrels from the area's base sets.
class KvRpObstacles : public KvRpBlock {
public:
  BlockParameter<KvRpObstacleSet> obstacles;
  KV_BLOCK(KvRpObstacles, KvRpBlock, obstacles)
};
class KvRpBarrels : public KvRpBlock {
public:
  BlockParameter<KvRpBarrelSet> barrels;
  KV_BLOCK(KvRpBarrels, KvRpBlock, barrels)
};

}  // namespace kv

namespace kv {

class KvRoomProfile : public BlockProfile<KvRpBlock>, public KvIRoomProfile {
public:
  // Sub-room number of a static area.
  int id_ = 0;
  bool hasTorch = true;
  bool hasBaseObstacle = true;
  bool hasBaseResource = true;
  bool hasBaseBarrel = true;

  int id() const override { return id_; }
  static std::string_view KvJsonName(std::string_view member) { return member == "id_" ? "id" : member; }
  KV_BLOCK_PROFILE(KvRoomProfile, BlockProfile<KvRpBlock>, id_, hasTorch, hasBaseObstacle, hasBaseResource, hasBaseBarrel)
};

// The resource path of a room profile, and a room profile's name from its path.
inline constexpr std::string_view kRoomProfileFolder = "World/Act/Room/";
std::string RoomProfilePath(std::string_view name);
std::string RoomProfileName(std::string_view path);

}  // namespace kv
