// The walking body every unit actor template shares.
#pragma once

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace kv {

// A navigation agent that steers the unit (and stops on its point), over a dynamic body that floats in the
// top-down world and never turns. The body is returned for the damping of units that are knocked back.
engine::Rigidbody2D* AddWalkingBody(engine::GameObject* root, float agentRadius, float acceleration);

}  // namespace kv
