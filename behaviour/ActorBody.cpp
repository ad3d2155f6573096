/*
 * Puts a navigation agent and a gravity-free dynamic body on one object; the caller sets damping,
 * mass and collider.
 */
#include "behaviour/ActorBody.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody2D.h"

namespace kv {

engine::Rigidbody2D* AddWalkingBody(engine::GameObject* root, float agentRadius, float acceleration) {
  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->setRadius(agentRadius);
  agent->setAcceleration(acceleration);
  agent->setStoppingDistance(0);
  auto* body = root->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Dynamic);
  body->setGravityScale(0);
  // A later setConstraints call replaces this value, so it must include the rotation freeze again.
  body->setConstraints(engine::kFreezeRotation);
  return body;
}

}  // namespace kv
