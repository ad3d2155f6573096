/*
 * Stores tiles in a dense array with a sparse chunk index over it, and draws the part of the map
 * the camera sees. SetTile asks the tile for its sprite, colour, collider type and animation
 * through Fill, and later reads use those stored answers until a refresh. Frame picks the sprite
 * of an animated cell from game time, for both GetSprite and Render. Changes to cells raise the
 * version, and those that can alter the extent also mark the cached bounds for recomputing, which
 * Render uses to limit its walk.
 */
#include "engine/render/Tilemap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Tile::GetTileData(Vec3Int, const Tilemap&, TileData& data) const {
  data.sprite = sprite;
  data.color = color;
  data.colliderType = colliderType;
}

void AnimatedTile::GetTileData(Vec3Int, const Tilemap&, TileData& data) const {
  // The first sprite stands in the cell's static data, which is what ForEachTile hands out even
  // for an animated cell.
  data.sprite = sprites.empty() ? nullptr : sprites[0];
  data.colliderType = colliderType;
}

bool AnimatedTile::GetTileAnimationData(Vec3Int, const Tilemap&, TileAnimationData& data) const {
  if (sprites.empty()) return false;
  data.animatedSprites = sprites;
  data.animationSpeed = speed;
  data.animationStartTime = startTime;
  return true;
}

void RuleTile::GetTileData(Vec3Int, const Tilemap&, TileData& data) const {
  data.sprite = defaultSprite;
  data.colliderType = defaultColliderType;
}

// Needs c.pos and c.tile set first, with a non-null tile. Both answers are reset because a tile
// may fill in only some fields: AnimatedTile sets no colour and so gets the default white. An
// animated cell is sure to have at least one sprite, which Frame needs for its remainder.
void Tilemap::Fill(Cell& c) {
  c.data = {};
  c.anim = {};
  c.tile->GetTileData(c.pos, *this, c.data);
  c.animated = c.tile->GetTileAnimationData(c.pos, *this, c.anim) && !c.anim.animatedSprites.empty();
}

const Tilemap::Chunk* Tilemap::FindChunk(int cx, int cy) const {
  auto it = chunks_.find(ChunkKey(cx, cy));
  return it == chunks_.end() ? nullptr : it->second.get();
}

const Tilemap::Cell* Tilemap::Find(Vec3Int c) const {
  // Shift and mask also work for negative cells: x = -1 lies in chunk -1 at column 15, and x = -17
  // in chunk -2 at column 15. z plays no part in the look-up.
  const Chunk* ch = FindChunk(c.x >> kChunkBits, c.y >> kChunkBits);
  if (!ch) return nullptr;
  int32_t i = ch->index[Slot(c)];
  return i < 0 ? nullptr : &cells_[static_cast<size_t>(i)];
}

// Setting, replacing and clearing all go through here. Cells can move within cells_ or be
// reallocated, so pointers and references to a Cell must not be kept across a call. The version
// rises even when an already empty cell is cleared.
void Tilemap::SetTile(Vec3Int cell, std::shared_ptr<TileBase> tile) {
  cell.z = 0;
  ++version_;
  boundsDirty_ = true;
  int64_t key = ChunkKey(cell.x >> kChunkBits, cell.y >> kChunkBits);
  auto it = chunks_.find(key);
  int32_t* slot = it == chunks_.end() ? nullptr : &it->second->index[Slot(cell)];
  if (!tile) {
    if (!slot || *slot < 0) return;
    // The last cell moves into the hole.
    auto i = static_cast<size_t>(*slot);
    *slot = -1;
    // Clearing index 2 of 5 cells moves cell 4 into place 2, and that cell's chunk slot must then
    // be changed from 4 to 2, or look-ups would read past the end. When the cleared cell is itself
    // the last, there is nothing to move.
    if (i + 1 != cells_.size()) {
      cells_[i] = std::move(cells_.back());
      Vec3Int moved = cells_[i].pos;
      chunks_.at(ChunkKey(moved.x >> kChunkBits, moved.y >> kChunkBits))->index[Slot(moved)] = static_cast<int32_t>(i);
    }
    cells_.pop_back();
    // The count tells when a chunk holds no more tiles, so it can be dropped without scanning its
    // 256 slots.
    if (--it->second->count == 0) chunks_.erase(it);
    return;
  }
  if (!slot) {
    auto chunk = std::make_unique<Chunk>();
    // Empty must be -1, since 0 is a valid index into cells_.
    std::fill(std::begin(chunk->index), std::end(chunk->index), -1);
    // The pointer stays good after the move into the map, because only ownership moves and the
    // chunk stays where it is on the heap.
    slot = &chunk->index[Slot(cell)];
    chunks_.emplace(key, std::move(chunk));
  }
  // Only an empty position gets a new cell and raises the count; replacing a tile reuses its
  // index.
  if (*slot < 0) {
    *slot = static_cast<int32_t>(cells_.size());
    ++chunks_.at(key)->count;
    cells_.emplace_back();
  }
  Cell& c = cells_[static_cast<size_t>(*slot)];
  c.pos = cell;
  c.tile = std::move(tile);
  Fill(c);
}

