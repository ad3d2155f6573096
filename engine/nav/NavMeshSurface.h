// A navigation mesh for one agent type, built on demand from walkable cells, with the crowd that
// moves the agents on it.
//
// BuildNavMesh replaces the mesh at once: agents of its type are placed on the new mesh where they
// stand and keep their destinations. RemoveData (area torn down) takes the agents off until the next
// build. The crowd steps every frame from an early-update hook, before physics.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;

namespace engine {

class NavMeshAgent;
class NavMeshData;
struct NavBuildStats;

class NavMeshSurface : public Component {
public:
  explicit NavMeshSurface(int agentTypeID = 0);
  ~NavMeshSurface() override;

  int agentTypeID() const { return agentTypeID_; }
  void SetSource(NavGrid grid) { source_ = std::move(grid); }
  // Asked for the cells at every build (the area's current tiles); overrides SetSource.
  void SetSourceProvider(std::function<NavGrid()> provider) { provider_ = std::move(provider); }
  // Takes effect at the next build.
  void SetBuilder(NavBuilder builder) { builder_ = builder; }
  NavBuilder builder() const { return builder_; }
  // False (and an error logged) when nothing walkable could be built; the old mesh is then gone too.
  bool BuildNavMesh();
  void RemoveData();
  bool hasData() const { return data_ != nullptr; }
  const NavMeshData* data() const { return data_.get(); }
  dtCrowd* crowd() const { return crowd_; }
  int polygonCount() const { return polygons_; }

  // One crowd step of dt seconds (the hook calls it; tests and benchmarks may too).
  void UpdateCrowd(float dt);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class NavMeshAgent;
  int FilterFor(int areaMask);
  void DetachAll();
  void AttachWaiting();

  int agentTypeID_;
  NavGrid source_;
  std::function<NavGrid()> provider_;
  std::unique_ptr<NavMeshData> data_;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavMeshAgent*> agents_;  // attached, by crowd slot (null for free slots)
  std::vector<int> filterMasks_;
  int polygons_ = 0;
  NavBuilder builder_ = NavBuilder::Grid;
};

}  // namespace engine
