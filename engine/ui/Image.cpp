/*
 * Turns a laid-out rectangle into renderer quads or triangles, textured from a sprite or filled
 * with a flat colour. Draw settles colour, texture and box, then hands over to the nine-slice or
 * fill path, or emits one quad itself. Positions stay in local units with y up and the matrix
 * passed along maps them to the screen; texture v runs down, so the sliced, vertical and radial
 * code flips rows. One pixels-per-unit scale sets both the preferred size and the thickness of
 * sliced borders.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
}  // namespace

// A multiplier of zero or less counts as 1. With 200 pixels per unit and a multiplier of 2 the
// result is 4, so a 64-pixel sprite prefers 16 canvas units.
float Image::pixelsPerCanvasUnit() const {
  float ppu = sprite ? sprite->pixelsPerUnit : 100;
  float mult = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
  return ppu / 100.f * mult;
}

// Without a sprite this is 0 and not negative, so layout still counts it as an answer; Property in
// Layout.cpp skips only negative values.
float Image::preferredWidth() { return sprite ? sprite->rect.width / pixelsPerCanvasUnit() : 0; }
float Image::preferredHeight() { return sprite ? sprite->rect.height / pixelsPerCanvasUnit() : 0; }

void Image::SetNativeSize() {
  if (auto* rt = rectTransform(); rt && sprite) rt->SetSize({preferredWidth(), preferredHeight()});
}

void Image::Draw(UiRenderer& r, float alpha) {
  auto* rt = rectTransform();
  if (!rt) return;
  Color c = drawColor(alpha);
  // Alpha already holds the tint and the group alpha, so fading out any of the three ends the draw
  // here.
  if (c.a <= 0) return;
  Rect box = rt->laidRect();
  const Affine2& m = rt->localToScreen();
  SDL_Texture* tex = sprite && sprite->texture ? sprite->texture->sdl() : nullptr;
  if (sprite && !tex) return;  // a sprite whose texture is not available draws nothing, not a block
  // A sliced image with no sprite or no borders falls through to the plain quad below, where
  // preserveAspect applies; real sliced and filled drawing ignores that flag.
  if (type == Type::Sliced && sprite && !sprite->border.empty()) return DrawSliced(r, m, box, c, tex);
  if (type == Type::Filled) return DrawFilled(r, m, box, c, tex);
  if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
    float aspect = sprite->rect.width / sprite->rect.height;
    // The box shrinks on its longer side and the spare space is split by the pivot. A 200x100 box
    // with a square sprite becomes 100 wide, and a pivot.x of 0.5 moves it right by 50.
    if (box.width / box.height > aspect) {
      float w = box.height * aspect;
      box.x += (box.width - w) * rt->pivot.x;
      box.width = w;
    } else {
      float h = box.width / aspect;
      box.y += (box.height - h) * rt->pivot.y;
      box.height = h;
    }
  }
  r.Quad(m, box, c, tex, sprite ? sprite->uv() : Rect{0, 0, 1, 1});
}

// Dereferences sprite, so it may run only after Draw has checked it.
void Image::DrawSliced(UiRenderer& r, const Affine2& m, Rect box, Color c, SDL_Texture* tex) {
  const Sprite& s = *sprite;
  float ppcu = pixelsPerCanvasUnit();
  float l = s.border.left / ppcu, rr = s.border.right / ppcu, b = s.border.bottom / ppcu, t = s.border.top / ppcu;
  // Borders shrink together when the box is smaller than they are.
  if (l + rr > box.width && l + rr > 0) {
    // Borders of 30 and 10 in a box 20 wide give k = 0.5, so they become 15 and 5 and the middle
    // column has no width. Unscaled, they would cross and make that width negative.
    float k = box.width / (l + rr);
    l *= k, rr *= k;
  }
  if (b + t > box.height && b + t > 0) {
    float k = box.height / (b + t);
    b *= k, t *= k;
  }
  float xs[4] = {box.x, box.x + l, box.x + box.width - rr, box.x + box.width};
  float ys[4] = {box.y, box.y + b, box.y + box.height - t, box.y + box.height};
  Rect uv = s.uv();
  float tw = s.texture ? static_cast<float>(s.texture->width()) : 1, th = s.texture ? static_cast<float>(s.texture->height()) : 1;
  // uv columns left to right; rows bottom to top (v grows downwards in the texture).
  float us[4] = {uv.x, uv.x + s.border.left / tw, uv.x + uv.width - s.border.right / tw, uv.x + uv.width};
  // vs[0] is the bottom edge and so the largest v, which lets ys and vs share a row index; src
  // below starts at vs[yi + 1] to keep its height positive.
  float vs[4] = {uv.y + uv.height, uv.y + uv.height - s.border.bottom / th, uv.y + s.border.top / th, uv.y};
  for (int yi = 0; yi < 3; ++yi)
    for (int xi = 0; xi < 3; ++xi) {
      if (xi == 1 && yi == 1 && !fillCenter) continue;
      Rect dst{xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]};
      Rect src{us[xi], vs[yi + 1], us[xi + 1] - us[xi], vs[yi] - vs[yi + 1]};
      r.Quad(m, dst, c, tex, src);
    }
}

// Builds a fan around the centre, three points per triangle. In a square box, amount 0.25 from the
// bottom, clockwise, sweeps from -90 to -180 degrees; the bottom-left corner lies 45 degrees in,
// so two triangles result.
std::vector<Vec2> RadialFillTriangles(Rect box, float amount, int origin, bool clockwise) {
  std::vector<Vec2> tris;
  amount = Clamp01(amount);
  if (amount <= 0 || box.width <= 0 || box.height <= 0) return tris;
  Vec2 c = box.Center();
  float hw = box.width / 2, hh = box.height / 2;
  // Start direction: middle of the origin side (0 bottom, 1 right, 2 top, 3 left), as an angle.
  static const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
  // The double modulo keeps the index in 0..3 for negative origins too: -1 gives 3.
  float start = starts[((origin % 4) + 4) % 4];
  float sign = clockwise ? -1.f : 1.f;
  float sweep = amount * 2 * kPi;
  auto boundary = [&](float ang) {
    float dx = std::cos(ang), dy = std::sin(ang);
    // Distances along the ray to the vertical and horizontal sides; the nearer one is the
    // boundary. A component near zero gets a huge distance instead of a division by almost
    // nothing.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return Vec2{c.x + dx * t, c.y + dy * t};
  };
  // Sweep offsets where the boundary turns a corner, so each fan triangle lies on one edge.
  std::vector<float> offs{0, sweep};
  float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  for (float ca : corners) {
    float off = (ca - start) * sign;
    while (off < 0) off += 2 * kPi;
    while (off >= 2 * kPi) off -= 2 * kPi;
    // Strict comparisons keep out corners that coincide with either end of the sweep, which would
    // add triangles of no area.
    if (off > 0 && off < sweep) offs.push_back(off);
  }
  std::sort(offs.begin(), offs.end());
  for (size_t i = 0; i + 1 < offs.size(); ++i) {
    tris.push_back(c);
    tris.push_back(boundary(start + sign * offs[i]));
    tris.push_back(boundary(start + sign * offs[i + 1]));
  }
  return tris;
}

void Image::DrawFilled(UiRenderer& r, const Affine2& m, Rect box, Color c, SDL_Texture* tex) {
  float amount = Clamp01(fillAmount);
  if (amount <= 0) return;
  Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
  if (fillMethod == FillMethod::Horizontal) {
    // Box and uv are cut by the same share, so the sprite is revealed and not squeezed. Width 200
    // at amount 0.25 from the right draws a strip 50 wide at x + 150 with the last quarter of the
    // uv.
    float w = box.width * amount;
    Rect dst = box, src = uv;
    dst.width = w;
    src.width = uv.width * amount;
    if (fillOrigin == 1) {
      dst.x = box.x + box.width - w;
      src.x = uv.x + uv.width - src.width;
    }
    r.Quad(m, dst, c, tex, src);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = box.height * amount;
    Rect dst = box, src = uv;
    dst.height = h;
    src.height = uv.height * amount;
    if (fillOrigin == 1) dst.y = box.y + box.height - h;  // from the top: the texture's top rows
    else src.y = uv.y + uv.height - src.height;             // from the bottom: the texture's bottom rows
    r.Quad(m, dst, c, tex, src);
    return;
  }
  std::vector<Vec2> pos = RadialFillTriangles(box, amount, fillOrigin, fillClockwise);
  std::vector<Vec2> tc;
  tc.reserve(pos.size());
  for (Vec2 p : pos) {
    // An empty box yields no points, so these divisions never meet a zero size.
    float u = (p.x - box.x) / box.width, v = (p.y - box.y) / box.height;
    tc.push_back({uv.x + u * uv.width, uv.y + (1 - v) * uv.height});
  }
  r.Triangles(m, pos, tc, c, tex);
}

}  // namespace engine
