// Tilemaps: a layer of cells on a grid of 1 x 1 world units (cell (0, 0) spans the object's origin to
// (1, 1); row 0 is the bottom row), each holding a tile asset. A tile answers, when it is set, what
// to draw (GetTileData) and whether and how it animates (GetTileAnimationData); the map keeps the
// answers until the cell is set again or refreshed.
//
// The collider type of each cell is for the physics layer: read it with GetColliderType, walk the
// cells with ForEachTile, and rebuild when version() changes.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct Vec3Int {
  int x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vec3Int&) const = default;
};

enum class TileColliderType { None = 0, Sprite = 1, Grid = 2 };

class Tilemap;

struct TileData {
  SpritePtr sprite;
  Color color = Color::White();
  TileColliderType colliderType = TileColliderType::None;
  bool lockTransform = false;
};

struct TileAnimationData {
  std::vector<SpritePtr> animatedSprites;
  float animationSpeed = 1;      // frames per second, times the map's animationFrameRate
  float animationStartTime = 0;  // seconds of game time
};

class TileBase {
public:
  virtual ~TileBase() = default;
  virtual void GetTileData(Vec3Int position, const Tilemap& map, TileData& data) const = 0;
  // True when the tile animates; data is left alone otherwise.
  virtual bool GetTileAnimationData(Vec3Int position, const Tilemap& map, TileAnimationData& data) const {
    return false;
  }
};

// A plain tile: one sprite.
class Tile : public TileBase {
public:
  Tile() = default;
  explicit Tile(SpritePtr s, TileColliderType c = TileColliderType::Sprite) : sprite(std::move(s)), colliderType(c) {}
  SpritePtr sprite;
  Color color = Color::White();
  TileColliderType colliderType = TileColliderType::Sprite;
  void GetTileData(Vec3Int, const Tilemap&, TileData& data) const override;
};

// A tile that cycles through its sprites.
class AnimatedTile : public TileBase {
public:
  std::vector<SpritePtr> sprites;
  float speed = 1;  // frames per second
  float startTime = 0;
  TileColliderType colliderType = TileColliderType::None;
  void GetTileData(Vec3Int, const Tilemap&, TileData& data) const override;
  bool GetTileAnimationData(Vec3Int, const Tilemap&, TileAnimationData& data) const override;
};

// A rule tile: ordered tiling rules, each with neighbour offsets and conditions (1: the neighbour
// must belong, 2: it must not; other values: no condition), sprites, an output kind, an animation
// speed and a collider type. The painters match rules themselves; set as a tile of its own it shows
// its default sprite.
class RuleTile : public TileBase {
public:
  enum class OutputSprite { Single = 0, Random = 1, Animation = 2 };
  static constexpr int kThis = 1, kNotThis = 2;
  struct TilingRule {
    std::vector<Vec3Int> neighborPositions;
    std::vector<int> neighbors;
    std::vector<SpritePtr> sprites;
    OutputSprite output = OutputSprite::Single;
    float minAnimationSpeed = 1, maxAnimationSpeed = 1;
    TileColliderType colliderType = TileColliderType::Sprite;
  };
  SpritePtr defaultSprite;
  TileColliderType defaultColliderType = TileColliderType::Sprite;
  std::vector<TilingRule> rules;
  void GetTileData(Vec3Int, const Tilemap&, TileData& data) const override;
};

class Tilemap : public Renderer {
public:
  Color color = Color::White();
  float animationFrameRate = 1;

  void SetTile(Vec3Int cell, std::shared_ptr<TileBase> tile);  // null clears the cell
  std::shared_ptr<TileBase> GetTile(Vec3Int cell) const;
  bool HasTile(Vec3Int cell) const { return Find(cell) != nullptr; }
  void ClearAllTiles();
  // Asks the cell's tile again (its answers may have changed).
  void RefreshTile(Vec3Int cell);
  void RefreshAllTiles();

  // The sprite shown now (the current frame of an animated cell); null for an empty cell.
  SpritePtr GetSprite(Vec3Int cell) const;
  TileColliderType GetColliderType(Vec3Int cell) const;
  bool IsAnimated(Vec3Int cell) const;
  size_t tileCount() const { return cells_.size(); }
  // Every cell with a tile, in no particular order.
  void ForEachTile(const std::function<void(Vec3Int, const TileData&)>& fn) const;
  // Bumped by every change of a cell; physics rebuilds its colliders when it moves.
  uint64_t version() const { return version_; }
  // The smallest rectangle of cells holding every tile (x, y, width, height in cells); empty when none.
  Rect cellBounds() const;

  Vec3 CellToWorld(Vec3Int cell) const;  // the cell's bottom-left corner
  Vec3 GetCellCenterWorld(Vec3Int cell) const;
  Vec3Int WorldToCell(Vec3 world) const;

  void Render(RenderBatch& batch, const CameraView& view, const Material& material) override;

private:
  struct Cell {
    Vec3Int pos;
    std::shared_ptr<TileBase> tile;
    TileData data;
    bool animated = false;
    TileAnimationData anim;
  };
  // Cells are kept densely in cells_; a square of 16 x 16 grid positions maps to their indices, so
  // drawing walks rows of indices with one chunk look-up per 16 cells rather than one per cell.
  static constexpr int kChunkBits = 4, kChunkSize = 1 << kChunkBits, kChunkMask = kChunkSize - 1;
  struct Chunk {
    int32_t index[kChunkSize * kChunkSize];  // into cells_; -1 for an empty position
    int count = 0;
  };
  static int64_t ChunkKey(int cx, int cy) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(cy)) << 32) | static_cast<uint32_t>(cx));
  }
  static int Slot(Vec3Int c) { return ((c.y & kChunkMask) << kChunkBits) | (c.x & kChunkMask); }
  const Chunk* FindChunk(int cx, int cy) const;
  const Cell* Find(Vec3Int c) const;
  Cell* Find(Vec3Int c) { return const_cast<Cell*>(static_cast<const Tilemap*>(this)->Find(c)); }
  void Fill(Cell& c);
  const SpritePtr& Frame(const Cell& c) const;
  std::vector<Cell> cells_;
  std::unordered_map<int64_t, std::unique_ptr<Chunk>> chunks_;
  uint64_t version_ = 0;
  mutable bool boundsDirty_ = true;
  mutable Rect bounds_{};
};

}  // namespace engine
