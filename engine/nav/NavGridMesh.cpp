#include "engine/nav/NavGridMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

struct Rect {
  int x0, y0, x1, y1;  // sub-cells [x0, x1) x [y0, y1)
};

// A corner of a rectangle's outline on the sub-cell lines, with what lies across the edge it starts.
struct OutlinePoint {
  int x, y, across;
  int side;  // 0 bottom, 1 right, 2 top, 3 left
};

bool Walkable(const NavGrid& g, int x, int y) {
  const uint8_t a = g.At(x, y);
  return a != NavGrid::kNotWalkable && a < NavMesh::kAreaCount;
}

class Builder {
public:
  Builder(const NavGrid& g, int erodeVoxels) : g_(g) {
    k_ = erodeVoxels > 0 ? 3 : 1;
    off_ = {0, erodeVoxels, NavGridPolyMesh::kVoxelsPerCell - erodeVoxels};
    sw_ = g.width * k_;
    sh_ = g.height * k_;
  }

  bool Run(NavGridPolyMesh& out) {
    Erode();
    Merge();
    if (rects_.empty()) return false;
    SplitCrowded();
    Emit(out);
    return true;
  }

private:
  static constexpr uint8_t kNoArea = 0xff;

  // Sub-cells of a cell: one, or three per axis (wall-side strips of the eroded width around a core).
  // A strip is dropped when the cell beyond it is a wall; corners go only with a wall on one of their
  // two sides, as Recast's erosion keeps voxels whose four neighbours are walkable.
  void Erode() {
    area_.assign(static_cast<size_t>(sw_ * sh_), kNoArea);
    for (int y = 0; y < g_.height; ++y)
      for (int x = 0; x < g_.width; ++x) {
        if (!Walkable(g_, x, y)) continue;
        const uint8_t a = g_.At(x, y);
        const bool wl = !Walkable(g_, x - 1, y), wr = !Walkable(g_, x + 1, y);
        const bool wb = !Walkable(g_, x, y - 1), wt = !Walkable(g_, x, y + 1);
        for (int j = 0; j < k_; ++j)
          for (int i = 0; i < k_; ++i) {
            if (k_ == 3 && ((i == 0 && wl) || (i == 2 && wr) || (j == 0 && wb) || (j == 2 && wt))) continue;
            area_[Index(x * k_ + i, y * k_ + j)] = a;
          }
      }
  }

  // Greedy maximal rectangles per area: run right, then grow up while the whole run is free.
  void Merge() {
    label_.assign(area_.size(), -1);
    for (int sy = 0; sy < sh_; ++sy)
      for (int sx = 0; sx < sw_; ++sx) {
        const uint8_t a = area_[Index(sx, sy)];
        if (a == kNoArea || label_[Index(sx, sy)] >= 0) continue;
        int ex = sx + 1;
        while (ex < sw_ && area_[Index(ex, sy)] == a && label_[Index(ex, sy)] < 0) ++ex;
        int ey = sy + 1;
        for (; ey < sh_; ++ey) {
          bool free = true;
          for (int x = sx; x < ex && free; ++x) free = area_[Index(x, ey)] == a && label_[Index(x, ey)] < 0;
          if (!free) break;
        }
        Add({sx, sy, ex, ey}, a);
      }
  }

  void Add(Rect r, uint8_t a) {
    const int id = static_cast<int>(rects_.size());
    rects_.push_back(r);
    areas_.push_back(a);
    Relabel(r, id);
  }

