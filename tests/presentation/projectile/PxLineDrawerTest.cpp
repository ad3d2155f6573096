#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"
#include "presentation/projectile/PxLineDrawer.h"
#include "ProjectileFixture.h"

namespace prjtest {
namespace {

using kv::PxLine;
using kv::PxLineDrawer;

constexpr float kCell = 9.f / 153.f;

class LineDrawerTest : public ProjectileTest {
protected:
  PxLineDrawer* Drawer() {
    GameObject* go = GameObject::Create("Line", &stage->transform());
    go->AddComponent<engine::MeshRenderer>();
    return go->AddComponent<PxLineDrawer>();
  }
  static const engine::Mesh& MeshOf(PxLineDrawer* d) { return *d->rd->mesh; }
};

TEST(PxLineRasterTest, RoundsHalvesToEven) {
  const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {0.49f, 0}, {7.6f, 8}};
  for (auto [v, want] : cases) EXPECT_EQ(PxLineDrawer::RoundToPixel(v), want) << v;
}

TEST(PxLineRasterTest, CutsSegmentsOfAtMostEightPixels) {
  struct Case {
    int dx, dy;
    std::vector<std::array<int, 4>> segments;  // sx, sy, ex, ey
  };
  const Case cases[] = {
      {0, 0, {{0, 0, 0, 0}}},
      {16, 0, {{0, 0, 8, 0}, {8, 0, 16, 0}}},
      // The minor axis steps only once the error reaches the whole major length: 9 x 1 stays flat
      // for its first segment (a half-way start would step at x = 5).
      {9, 1, {{0, 0, 8, 0}, {8, 0, 9, 1}}},
      // 16 x 4 (0.25 up over 1 right): cut where the second step up lands, at x = 8.
      {16, 4, {{0, 0, 8, 2}, {8, 2, 16, 4}}},
      {4, 16, {{0, 0, 2, 8}, {2, 8, 4, 16}}},
      {8, 8, {{0, 0, 8, 8}}},
      {3, 2, {{0, 0, 3, 2}}},
  };
  std::vector<PxLine> out;
  for (const Case& c : cases) {
    PxLineDrawer::Rasterise(c.dx, c.dy, out);
    ASSERT_EQ(out.size(), c.segments.size()) << c.dx << "x" << c.dy;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_TRUE(out[i].ready);
      EXPECT_EQ((std::array<int, 4>{out[i].sx, out[i].sy, out[i].ex, out[i].ey}), c.segments[i])
          << c.dx << "x" << c.dy << " segment " << i;
    }
  }
}

TEST_F(LineDrawerTest, ZeroLengthLineLeavesAnEmptyMesh) {
  PxLineDrawer* d = Drawer();
  d->LineTo(1, 0);
  d->LineTo(0, 0);
  ASSERT_EQ(d->lines.size(), 1u);
  EXPECT_EQ(d->lines[0].size(), 0);
  EXPECT_TRUE(MeshOf(d).vertices.empty());
  EXPECT_TRUE(MeshOf(d).triangles.empty());
}

TEST_F(LineDrawerTest, OneUnitAlongXIsTwoQuadsFromRowEightColumnZero) {
  PxLineDrawer* d = Drawer();
  d->LineTo(1, 0);
  const engine::Mesh& m = MeshOf(d);
  ASSERT_EQ(m.vertices.size(), 8u);
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  const float xs[] = {0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1}, ys[] = {0, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(m.vertices[i].x, xs[i]) << i;
    EXPECT_FLOAT_EQ(m.vertices[i].y, ys[i]) << i;
  }
  for (size_t q = 0; q < 2; ++q) {
    EXPECT_FLOAT_EQ(m.uv[4 * q].x, 0);
    EXPECT_FLOAT_EQ(m.uv[4 * q].y, 8 * kCell);
    EXPECT_FLOAT_EQ(m.uv[4 * q + 2].x, 8.f / 153.f);
    EXPECT_FLOAT_EQ(m.uv[4 * q + 2].y, 8 * kCell + 8.f / 153.f);
  }
}

TEST_F(LineDrawerTest, BackwardLineStartsAtItsEndAndIsMirrored) {
  PxLineDrawer* d = Drawer();
  d->LineTo(-1, 0.5f);  // X = 16, Y = -8: drawn from (-1, 0.5) right and down to the origin
  const engine::Mesh& m = MeshOf(d);
  ASSERT_EQ(m.vertices.size(), 8u);
  EXPECT_FLOAT_EQ(m.vertices[0].x, -1);
  EXPECT_FLOAT_EQ(m.vertices[0].y, 0.5f);
  EXPECT_FLOAT_EQ(m.vertices[1].y, 0);  // the quad grows downwards
  EXPECT_FLOAT_EQ(m.vertices[4].x, -0.5f);
  EXPECT_FLOAT_EQ(m.vertices[4].y, 0.25f);
  // Segments of run 8 and rise 4: row 8, column 4.
  EXPECT_FLOAT_EQ(m.uv[0].x, 4 * kCell);
  EXPECT_FLOAT_EQ(m.uv[0].y, 8 * kCell);
}

TEST_F(LineDrawerTest, SteepAndShortSegmentsPickTheirAtlasCells) {
  PxLineDrawer* d = Drawer();
  // 2 x 8 pixels: one steep full segment, column 2 x 8 - 2 = 14; then 9 pixels along x leave a
  // segment of one pixel in row 1.
  d->LineTo(2.f / 16, 0.5f);
  EXPECT_FLOAT_EQ(MeshOf(d).uv[0].x, 14 * kCell);
  EXPECT_FLOAT_EQ(MeshOf(d).uv[0].y, 8 * kCell);
  d->LineTo(9.f / 16, 0);
  ASSERT_EQ(MeshOf(d).uv.size(), 8u);
  EXPECT_FLOAT_EQ(MeshOf(d).uv[4].y, 1 * kCell);
  EXPECT_FLOAT_EQ(MeshOf(d).uv[4].x, 0);
}

TEST_F(LineDrawerTest, ColourReachesTheMeshAtTheNextLine) {
  PxLineDrawer* d = Drawer();
  d->LineTo(1, 0);
  const engine::Mesh* mesh = &MeshOf(d);
  d->SetColor({1, 0, 0, 0.5f});
  EXPECT_FLOAT_EQ(MeshOf(d).colors[0].g, 1);
  d->LineTo(0, 1);
  EXPECT_EQ(&MeshOf(d), mesh);  // refilled, not made anew
  ASSERT_EQ(MeshOf(d).colors.size(), 8u);
  for (const engine::Color& c : MeshOf(d).colors) {
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
  }
}

}  // namespace
}  // namespace prjtest
