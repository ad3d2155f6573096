/*
 * Turns a target point into a mesh of textured quads. LineTo rounds the point to pixels and folds
 * it so that neither coordinate is negative, Rasterise walks the folded line into segments, and
 * BuildMesh undoes the folding with an offset and a vertical mirror. The buffers and the mesh are
 * reused, so each LineTo replaces the line before it.
 */
#include "presentation/projectile/PxLineDrawer.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace kv {

int PxLineDrawer::RoundToPixel(float v) { return static_cast<int>(std::nearbyint(v)); }

std::shared_ptr<engine::Texture> PxLineDrawer::AtlasTexture() {
  // The sheet packs the atlas with a gutter; the mesh's texture coordinates want the bare square.
  static std::shared_ptr<engine::Texture> atlas = [] {
    // Runs once and its result is kept, even an empty one.
    engine::SpritePtr sprite = engine::LoadSprite("Art/LineAtlas", "atlas");
    if (!sprite || !sprite->texture || !sprite->texture->surface()) return std::shared_ptr<engine::Texture>();
    const engine::Rect r = sprite->rect;
    SDL_Surface* bare = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(r.width), static_cast<int>(r.height), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (!bare) return std::shared_ptr<engine::Texture>();
    SDL_Rect src{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
    SDL_Surface* from = sprite->texture->surface();
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(from, &mode);
    // With blending off the atlas's alpha is copied as it is, not mixed into the blank target; the
    // old mode is restored because the surface belongs to the sprite's texture.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(from, &src, bare, nullptr);
    SDL_SetSurfaceBlendMode(from, mode);
    auto texture = engine::Texture::FromSurface(bare, "LineAtlas");
    SDL_FreeSurface(bare);
    return texture;
  }();
  return atlas;
}

void PxLineDrawer::Awake() {
  // A SetColor made before Awake is overwritten here.
  color = _color;
  rd = GetComponent<engine::MeshRenderer>();
}

// Steps along the longer axis and moves the shorter one whenever error reaches the longer length,
// so the walk ends exactly on (dx, dy). For (10, 3) it cuts at (8, 2) and leaves a tail from there
// to (10, 3).
void PxLineDrawer::Rasterise(int dx, int dy, std::vector<PxLine>& out) {
  out.clear();
  int x = 0, y = 0, error = 0;
  PxLine seg{true, 0, 0, 0, 0};
  bool open = false;  // a step was made since the last cut
  auto step = [&] {
    open = true;
    if (std::max(x - seg.sx, y - seg.sy) == kSegment) {
      seg.ex = x;
      seg.ey = y;
      out.push_back(seg);
      seg = PxLine{true, x, y, x, y};
      open = false;
    }
  };
  if (dx < dy) {
    for (int i = 0; i < dy; ++i) {
      error += dx;
      if (error >= dy) {
        x += 1;
        error -= dy;
      }
      y = i + 1;
      step();
    }
  } else {
    for (int i = 0; i < dx; ++i) {
      error += dy;
      if (error >= dx) {
        y += 1;
        error -= dx;
      }
      x = i + 1;
      step();
    }
  }
  // A (0, 0) line still yields one segment of size 0, which BuildMesh skips, leaving the mesh
  // empty.
  if (open || out.empty()) {
    seg.ex = x;
    seg.ey = y;
    out.push_back(seg);
  }
}

void PxLineDrawer::LineTo(float x, float y) {
  const float ppu = static_cast<float>(pixelPerUnit);
  int X = RoundToPixel(x * ppu), Y = RoundToPixel(y * ppu);
  engine::Vec2 offset{0, 0};
  // A leftward line is drawn from its end back to the start: at 16 pixels per unit (-1, 0.5)
  // becomes (16, -8) with offset (-1, 0.5).
  if (X < 0) {
    X = -X;
    Y = -Y;
    offset = {x, y};
  }
  const bool mirrored = Y < 0;
  Y = std::abs(Y);
  Rasterise(X, Y, lines);
  BuildMesh(offset, mirrored);
}

void PxLineDrawer::BuildMesh(engine::Vec2 offset, bool mirrored) {
  allVertices.clear();
  allTriangles.clear();
  allUvs.clear();
  allColors.clear();
  const float scaleX = 1.f / static_cast<float>(pixelPerUnit);
  const float scaleY = mirrored ? -scaleX : scaleX;
  constexpr float cell = static_cast<float>(kSegment) / kAtlasSize;
  int i = 0;
  for (const PxLine& seg : lines) {
    if (seg.size() <= 0) continue;
    for (int k = 0; k < 4; ++k) allColors.push_back(color);
    const float cx[4] = {0, 0, kSegment, kSegment}, cy[4] = {0, kSegment, kSegment, 0};
    for (int k = 0; k < 4; ++k)
      allVertices.push_back({(static_cast<float>(seg.sx) + cx[k]) * scaleX + offset.x,
                             (static_cast<float>(seg.sy) + cy[k]) * scaleY + offset.y, 0});
    for (int t : {0, 1, 2, 0, 2, 3}) allTriangles.push_back(4 * i + t);
    const int run = seg.ex - seg.sx, rise = seg.ey - seg.sy;
    const float v = static_cast<float>(std::max(run, rise)) * kCellPitch / kAtlasSize;
    // Steep segments take the columns after the shallow ones: run 8, rise 4 gives column 4, run 3,
    // rise 8 gives column 13, both in row 8.
    const float u = static_cast<float>(rise > run ? 2 * rise - run : rise) * kCellPitch / kAtlasSize;
    allUvs.push_back({u, v});
    allUvs.push_back({u, v + cell});
    allUvs.push_back({u + cell, v + cell});
    allUvs.push_back({u + cell, v});
    // Counts written quads only, so indices still match the vertices after a skipped segment.
    ++i;
  }
  if (!rd) rd = GetComponent<engine::MeshRenderer>();
  if (!rd) return;
  if (!rd->mesh) rd->mesh = std::make_shared<engine::Mesh>();
  engine::Mesh& mesh = *rd->mesh;
  mesh.Clear();
  mesh.vertices = allVertices;
  mesh.triangles = allTriangles;
  mesh.uv = allUvs;
  mesh.colors = allColors;
}

}  // namespace kv
