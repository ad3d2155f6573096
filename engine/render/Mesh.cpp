/*
 * Mesh vertices are transformed on the CPU, first to world space for the visibility box and again
 * to screen space for drawing. Render checks the indices, merges the vertex, renderer and material
 * colours, and hands the result to the batch.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

bool MeshRenderer::Visible(const CameraView& view) const {
  if (!mesh || mesh->vertices.empty() || mesh->triangles.empty()) return false;
  Affine2D m = WorldMatrix(transform());
  // The first vertex seeds the box, which is why empty meshes are turned away above.
  Vec2 p0 = m(mesh->vertices[0].xy());
  float x0 = p0.x, x1 = p0.x, y0 = p0.y, y1 = p0.y;
  for (auto& v : mesh->vertices) {
    Vec2 p = m(v.xy());
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return view.Overlaps({x0, y0, x1 - x0, y1 - y0});
}

void MeshRenderer::Render(RenderBatch& batch, const CameraView& view, const Material& mat) {
  if (!mesh) return;
  const Mesh& me = *mesh;
  size_t n = me.vertices.size();
  // Every index is checked before anything is queued, because the batch only offsets them. One bad
  // index drops the whole mesh.
  for (int i : me.triangles) {
    if (i < 0 || static_cast<size_t>(i) >= n) {
      Debug::LogError("Mesh of " + gameObject().name() + " has a triangle index out of range");
      return;
    }
  }
  Affine2D m = WorldMatrix(transform());
  Color base = mat.useRendererColor ? color : Color::White();
  const Color& mc = mat.color();
  base = {base.r * mc.r, base.g * mc.g, base.b * mc.b, base.a * mc.a * mat.alpha()};
  SDL_Texture* tex = mat.mainTexture ? mat.mainTexture->sdl() : nullptr;
  // Shared by all mesh renderers to save allocations; the batch copies the vertices, so the next
  // mesh may overwrite them.
  static std::vector<SDL_Vertex> v;
  v.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 s = view.ToScreen(m(me.vertices[i].xy()));
    Color c = i < me.colors.size() ? me.colors[i] : Color::White();
    c = {c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a};
    Vec2 uv = i < me.uv.size() ? me.uv[i] : Vec2{};
    // SDL counts v from the top, so 0.25 becomes 0.75.
    v[i] = {{s.x, s.y}, ToSdlColor(c), {uv.x, 1 - uv.y}};
  }
  batch.Geometry(tex, v.data(), static_cast<int>(n), me.triangles.data(), static_cast<int>(me.triangles.size()),
                 mat.blend);
}

}  // namespace engine
