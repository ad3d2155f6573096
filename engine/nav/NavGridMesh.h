// Detour polygons straight from a grid of cells (internal to engine/nav), without voxelising it.
//
// Walkable cells are eroded by the agent radius and merged into rectangles per area; rectangles
// get vertices wherever the polygon across an edge changes, so neighbours share whole edges, and a
// rectangle that would need more than DT_VERTS_PER_POLYGON vertices is cut in two.
// Erosion matches Recast's one-voxel erosion: only the cell sides that face a wall are pulled in, so
// a cell whose wall touches it only at a corner keeps that corner (and a diagonal gap stays shut,
// as both sides are pulled back from it).
// Limits: the eroded width must stay under half a cell (otherwise use Recast, which closes such
// corridors); vertices are on the same quarter-cell lattice Recast uses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {

struct NavGridPolyMesh {
  static constexpr int kVoxelsPerCell = 4;
  static constexpr uint16_t kNone = 0xffff;
  static constexpr int kMaxVerts = 6;  // DT_VERTS_PER_POLYGON
  std::vector<uint16_t> verts;         // x, y, z per vertex, lattice units from the grid origin
  std::vector<uint16_t> polys;         // kMaxVerts vertex indices, then kMaxVerts neighbours (kNone: wall)
  std::vector<uint8_t> areas;          // area index per polygon
  int latticeX = 0, latticeY = 0;      // lattice steps across the grid, as Recast's voxels
  int polyCount() const { return static_cast<int>(areas.size()); }
};

// The radius is rounded up to the lattice as Recast rounds it to voxels. False (and error set) when
// the grid is bad, nothing is walkable, or the radius reaches half a cell.
bool BuildNavGridPolyMesh(const NavGrid& grid, float agentRadius, NavGridPolyMesh& out, std::string* error);

}  // namespace engine
