// The default painter: tiles by cell code and group, one or more layers per pair.
#pragma once
#include <map>

#include "areagen/paint/KvPaintGrid.h"
#include "areagen/paint/KvPaintProfile.h"

namespace kv {

using KvTilemaps = std::map<KvApTilemap, engine::Tilemap*>;

class KvDefaultAreaPainter {
public:
  struct Data {
    const KvBluePrint* bp = nullptr;
    const KvTilemaps* tilemaps = nullptr;
    const KvPpDefaultPaint* paint = nullptr;
  };
  // Interior cells only: the outermost ring is never painted.
  void Paint(const Data& data) const;
};

// The layer of that name, or null when the map has none.
engine::Tilemap* LayerOf(const KvTilemaps& tilemaps, KvApTilemap which);

}  // namespace kv