  void Relabel(Rect r, int id) {
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) label_[Index(x, y)] = id;
  }

  int Across(int sx, int sy) const {
    return sx < 0 || sy < 0 || sx >= sw_ || sy >= sh_ ? -1 : label_[Index(sx, sy)];
  }

  // Counter-clockwise in (x, y), starting at the bottom-left corner; a point wherever the polygon (or
  // wall) across the edge changes, so that both sides of every shared edge have the same two ends.
  void Outline(const Rect& r, std::vector<OutlinePoint>& pts) const {
    pts.clear();
    pts.push_back({r.x0, r.y0, Across(r.x0, r.y0 - 1), 0});
    for (int x = r.x0 + 1; x < r.x1; ++x)
      if (int n = Across(x, r.y0 - 1); n != Across(x - 1, r.y0 - 1)) pts.push_back({x, r.y0, n, 0});
    pts.push_back({r.x1, r.y0, Across(r.x1, r.y0), 1});
    for (int y = r.y0 + 1; y < r.y1; ++y)
      if (int n = Across(r.x1, y); n != Across(r.x1, y - 1)) pts.push_back({r.x1, y, n, 1});
    pts.push_back({r.x1, r.y1, Across(r.x1 - 1, r.y1), 2});
    for (int x = r.x1 - 1; x > r.x0; --x)
      if (int n = Across(x - 1, r.y1); n != Across(x, r.y1)) pts.push_back({x, r.y1, n, 2});
    pts.push_back({r.x0, r.y1, Across(r.x0 - 1, r.y1 - 1), 3});
    for (int y = r.y1 - 1; y > r.y0; --y)
      if (int n = Across(r.x0 - 1, y - 1); n != Across(r.x0 - 1, y)) pts.push_back({r.x0, y, n, 3});
  }

  // Cuts rectangles with too many outline points until none is left. A cut goes through points
  // already on the outline (on both opposite sides when it can), so it rarely adds one to a neighbour.
  // Only a rectangle whose outline may have changed is looked at again: one just cut, or one touching
  // an end of a cut line (the only places a cut adds points to a neighbour). Passes in index order, as
  // if every rectangle were looked at in every pass.
  void SplitCrowded() {
    std::vector<OutlinePoint> pts;
    std::vector<int> cuts;
    std::vector<char> dirty(rects_.size(), 1);
    auto touch = [&](int sx, int sy) {
      if (int n = Across(sx, sy); n >= 0) dirty[static_cast<size_t>(n)] = 1;
    };
    for (bool changed = true; changed;) {
      changed = false;
      for (int i = 0; i < static_cast<int>(rects_.size()); ++i) {
        if (!dirty[static_cast<size_t>(i)]) continue;
        dirty[static_cast<size_t>(i)] = 0;
        Outline(rects_[static_cast<size_t>(i)], pts);
        if (pts.size() <= static_cast<size_t>(NavGridPolyMesh::kMaxVerts)) continue;
        changed = true;
        int across = 0, along = 0;  // inner points on bottom and top, on left and right
        for (size_t p = 0; p < pts.size(); ++p)
          if (!IsCorner(rects_[static_cast<size_t>(i)], pts[p])) (pts[p].side % 2 == 0 ? across : along)++;
        const bool vertical = across >= along;
        cuts.clear();
        for (const OutlinePoint& p : pts)
          if (!IsCorner(rects_[static_cast<size_t>(i)], p) && (p.side % 2 == 0) == vertical) cuts.push_back(vertical ? p.x : p.y);
        std::sort(cuts.begin(), cuts.end());
        int at = cuts[cuts.size() / 2];
        for (size_t c = 1; c < cuts.size(); ++c)
          if (cuts[c] == cuts[c - 1]) at = cuts[c];  // a point on both sides: the cut adds none
        Rect& r = rects_[static_cast<size_t>(i)];
        Rect upper = r;
        if (vertical) {
          upper.x0 = at;
          r.x1 = at;
          for (int x : {at - 1, at}) {
            touch(x, r.y0 - 1);
            touch(x, r.y1);
          }
        } else {
          upper.y0 = at;
          r.y1 = at;
          for (int y : {at - 1, at}) {
            touch(r.x0 - 1, y);
            touch(r.x1, y);
          }
        }
        Add(upper, areas_[static_cast<size_t>(i)]);
        dirty.push_back(1);
        dirty[static_cast<size_t>(i)] = 1;
        --i;  // the lower part may still be crowded
      }
    }
  }

  static bool IsCorner(const Rect& r, const OutlinePoint& p) {
    return (p.x == r.x0 || p.x == r.x1) && (p.y == r.y0 || p.y == r.y1);
  }

  int Line(int s) const { return (s / k_) * NavGridPolyMesh::kVoxelsPerCell + off_[static_cast<size_t>(s % k_)]; }

  void Emit(NavGridPolyMesh& out) {
    constexpr int nvp = NavGridPolyMesh::kMaxVerts;
    out.verts.clear();
    out.polys.assign(rects_.size() * nvp * 2, NavGridPolyMesh::kNone);
    out.areas = areas_;
    out.latticeX = g_.width * NavGridPolyMesh::kVoxelsPerCell;
    out.latticeY = g_.height * NavGridPolyMesh::kVoxelsPerCell;
    std::vector<int> vertexAt(static_cast<size_t>((sw_ + 1) * (sh_ + 1)), -1);
    std::vector<OutlinePoint> pts;
    for (size_t i = 0; i < rects_.size(); ++i) {
      Outline(rects_[i], pts);
      const int n = static_cast<int>(pts.size());
      uint16_t* poly = &out.polys[i * nvp * 2];
      // Detour wants polygons clockwise seen from above (+Y, with world y as Detour's z): reversed.
      for (int k = 0; k < n; ++k) {
        const OutlinePoint& p = pts[static_cast<size_t>((n - k) % n)];
        int& v = vertexAt[static_cast<size_t>(p.y * (sw_ + 1) + p.x)];
        if (v < 0) {
          v = static_cast<int>(out.verts.size() / 3);
          out.verts.push_back(static_cast<uint16_t>(Line(p.x)));
          out.verts.push_back(0);
          out.verts.push_back(static_cast<uint16_t>(Line(p.y)));
        }
        poly[k] = static_cast<uint16_t>(v);
        const int across = pts[static_cast<size_t>((n - k - 1) % n)].across;
        poly[nvp + k] = across < 0 ? NavGridPolyMesh::kNone : static_cast<uint16_t>(across);
      }
    }
  }

  size_t Index(int sx, int sy) const { return static_cast<size_t>(sy * sw_ + sx); }

  const NavGrid& g_;
  int k_ = 1, sw_ = 0, sh_ = 0;
  std::array<int, 3> off_{};
  std::vector<uint8_t> area_;
  std::vector<int> label_;
  std::vector<Rect> rects_;
  std::vector<uint8_t> areas_;
};

}  // namespace

bool BuildNavGridPolyMesh(const NavGrid& grid, float agentRadius, NavGridPolyMesh& out, std::string* error) {
  auto fail = [error](const char* m) {
    if (error) *error = m;
    return false;
  };
  if (grid.width <= 0 || grid.height <= 0 || grid.cellSize <= 0 ||
      grid.areas.size() != static_cast<size_t>(grid.width * grid.height))
    return fail("bad grid");
  const float voxel = grid.cellSize / NavGridPolyMesh::kVoxelsPerCell;
  const int erode = agentRadius > 0 ? static_cast<int>(std::ceil(agentRadius / voxel - 1e-4f)) : 0;
  if (2 * erode >= NavGridPolyMesh::kVoxelsPerCell) return fail("agent radius reaches half a cell");
  Builder b(grid, erode);
  if (!b.Run(out)) return fail("no walkable cells");
  // Detour's indices are 16 bits, and a neighbour index with the top bit set reads as a tile portal.
  if (out.verts.size() / 3 >= 0xffff || out.polyCount() >= 0x8000) return fail("too many polygons for one tile");
  return true;
}

}  // namespace engine
