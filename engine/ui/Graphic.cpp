/*
 * Draws transformed quads and triangles through SDL and keeps a stack of clip rectangles. Canvas
 * space has y pointing up and SDL has it pointing down, so each drawing path and the clip code
 * subtract y from the screen height. Quad skips what lies outside the current clip and chooses
 * between a plain blit and a pair of triangles; Triangles sends its vertices straight on. Pushes
 * and pops must be paired, because the top clip affects everything drawn until it is removed.
 */
#include "engine/ui/Graphic.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Rectangles that do not meet give a zero size, never a negative one: {0, 0, 10, 10} with {20, 0,
// 5, 5} gives {20, 0, 0, 5}.
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

UiRenderer::UiRenderer(SDL_Renderer* r, Vec2 screenSize) : r_(r), screen_(screenSize) {}

namespace {
SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
}  // namespace

// The top clip already includes those below it, so it alone is tested. Merely touching an edge
// counts as outside.
bool UiRenderer::Culled(Rect b) const {
  Rect view = clips_.empty() ? Rect{0, 0, screen_.x, screen_.y} : clips_.back();
  return b.x >= view.x + view.width || b.y >= view.y + view.height || b.x + b.width <= view.x ||
         b.y + b.height <= view.y || view.width <= 0 || view.height <= 0;
}

void UiRenderer::Quad(const Affine2& m, Rect dst, Color color, SDL_Texture* tex, Rect uv) {
  if (color.a <= 0.f || dst.width == 0 || dst.height == 0) return;
  Vec2 local[4] = {{dst.x, dst.y}, {dst.x, dst.y + dst.height}, {dst.x + dst.width, dst.y + dst.height},
                   {dst.x + dst.width, dst.y}};
  Vec2 s[4];
  // These extremes become the box around the transformed corners, used for culling and as the
  // blit's target.
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (int i = 0; i < 4; ++i) {
    s[i] = m.Apply(local[i]);
    x0 = std::min(x0, s[i].x), x1 = std::max(x1, s[i].x), y0 = std::min(y0, s[i].y), y1 = std::max(y1, s[i].y);
  }
  if (Culled({x0, y0, x1 - x0, y1 - y0})) return;
  SDL_Color col = ToSdl(color);
  ++drawCalls_;
  if (m.AxisAligned()) {
    // Blits sample texels exactly (the software renderer's triangles do not, on small textures) and are
    // much cheaper; flips come from negative scales.
    SDL_FRect d{x0, screen_.y - y1, x1 - x0, y1 - y0};
    if (!tex) {
      SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
      SDL_RenderFillRectF(r_, &d);
      return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Texture fractions become whole texels: on a 64-pixel width, x 0.25 and width 0.5 give 16 and
    // 32. A part that rounds to nothing is not drawn.
    SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                 static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
    if (flip) SDL_RenderCopyExF(r_, tex, &src, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else SDL_RenderCopyF(r_, tex, &src, &d);
    // The tint is stored in the texture itself, so it is reset to white before another user draws
    // the same texture.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return;
  }
  // v grows downwards in the texture while y grows upwards on the canvas.
  Vec2 tc[4] = {{uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {s[i].x, screen_.y - s[i].y};
    v[i].color = col;
    v[i].tex_coord = {tc[i].x, tc[i].y};
  }
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, tex, v, 4, idx, 6);
}

// Without an index list, each three positions in a row form one triangle, so SDL needs a count
// divisible by three; a quad takes six. Positions beyond the end of uv use (0, 0).
void UiRenderer::Triangles(const Affine2& m, const std::vector<Vec2>& pos, const std::vector<Vec2>& uv, Color color,
                           SDL_Texture* tex) {
  if (pos.size() < 3 || color.a <= 0.f) return;
  std::vector<SDL_Vertex> v(pos.size());
  SDL_Color col = ToSdl(color);
  for (size_t i = 0; i < pos.size(); ++i) {
    Vec2 s = m.Apply(pos[i]);
    v[i].position = {s.x, screen_.y - s.y};
    v[i].color = col;
    v[i].tex_coord = i < uv.size() ? SDL_FPoint{uv[i].x, uv[i].y} : SDL_FPoint{0, 0};
  }
  SDL_RenderGeometry(r_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
  ++drawCalls_;
}

// Storing the intersection means a nested clip can only shrink the view: {0, 0, 100, 100} then
// {50, 50, 100, 100} leaves {50, 50, 50, 50}. Popping brings the outer clip back unchanged.
void UiRenderer::PushClip(Rect screenRect) {
  clips_.push_back(clips_.empty() ? screenRect : Intersect(clips_.back(), screenRect));
  ApplyClip();
}

void UiRenderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void UiRenderer::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(r_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  // Edges round outwards so partly covered pixels stay visible: x 10.4 with width 20.2 ends at
  // 30.6 and becomes 10 to 31.
  int x0 = static_cast<int>(std::floor(c.x)), x1 = static_cast<int>(std::ceil(c.x + c.width));
  int top = static_cast<int>(std::floor(screen_.y - (c.y + c.height)));
  int bottom = static_cast<int>(std::ceil(screen_.y - c.y));
  // An empty SDL clip rect means "no clipping", so an empty clip becomes a 1-pixel one off-screen.
  SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(r_, &r);
}

// Only the rectangle counts here, not colour or clipping; without a RectTransform nothing is hit.
bool Graphic::HitTest(Vec2 screen) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace engine
