// RenderBatch: collects quads and triangles in screen pixels (y down) and sends them to SDL in as few
// calls as it can: consecutive geometry with one texture and blend mode goes out as one
// SDL_RenderGeometry call. Upright quads can go as SDL_RenderCopyExF instead (the software renderer
// blits those much faster than it fills triangles); the pipeline picks per renderer kind.
// A texture's colour, alpha and blend mode are set only when they differ from what this batch last
// set on it; nothing else may change them while the batch lives (the world pass draws alone).
// Also the camera view that renderers map world points with, and the sprite quad drawing that applies
// the sprite material (outline ring, colour, added tint).
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

// World (units, y up) to screen pixels (y down) for one camera.
struct CameraView {
  Vec2 center;
  float pixelsPerUnit = 1;  // screen pixels per world unit
  float width = 0, height = 0;
  Rect world;  // the visible world rectangle
  Vec2 ToScreen(Vec2 w) const {
    return {width * 0.5f + (w.x - center.x) * pixelsPerUnit, height * 0.5f - (w.y - center.y) * pixelsPerUnit};
  }
  bool Overlaps(Rect r) const {
    return r.x <= world.x + world.width && r.x + r.width >= world.x && r.y <= world.y + world.height &&
           r.y + r.height >= world.y;
  }
};

// A 2-D affine map (local to world): p = origin + ax * x + ay * y.
struct Affine2D {
  Vec2 origin, ax{1, 0}, ay{0, 1};
  Vec2 operator()(Vec2 p) const { return origin + ax * p.x + ay * p.y; }
};

class RenderBatch {
public:
  RenderBatch(SDL_Renderer* r, bool preferCopies) : r_(r), preferCopies_(preferCopies) {}
  ~RenderBatch() { Flush(); }

  // Corners c[0] bottom-left, c[1] bottom-right, c[2] top-right, c[3] top-left of the picture, in
  // screen pixels; src in texture pixels (y down). A null texture fills with the colour.
  void Quad(SDL_Texture* tex, int texW, int texH, const Vec2 c[4], const SDL_Rect& src, SDL_Color color,
            BlendMode blend);
  // Triangles (3 indices each) in screen pixels with their own texture coordinates and colours.
  void Geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni, BlendMode blend);
  void Flush() {
    if (!verts_.empty()) FlushGeometry();
  }
  bool preferCopies() const { return preferCopies_; }
  void setPreferCopies(bool v) { preferCopies_ = v; }
  SDL_Renderer* sdl() const { return r_; }

  int drawCalls = 0;
  int quads = 0;

private:
  void FlushGeometry();
  void Begin(SDL_Texture* tex, BlendMode blend);
  void SetMods(SDL_Texture* tex, SDL_Color color, SDL_BlendMode blend);

  // What this batch last set on each texture: open addressing on the pointer, a power-of-two size.
  struct Mods {
    SDL_Texture* tex = nullptr;
    SDL_Color color;
    SDL_BlendMode blend;
  };
  std::vector<Mods> mods_;
  size_t modsUsed_ = 0;
  uint64_t releases_ = 0;  // TextureReleases() when the table was last valid

  SDL_Renderer* r_;
  bool preferCopies_;
  SDL_Texture* tex_ = nullptr;
  BlendMode blend_ = BlendMode::Alpha;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> idx_;
};

SDL_BlendMode ToSdl(BlendMode b);
SDL_Color ToSdlColor(Color c);

// The colours a sprite quad is drawn with for a renderer colour and a material, worked out once for
// any number of quads (a tilemap's cells of one colour).
struct SpriteQuadColors {
  SpriteQuadColors(Color color, const Material* material);
  SDL_Color main;
  BlendMode blend = BlendMode::Alpha;
  bool outline = false, tint = false;
  SDL_Color outlineColor{}, tintColor{};
  int extraPasses = 0;  // colours above 1 are added on top, one unit a pass
  SDL_Color extra[4]{};
};

// Draws a sprite over the local rectangle (world units, mapped by m) with the material's colours:
// the outline ring first, then the sprite, then the added tint. flipX/flipY mirror the picture.
void DrawSpriteQuad(RenderBatch& batch, const CameraView& view, const Sprite& sprite, const Affine2D& m,
                    Rect local, Color color, const Material* material, bool flipX = false, bool flipY = false);
void DrawSpriteQuad(RenderBatch& batch, const CameraView& view, const Sprite& sprite, const Affine2D& m,
                    Rect local, const SpriteQuadColors& colors, bool flipX = false, bool flipY = false);

}  // namespace engine
