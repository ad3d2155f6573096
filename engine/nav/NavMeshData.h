// A built Detour mesh with its query object (internal to engine/nav), made by the grid or Recast builder.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtNavMeshCreateParams;

namespace engine {

struct NavBuildStats {
  int polygons = 0, vertices = 0, voxelsX = 0, voxelsY = 0;
};

class NavMeshData {
public:
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Null (and error set) when there is nothing walkable or the build fails. The grid builder hands
  // an agent radius of half a cell or more to Recast's watershed build.
  static std::unique_ptr<NavMeshData> Build(const NavGrid& grid, const NavAgentSettings& agent, std::string* error,
                                            NavBuildStats* stats = nullptr, NavBuilder builder = NavBuilder::Grid);

  dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  static void SetupFilter(dtQueryFilter& filter, int areaMask);

  bool CalculatePath(Vec2 from, Vec2 to, int areaMask, NavMeshPath& path) const;
  bool SamplePosition(Vec2 p, float maxDistance, int areaMask, NavMeshHit& hit) const;

private:
  NavMeshData() = default;
  static std::unique_ptr<NavMeshData> BuildRecast(const NavGrid& grid, const NavAgentSettings& agent, bool monotone,
                                                  std::string* error, NavBuildStats* stats);
  static std::unique_ptr<NavMeshData> BuildGrid(const NavGrid& grid, const NavAgentSettings& agent, std::string* error,
                                                NavBuildStats* stats);
  // Detour data from a poly mesh; frees nothing of the caller's.
  static std::unique_ptr<NavMeshData> FromParams(dtNavMeshCreateParams& params, std::string* error);
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
