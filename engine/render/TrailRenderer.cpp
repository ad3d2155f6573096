/*
 * Keeps a deque of past positions and turns it into a textured strip of triangles. LateUpdate
 * removes expired points at the front and appends new ones at the back, so the deque stays ordered
 * oldest first, which Expire and Render both rely on. Render works on a copy that may also end in
 * the object's current position, while Visible tests the stored points alone.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  points_.clear();
}

void TrailRenderer::Expire() {
  // Points are appended in time order, so the loop can stop at the first one still young enough.
  // With time 0.5, a point born at 2.0 goes once the clock reads 2.5.
  double now = Time::time();
  while (!points_.empty() && now - points_.front().born >= time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  // Expiry comes before the emitting check, so a trail that stopped emitting still shrinks away.
  Expire();
  if (!emitting) return;
  Vec2 p = transform().position().xy();
  if (points_.empty() || Vec2::Distance(points_.back().pos, p) >= minVertexDistance) points_.push_back({p, Time::time()});
}

bool TrailRenderer::Visible(const CameraView& view) const {
  if (points_.empty()) return false;
  // The box grows by the larger full width on every side, while the ribbon itself reaches only
  // half a width from its centre line.
  float w = std::max(startWidth, endWidth);
  float x0 = points_[0].pos.x, x1 = x0, y0 = points_[0].pos.y, y1 = y0;
  for (auto& p : points_) {
    x0 = std::min(x0, p.pos.x); x1 = std::max(x1, p.pos.x);
    y0 = std::min(y0, p.pos.y); y1 = std::max(y1, p.pos.y);
  }
  return view.Overlaps({x0 - w, y0 - w, x1 - x0 + 2 * w, y1 - y0 + 2 * w});
}

void TrailRenderer::Render(RenderBatch& batch, const CameraView& view, const Material& mat) {
  // The points, oldest first, then the object itself while it still emits.
  std::vector<Point> pts(points_.begin(), points_.end());
  if (emitting) {
    Vec2 head = transform().position().xy();
    // A head on top of the last point would add a segment of no length, which has no direction to
    // build a normal from.
    if (pts.empty() || Vec2::Distance(pts.back().pos, head) > 1e-5f) pts.push_back({head, Time::time()});
  }
  // One point has no neighbour to take a direction from, and the age below divides by time.
  if (pts.size() < 2 || time <= 0) return;
  double now = Time::time();
  const Color& mc = mat.color();
  SDL_Texture* tex = mat.mainTexture ? mat.mainTexture->sdl() : nullptr;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(pts.size() * 2);
  for (size_t i = 0; i < pts.size(); ++i) {
    // Age runs from 0 at birth to 1 at expiry. With time 0.5, a point 0.2 seconds old has age 0.4;
    // widths 0.25 to 0 then give 0.15, so w is 0.075 to each side.
    float age = std::clamp(static_cast<float>((now - pts[i].born) / time), 0.f, 1.f);
    Color c = Lerp(startColor, endColor, age);
    c = {c.r * mc.r, c.g * mc.g, c.b * mc.b, c.a * mc.a * mat.alpha()};
    float w = (startWidth + (endWidth - startWidth) * age) * 0.5f;
    // The last point has no successor and reuses the segment before it; the size check above makes
    // i - 1 valid.
    Vec2 dir = i + 1 < pts.size() ? pts[i + 1].pos - pts[i].pos : pts[i].pos - pts[i - 1].pos;
    Vec2 n = Vec2{-dir.y, dir.x}.Normalized() * w;
    Vec2 a = view.ToScreen(pts[i].pos + n), b = view.ToScreen(pts[i].pos - n);
    // The texture is spread by point index, not by distance: u is 0 at the oldest point and 1 at
    // the newest.
    float u = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
    SDL_Color sc = ToSdlColor(c);
    v.push_back({{a.x, a.y}, sc, {u, 0}});
    v.push_back({{b.x, b.y}, sc, {u, 1}});
    if (i > 0) {
      int k = static_cast<int>(2 * i);
      // Point i owns vertices 2i and 2i + 1. For i = 1, k is 2 and the indices are 0, 1, 2 and 1,
      // 3, 2: two triangles joining this pair to the previous one.
      for (int d : {-2, -1, 0, -1, 1, 0}) idx.push_back(k + d);
    }
  }
  batch.Geometry(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), mat.blend);
}

}  // namespace engine
