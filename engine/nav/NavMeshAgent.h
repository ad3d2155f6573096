// An agent that walks its object over the navigation mesh of its agent type (DetourCrowd).
//
// Units are world units and seconds. The agent writes its position into the transform after each
// crowd step unless updatePosition is off (knock-back: physics moves the object, and Warp puts the
// agent back under it). It stops once the remaining distance is within stoppingDistance.
// Avoidance priority works as lower-is-more-important: an agent steers around neighbours of equal or
// more importance and walks straight past less important ones (who steer around it).
// Limits: no rotation or up-axis handling (the game never asks for it); no off-mesh links.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshSurface;

class NavMeshAgent : public Component {
public:
  float speed() const { return speed_; }
  void setSpeed(float v);
  float acceleration() const { return acceleration_; }
  void setAcceleration(float v);
  float stoppingDistance() const { return stoppingDistance_; }
  void setStoppingDistance(float v) { stoppingDistance_ = v < 0 ? 0 : v; }
  float radius() const { return radius_; }
  void setRadius(float v);
  int avoidancePriority() const { return priority_; }
  void setAvoidancePriority(int p) { priority_ = p < 0 ? 0 : p > 99 ? 99 : p; }
  int agentTypeID() const { return agentTypeID_; }
  void setAgentTypeID(int id);
  int areaMask() const { return areaMask_; }
  void setAreaMask(int mask);
  bool updatePosition() const { return updatePosition_; }
  void setUpdatePosition(bool on) { updatePosition_ = on; }

  // False when the agent is not on a mesh or no mesh polygon lies near the target.
  bool SetDestination(Vec2 target);
  Vec2 destination() const { return destination_; }
  bool hasPath() const { return hasDestination_; }
  bool isStopped() const { return stopped_; }
  // Stopped agents brake and hold still; clearing it walks on to the destination.
  void setIsStopped(bool stopped);
  void Stop() { setIsStopped(true); }
  void ResetPath();
  // Moves the agent (and its object) at once; false when there is no mesh near p.
  bool Warp(Vec2 p);

  // Along the path from the agent to its destination; 0 without a destination.
  float remainingDistance() const;
  Vec2 velocity() const;
  Vec2 desiredVelocity() const;
  // Where the crowd holds the agent (the transform follows it when updatePosition is on).
  Vec2 nextPosition() const;
  bool isOnNavMesh() const;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class NavMeshSurface;
  void Attach(NavMeshSurface* s);
  void Detach();
  void PushParams();
  void AfterStep();

  float speed_ = 3.5f, acceleration_ = 8, stoppingDistance_ = 0, radius_ = 0.5f, height_ = 1;
  int priority_ = 50, agentTypeID_ = 0, areaMask_ = NavMesh::AllAreas;
  bool updatePosition_ = true;
  NavMeshSurface* surface_ = nullptr;
  int slot_ = -1;
  bool hasDestination_ = false, stopped_ = false, arrived_ = false;
  Vec2 destination_{};
  bool avoiding_ = true;
  float speedLimit_ = -1;  // speed as braking allows it this step
};

}  // namespace engine
