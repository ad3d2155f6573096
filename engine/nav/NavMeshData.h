// A built Detour mesh with its query object (internal to engine/nav), and the Recast build.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct NavBuildStats {
  int polygons = 0, vertices = 0, voxelsX = 0, voxelsY = 0;
};

class NavMeshData {
public:
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Null (and error set) when there is nothing walkable or Recast fails.
  static std::unique_ptr<NavMeshData> Build(const NavGrid& grid, const NavAgentSettings& agent, std::string* error,
                                            NavBuildStats* stats = nullptr);

  dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  static void SetupFilter(dtQueryFilter& filter, int areaMask);

  bool CalculatePath(Vec2 from, Vec2 to, int areaMask, NavMeshPath& path) const;
  bool SamplePosition(Vec2 p, float maxDistance, int areaMask, NavMeshHit& hit) const;

private:
  NavMeshData() = default;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
