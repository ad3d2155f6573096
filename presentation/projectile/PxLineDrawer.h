// A straight pixel-art line from the drawer's own position to a point: rasterised on the pixel grid,
// cut into segments of at most 8 pixels, each drawn as one 8 x 8-pixel quad whose texture coordinates
// pick that segment's pre-drawn pattern from the line atlas ("Art/LineAtlas": cells 9 texels apart in
// a 153-texel square, row = major length, column = rise, or 2 x rise - run for steep segments).
// One mesh, refilled in place at every LineTo; the colour reaches the mesh at the next LineTo.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace kv {

// One segment in pixels relative to the line's start.
struct PxLine {
  bool ready = false;
  int sx = 0, sy = 0, ex = 0, ey = 0;
  int width() const { return ex - sx; }
  int height() const { return ey - sy; }
  int size() const { return height() > width() ? height() : width(); }
};

class PxLineDrawer : public engine::Component {
public:
  static constexpr int kSegment = 8;
  static constexpr float kAtlasSize = 153;
  static constexpr float kCellPitch = 9;

  int pixelPerUnit = 16;
  engine::Color _color = engine::Color::White();
  engine::Color color = engine::Color::White();
  std::vector<engine::Vec3> allVertices;
  std::vector<int> allTriangles;
  std::vector<engine::Vec2> allUvs;
  std::vector<engine::Color> allColors;
  std::vector<PxLine> lines;
  engine::MeshRenderer* rd = nullptr;

  // World units relative to the drawer.
  void LineTo(float x, float y);
  void SetColor(engine::Color c) { color = c; }

  // The segments of a line from (0, 0) to (dx, dy) pixels, dx and dy not negative.
  static void Rasterise(int dx, int dy, std::vector<PxLine>& out);
  // Rounds half to even, as the pixel grid wants (0.5 -> 0, 1.5 -> 2, -0.5 -> 0).
  static int RoundToPixel(float v);
  // The shared atlas texture; none when the art is missing.
  static std::shared_ptr<engine::Texture> AtlasTexture();

protected:
  void Awake() override;

private:
  void BuildMesh(engine::Vec2 offset, bool mirrored);
};

}  // namespace kv
