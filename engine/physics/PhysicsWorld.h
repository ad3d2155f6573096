// The one Box2D world behind Physics2D and the physics components (internal to engine/physics).
//
// Pairs of colliders are tracked by creation serial: a count of touching shape pairs (from Box2D's
// contacts and from our own overlap pass for non-dynamic triggers) and whether the pair was last
// reported as touching. Events are decided after each step from the net change, so a shape rebuilt
// in place sends nothing.
#pragma once
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class TilemapCollider2D;

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter {
public:
  static PhysicsWorld& Get();

  b2World& world() { return *world_; }
  // All bodies are made here: an empty world is replaced by a fresh one first, so that the same
  // scene built again steps exactly as before (Box2D's tree and pools keep their history).
  b2Body* CreateBody(const b2BodyDef& def);
  int NextSerial() { return ++serial_; }

  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  // After the collider's shapes are gone. final: disabled or destroyed (exits go out now);
  // otherwise a rebuild whose pairs are settled at the next step.
  void RemoveCollider(Collider2D* c, bool final);
  void MarkTilemapDirty(TilemapCollider2D* t);

  void FrameTick();
  void Step(float dt);
  void SyncTransforms();
  std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, uint32_t layerMask, bool includeTriggers, bool firstOnly);

  bool LayersCollide(int a, int b) const;
  uint32_t masks[32];
  float fixedStep = 1.f / 60.f;
  int maxSteps = 5;

private:
  PhysicsWorld();
  void NewWorld(b2Vec2 gravity);
  void BindToApp();
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  using Key = std::pair<int, int>;  // serials, lower first
  struct Pair {
    Weak<Collider2D> a, b;
    int count = 0;
    bool reported = false;
    bool trigger = false;
    Vec2 point, normal, relativeVelocity;  // normal from a towards b
    int contactCount = 0;
  };
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Key key;
    Pair pair;  // as it stood when the event was decided
  };
  Pair& Touch(Collider2D* a, Collider2D* b, int delta);
  void PreSync(float dt);
  void PostSync();
  void ManualOverlaps();
  void Dispatch();
  void Deliver(std::vector<Event>& events);
  static void DeliverSide(Collider2D* self, Collider2D* other, const Event& e, bool selfIsA);

  std::unique_ptr<b2World> world_;
  int serial_ = 0;
  std::map<int, Rigidbody2D*> bodies_;
  std::map<int, Collider2D*> colliders_;
  std::map<Key, Pair> pairs_;
  std::vector<Key> dirty_;
  std::set<Key> manual_;
  std::vector<int> dirtyTilemaps_;
  float accumulator_ = 0;
  class Application* app_ = nullptr;
  std::weak_ptr<int> hookAlive_;
};

}  // namespace engine
