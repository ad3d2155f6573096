// Paint profiles: the ordered paint blocks the area painter runs over a blueprint to fill the six tile
// layers, and the light block the area light box reads. Loaded from "World/Act/Paint/{name}".
#pragma once
#include <map>
#include <vector>

#include "areagen/block/BlockProfile.h"
#include "areagen/profile/KvAreaProfile.h"
#include "areagen/profile/KvRoomRecords.h"

namespace kv {

struct KvPpBlockMenu : BlockMenu {
  constexpr explicit KvPpBlockMenu(std::string_view m) : BlockMenu(m) {}
};

KV_ENUM(KvSeaEdgeType, int, Group = 0, Code = 1)

// One shore entry: `land` holds cell codes (Code mode) or water groups (Group mode).
struct KvSeaEdgeTile {
  std::vector<int> land;
  BlockRuleTileRef tile;
  KV_RECORD(KvSeaEdgeTile, land, tile)
};

struct KvPpDeckValue {
  std::vector<KvApSimpleTile> tiles;
  KV_RECORD(KvPpDeckValue, tiles)
};

// The family base: abstract, so a file naming it loads nothing.
class KvPpBlock : public Block {
public:
  ~KvPpBlock() override = 0;
  KV_BLOCK(KvPpBlock, Block)
};
inline KvPpBlock::~KvPpBlock() = default;

class KvPpDefaultPaint : public KvPpBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Default"};
  BlockTilesParameter<KvApTile> tiles;
  // code -> group -> tiles, list order kept (several layers per pair).
  std::map<int, std::map<int, std::vector<KvApTile>>> GetTiles() const;
  KV_BLOCK(KvPpDefaultPaint, KvPpBlock, tiles)
};

class KvPpEdgePaint : public KvPpBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Edge"};
  BlockIntParameter code{0};
  BlockParameter<std::vector<int>> groups;
  BlockParameter<KvApTilemap> tilemap{KvApTilemap::Wall};
  BlockParameter<KvApTilemap> baseTilemap{KvApTilemap::Floor};
  BlockRuleTileParameter tile;
  BlockTileParameter baseTile;
  BlockTileParameter emptyTile;
  KV_BLOCK(KvPpEdgePaint, KvPpBlock, code, groups, tilemap, baseTilemap, tile, baseTile, emptyTile)
};

class KvPpBillboardPaint : public KvPpBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Billboard"};
  BlockSimpleTilesParameter<KvApSimpleTile> tiles;
  // A code listed twice keeps its first entry.
  std::map<int, KvApSimpleTile> GetTiles() const;
  KV_BLOCK(KvPpBillboardPaint, KvPpBlock, tiles)
};

class KvPpSeaPaint : public KvPpBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Sea"};
  BlockIntParameter code{0};
  BlockParameter<KvSeaEdgeType> edgeType{KvSeaEdgeType::Group};
  BlockParameter<std::vector<KvSeaEdgeTile>> edges;
  BlockTileParameter shallow;
  BlockRuleTileParameter deep;
  KV_BLOCK(KvPpSeaPaint, KvPpBlock, code, edgeType, edges, shallow, deep)
};

class KvPpDeckPaint : public KvPpBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Deck"};
  BlockParameter<KvPpDeckValue> tiles;
  // A later entry of the same code wins.
  std::map<int, BlockTileRef> GetTiles() const;
  KV_BLOCK(KvPpDeckPaint, KvPpBlock, tiles)
};

// Not painted: the area light box reads it.
class KvPpLight : public KvPpBlock {
public:
  static constexpr KvPpBlockMenu blockMenu{"Light"};
  BlockColorParameter cam{0, 0, 0, 1};
  BlockColorParameter lightDawn{1, 1, 1, 1};
  BlockColorParameter lightDay{1, 1, 1, 1};
  BlockColorParameter lightSunset{1, 1, 1, 1};
  BlockColorParameter lightNight{1, 1, 1, 1};
  BlockParameter<float> exposureCompensation{0.0f};
  KV_BLOCK(KvPpLight, KvPpBlock, cam, lightDawn, lightDay, lightSunset, lightNight, exposureCompensation)
};

class KvPaintProfile : public BlockProfile<KvPpBlock> {
  KV_BLOCK_PROFILE(KvPaintProfile, BlockProfile<KvPpBlock>)
};

// Room-grid tiles by code; a code listed twice keeps its first entry.
std::map<int, KvApSimpleTile> SimpleTilesByCode(const std::vector<KvApSimpleTile>& tiles);

}  // namespace kv
