// The painters of plain tiles by code: laid deck tiles (clearing the water under them), billboard
// tiles on cells of listed codes, and the fixed tile grid of a room profile's KvRpTilemap block.
#pragma once
#include <vector>

#include "areagen/paint/KvPaintGrid.h"
#include "areagen/paint/KvPaintProfile.h"
#include "areagen/profile/KvRoomProfile.h"

namespace kv {

class KvApDeckPainter {
public:
  struct Data {
    const std::vector<BpOverlayTile>* deck = nullptr;
    engine::Tilemap* tilemap = nullptr;
    engine::Tilemap* sea = nullptr;
    const KvPpDeckPaint* paint = nullptr;
  };
  // A deck code without a tile clears both its deck cell and the water under it.
  void Paint(const Data& data) const;
};

class KvApEmptyPainter {
public:
  struct Data {
    const KvBluePrint* bp = nullptr;
    engine::Tilemap* tilemap = nullptr;
    const KvPpBillboardPaint* paint = nullptr;
  };
  void Paint(const Data& data) const;
};

class KvRpTilemapPainter {
public:
  struct Data {
    const BpRoom* room = nullptr;
    engine::Tilemap* tilemap = nullptr;
    const KvRpTilemap* paint = nullptr;
  };
  // Grid values without a tile leave their cells as they were.
  void Paint(const Data& data) const;
};

// The room-grid block's tiles by code (a code listed twice keeps its first entry) and its rows,
// bottom row first.
std::map<int, KvApSimpleTile> GetTiles(const KvRpTilemap& block);
std::vector<std::vector<int>> GetCells(const KvRpTilemap& block);

}  // namespace kv
