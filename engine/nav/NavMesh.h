// Navigation meshes in the plane: areas, agent types, the walkable-cell source, path queries.
//
// World x, y map onto Recast's x, z (Recast's y is up and always 0 here). A mesh is built per agent
// type from a grid of cells, each naming its area ("Walkable", "Deck", "Sea" or "Not Walkable"),
// by merging the cells into polygons (NavBuilder::Grid) or by voxelising them with Recast.
// Mesh coordinates are a quarter of a cell so an agent radius of a quarter cell keeps one-cell
// corridors open.
// Areas: index i is poly flag 1 << i; an area mask is a set of those bits (AllAreas: every area).
// Dependencies: recast_all (Recast, Detour, DetourCrowd), engine/core.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class NavMeshSurface;

struct NavGrid {
  static constexpr uint8_t kNotWalkable = 1;
  int width = 0, height = 0;
  Vec2 origin{};  // world position of the bottom-left corner of cell (0, 0)
  float cellSize = 1;
  std::vector<uint8_t> areas;  // area index per cell, [y * width + x]

  NavGrid() = default;
  NavGrid(int w, int h, Vec2 org = {}, float cell = 1)
      : width(w), height(h), origin(org), cellSize(cell),
        areas(static_cast<size_t>(w > 0 && h > 0 ? w * h : 0), kNotWalkable) {}
  uint8_t At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? kNotWalkable : areas[static_cast<size_t>(y * width + x)];
  }
  void Set(int x, int y, uint8_t area) {
    if (x >= 0 && y >= 0 && x < width && y < height) areas[static_cast<size_t>(y * width + x)] = area;
  }
};

struct NavAgentSettings {
  std::string name;
  float radius = 0.25f;  // erosion from walls when the mesh is built, world units
  float height = 1.f;
};

// How a mesh is made from the cells. Grid merges the eroded cells into rectangles (a few ms for
// 128 x 128); the Recast builds voxelise the cells (tens of ms) and stay for comparison.
enum class NavBuilder { Grid, RecastWatershed, RecastMonotone };

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec2> corners;  // from the start point to the (reached) end point
  float Length() const;
};

struct NavMeshHit {
  Vec2 position;
  float distance = 0;
  int area = -1;
  bool hit = false;
};

class NavMesh {
public:
  static constexpr int AllAreas = -1;
  static constexpr int kWalkable = 0, kNotWalkable = 1, kDeck = 2, kSea = 3;
  static constexpr int kAreaCount = 4;

  // Area index by name ("Walkable", "Not Walkable", "Deck", "Sea"); -1 when unknown.
  static int GetAreaFromName(std::string_view name);
  static std::string GetAreaName(int area);
  // The mask of the named areas; unknown names are logged and skipped.
  static int AreaMask(std::initializer_list<std::string_view> names);

  // Two agent types: 0 walks, 1 also flies over the sea (which areas it may use is the agent's mask).
  static constexpr int kAgentTypeCount = 2;
  static NavAgentSettings GetSettings(int agentTypeID);
  static void SetSettings(int agentTypeID, NavAgentSettings settings);

  // Queries on the first surface with data for the agent type.
  static bool CalculatePath(Vec2 from, Vec2 to, int areaMask, NavMeshPath& path, int agentTypeID = 0);
  static bool SamplePosition(Vec2 p, float maxDistance, int areaMask, NavMeshHit& hit, int agentTypeID = 0);

  // Surfaces with data, in the order they were enabled.
  static const std::vector<NavMeshSurface*>& surfaces();
  static NavMeshSurface* SurfaceFor(int agentTypeID);
};

}  // namespace engine
