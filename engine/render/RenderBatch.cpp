/*
 * Quads and meshes are collected into one vertex list as long as texture and blend mode stay the
 * same, and a change flushes it, so drawing order is kept. Where copies are preferred, upright
 * quads skip the list and go straight to SDL. Texture colour and blend state is cached to avoid
 * repeated SDL calls. SpriteQuadColors works out the passes a sprite needs, and DrawSpriteQuad
 * issues them from outline to tint.
 */
#include "engine/render/RenderBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

SDL_BlendMode ToSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    default: return SDL_BLENDMODE_BLEND;
  }
}

namespace {

// Color::ToByte without the library call: clamp to 0..1, times 255, rounded half away from zero
// (x - trunc(x) is exact below 2^23, so the result is the same to the bit).
uint8_t Byte(float v) {
  float x = (v < 0 ? 0 : v > 1 ? 1 : v) * 255.f;
  if (!(x > 0)) return 0;  // NaN included, as lround's result narrows to 0
  auto r = static_cast<int>(x);
  return static_cast<uint8_t>(r + (x - static_cast<float>(r) >= 0.5f ? 1 : 0));
}

}  // namespace

SDL_Color ToSdlColor(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

namespace {

// Within a thousandth of a pixel counts as aligned.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// The mask must be a power of two minus one. The high half of the product is used because aligned
// addresses share their low bits.
size_t Slot(const SDL_Texture* t, size_t mask) {
  auto h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 32) & mask;
}

}  // namespace

// Sends SDL only what differs from the cached state, so an entry must match what the texture
// really holds.
void RenderBatch::SetMods(SDL_Texture* tex, SDL_Color c, SDL_BlendMode blend) {
  if (uint64_t released = TextureReleases(); released != releases_) {  // a freed address may be a new texture now
    releases_ = released;
    std::fill(mods_.begin(), mods_.end(), Mods{});
    modsUsed_ = 0;
  }
  // Growing at half full means a probe always meets an empty slot and ends. The first call makes
  // 64 slots, and the insert after 32 entries doubles them, keeping the size a power of two.
  if (modsUsed_ * 2 >= mods_.size()) {
    std::vector<Mods> old(std::max<size_t>(64, mods_.size() * 2));
    old.swap(mods_);
    for (auto& m : old)
      if (m.tex) {
        // An entry's slot depends on the table size, so all are placed again after growth.
        size_t i = Slot(m.tex, mods_.size() - 1);
        while (mods_[i].tex) i = (i + 1) & (mods_.size() - 1);
        mods_[i] = m;
      }
  }
  size_t mask = mods_.size() - 1, i = Slot(tex, mask);
  while (mods_[i].tex && mods_[i].tex != tex) i = (i + 1) & mask;
  Mods& m = mods_[i];
  if (!m.tex) {  // first use in this batch: its state is whatever was left on it
    m = {tex, c, blend};
    ++modsUsed_;
    SDL_SetTextureBlendMode(tex, blend);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    return;
  }
  if (m.blend != blend) SDL_SetTextureBlendMode(tex, blend);
  if (m.color.r != c.r || m.color.g != c.g || m.color.b != c.b) SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  if (m.color.a != c.a) SDL_SetTextureAlphaMod(tex, c.a);
  m.color = c;
  m.blend = blend;
}

void RenderBatch::Begin(SDL_Texture* tex, BlendMode blend) {
  // Queued vertices belong to the old texture and blend mode, so they must be drawn before the
  // members change.
  if (!verts_.empty() && (tex != tex_ || blend != blend_)) Flush();
  tex_ = tex;
  blend_ = blend;
}

void RenderBatch::FlushGeometry() {
  if (tex_) {
    // Colour is already in the vertices; a tint left by the copy path would multiply it a second
    // time.
    SetMods(tex_, SDL_Color{255, 255, 255, 255}, ToSdl(blend_));
  } else {
    SDL_SetRenderDrawBlendMode(r_, ToSdl(blend_));
  }
  SDL_RenderGeometry(r_, tex_, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                     static_cast<int>(idx_.size()));
  ++drawCalls;
  verts_.clear();
  idx_.clear();
}

