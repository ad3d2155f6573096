/*
 * Turns float points into Delaunay edges by snapping them to an integer grid, building a Voronoi
 * diagram and reading off which cells touch, then runs Kruskal over those edges. The grid only
 * decides which points connect; output coordinates and edge weights come from the original points.
 * Input indices tie the steps together, from Voronoi cells through graph vertices to the returned
 * segments.
 */
#include "engine/geom/Triangulation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/kruskal_min_spanning_tree.hpp>
#include <boost/polygon/voronoi.hpp>

namespace engine::geom {

namespace {

struct IntPoint {
  int32_t x, y;
};

}  // namespace
}  // namespace engine::geom

namespace boost::polygon {
// Boost.Polygon learns through these two specialisations that IntPoint is a point and how to read
// it, so they must be visible before construct_voronoi is instantiated below.
template <>
struct geometry_concept<engine::geom::IntPoint> {
  typedef point_concept type;
};
template <>
struct point_traits<engine::geom::IntPoint> {
  typedef int32_t coordinate_type;
  static coordinate_type get(const engine::geom::IntPoint& p, orientation_2d o) { return o == HORIZONTAL ? p.x : p.y; }
};
}  // namespace boost::polygon

namespace engine::geom {

namespace {
// Half the Voronoi builder's safe integer range keeps its predicates exact.
constexpr double kGridHalfExtent = 268435456.0;  // 2^28
}  // namespace

Triangulation Triangulate(const std::vector<Vec2>& points, const std::vector<uint32_t>&, Rect) {
  return Triangulate(points);
}

Triangulation Triangulate(const std::vector<Vec2>& points) {
  Triangulation out;
  const size_t n = points.size();
  // One point has no edge, and with none the read of points[0] below would be out of range.
  if (n < 2) return out;

  double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const Vec2& p : points) {
    minX = std::min(minX, static_cast<double>(p.x));
    maxX = std::max(maxX, static_cast<double>(p.x));
    minY = std::min(minY, static_cast<double>(p.y));
    maxY = std::max(maxY, static_cast<double>(p.y));
  }
  // Centring lets the grid use both signs. With x from 0 to 10 and y from 0 to 4, extent is 5, so
  // x = 10 lands on 2^28 and y = 4 on about 0.4 * 2^28.
  const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
  const double extent = std::max(maxX - minX, maxY - minY) / 2;
  // One scale for both axes: a non-uniform one would change which edges are Delaunay.
  const double scale = extent > 0 ? kGridHalfExtent / extent : 1.0;
  std::vector<IntPoint> grid(n);
  for (size_t i = 0; i < n; ++i) {
    grid[i] = {static_cast<int32_t>(std::llround((points[i].x - cx) * scale)),
               static_cast<int32_t>(std::llround((points[i].y - cy) * scale))};
  }

  boost::polygon::voronoi_diagram<double> vd;
  boost::polygon::construct_voronoi(grid.begin(), grid.end(), &vd);

  // Each Voronoi edge between two point cells is one Delaunay edge; its twin is the same edge.
  std::vector<std::pair<int, int>> pairs;
  for (const auto& e : vd.edges()) {
    if (!e.is_primary()) continue;
    int a = static_cast<int>(e.cell()->source_index());
    int b = static_cast<int>(e.twin()->cell()->source_index());
    // Twins give the same pair as (a, b) and (b, a); keeping a < b leaves one of them and fixes
    // the direction.
    if (a < b) pairs.emplace_back(a, b);
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  out.delaunay.reserve(pairs.size());
  for (auto [a, b] : pairs) out.delaunay.push_back({points[a], points[b], a, b});

  using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                      boost::property<boost::edge_weight_t, double>>;
  Graph g(n);
  std::map<std::pair<size_t, size_t>, size_t> byEnds;
  for (size_t i = 0; i < pairs.size(); ++i) {
    auto [a, b] = pairs[i];
    // Lengths use the unrounded points, widened to double before subtracting, so grid rounding
    // does not affect the tree's weights.
    double dx = static_cast<double>(points[b].x) - points[a].x, dy = static_cast<double>(points[b].y) - points[a].y;
    boost::add_edge(static_cast<size_t>(a), static_cast<size_t>(b), std::sqrt(dx * dx + dy * dy), g);
    byEnds[{static_cast<size_t>(a), static_cast<size_t>(b)}] = i;
  }
  std::vector<boost::graph_traits<Graph>::edge_descriptor> tree;
  boost::kruskal_minimum_spanning_tree(g, std::back_inserter(tree));
  out.spanningTree.reserve(tree.size());
  for (const auto& e : tree) {
    size_t s = boost::source(e, g), t = boost::target(e, g);
    // byEnds is keyed with the lower index first; at() would throw for a pair in the other order.
    if (s > t) std::swap(s, t);
    out.spanningTree.push_back(out.delaunay[byEnds.at({s, t})]);
  }
  return out;
}

}  // namespace engine::geom