std::shared_ptr<TileBase> Tilemap::GetTile(Vec3Int cell) const {
  const Cell* c = Find(cell);
  return c ? c->tile : nullptr;
}

void Tilemap::ClearAllTiles() {
  if (cells_.empty()) return;
  cells_.clear();
  chunks_.clear();
  ++version_;
  boundsDirty_ = true;
}

// The bounds stay valid, since a refresh changes what a cell shows and not where it is.
void Tilemap::RefreshTile(Vec3Int cell) {
  Cell* c = Find(cell);
  if (!c) return;
  Fill(*c);
  ++version_;
}

void Tilemap::RefreshAllTiles() {
  for (auto& c : cells_) Fill(c);
  ++version_;
}

// With 3 sprites, speed 2 and map rate 1, a time of 1.6 s after the start gives floor(3.2) = 3,
// which wraps to sprite 0. Before the start time, or at a rate of zero or less, the first sprite
// shows. The small addition keeps a product that falls just short of a whole number from showing
// the previous frame.
const SpritePtr& Tilemap::Frame(const Cell& c) const {
  if (!c.animated) return c.data.sprite;
  const auto& s = c.anim.animatedSprites;
  double t = Time::time() - c.anim.animationStartTime;
  double fps = static_cast<double>(c.anim.animationSpeed) * animationFrameRate;
  long frame = t > 0 && fps > 0 ? static_cast<long>(std::floor(t * fps + 1e-6)) : 0;
  return s[static_cast<size_t>(frame % static_cast<long>(s.size()))];
}

SpritePtr Tilemap::GetSprite(Vec3Int cell) const {
  const Cell* c = Find(cell);
  return c ? Frame(*c) : nullptr;
}

TileColliderType Tilemap::GetColliderType(Vec3Int cell) const {
  const Cell* c = Find(cell);
  return c ? c->data.colliderType : TileColliderType::None;
}

bool Tilemap::IsAnimated(Vec3Int cell) const {
  const Cell* c = Find(cell);
  return c && c->animated;
}

// The callback must not set or clear tiles on this map, as that changes the array being walked.
void Tilemap::ForEachTile(const std::function<void(Vec3Int, const TileData&)>& fn) const {
  for (auto& c : cells_) fn(c.pos, c.data);
}

// Computed on demand by a full scan, because removing a tile can shrink the extent. Both ends
// count: tiles in columns 2 to 5 give a width of 4.
Rect Tilemap::cellBounds() const {
  if (!boundsDirty_) return bounds_;
  boundsDirty_ = false;
  if (cells_.empty()) return bounds_ = {};
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  for (auto& c : cells_) {
    x0 = std::min(x0, c.pos.x); y0 = std::min(y0, c.pos.y);
    x1 = std::max(x1, c.pos.x); y1 = std::max(y1, c.pos.y);
  }
  return bounds_ = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                    static_cast<float>(y1 - y0 + 1)};
}

Vec3 Tilemap::CellToWorld(Vec3Int cell) const {
  return transform().TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0});
}

Vec3 Tilemap::GetCellCenterWorld(Vec3Int cell) const {
  return transform().TransformPoint({static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0});
}