void RenderBatch::Quad(SDL_Texture* tex, int texW, int texH, const Vec2 c[4], const SDL_Rect& src, SDL_Color color,
                       BlendMode blend) {
  // Multiply ignores alpha in SDL, so a transparent quad still darkens and cannot be skipped.
  if (color.a == 0 && blend != BlendMode::Multiply) return;
  ++quads;
  bool upright = Near(c[0].y, c[1].y) && Near(c[3].y, c[2].y) && Near(c[0].x, c[3].x) && Near(c[1].x, c[2].x);
  if (preferCopies_ && upright) {
    // The copy below is drawn at once, so anything queued earlier has to go first.
    Flush();
    float dx = c[1].x - c[0].x, dy = c[0].y - c[3].y;
    // Edges snapped to whole pixels, each on its own: the renderer truncates a fractional rectangle,
    // which opens one-pixel seams between neighbouring tiles at zooms that are not whole.
    float left = std::round(std::min(c[0].x, c[1].x)), right = std::round(std::max(c[0].x, c[1].x));
    float top = std::round(std::min(c[0].y, c[3].y)), bottom = std::round(std::max(c[0].y, c[3].y));
    // Neighbours share their rounded edge: spans 10.4 to 20.6 and 20.6 to 30.8 become 10 to 21 and
    // 21 to 31.
    SDL_FRect dst{left, top, right - left, bottom - top};
    if (!tex) {
      SDL_SetRenderDrawBlendMode(r_, ToSdl(blend));
      SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(r_, &dst);
    } else {
      // Screen y grows downwards and c[0] is normally the lower left corner, so a negative dx or
      // dy means mirrored corners.
      int flip = (dx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (dy < 0 ? SDL_FLIP_VERTICAL : 0);
      SetMods(tex, color, ToSdl(blend));
      SDL_RenderCopyExF(r_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    ++drawCalls;
    return;
  }
  Begin(tex, blend);
  float iw = texW > 0 ? 1.f / static_cast<float>(texW) : 0, ih = texH > 0 ? 1.f / static_cast<float>(texH) : 0;
  float u0 = static_cast<float>(src.x) * iw, u1 = static_cast<float>(src.x + src.w) * iw;
  float v0 = static_cast<float>(src.y) * ih, v1 = static_cast<float>(src.y + src.h) * ih;
  int base = static_cast<int>(verts_.size());
  // The lower corners take v1, the bottom of the source rectangle, because texture rows count
  // downwards.
  verts_.push_back({{c[0].x, c[0].y}, color, {u0, v1}});
  verts_.push_back({{c[1].x, c[1].y}, color, {u1, v1}});
  verts_.push_back({{c[2].x, c[2].y}, color, {u1, v0}});
  verts_.push_back({{c[3].x, c[3].y}, color, {u0, v0}});
  for (int i : {0, 1, 2, 0, 2, 3}) idx_.push_back(base + i);
}

void RenderBatch::Geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni, BlendMode blend) {
  if (nv <= 0 || ni <= 0) return;
  Begin(tex, blend);
  int base = static_cast<int>(verts_.size());
  verts_.insert(verts_.end(), v, v + nv);
  // Indices arrive relative to v and are shifted past the vertices already queued. They are not
  // range checked here.
  for (int i = 0; i < ni; ++i) idx_.push_back(base + idx[i]);
}

// Turns colour and material into the bytes of each pass; the result depends on neither sprite nor
// position, so it can serve many quads.
SpriteQuadColors::SpriteQuadColors(Color color, const Material* mat) {
  Color base = mat && !mat->useRendererColor ? Color::White() : color;
  float alpha = base.a;
  if (mat) {
    const Color& c = mat->color();
    base = {base.r * c.r, base.g * c.g, base.b * c.b, 1};
    alpha *= c.a * mat->alpha();
  }
  base.a = alpha;
  main = ToSdlColor(base);
  blend = mat ? mat->blend : BlendMode::Alpha;
  if (mat && mat->hasOutline()) {
    outline = true;
    Color o = mat->outlineColor();
    // The outline fades together with the sprite.
    o.a *= alpha;
    outlineColor = ToSdlColor(o);
  }
  // Bytes stop at 1, so the excess becomes additive passes: a red of 2.5 gives the main pass 1,
  // then extras of 1 and 0.5. Four extras at most give the 5x limit.
  Color more{base.r - 1, base.g - 1, base.b - 1, alpha};
  for (; extraPasses < 4 && blend == BlendMode::Alpha && (more.r > 0 || more.g > 0 || more.b > 0); ++extraPasses) {
    extra[extraPasses] = ToSdlColor(
        {std::clamp(more.r, 0.f, 1.f), std::clamp(more.g, 0.f, 1.f), std::clamp(more.b, 0.f, 1.f), alpha});
    more = {more.r - 1, more.g - 1, more.b - 1, alpha};
  }
  if (mat && mat->hasTint()) {
    tint = true;
    Color t = mat->tint();
    t.a = alpha;
    tintColor = ToSdlColor(t);
  }
}

void DrawSpriteQuad(RenderBatch& batch, const CameraView& view, const Sprite& sprite, const Affine2D& m, Rect local,
                    Color color, const Material* mat, bool flipX, bool flipY) {
  if (!sprite.texture) return;
  DrawSpriteQuad(batch, view, sprite, m, local, SpriteQuadColors(color, mat), flipX, flipY);
}

void DrawSpriteQuad(RenderBatch& batch, const CameraView& view, const Sprite& sprite, const Affine2D& m, Rect local,
                    const SpriteQuadColors& k, bool flipX, bool flipY) {
  if (!sprite.texture) return;
  // Flipping swaps the corner positions and leaves the source rectangle alone, so both paths in
  // Quad mirror the image.
  auto corners = [&](Rect r, Vec2 out[4]) {
    float x0 = flipX ? r.x + r.width : r.x, x1 = flipX ? r.x : r.x + r.width;
    float y0 = flipY ? r.y + r.height : r.y, y1 = flipY ? r.y : r.y + r.height;
    out[0] = view.ToScreen(m({x0, y0}));
    out[1] = view.ToScreen(m({x1, y0}));
    out[2] = view.ToScreen(m({x1, y1}));
    out[3] = view.ToScreen(m({x0, y1}));
  };
  const Texture& t = *sprite.texture;
  SDL_Rect src{static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.y), static_cast<int>(sprite.rect.width),
               static_cast<int>(sprite.rect.height)};
  if (k.outline && src.w > 0 && src.h > 0) {
    if (SDL_Texture* ring = t.outline(src.x, src.y, src.w, src.h)) {
      // The size of one texel in local units. A 16-texel sprite 1 unit wide grows by 1/16 on each
      // side, matching the ring texture, which is two texels larger.
      float ex = local.width / static_cast<float>(src.w), ey = local.height / static_cast<float>(src.h);
      Vec2 c[4];
      corners({local.x - ex, local.y - ey, local.width + 2 * ex, local.height + 2 * ey}, c);
      batch.Quad(ring, src.w + 2, src.h + 2, c, SDL_Rect{0, 0, src.w + 2, src.h + 2}, k.outlineColor, BlendMode::Alpha);
    }
  }
  Vec2 c[4];
  corners(local, c);
  if (SDL_Texture* tex = t.sdl()) {
    batch.Quad(tex, t.width(), t.height(), c, src, k.main, k.blend);
    for (int pass = 0; pass < k.extraPasses; ++pass)
      batch.Quad(tex, t.width(), t.height(), c, src, k.extra[pass], BlendMode::Additive);
  }
  // Added last, over the finished sprite, using the silhouette so the tint does not depend on the
  // texel colours.
  if (k.tint) {
    if (SDL_Texture* sil = t.silhouette()) batch.Quad(sil, t.width(), t.height(), c, src, k.tintColor, BlendMode::Additive);
  }
}

}  // namespace engine
