// The one Box2D world behind Physics2D and the physics components (internal to engine/physics).
//
// Pairs of colliders are tracked by creation serial: a count of touching shape pairs (from Box2D's
// contacts and from our own overlap pass for non-dynamic triggers) and whether the pair was last
// reported as touching. Events are decided after each step from the net change, so a shape rebuilt
// in place sends nothing.
// Storage: bodies and colliders in serial-ordered arrays; pairs in slots found by key through a
// flat table. A pair taken out of the table keeps its slot until the outermost delivery is over,
// so events queued in any batch (handlers may step, disable or destroy) still read it.
#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SerialList.h"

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
  // On every attach; again after a rebuild.
  void AddCollider(Collider2D* c);
  // After the collider's shapes are gone. final: disabled or destroyed (exits go out now);
  // otherwise a rebuild whose pairs are settled at the next step.
  void RemoveCollider(Collider2D* c, bool final);
  void MarkTilemapDirty(TilemapCollider2D* t);

  void FrameTick();
  void Step(float dt);
  void SyncTransforms();
  // Colliders overlapping the circle in serial order, at most out.size() of them; returns how many.
  size_t OverlapCircle(Vec2 center, float radius, uint32_t layerMask, bool includeTriggers, std::span<Collider2D*> out);
  // All of them, in the world's own buffer (valid until the next query).
  std::span<Collider2D* const> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask, bool includeTriggers);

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

  struct Pair {
    uint64_t key = 0;       // serials, lower in the high half
    Weak<Collider2D> a, b;  // a has the lower serial
    int count = 0;
    bool live = false;      // in the table
    bool reported = false;  // an enter was delivered
    bool trigger = false;
    bool manual = false;    // counted by the overlap pass
    uint32_t gen = 0;       // rises when the slot is freed
    uint64_t queued = 0;    // the batch whose dirty list holds the key
    uint64_t seen = 0;      // the batch that last decided it
    uint64_t found = 0;     // the overlap pass that last found it
    Vec2 point, normal, relativeVelocity;  // normal from a towards b
    int contactCount = 0;
  };
  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    uint32_t slot;
  };
  struct Stay {
    uint64_t key;
    uint32_t slot, gen;
  };
  struct BodyEntry {
    int serial = 0;
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;
    explicit operator bool() const { return rb != nullptr; }
  };
  struct ColliderEntry {
    int serial = 0;
    Collider2D* c = nullptr;
    bool ownBody = false, trigger = false;
    explicit operator bool() const { return c != nullptr; }
  };
  struct FixtureQuery : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  };

  static uint64_t KeyOf(const Collider2D* a, const Collider2D* b);
  uint32_t NewPair(Collider2D* a, Collider2D* b);  // a has the lower serial
  void Unlink(uint32_t slot);
  void FreeRetired();
  void ResetPairs();
  void Queue(Pair& p);
  Pair& Touch(Collider2D* a, Collider2D* b, int delta);
  void SyncBody(const BodyEntry& e);
  void SyncOwnBodies();
  void PreSync(float dt);
  void PostSync();
  void ManualOverlaps();
  void Dispatch();
  std::vector<Event>& Batch();
  void Deliver(std::vector<Event>& events);
  void DeliverSide(uint32_t slot, bool selfIsA, Kind kind);
  static void ResolveReceivers(Collider2D* c);
  void QueryCircle(Vec2 center, float radius, uint32_t layerMask, bool includeTriggers);

  std::unique_ptr<b2World> world_;
  int serial_ = 0;
  SerialList<BodyEntry> bodies_;
  SerialList<ColliderEntry> colliders_;

  std::vector<Pair> pairs_;
  std::vector<uint64_t> slotKeys_;  // per slot: its key while live, else 0 (for walks by serial)
  PairTable table_;
  std::vector<uint32_t> free_, retired_;
  std::vector<uint64_t> dirty_;   // keys in the order they changed
  std::vector<uint64_t> manual_;  // keys the last overlap pass counted, sorted
  std::vector<uint64_t> manualNow_;
  std::vector<Stay> stays_;       // reported trigger pairs, sorted by key; stale entries dropped as met
  uint64_t batch_ = 1, pass_ = 0;
  unsigned queryStamp_ = 0;

  // Events per delivery depth: a handler that disables a collider or steps again delivers a
  // batch of its own while the outer one is still being walked.
  std::vector<std::unique_ptr<std::vector<Event>>> batches_;
  size_t depth_ = 0;
  std::vector<std::pair<uint64_t, uint32_t>> exits_;

  FixtureQuery query_;
  std::vector<Collider2D*> hits_;
  std::vector<int> dirtyTilemaps_;
  float accumulator_ = 0;
  class Application* app_ = nullptr;
  std::weak_ptr<int> hookAlive_;
};

}  // namespace engine