Vec3Int Tilemap::WorldToCell(Vec3 world) const {
  Vec3 l = transform().InverseTransformPoint(world);
  // floor rather than a plain cast, which rounds towards zero: -0.3 belongs to cell -1, not 0.
  return {static_cast<int>(std::floor(l.x)), static_cast<int>(std::floor(l.y)), 0};
}

void Tilemap::Render(RenderBatch& batch, const CameraView& view, const Material& mat) {
  if (cells_.empty()) return;
  Affine2D m = WorldMatrix(transform());
  // Cells mostly share a colour: its quad colours are worked out again only when it changes.
  Color lastColor = color;
  SpriteQuadColors colors(lastColor, &mat);
  auto draw = [&](const Cell& c) {
    const SpritePtr& s = Frame(c);
    if (!s) return;
    Vec2 size = s->worldSize();
    // Puts the sprite's pivot at the cell's centre: in row 3, a sprite 2 units high with pivot.y
    // 0.25 starts at 3.5 - 0.5 = 3.
    Rect l{static_cast<float>(c.pos.x) + 0.5f - s->pivot.x * size.x,
           static_cast<float>(c.pos.y) + 0.5f - s->pivot.y * size.y, size.x, size.y};
    const Color& a = c.data.color;
    Color tinted{color.r * a.r, color.g * a.g, color.b * a.b, color.a * a.a};
    if (std::memcmp(&tinted, &lastColor, sizeof(Color)) != 0) {
      lastColor = tinted;
      colors = SpriteQuadColors(tinted, &mat);
    }
    DrawSpriteQuad(batch, view, *s, m, l, colors);
  };
  // The visible cells, one cell of margin for sprites larger than their cell.
  Vec3 corners[4] = {transform().InverseTransformPoint({view.world.x, view.world.y, 0}),
                     transform().InverseTransformPoint({view.world.x + view.world.width, view.world.y, 0}),
                     transform().InverseTransformPoint({view.world.x, view.world.y + view.world.height, 0}),
                     transform().InverseTransformPoint(
                         {view.world.x + view.world.width, view.world.y + view.world.height, 0})};
  // A rotated map sees the view as a tilted rectangle, so the cell range comes from the box around
  // all four corners.
  float fx0 = corners[0].x, fx1 = fx0, fy0 = corners[0].y, fy1 = fy0;
  for (auto& p : corners) {
    fx0 = std::min(fx0, p.x); fx1 = std::max(fx1, p.x);
    fy0 = std::min(fy0, p.y); fy1 = std::max(fy1, p.y);
  }
  Rect b = cellBounds();
  int x0 = std::max(static_cast<int>(std::floor(fx0)) - 1, static_cast<int>(b.x));
  // b.x + b.width is one past the last column, hence the -1. Clamping to the bounds keeps a
  // zoomed-out view from walking empty space.
  int x1 = std::min(static_cast<int>(std::floor(fx1)) + 1, static_cast<int>(b.x + b.width) - 1);
  int y0 = std::max(static_cast<int>(std::floor(fy0)) - 1, static_cast<int>(b.y));
  int y1 = std::min(static_cast<int>(std::floor(fy1)) + 1, static_cast<int>(b.y + b.height) - 1);
  if (x1 < x0 || y1 < y0) return;
  // Top rows first, so a tall tile of a lower row overlaps the row behind it.
  for (int y = y1; y >= y0; --y) {
    for (int x = x0; x <= x1;) {
      // end is the last column of this chunk or of the visible range: x = 5 gives at most 15, and
      // x = -3 gives at most -1. If the chunk is absent, x jumps past the whole stretch at once.
      int cx = x >> kChunkBits, end = std::min(x1, (cx << kChunkBits) | kChunkMask);
      if (const Chunk* ch = FindChunk(cx, y >> kChunkBits)) {
        const int32_t* row = &ch->index[(y & kChunkMask) << kChunkBits];
        for (; x <= end; ++x)
          if (int32_t i = row[x & kChunkMask]; i >= 0) draw(cells_[static_cast<size_t>(i)]);
      }
      x = end + 1;
    }
  }
}

}  // namespace engine
