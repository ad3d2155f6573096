// Colliders: circle, box, polygon and edge shapes on a game object.
//
// A collider attaches to the nearest enabled Rigidbody2D on its object or an ancestor; without one it
// is a static collider with a body of its own. A collider on a child object rides on its ancestor's
// body at the offset the child had when the shapes were built (moving the child later moves nothing). Enabling it adds its shapes (a trigger switched on
// over a body reports the entry on the next step); disabling it removes them and sends the exits at
// once. Shape sizes follow the object's scale at the time the shapes are built; changing a size
// rebuilds them. The object's layer decides, through the layer matrix, what the collider meets; it is
// read when a pair first meets, so change a layer while the collider is disabled.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class ContactReceiver;
class Rigidbody2D;

class Collider2D : public Component {
public:
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // The body the shapes live on (the rigidbody's or the collider's own static one); null while disabled.
  b2Body* body() const { return body_; }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  // Creation order; events and queries are ordered by it so runs repeat.
  int serial() const { return serial_; }
  // Whether the point (world units) lies inside one of the shapes.
  bool OverlapPoint(Vec2 p) const;

  // Builds the shapes again now (after a size change they are rebuilt on their own).
  void Rebuild();

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Subclasses add their shapes in body-local units: `center` is the collider's origin in the body,
  // `scale` the object's absolute scale.
  virtual void BuildShapes(Vec2 center, Vec2 scale) = 0;
  void AddShape(const b2Shape& shape);
  bool attached() const { return body_ != nullptr; }

private:
  friend class Rigidbody2D;
  friend class PhysicsWorld;
  void Attach();
  void Detach(bool final);

  bool isTrigger_ = false;
  Vec2 offset_{};
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* body_ = nullptr;
  bool ownBody_ = false;
  std::vector<b2Fixture*> fixtures_;
  int serial_ = 0;

  // Kept by the physics world.
  Weak<Collider2D> weak_;
  int livePairs_ = 0;
  unsigned queryStamp_ = 0;
  // Who hears this collider: the receivers on its object, then those on its rigidbody's object,
  // resolved again when receivers come or go or the component lists change.
  struct ReceiverRef {
    ContactReceiver* receiver;
    Component* component;
    uint64_t id;
  };
  struct Receivers {
    std::vector<ReceiverRef> refs;
    size_t own = 0;  // refs[0, own) are on the collider's object
    uint64_t epoch = 0;
    const GameObject* bodyObject = nullptr;
    size_t ownComponents = 0, bodyComponents = 0;
    uint64_t builds = 0;
  } receivers_;
};

class CircleCollider2D : public Collider2D {
public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float r);

protected:
  void BuildShapes(Vec2 center, Vec2 scale) override;

private:
  float radius_;
};

class BoxCollider2D : public Collider2D {
public:
  explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);

protected:
  void BuildShapes(Vec2 center, Vec2 scale) override;

private:
  Vec2 size_;
};

// A collider shaped by a list of local points; changing them rebuilds its shapes.
class PointsCollider2D : public Collider2D {
public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);

protected:
  explicit PointsCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}
  std::vector<Vec2> points_;
};

// A simple polygon (convex or not, either winding); concave ones are split into triangles.
class PolygonCollider2D : public PointsCollider2D {
public:
  explicit PolygonCollider2D(std::vector<Vec2> points = {}) : PointsCollider2D(std::move(points)) {}

protected:
  void BuildShapes(Vec2 center, Vec2 scale) override;
};

// An open polyline of two-sided segments.
class EdgeCollider2D : public PointsCollider2D {
public:
  explicit EdgeCollider2D(std::vector<Vec2> points = {}) : PointsCollider2D(std::move(points)) {}

protected:
  void BuildShapes(Vec2 center, Vec2 scale) override;
};

}  // namespace engine
