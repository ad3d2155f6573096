// 2D physics on Box2D 2.4: the world's settings, the layer collision matrix, queries and stepping.
//
// The world steps in a fixed step from an early-update hook (before Update), on scaled time:
// transforms moved by game code are pushed into their bodies, Box2D steps, dynamic and moving
// kinematic bodies are written back to their transforms, then contact events go to components
// (see ContactReceiver.h). No gravity by default (a top-down world); sleeping is off so that a
// trigger switched on over a resting body still reports it.
// Box2D makes no contacts between two non-dynamic bodies; triggers on kinematic or static bodies are
// checked against other non-dynamic colliders by an overlap pass of our own after each step, so a
// kinematic projectile still hits a static wall. Two static colliders never report each other.
// Dependencies: box2d::box2d, engine/core.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  static Vec2 gravity();
  static void setGravity(Vec2 g);
  // Seconds per step (default 1/60) and the most steps one frame may take (default 5).
  static float fixedTimestep();
  static void setFixedTimestep(float seconds);
  static int maxStepsPerFrame();
  static void setMaxStepsPerFrame(int steps);

  // Symmetric; takes effect for pairs that meet from now on.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Bit i set when layer i collides with `layer`.
  static uint32_t GetLayerCollisionMask(int layer);
  // Every layer collides with every other again.
  static void ResetLayerCollisions();

  // Colliders whose shapes overlap the circle, in creation order. Disabled colliders are never found.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                                   bool includeTriggers = true);
  static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                   bool includeTriggers = true);
  // The first results.size() of them, into the caller's buffer; returns how many. Allocates nothing
  // once the world's own buffers have grown (for queries made every frame).
  static size_t OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = true);

  // One step of dt seconds now, with transform sync and events (tests, benchmarks, tools).
  static void Simulate(float dt);
  // Pushes moved transforms into their bodies without stepping.
  static void SyncTransforms();
  // Number of bodies in the world (diagnostics).
  static int bodyCount();
};

}  // namespace engine
