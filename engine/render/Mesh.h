// Mesh: vertex, triangle, texture-coordinate (v up, as the texture is seen) and colour arrays, drawn
// by a MeshRenderer through SDL_RenderGeometry with its material's main texture (none: filled).
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  std::vector<Vec2> uv;
  std::vector<Color> colors;
  void Clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    colors.clear();
  }
};

class MeshRenderer : public Renderer {
public:
  std::shared_ptr<Mesh> mesh;
  Color color = Color::White();

  void Render(RenderBatch& batch, const CameraView& view, const Material& material) override;
  bool Visible(const CameraView& view) const override;
};

}  // namespace engine
