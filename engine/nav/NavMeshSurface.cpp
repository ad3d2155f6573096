/*
 * Owns the navigation mesh and Detour crowd of one agent type and steps the agents attached to it.
 * A build replaces mesh and crowd together, then picks up enabled agents that have no surface.
 * Each step first updates braking and avoidance per agent, then runs the crowd, then lets the
 * agents take over the result. An agent's crowd slot is also its index in agents_, and the crowd
 * points into the mesh, so teardown runs agents, crowd, mesh.
 */
#include "engine/nav/NavMeshSurface.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
constexpr int kMaxAgents = 512;
constexpr float kMaxAgentRadius = 2.f;
constexpr float kMinBrakeSpeed = 0.2f;  // so that braking still arrives
}  // namespace

NavMeshSurface::NavMeshSurface(int agentTypeID) : agentTypeID_(agentTypeID) {}

NavMeshSurface::~NavMeshSurface() {
  DetachAll();
  dtFreeCrowd(crowd_);
}

void NavMeshSurface::OnEnable() {
  navsystem::EnsureHook();
  auto& list = navsystem::Surfaces();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  AttachWaiting();
}

void NavMeshSurface::OnDisable() {
  DetachAll();
  std::erase(navsystem::Surfaces(), this);
}

bool NavMeshSurface::BuildNavMesh() {
  // The cells are fetched before anything is torn down, so a provider still sees the old mesh in
  // place.
  NavGrid grid = provider_ ? provider_() : source_;
  DetachAll();
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  data_.reset();
  polygons_ = 0;
  std::string error;
  NavBuildStats stats;
  data_ = NavMeshData::Build(grid, NavMesh::GetSettings(agentTypeID_), &error, &stats, builder_);
  if (!data_) {
    Debug::LogError("Navigation mesh not built on '" + gameObject().name() + "': " + error);
    return false;
  }
  polygons_ = stats.polygons;
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, data_->mesh())) {
    Debug::LogError("Navigation crowd not made on '" + gameObject().name() + "'");
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    data_.reset();
    return false;
  }
  // A cheaper avoidance than the default, enough for a few hundred agents.
  dtObstacleAvoidanceParams oa = *crowd_->getObstacleAvoidanceParams(0);
  oa.adaptiveDivs = 7;
  oa.adaptiveRings = 2;
  oa.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &oa);
  agents_.assign(kMaxAgents, nullptr);
  filterMasks_.clear();
  // The new crowd has fresh filters, so the mask list restarts with it. All areas must come first,
  // because FilterFor falls back to index 0.
  FilterFor(NavMesh::AllAreas);
  if (isActiveAndEnabled()) AttachWaiting();
  return true;
}

void NavMeshSurface::RemoveData() {
  DetachAll();
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  data_.reset();
  polygons_ = 0;
}

// Returns the crowd filter for a mask, setting up a new one on first use. Entries are not released
// before the next successful build.
int NavMeshSurface::FilterFor(int areaMask) {
  for (size_t i = 0; i < filterMasks_.size(); ++i)
    if (filterMasks_[i] == areaMask) return static_cast<int>(i);
  if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    Debug::LogError("Navigation: more than 16 area masks in use; using all areas");
    return 0;
  }
  NavMeshData::SetupFilter(*crowd_->getEditableFilter(static_cast<int>(filterMasks_.size())), areaMask);
  filterMasks_.push_back(areaMask);
  return static_cast<int>(filterMasks_.size() - 1);
}

void NavMeshSurface::DetachAll() {
  for (NavMeshAgent* a : agents_)
    if (a) a->Detach();
}

void NavMeshSurface::AttachWaiting() {
  if (!crowd_) return;
  for (NavMeshAgent* a : navsystem::Agents())
    if (!a->surface_ && a->agentTypeID() == agentTypeID_ && NavMesh::SurfaceFor(agentTypeID_) == this) a->Attach(this);
}

void NavMeshSurface::UpdateCrowd(float dt) {
  if (!crowd_ || dt <= 0) return;
  // Priorities: an agent yields only to neighbours at least as important (lower or equal number),
  // judged on the neighbours the crowd found last step.
  for (NavMeshAgent* a : agents_) {
    if (!a) continue;
    const dtCrowdAgent* ag = crowd_->getAgent(a->slot_);
    bool avoid = false;
    for (int i = 0; i < ag->nneis && !avoid; ++i) {
      // The neighbour's idx is a crowd slot. With priorities 20 and 50 only the 50 yields; with
      // equal priorities both do.
      NavMeshAgent* other = agents_[static_cast<size_t>(ag->neis[i].idx)];
      if (other && other->avoidancePriority() <= a->avoidancePriority()) avoid = true;
    }
    // Brake so that the agent comes to rest at its stopping distance, not beyond it.
    float top = a->speed();
    if (a->hasDestination_ && !a->arrived_ && a->stoppingDistance() > 0) {
      // Uses v = sqrt(2 * a * d): with acceleration 8 and 0.25 left the limit is 2, and with 1
      // left it is 4, which a speed of 3.5 caps.
      float left = a->remainingDistance() - a->stoppingDistance();
      top = std::min(top, std::max(kMinBrakeSpeed, std::sqrt(2 * a->acceleration() * std::max(0.f, left))));
    }
    // Parameters are pushed only on a change, sparing the crowd needless updates.
    if (avoid != a->avoiding_ || top != a->speedLimit_) {
      a->avoiding_ = avoid;
      a->speedLimit_ = top;
      a->PushParams();
    }
  }
  crowd_->update(dt, nullptr);
  // AfterStep runs over a copy, so attaching or detaching during it cannot upset this loop.
  std::vector<NavMeshAgent*> list;
  for (NavMeshAgent* a : agents_)
    if (a) list.push_back(a);
  for (NavMeshAgent* a : list) a->AfterStep();
}

}  // namespace engine
