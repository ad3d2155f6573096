/*
 * Gives game objects Box2D fixtures and rebuilds them when a collider's form changes. Attach finds
 * the nearest Rigidbody2D on the object or its ancestors and adds shapes to that body, or makes a
 * static body of its own when there is none. Subclasses only turn their geometry into shapes in
 * BuildShapes and hand each to AddShape. Detach undoes this, and Rebuild is a Detach followed by
 * an Attach.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Positive when o, a, b turn left, negative when they turn right, 0 on a line: (0,0), (1,0), (0,1)
// gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a / 2;
}

// Points in line count as not convex, so such outlines go through Triangulate.
bool IsConvexCcw(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> p) {
  std::vector<std::array<Vec2, 3>> out;
  size_t guard = p.size() * p.size();
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < p.size(); ++i) {
      Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < p.size() && empty; ++j) {
        Vec2 q = p[j];
        // Corners are compared by value, so a repeated point that coincides with one does not
        // block the ear.
        if (q == a || q == b || q == c) continue;
        if (InTriangle(q, a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    // No ear is left, as can happen when the outline crosses itself; the triangles clipped so far
    // are returned.
    if (!clipped) break;
  }
  if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0) out.push_back({p[0], p[1], p[2]});
  return out;
}
}  // namespace

void Collider2D::setIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // A pair keeps its kind for life, so switching kind ends the old pairs.
  if (attached()) {
    Detach(true);
    Attach();
  }
}

void Collider2D::setOffset(Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
  offset_ = offset;
  Rebuild();
}

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(true); }
void Collider2D::OnDestroy() { Detach(true); }

// Does nothing while detached, since Attach reads the current values anyway.
void Collider2D::Rebuild() {
  if (!attached()) return;
  Detach(false);
  Attach();
}

void Collider2D::Attach() {
  if (body_) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  if (!serial_) {
    serial_ = w.NextSerial();
    weak_ = WeakSelf<Collider2D>();
  }
  rigidbody_ = nullptr;
  // The search starts at the collider's own object, so its own rigidbody wins over a parent's.
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>()) {
      rigidbody_ = rb;
      break;
    }
  Vec3 wp = transform().position();
  Vec3 ls = transform().lossyScale();
  if (!std::isfinite(wp.x) || !std::isfinite(wp.y) || !std::isfinite(ls.x) || !std::isfinite(ls.y)) {
    Debug::LogError("Collider2D on '" + gameObject().name() + "' has no finite position; no shapes");
    rigidbody_ = nullptr;
    return;
  }
  Vec2 scale{std::abs(ls.x), std::abs(ls.y)};
  Vec2 center{};
  if (rigidbody_) {
    body_ = rigidbody_->EnsureBody();
    ownBody_ = false;
    center = wp.xy() - rigidbody_->transform().position().xy();
    rigidbody_->colliders_.push_back(this);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(wp.x, wp.y);
    def.angle = transform().rotation() * kDegToRad;
    def.userData.pointer = 0;
    body_ = w.CreateBody(def);
    ownBody_ = true;
  }
  // Shapes are in body coordinates. With the collider at x 5, its rigidbody at 3, offset 1 and
  // scale 2, the centre is (5 - 3) + 1 * 2 = 4. On its own static body the first part is 0.
  BuildShapes(center + Mul(offset_, scale), scale);
  if (rigidbody_) rigidbody_->ApplyMass();
  w.AddCollider(this);
}

// The final flag goes on to the world: true for disabling, destroying and switching trigger kind,
// false for a rebuild that attaches again at once.
void Collider2D::Detach(bool final) {
  PhysicsWorld& w = PhysicsWorld::Get();
  if (body_) {
    // Fixtures are removed singly because a rigidbody's body stays alive and may carry other
    // colliders.
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    if (ownBody_) {
      w.world().DestroyBody(body_);
    } else if (rigidbody_) {
      std::erase(rigidbody_->colliders_, this);
      rigidbody_->ApplyMass();
    }
    body_ = nullptr;
    rigidbody_ = nullptr;
    ownBody_ = false;
  }
  if (serial_) w.RemoveCollider(this, final);
}

void Collider2D::AddShape(const b2Shape& shape) {
  if (!body_) return;
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = 0;  // top-down: bodies slide along walls
  def.restitution = 0;
  def.isSensor = isTrigger_;
  // Lets code that gets a fixture from Box2D find its collider, so fixtures must be gone before
  // the collider is.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixtures_.push_back(body_->CreateFixture(&def));
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({p.x, p.y})) return true;
  return false;
}

void CircleCollider2D::setRadius(float r) {
  if (r == radius_ || !std::isfinite(r)) return;
  radius_ = r;
  Rebuild();
}

void CircleCollider2D::BuildShapes(Vec2 center, Vec2 scale) {
  b2CircleShape s;
  s.m_p.Set(center.x, center.y);
  // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 at scale (2, 3)
  // gives 1.5. The lower bound keeps zero or negative radii valid.
  s.m_radius = std::max(1e-3f, radius_ * std::max(scale.x, scale.y));
  AddShape(s);
}

void BoxCollider2D::setSize(Vec2 s) {
  if (s == size_ || !std::isfinite(s.x) || !std::isfinite(s.y)) return;
  size_ = s;
  Rebuild();
}

void BoxCollider2D::BuildShapes(Vec2 center, Vec2 scale) {
  Vec2 half = Mul(size_, scale) * 0.5f;
  // A box this thin gets no shape, but the collider stays attached.
  if (half.x <= 1e-3f || half.y <= 1e-3f) return;
  b2PolygonShape s;
  s.SetAsBox(half.x, half.y, {center.x, center.y}, 0);
  AddShape(s);
}

void PointsCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Rebuild();
}

void PolygonCollider2D::BuildShapes(Vec2 center, Vec2 scale) {
  if (points_.size() < 3) return;
  std::vector<Vec2> p;
  for (Vec2 v : points_) p.push_back(center + Mul(v, scale));
  // The convexity test and the ear clipping both expect counter-clockwise order. The scale is
  // absolute, so mirroring does not flip it.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  auto addPoly = [this](const Vec2* v, int n) {
    b2Vec2 pts[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) pts[i].Set(v[i].x, v[i].y);
    std::vector<Vec2> ring(v, v + n);
    // Box2D substitutes a 2x2 box for a polygon it cannot hull, so slivers are dropped here.
    if (std::abs(SignedArea(ring)) < 1e-5f) return;
    b2PolygonShape s;
    s.Set(pts, n);
    AddShape(s);
  };
  // A convex outline within Box2D's vertex limit stays one fixture; others become triangles.
  // Either way addPoly's fixed array is large enough.
  if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvexCcw(p)) {
    addPoly(p.data(), static_cast<int>(p.size()));
    return;
  }
  auto tris = Triangulate(p);
  if (tris.empty()) Debug::LogWarning("PolygonCollider2D on '" + gameObject().name() + "': polygon not simple, no shape");
  for (auto& t : tris) addPoly(t.data(), 3);
}

void EdgeCollider2D::BuildShapes(Vec2 center, Vec2 scale) {
  // Joins neighbouring points into an open chain: n points give up to n - 1 segments, and the last
  // is not linked to the first.
  for (size_t i = 1; i < points_.size(); ++i) {
    Vec2 a = center + Mul(points_[i - 1], scale), b = center + Mul(points_[i], scale);
    // The length is squared, so segments shorter than 1e-4 are dropped.
    if ((b - a).SqrLength() < 1e-8f) continue;
    b2EdgeShape s;
    s.SetTwoSided({a.x, a.y}, {b.x, b.y});
    AddShape(s);
  }
}

}  // namespace engine
