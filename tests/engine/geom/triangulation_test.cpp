/*
 * Checks a Delaunay triangulation and its spanning tree against slow, direct computations on the
 * same points. Random point sets go through Triangulate, and the edges are compared as index pairs
 * with every empty-circumcircle triangle, the tree by total length with Prim's algorithm.
 * Hand-written cases cover collinear, cocircular, tiny and out-of-box inputs, where the direct
 * check does not apply or the answer is known. ExpectWellFormed holds the rules shared by these
 * tests: low index first, untouched coordinates, and a tree made of Delaunay edges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/geom/Triangulation.h"

using namespace engine;
using namespace engine::geom;

namespace {

// A set ignores the order of edges but not the order within a pair, so comparisons rely on ia
// being below ib.
std::set<std::pair<int, int>> Pairs(const std::vector<Segment>& segs) {
  std::set<std::pair<int, int>> out;
  for (const auto& s : segs) out.insert({s.ia, s.ib});
  return out;
}

// Compares bytes, not values: a rounded coordinate fails, and so would -0 against 0.
bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof(Vec2)) == 0; }

std::vector<Vec2> RandomPoints(unsigned seed, int n, float lo, float hi) {
  std::mt19937 gen(seed);
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    // Uses the raw generator output, whose sequence the C++ standard fixes, whereas the library
    // distributions may differ between implementations. A seed therefore names the same points
    // everywhere.
    float x = lo + (hi - lo) * static_cast<float>(gen() % 100000) / 100000.f;
    float y = lo + (hi - lo) * static_cast<float>(gen() % 100000) / 100000.f;
    pts.push_back({x, y});
  }
  return pts;
}

// Edges of every triangle whose circumcircle holds no other point (general position assumed).
std::set<std::pair<int, int>> BruteDelaunay(const std::vector<Vec2>& p) {
  std::set<std::pair<int, int>> out;
  const int n = static_cast<int>(p.size());
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      for (int k = j + 1; k < n; ++k) {
        double ax = p[i].x, ay = p[i].y, bx = p[j].x, by = p[j].y, cx = p[k].x, cy = p[k].y;
        // Four times the signed area of the triangle. Near zero the points are collinear and have
        // no circumcircle, so the triangle is skipped before the divisions below.
        double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
        if (std::abs(d) < 1e-12) continue;
        // Circumcentre from the three squared lengths: for (0,0), (1,0), (0,1), d is 2, the centre
        // is (0.5, 0.5) and r2 is 0.5.
        double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d;
        double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d;
        double r2 = (ax - ux) * (ax - ux) + (ay - uy) * (ay - uy);
        bool empty = true;
        for (int m = 0; m < n && empty; ++m) {
          if (m == i || m == j || m == k) continue;
          double dx = p[m].x - ux, dy = p[m].y - uy;
          // The radius is shrunk a little so that a point on the circle, give or take rounding,
          // does not count as inside. With four cocircular points both diagonals would then be
          // kept, hence the need for general position.
          if (dx * dx + dy * dy < r2 * (1 - 1e-9)) empty = false;
        }
        // i < j < k, so each pair is already low index first, as in the segments it is compared
        // with.
        if (empty) out.insert({i, j}), out.insert({i, k}), out.insert({j, k});
      }
  return out;
}

// Prim's algorithm on the complete graph: the Euclidean MST length the Delaunay tree must reach.
double BruteMstLength(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  std::vector<double> best(n, 1e300);
  std::vector<bool> in(n, false);
  // Vertex 0 starts the tree at no cost, so n steps add up n - 1 real edges. The write needs at
  // least one point.
  best[0] = 0;
  double total = 0;
  for (size_t step = 0; step < n; ++step) {
    // n means nothing chosen yet. Each step takes in one vertex, so one is always left to find.
    size_t u = n;
    for (size_t i = 0; i < n; ++i)
      if (!in[i] && (u == n || best[i] < best[u])) u = i;
    in[u] = true;
    total += best[u];
    for (size_t i = 0; i < n; ++i)
      if (!in[i]) best[i] = std::min(best[i], static_cast<double>(Vec2::Distance(p[u], p[i])));
  }
  return total;
}

void ExpectWellFormed(const std::vector<Vec2>& pts, const Triangulation& t) {
  auto del = Pairs(t.delaunay);
  for (const auto* list : {&t.delaunay, &t.spanningTree})
    for (const auto& s : *list) {
      // ASSERT leaves only this helper, not the calling test, which goes on with its own checks.
      ASSERT_LT(s.ia, s.ib);
      EXPECT_TRUE(SameBits(s.a, pts[s.ia]));
      EXPECT_TRUE(SameBits(s.b, pts[s.ib]));
    }
  for (const auto& s : t.spanningTree) EXPECT_TRUE(del.count({s.ia, s.ib})) << s.ia << "-" << s.ib;
}

TEST(Triangulation, MatchesBruteForceDelaunayAndEuclideanTree) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    auto pts = RandomPoints(seed, 40, -3.7f, 121.3f);
    // The box is smaller than the range of the points, -3.7 to 121.3, so points outside it must be
    // triangulated as well.
    auto t = Triangulate(pts, std::vector<uint32_t>(pts.size(), 0u), Rect{0, 0, 100, 100});
    ExpectWellFormed(pts, t);
    EXPECT_EQ(Pairs(t.delaunay), BruteDelaunay(pts)) << "seed " << seed;
    ASSERT_EQ(t.spanningTree.size(), pts.size() - 1);
    double len = 0;
    for (auto& s : t.spanningTree) len += Vec2::Distance(s.a, s.b);
    // Length is compared, not edges, because equal distances allow different trees of the same
    // length. The tolerance covers summing float distances.
    EXPECT_NEAR(len, BruteMstLength(pts), 1e-3) << "seed " << seed;
  }
}

TEST(Triangulation, SmallAndDegenerateInputs) {
  struct Case {
    const char* what;
    std::vector<Vec2> pts;
    // Left empty where ties make the tree ambiguous: in the square any three of the four sides
    // will do, so only the edge count is checked.
    std::set<std::pair<int, int>> tree;  // expected spanning tree (index pairs)
    // A lower bound, since a square may be split by either diagonal or reported by its sides
    // alone.
    size_t delaunayAtLeast;
  };
  const Case cases[] = {
      {"two points give one edge", {{3.25f, 7.5f}, {-1.125f, 2.f}}, {{0, 1}}, 1},
      {"collinear, shuffled", {{30, 30}, {10, 10}, {40, 40}, {20, 20}, {0, 0}}, {{1, 4}, {1, 3}, {0, 3}, {0, 2}}, 4},
      {"collinear vertical", {{5, 0}, {5, 2}, {5, 1}}, {{0, 2}, {1, 2}}, 2},
      // Points at 104 and 111 lie outside the 0..100 box the caller passes and must stay connected.
      {"outside the box", {{50, 50}, {104, 50}, {111, 20}, {60, 90}}, {{0, 1}, {1, 2}, {0, 3}}, 5},
      {"square (cocircular)", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, 4},
  };
  for (const Case& c : cases) {
    auto t = Triangulate(c.pts, std::vector<uint32_t>(c.pts.size(), 0xffffffffu), Rect{0, 0, 100, 100});
    SCOPED_TRACE(c.what);
    ExpectWellFormed(c.pts, t);
    EXPECT_GE(t.delaunay.size(), c.delaunayAtLeast);
    EXPECT_EQ(t.spanningTree.size(), c.pts.size() - 1);
    if (!c.tree.empty()) {
      EXPECT_EQ(Pairs(t.spanningTree), c.tree);
    }
  }
  EXPECT_TRUE(Triangulate({}).delaunay.empty());
  auto one = Triangulate({{1, 1}});
  EXPECT_TRUE(one.delaunay.empty());
  EXPECT_TRUE(one.spanningTree.empty());
}

TEST(Triangulation, OrderIsFixedForAGivenInput) {
  auto pts = RandomPoints(9, 40, 0.1f, 99.9f);
  auto a = Triangulate(pts), b = Triangulate(pts);
  ASSERT_EQ(a.delaunay.size(), b.delaunay.size());
  ASSERT_EQ(a.spanningTree.size(), b.spanningTree.size());
  for (size_t i = 0; i < a.delaunay.size(); ++i) {
    EXPECT_EQ(a.delaunay[i].ia, b.delaunay[i].ia);
    EXPECT_EQ(a.delaunay[i].ib, b.delaunay[i].ib);
  }
  for (size_t i = 0; i < a.spanningTree.size(); ++i) EXPECT_EQ(a.spanningTree[i].ia, b.spanningTree[i].ia);
  // Sorted by (ia, ib), so the order follows from the indices and callers can rely on it.
  EXPECT_TRUE(std::is_sorted(a.delaunay.begin(), a.delaunay.end(),
                             [](auto& x, auto& y) { return std::pair(x.ia, x.ib) < std::pair(y.ia, y.ib); }));
}

TEST(Triangulation, RoomCentresOnAGridStayExact) {
  // Room centres are whole cells far from the origin; fractional ones must survive the integer grid.
  std::vector<Vec2> pts = {{64, 64}, {72, 60}, {55, 71}, {64.5f, 80.25f}, {90.1f, 40.7f}, {38, 52}, {71, 93}};
  auto t = Triangulate(pts);
  // Fractional inputs such as 90.1 must come back bit for bit, not as the nearest grid value.
  ExpectWellFormed(pts, t);
  EXPECT_EQ(t.spanningTree.size(), pts.size() - 1);
  EXPECT_EQ(Pairs(t.delaunay), BruteDelaunay(pts));
}

}  // namespace
