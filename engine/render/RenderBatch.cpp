#include "engine/render/RenderBatch.h"

#include <algorithm>
#include <cmath>

namespace engine {

SDL_BlendMode ToSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    default: return SDL_BLENDMODE_BLEND;
  }
}

SDL_Color ToSdlColor(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

namespace {

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

}  // namespace

void RenderBatch::Begin(SDL_Texture* tex, BlendMode blend) {
  if (!verts_.empty() && (tex != tex_ || blend != blend_)) Flush();
  tex_ = tex;
  blend_ = blend;
}

void RenderBatch::Flush() {
  if (verts_.empty()) return;
  if (tex_) {
    SDL_SetTextureBlendMode(tex_, ToSdl(blend_));
    SDL_SetTextureColorMod(tex_, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex_, 255);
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
  if (color.a == 0 && blend != BlendMode::Multiply) return;
  ++quads;
  bool upright = Near(c[0].y, c[1].y) && Near(c[3].y, c[2].y) && Near(c[0].x, c[3].x) && Near(c[1].x, c[2].x);
  if (preferCopies_ && upright) {
    Flush();
    float dx = c[1].x - c[0].x, dy = c[0].y - c[3].y;
    SDL_FRect dst{std::min(c[0].x, c[1].x), std::min(c[0].y, c[3].y), std::fabs(dx), std::fabs(dy)};
    if (!tex) {
      SDL_SetRenderDrawBlendMode(r_, ToSdl(blend));
      SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(r_, &dst);
    } else {
      int flip = (dx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (dy < 0 ? SDL_FLIP_VERTICAL : 0);
      SDL_SetTextureBlendMode(tex, ToSdl(blend));
      SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(tex, color.a);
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
  for (int i = 0; i < ni; ++i) idx_.push_back(base + idx[i]);
}

void DrawSpriteQuad(RenderBatch& batch, const CameraView& view, const Sprite& sprite, const Affine2D& m, Rect local,
                    Color color, const Material* mat, bool flipX, bool flipY) {
  if (!sprite.texture) return;
  Color base = mat && !mat->useRendererColor ? Color::White() : color;
  float alpha = base.a;
  if (mat) {
    const Color& c = mat->color();
    base = {base.r * c.r, base.g * c.g, base.b * c.b, 1};
    alpha *= c.a * mat->alpha();
  }
  base.a = alpha;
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
  BlendMode blend = mat ? mat->blend : BlendMode::Alpha;
  if (mat && mat->hasOutline() && src.w > 0 && src.h > 0) {
    if (SDL_Texture* ring = t.outline(src.x, src.y, src.w, src.h)) {
      float ex = local.width / static_cast<float>(src.w), ey = local.height / static_cast<float>(src.h);
      Vec2 c[4];
      corners({local.x - ex, local.y - ey, local.width + 2 * ex, local.height + 2 * ey}, c);
      Color o = mat->outlineColor();
      o.a *= alpha;
      batch.Quad(ring, src.w + 2, src.h + 2, c, SDL_Rect{0, 0, src.w + 2, src.h + 2}, ToSdlColor(o), BlendMode::Alpha);
    }
  }
  Vec2 c[4];
  corners(local, c);
  if (SDL_Texture* tex = t.sdl()) {
    batch.Quad(tex, t.width(), t.height(), c, src, ToSdlColor(base), blend);
    // Colours above 1 (HDR glows): the part above 1 is added on top, one unit at a time.
    Color extra{base.r - 1, base.g - 1, base.b - 1, alpha};
    for (int pass = 0; pass < 4 && blend == BlendMode::Alpha && (extra.r > 0 || extra.g > 0 || extra.b > 0); ++pass) {
      Color add{std::clamp(extra.r, 0.f, 1.f), std::clamp(extra.g, 0.f, 1.f), std::clamp(extra.b, 0.f, 1.f), alpha};
      batch.Quad(tex, t.width(), t.height(), c, src, ToSdlColor(add), BlendMode::Additive);
      extra = {extra.r - 1, extra.g - 1, extra.b - 1, alpha};
    }
  }
  if (mat && mat->hasTint()) {
    if (SDL_Texture* sil = t.silhouette()) {
      Color tint = mat->tint();
      tint.a = alpha;
      batch.Quad(sil, t.width(), t.height(), c, src, ToSdlColor(tint), BlendMode::Additive);
    }
  }
}

}  // namespace engine
