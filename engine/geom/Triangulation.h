// Delaunay edges and their Euclidean minimum spanning tree for a set of float points.
//
// The Delaunay graph is read off the dual of Boost.Polygon's Voronoi diagram; the spanning tree is
// Kruskal's (Boost.Graph) over those edges weighted by length.
// Guarantees: every end point is one of the given points, bit for bit; each edge runs from the point
// with the lower input index to the higher one, in both lists; the order is a function of the input
// alone (Delaunay edges sorted by index pair, tree edges in Kruskal's acceptance order); points outside
// the caller's bounding rectangle are kept (the rectangle clips nothing); two points give one edge;
// collinear points connect as a chain. Exact duplicates of a point get no edges of their own.
// Limits: Voronoi input is integer, so points are scaled uniformly to a 2^28 grid over their extent;
// points closer than about 1e-8 of the extent merge.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::geom {

struct Segment {
  Vec2 a, b;
  int ia = -1, ib = -1;  // input indices of a and b (ia < ib)
};

struct Triangulation {
  std::vector<Segment> delaunay;
  std::vector<Segment> spanningTree;
};

// colors (parallel to points) and bounds are the caller's diagram settings; neither changes the graph:
// colours only label sites, and nothing is clipped to bounds.
Triangulation Triangulate(const std::vector<Vec2>& points, const std::vector<uint32_t>& colors, Rect bounds);
Triangulation Triangulate(const std::vector<Vec2>& points);

}  // namespace engine::geom
