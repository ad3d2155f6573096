/*
 * Wraps one Box2D body for a game object. Settings such as type, mass and damping live in fields
 * and are pushed to the body if there is one, so they can be set before it is made. EnsureBody
 * makes it on first use, OnEnable and OnDisable switch it in and out of the simulation, and
 * OnDestroy moves its colliders off before ending it. Angles are degrees on this side and radians
 * in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

b2BodyType ToB2(BodyType2D t) {
  switch (t) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enum, which then counts as dynamic.
  return b2_dynamicBody;
}
}  // namespace

// Safe to call repeatedly: once body_ is set it is simply returned, so Awake and OnEnable can both
// ask for it.
b2Body* Rigidbody2D::EnsureBody() {
  if (body_) return body_;
  PhysicsWorld& w = PhysicsWorld::Get();
  // Taken once and kept, since the serial fixes this body's place in the world's ordered list.
  if (!serial_) serial_ = w.NextSerial();
  b2BodyDef def;
  def.type = ToB2(type_);
  Vec3 p = transform().position();
  if (!Finite(p.xy())) {
    Debug::LogError("Rigidbody2D on '" + gameObject().name() + "' has no finite position; placed at the origin");
    p = {};
  }
  def.position.Set(p.x, p.y);
  def.angle = transform().rotation() * kDegToRad;
  def.fixedRotation = (constraints_ & kFreezeRotation) != 0;
  def.linearDamping = linearDamping_;
  def.gravityScale = gravityScale_;
  def.allowSleep = false;
  def.enabled = isActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = w.CreateBody(def);
  // Records the pose the body was made with, so that the transform does not look moved by the
  // game. The rotation stays in degrees.
  syncedPos_ = {p.x, p.y};
  syncedRot_ = transform().rotation();
  w.AddBody(this);
  return body_;
}

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::OnEnable() {
  EnsureBody();
  Vec3 p = transform().position();
  // With no finite position on the transform, the body stays where it was.
  if (!Finite(p.xy())) p = {body_->GetPosition().x, body_->GetPosition().y, 0};
  body_->SetTransform({p.x, p.y}, transform().rotation() * kDegToRad);
  body_->SetLinearVelocity({0, 0});
  body_->SetAngularVelocity(0);
  body_->SetEnabled(true);
  syncedPos_ = {p.x, p.y};
  syncedRot_ = transform().rotation();
  hasMoveTarget_ = false;
  // Colliders that came up before this body sit on bodies of their own: move them here.
  std::vector<Collider2D*> below;
  gameObject().GetComponentsInChildren<Collider2D>(below, false);
  for (Collider2D* c : below) {
    if (c->attached() && c->ownBody_ && c->isActiveAndEnabled()) {
      // Detach must come first, as ownBody_ shows the collider still holds shapes on its own body.
      c->Detach(false);
      c->Attach();
    }
  }
}

void Rigidbody2D::OnDisable() {
  if (!body_) return;
  // Parked in a pool: out of the world and at rest.
  body_->SetLinearVelocity({0, 0});
  body_->SetAngularVelocity(0);
  body_->SetEnabled(false);
  hasMoveTarget_ = false;
}

void Rigidbody2D::OnDestroy() {
  if (!body_) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  // A copy, because the list is walked twice while the colliders leave this body and find another.
  std::vector<Collider2D*> attached = colliders_;
  for (Collider2D* c : attached) c->Detach(false);
  w.RemoveBody(this);
  w.world().DestroyBody(body_);
  // Cleared before the colliders attach again, so none can reach the destroyed body through this
  // component.
  body_ = nullptr;
  for (Collider2D* c : attached)
    if (!c->isDestroyed() && c->isActiveAndEnabled()) c->Attach();
}

void Rigidbody2D::ApplyType() {
  if (body_) {
    body_->SetType(ToB2(type_));
    // SetType makes Box2D recompute the mass from the shapes, so mass_ has to be applied again.
    ApplyMass();
  }
}

void Rigidbody2D::setBodyType(BodyType2D type) {
  type_ = type;
  ApplyType();
}

// Box2D derives mass and inertia from shape densities; this rescales both to mass_, keeping the
// shapes' mass distribution. If the shapes give mass 4 and inertia 2 and mass_ is 1, the ratio is
// 0.25 and the inertia becomes 0.5. Without shapes or on a non-dynamic body, mass_ is only stored.
void Rigidbody2D::ApplyMass() {
  if (!body_ || type_ != BodyType2D::Dynamic || body_->GetFixtureList() == nullptr) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass <= 0 || mass_ <= 0) return;
  float ratio = mass_ / md.mass;
  md.mass = mass_;
  md.I *= ratio;
  body_->SetMassData(&md);
}

void Rigidbody2D::setMass(float mass) {
  if (!std::isfinite(mass)) return;
  // Zero and negative masses become 0.0001, which keeps the ratio in ApplyMass positive.
  mass_ = std::max(1e-4f, mass);
  ApplyMass();
}

void Rigidbody2D::setLinearDamping(float d) {
  if (!std::isfinite(d)) return;
  linearDamping_ = std::max(0.f, d);
  if (body_) body_->SetLinearDamping(linearDamping_);
}

void Rigidbody2D::setGravityScale(float s) {
  gravityScale_ = s;
  if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::setConstraints(int flags) {
  constraints_ = flags & kFreezeAll;
  if (body_) {
    body_->SetFixedRotation((constraints_ & kFreezeRotation) != 0);
    // SetFixedRotation also resets the mass data to what the shapes give.
    ApplyMass();
  }
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return {};
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

// Non-finite input would poison Box2D's broad phase for every body, so it is refused.
void Rigidbody2D::setVelocity(Vec2 v) {
  if (!Finite(v)) return;
  if (body_ && type_ != BodyType2D::Static) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kDegToRad : 0.f; }

void Rigidbody2D::setAngularVelocity(float degPerSecond) {
  if (!std::isfinite(degPerSecond)) return;
  // 90 degrees per second reaches Box2D as about 1.571 radians per second.
  if (body_ && type_ != BodyType2D::Static) body_->SetAngularVelocity(degPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!Finite(force)) return;
  if (!body_ || type_ != BodyType2D::Dynamic || !body_->IsEnabled()) return;
  // An impulse changes the velocity at once; a force is gathered by Box2D and acts over the next
  // step.
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else
    body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::MovePosition(Vec2 p) {
  if (!Finite(p)) return;
  if (!body_ || type_ == BodyType2D::Static) return;
  // Only noted here, so of several calls before a step the last one counts. Enabling or disabling
  // the body drops the target.
  hasMoveTarget_ = true;
  moveTarget_ = p;
}

}  // namespace engine
