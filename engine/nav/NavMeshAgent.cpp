/*
 * Binds a scene object to one slot of a surface's Detour crowd. Attach registers the object's
 * position and tuning, setters push later changes to the slot, and SetDestination requests a move;
 * AfterStep then copies the crowd's position back to the transform and detects arrival. surface_
 * and slot_ are set and cleared together, so a null surface_ means there is no slot to use. The
 * destination is kept separately from the crowd's move target, which lets it survive a stop or a
 * change of surface. World (x, y) becomes Detour (x, 0, z) throughout.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
// Below this the agent counts as arrived even with a stopping distance of 0.
constexpr float kArriveEpsilon = 0.05f;
// Half-sizes of the search box in Detour's x, up and z: a target may lie up to 2 units off the
// mesh along either plane axis.
const float kTargetExtents[3] = {2, 1, 2};
}  // namespace

void NavMeshAgent::OnEnable() {
  navsystem::EnsureHook();
  auto& list = navsystem::Agents();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  if (NavMeshSurface* s = NavMesh::SurfaceFor(agentTypeID_)) Attach(s);
}

// Detaching comes first, while surface_ and slot_ still name the crowd entry to remove. Forgetting
// the destination means that enabling the agent again does not resume the old walk.
void NavMeshAgent::OnDisable() {
  Detach();
  std::erase(navsystem::Agents(), this);
  hasDestination_ = false;
  arrived_ = false;
}

// Does nothing when already attached or when the surface has no crowd, so callers may pass the
// result of SurfaceFor unchecked.
void NavMeshAgent::Attach(NavMeshSurface* s) {
  if (surface_ || !s || !s->crowd()) return;
  Vec3 p = transform().position();
  const float pos[3] = {p.x, 0, p.y};
  dtCrowdAgentParams params{};
  params.radius = std::min(radius_, 2.f);
  params.height = height_;
  params.maxAcceleration = acceleration_;
  params.maxSpeed = speed_;
  // Both ranges grow with the radius: 0.25 gives a query range of 3 and an optimization range of
  // 7.5, while a radius of 0.1 would give 1.2 and is raised to 2.
  params.collisionQueryRange = std::max(params.radius * 12, 2.f);
  params.pathOptimizationRange = params.radius * 30;
  params.separationWeight = 2;
  params.obstacleAvoidanceType = 0;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       (avoiding_ ? DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION : 0);
  params.queryFilterType = static_cast<unsigned char>(s->FilterFor(areaMask_));
  params.userData = this;
  int slot = s->crowd()->addAgent(pos, &params);
  // addAgent returns -1 when no slot is free; surface_ is still null here, so the agent simply
  // remains unattached.
  if (slot < 0) {
    Debug::LogError("Navigation crowd full; agent '" + gameObject().name() + "' stays off the mesh");
    return;
  }
  surface_ = s;
  slot_ = slot;
  s->agents_[static_cast<size_t>(slot)] = this;
  // A mesh rebuilt under a walking agent: walk on to the same place.
  if (hasDestination_ && !arrived_ && !stopped_) {
    Vec2 d = destination_;
    SetDestination(d);
  }
}

// The destination flags are left alone so that a following Attach can resume the walk. The crowd
// may already be gone, in which case there is only bookkeeping to clear.
void NavMeshAgent::Detach() {
  if (!surface_) return;
  if (surface_->crowd()) surface_->crowd()->removeAgent(slot_);
  surface_->agents_[static_cast<size_t>(slot_)] = nullptr;
  surface_ = nullptr;
  slot_ = -1;
}

void NavMeshAgent::PushParams() {
  if (!surface_) return;
  const dtCrowdAgent* ag = surface_->crowd()->getAgent(slot_);
  // Starting from the slot's current parameters preserves those not set here, such as height,
  // separation weight and userData.
  dtCrowdAgentParams params = ag->params;
  params.radius = std::min(radius_, 2.f);
  params.maxAcceleration = acceleration_;
  // A negative speedLimit_ means no limit. With speed_ at 3, a limit of 2 gives 2 and a limit of 5
  // gives 3.
  params.maxSpeed = speedLimit_ >= 0 ? std::min(speed_, speedLimit_) : speed_;
  params.collisionQueryRange = std::max(params.radius * 12, 2.f);
  params.pathOptimizationRange = params.radius * 30;
  params.queryFilterType = static_cast<unsigned char>(surface_->FilterFor(areaMask_));
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       (avoiding_ ? DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION : 0);
  surface_->crowd()->updateAgentParameters(slot_, &params);
}

// Setting a speed also drops any limit in force, so the new value applies in full.
void NavMeshAgent::setSpeed(float v) {
  speed_ = std::max(0.f, v);
  speedLimit_ = -1;
  PushParams();
}

void NavMeshAgent::setAcceleration(float v) {
  acceleration_ = std::max(0.f, v);
  PushParams();
}

void NavMeshAgent::setRadius(float v) {
  radius_ = std::max(0.01f, v);
  PushParams();
}

void NavMeshAgent::setAreaMask(int mask) {
  areaMask_ = mask;
  PushParams();
}

// Slots belong to one surface's crowd, so a new type means leaving the old surface and joining one
// built for it. If there is none, the agent ends up detached but keeps its destination.
void NavMeshAgent::setAgentTypeID(int id) {
  if (id == agentTypeID_) return;
  agentTypeID_ = id;
  Detach();
  if (isActiveAndEnabled()) Attach(NavMesh::SurfaceFor(agentTypeID_));
}

bool NavMeshAgent::SetDestination(Vec2 target) {
  if (!surface_ || !std::isfinite(target.x) || !std::isfinite(target.y)) return false;
  dtCrowd* crowd = surface_->crowd();
  const dtCrowdAgent* ag = crowd->getAgent(slot_);
  const float t[3] = {target.x, 0, target.y};
  dtPolyRef ref = 0;
  float nearest[3];
  // Searching with the slot's own filter keeps the target on areas this agent may use.
  crowd->getNavMeshQuery()->findNearestPoly(t, kTargetExtents, crowd->getFilter(ag->params.queryFilterType), &ref, nearest);
  // A failed search returns before any member is written, so an earlier destination stays in
  // force.
  if (!ref) return false;
  // The snapped point is stored instead of the requested one, so distances and arrival are
  // measured to a place on the mesh.
  destination_ = {nearest[0], nearest[2]};
  hasDestination_ = true;
  arrived_ = false;
  // While stopped, the destination is only recorded; setIsStopped(false) sends the request later.
  if (!stopped_) crowd->requestMoveTarget(slot_, ref, nearest);
  return true;
}

void NavMeshAgent::setIsStopped(bool stopped) {
  if (stopped == stopped_) return;
  stopped_ = stopped;
  if (!surface_) return;
  if (stopped) {
    // Clears the crowd's target but not destination_, which is what the branch below restarts
    // from.
    surface_->crowd()->resetMoveTarget(slot_);
  } else if (hasDestination_ && !arrived_) {
    Vec2 d = destination_;
    SetDestination(d);
  }
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  if (surface_) surface_->crowd()->resetMoveTarget(slot_);
}

bool NavMeshAgent::Warp(Vec2 p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  NavMeshSurface* s = surface_ ? surface_ : NavMesh::SurfaceFor(agentTypeID_);
  if (!s || !s->crowd() || !isActiveAndEnabled()) return false;
  NavMeshHit hit;
  // Sampling happens before anything changes, so a point with no allowed mesh within 2 units
  // leaves the agent where it was.
  if (!s->data() || !NavMesh::SamplePosition(p, 2, areaMask_, hit, agentTypeID_)) return false;
  Detach();
  // Cleared before Attach, which would otherwise set off again for the old destination.
  hasDestination_ = false;
  arrived_ = false;
  Vec3 old = transform().position();
  // The transform must move first because Attach reads its position from there; z is kept as it
  // was.
  transform().setPosition({hit.position.x, hit.position.y, old.z});
  Attach(s);
  return surface_ != nullptr;
}

float NavMeshAgent::remainingDistance() const {
  if (!surface_ || !hasDestination_) return 0;
  const dtCrowdAgent* ag = surface_->crowd()->getAgent(slot_);
  Vec2 pos{ag->npos[0], ag->npos[2]};
  // Without corners there is no path to add up, so the straight distance stands in.
  if (arrived_ || ag->ncorners == 0) return Vec2::Distance(pos, destination_);
  float d = 0;
  Vec2 prev = pos;
  // From (0, 0) with corners (3, 0) and (3, 4), the last one flagged as the path's end, the sum is
  // 3 + 4 = 7.
  for (int i = 0; i < ag->ncorners; ++i) {
    Vec2 c{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 2]};
    d += Vec2::Distance(prev, c);
    prev = c;
  }
  // The crowd keeps only the next few corners; the rest is counted straight.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += Vec2::Distance(prev, destination_);
  return d;
}

Vec2 NavMeshAgent::velocity() const {
  if (!surface_) return {};
  const dtCrowdAgent* ag = surface_->crowd()->getAgent(slot_);
  return {ag->vel[0], ag->vel[2]};
}

Vec2 NavMeshAgent::desiredVelocity() const {
  if (!surface_) return {};
  const dtCrowdAgent* ag = surface_->crowd()->getAgent(slot_);
  return {ag->dvel[0], ag->dvel[2]};
}

Vec2 NavMeshAgent::nextPosition() const {
  if (!surface_) return transform().position().xy();
  const dtCrowdAgent* ag = surface_->crowd()->getAgent(slot_);
  return {ag->npos[0], ag->npos[2]};
}

bool NavMeshAgent::isOnNavMesh() const {
  return surface_ && surface_->crowd()->getAgent(slot_)->state != DT_CROWDAGENT_STATE_INVALID;
}

void NavMeshAgent::AfterStep() {
  if (!surface_) return;
  const dtCrowdAgent* ag = surface_->crowd()->getAgent(slot_);
  if (updatePosition_) {
    Vec3 old = transform().position();
    transform().setPosition({ag->npos[0], ag->npos[2], old.z});
  }
  // With a stopping distance of 0 the agent arrives within 0.05. The flags are tested first, so
  // the path is not summed for an agent that is idle, stopped or already there.
  if (hasDestination_ && !arrived_ && !stopped_ && remainingDistance() <= std::max(stoppingDistance_, kArriveEpsilon)) {
    arrived_ = true;
    // Ends the crowd's steering, while hasDestination_ stays true and remainingDistance goes on
    // reporting the gap to destination_.
    surface_->crowd()->resetMoveTarget(slot_);
  }
}

}  // namespace engine
