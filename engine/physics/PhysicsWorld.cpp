/*
 * Advances Box2D in fixed steps and turns its contact callbacks into component events that run
 * after the step. A step pushes moved transforms into their bodies, steps Box2D, writes the bodies
 * back, tests trigger overlaps that Box2D makes no contact for, then dispatches. Contact callbacks
 * and the overlap pass only change a pair's touch count and queue its key; Dispatch compares that
 * count with what was last reported and builds the event list. Handlers may remove colliders or
 * start another delivery, so code that runs after a handler looks pairs up again by slot, and
 * slots are recycled only once the outermost delivery has ended.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TilemapCollider2D.h"

namespace engine {

namespace {

constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr int kHookOrder = 0;
constexpr int kVelocityIterations = 8, kPositionIterations = 3;

// The fixture's user data carries its collider; it can be null, so callers check before using it.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
bool Finite(Vec2 p, float r) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(r); }
bool NonDynamic(const b2Body* b) { return b->GetType() != b2_dynamicBody; }
// Unpacks both halves of a key made by KeyOf and compares each with the serial.
bool Involves(uint64_t key, int serial) {
  return static_cast<int>(key >> 32) == serial || static_cast<int>(key & 0xffffffffu) == serial;
}

// Handlers may throw; the depth must still come back down.
struct DepthGuard {
  size_t& depth;
  explicit DepthGuard(size_t& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
};
}  // namespace

// Binding is tried on each access, so a new application gets its tick hook the first time physics
// is used under it.
PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components may outlive static destruction order at exit.
  static PhysicsWorld* w = new PhysicsWorld();
  w->BindToApp();
  return *w;
}

PhysicsWorld::PhysicsWorld() {
  std::fill(std::begin(masks), std::end(masks), Physics2D::kAllLayers);
  NewWorld({0, 0});
}

// Replaces the Box2D world, so pointers to old bodies and fixtures die here. Only gravity is
// handed over by the caller; listener, filter and the sleeping flag must be set again. Pairs are
// dropped without exit events.
void PhysicsWorld::NewWorld(b2Vec2 gravity) {
  if (world_) {
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
  }
  world_ = std::make_unique<b2World>(gravity);
  world_->SetContactListener(this);
  world_->SetContactFilter(this);
  // A resting body must still meet a trigger switched on over it.
  world_->SetAllowSleeping(false);
  ResetPairs();
}

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def) {
  // An empty world is swapped for a fresh one with the same gravity before its first body is made.
  // A b2World reference must therefore not be kept across this call.
  if (world_->GetBodyCount() == 0 && world_->GetContactCount() == 0) NewWorld(world_->GetGravity());
  return world_->CreateBody(&def);
}

void PhysicsWorld::BindToApp() {
  Application* app = Application::Current();
  if (!app) return;
  // The hook's token dies with the hook when an application shuts down, even if a new one reuses
  // the old one's address.
  if (app == app_ && !hookAlive_.expired()) return;
  app_ = app;
  // Time left over from the previous application must not be spent as steps in the new one.
  accumulator_ = 0;
  auto token = std::make_shared<int>(0);
  // Only a weak reference is kept here. Once this function returns, the hook's lambda is what
  // keeps the token alive, so expiry means the hook is gone.
  hookAlive_ = token;
  app->AddEarlyUpdateHook(kHookOrder, [token] { PhysicsWorld::Get().FrameTick(); });
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  // Layers outside 0 to 31 have no row in the matrix and meet everything; the test also keeps the
  // index and the shift in range.
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (masks[a] >> b) & 1u;
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  BodyEntry& e = bodies_.Place(rb->serial_);
  e.rb = rb;
  e.body = rb->body_;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) { bodies_.Remove(rb->serial_); }

// The entry copies the own-body and trigger flags so that the walks over colliders can skip
// quickly. A collider whose flags change has to be recorded again, or SyncOwnBodies and
// ManualOverlaps go by the old values.
void PhysicsWorld::AddCollider(Collider2D* c) {
  ColliderEntry& e = colliders_.Place(c->serial());
  e.c = c;
  e.ownBody = c->ownBody_;
  e.trigger = c->isTrigger();
}

// Queues the serial, not the pointer: PreSync looks it up again, so a tilemap removed in the
// meantime is skipped.
void PhysicsWorld::MarkTilemapDirty(TilemapCollider2D* t) { dirtyTilemaps_.push_back(t->serial()); }

// ---- Pairs ----------------------------------------------------------------------------------

uint64_t PhysicsWorld::KeyOf(const Collider2D* a, const Collider2D* b) {
  // The lower serial goes in the high half, so argument order does not matter: 7 and 3 give
  // 0x0000000300000007 either way. Sorting keys orders pairs by lower serial, then by higher.
  auto lo = static_cast<uint32_t>(std::min(a->serial(), b->serial()));
  auto hi = static_cast<uint32_t>(std::max(a->serial(), b->serial()));
  return (uint64_t{lo} << 32) | hi;
}

// Expects the collider with the lower serial as a, because the stored normal and velocity are
// directed from a to b. The pair starts with no touches; the caller raises the count. May grow
// pairs_, which invalidates references to other pairs.
uint32_t PhysicsWorld::NewPair(Collider2D* a, Collider2D* b) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(pairs_.size());
    pairs_.emplace_back();
    slotKeys_.push_back(0);
  }
  Pair& p = pairs_[slot];
  // The generation survives the reset, so a stay entry left over from the slot's previous pair can
  // still be told apart.
  uint32_t gen = p.gen;
  p = Pair{};
  p.gen = gen;
  p.key = KeyOf(a, b);
  p.a = a->weak_;
  p.b = b->weak_;
  p.trigger = a->isTrigger() || b->isTrigger();
  p.live = true;
  slotKeys_[slot] = p.key;
  table_.Insert(p.key, slot);
  ++a->livePairs_;
  ++b->livePairs_;
  return slot;
}

// Takes the pair out of the lookup table but leaves its data in the slot, since an exit event
// built just before or after still reads it. The live check makes a second call harmless, which
// keeps the colliders' pair counts right.
void PhysicsWorld::Unlink(uint32_t slot) {
  Pair& p = pairs_[slot];
  if (!p.live) return;
  p.live = false;
  table_.Erase(p.key);
  slotKeys_[slot] = 0;
  if (Collider2D* a = p.a.Get()) --a->livePairs_;
  if (Collider2D* b = p.b.Get()) --b->livePairs_;
  // Not put on the free list yet: event lists being delivered further up the stack may still name
  // this slot.
  retired_.push_back(slot);
}

// Must run only when no delivery is in progress. Raising the generation makes stay entries that
// still point at the slot stale.
void PhysicsWorld::FreeRetired() {
  for (uint32_t slot : retired_) {
    Pair& p = pairs_[slot];
    p.a.Reset();
    p.b.Reset();
    ++p.gen;
    free_.push_back(slot);
  }
  retired_.clear();
}

void PhysicsWorld::ResetPairs() {
  for (uint32_t slot = 0; slot < pairs_.size(); ++slot) Unlink(slot);
  table_.Clear();
  dirty_.clear();
  manual_.clear();
  stays_.clear();
  // During a delivery the slots stay retired, and the outermost Deliver frees them.
  if (depth_ == 0) FreeRetired();
}

// The batch stamp puts a pair on the dirty list once however often its count changes, at the place
// of its first change. That order becomes the order of enters and exits.
void PhysicsWorld::Queue(Pair& p) {
  if (p.queued == batch_) return;
  p.queued = batch_;
  dirty_.push_back(p.key);
}

// Finds or makes the pair and shifts its touch count. Colliders with several shapes count several
// touches: two shapes touching give 2, and when one parts the count is 1, so the pair still
// touches.
PhysicsWorld::Pair& PhysicsWorld::Touch(Collider2D* a, Collider2D* b, int delta) {
  if (a->serial() > b->serial()) std::swap(a, b);
  uint32_t slot = table_.Find(KeyOf(a, b));
  if (slot == PairTable::kNone) slot = NewPair(a, b);
  Pair& p = pairs_[slot];
  // An end for a pair no longer in the table makes a new one, and -1 is held at 0. Dispatch then
  // finds it neither touching nor reported and drops it silently.
  p.count = std::max(0, p.count + delta);
  Queue(p);
  return p;
}

// First takes back the touches that the overlap pass contributed. When not final, the pairs
// themselves stay: if rebuilt shapes touch again before the next Dispatch, the pair is still
// reported and touching, so handlers hear nothing.
void PhysicsWorld::RemoveCollider(Collider2D* c, bool final) {
  const int s = c->serial();
  std::erase_if(manual_, [&](uint64_t key) {
    if (!Involves(key, s)) return false;
    uint32_t slot = table_.Find(key);
    if (slot != PairTable::kNone && pairs_[slot].manual) {
      Pair& p = pairs_[slot];
      p.manual = false;
      p.count = std::max(0, p.count - 1);
      Queue(p);
    }
    return true;
  });
  if (!final) return;
  colliders_.Remove(s);
  // Spares the scan over the slots when the collider is in no pair.
  if (c->livePairs_ == 0) return;
  // Exits in key order, as the pairs would be walked.
  exits_.clear();
  // Reads the flat key array that mirrors pairs_; a zero key marks a slot without a live pair.
  for (uint32_t slot = 0; slot < slotKeys_.size(); ++slot)
    if (slotKeys_[slot] != 0 && Involves(slotKeys_[slot], s)) exits_.push_back({slotKeys_[slot], slot});
  std::sort(exits_.begin(), exits_.end());
  std::vector<Event>& events = Batch();
  // The shared exits_ buffer is used up before Deliver runs handlers, because a handler that
  // disables another collider fills it again.
  for (auto [key, slot] : exits_) {
    // A pair whose enter was never delivered gets no exit. Unlinking before delivery also makes
    // outer batches skip their pending enter and stay events for the slot.
    if (pairs_[slot].reported) events.push_back({Kind::Exit, slot});
    Unlink(slot);
  }
  Deliver(events);
}

// ---- Contacts -------------------------------------------------------------------------------

void PhysicsWorld::BeginContact(b2Contact* contact) {
  // Runs inside the Box2D step, where bodies may not be created or destroyed, so it only records
  // the touch and calls no handler.
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  Pair& p = Touch(ca, cb, +1);
  // Triggers carry no contact data, and for solid pairs the first touching shapes supply it; later
  // shapes of the same pair leave it alone.
  if (p.trigger || p.count != 1) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int n = contact->GetManifold()->pointCount;
  b2Vec2 point = n > 0 ? wm.points[0] : contact->GetFixtureA()->GetBody()->GetPosition();
  b2Vec2 normal = wm.normal;  // from fixture A to fixture B
  b2Body* bodyA = contact->GetFixtureA()->GetBody();
  b2Body* bodyB = contact->GetFixtureB()->GetBody();
  // Velocity of B minus that of A at the contact point, so spin counts as well as linear motion.
  b2Vec2 rel = bodyB->GetLinearVelocityFromWorldPoint(point) - bodyA->GetLinearVelocityFromWorldPoint(point);
  // Box2D's A and B need not follow serial order. If A's collider is 9 and B's is 4, the pair's a
  // is 4, and both vectors are flipped to run from 4 to 9.
  if (ca->serial() > cb->serial()) {
    normal = -normal;
    rel = -rel;
  }
  p.point = ToVec(point);
  p.normal = ToVec(normal);
  p.relativeVelocity = ToVec(rel);
  p.contactCount = n;
}

// Box2D also calls this when a touching fixture is destroyed, so a collider must still exist while
// its fixtures are being removed.
void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  Touch(ca, cb, -1);
}

// Shapes of one collider never meet each other. Box2D asks this when it considers a contact, while
// ManualOverlaps asks again in each pass, so layer changes reach manual pairs at the next step.
bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb) return true;
  if (ca == cb) return false;
  return LayersCollide(ca->gameObject().layer(), cb->gameObject().layer());
}

// ---- Stepping -------------------------------------------------------------------------------

void PhysicsWorld::FrameTick() {
  // With a step of 1/60 s, a frame of 0.04 s runs two steps and carries about 0.0067 s over to the
  // next frame.
  accumulator_ += Time::deltaTime();
  int steps = 0;
  // A hair of slack so a frame of exactly one step is not carried over by float rounding.
  while (accumulator_ + 1e-6f >= fixedStep && steps < maxSteps) {
    Step(fixedStep);
    accumulator_ -= fixedStep;
    ++steps;
  }
  // Drops the backlog after a long frame: with 5 steps of 1/60 s, a frame of 0.5 s leaves about
  // 0.417 s, cut to one step. Otherwise slow frames would pile up ever more steps.
  if (steps == maxSteps) accumulator_ = std::min(accumulator_, fixedStep);
  // The slack in the loop can leave the remainder a hair below zero.
  if (accumulator_ < 0) accumulator_ = 0;
}

void PhysicsWorld::SyncBody(const BodyEntry& e) {
  Rigidbody2D* rb = e.rb;
  Transform& t = rb->transform();
  Vec2 p = t.position().xy();
  float r = t.rotation();
  // A transform gone NaN keeps its body where it was rather than corrupting the broad phase.
  if (!Finite(p, r)) return;
  // The synced values are the last ones exchanged between transform and body. A difference means
  // the transform was moved outside physics; PostSync updates them with its own writes so those
  // are not pushed back as moves.
  if (p != rb->syncedPos_ || r != rb->syncedRot_) {
    e.body->SetTransform(ToB2(p), r * kDegToRad);
    rb->syncedPos_ = p;
    rb->syncedRot_ = r;
  }
}

// Colliders with their own body have no synced values, so the transform is compared with the body
// itself and an unmoved one costs no SetTransform.
void PhysicsWorld::SyncOwnBodies() {
  for (const ColliderEntry& e : colliders_) {
    if (!e.ownBody) continue;
    Collider2D* c = e.c;
    if (!c->body_) continue;
    Transform& t = c->transform();
    Vec2 p = t.position().xy();
    float r = t.rotation();
    if (!Finite(p, r)) continue;
    if (ToB2(p) != c->body_->GetPosition() || r * kDegToRad != c->body_->GetAngle())
      c->body_->SetTransform(ToB2(p), r * kDegToRad);
  }
}

// Entries can be empty here because removed ones are only compacted in PreSync, hence the test
// before the body is touched.
void PhysicsWorld::SyncTransforms() {
  for (const BodyEntry& e : bodies_)
    if (e && e.body->IsEnabled()) SyncBody(e);
  SyncOwnBodies();
}

void PhysicsWorld::PreSync(float dt) {
  // Tilemap changes come first, ahead of compaction and the walks over both tables.
  for (int s : dirtyTilemaps_)
    if (ColliderEntry* e = colliders_.Find(s)) static_cast<TilemapCollider2D*>(e->c)->ProcessTilemapChanges();
  dirtyTilemaps_.clear();
  bodies_.Compact();
  colliders_.Compact();
  // Moved transforms go into their bodies, then this step's velocities are set. A body's velocity
  // reads only its own position, so one walk does both.
  for (const BodyEntry& e : bodies_) {
    b2Body* b = e.body;
    if (!e || !b->IsEnabled()) continue;
    SyncBody(e);
    Rigidbody2D* rb = e.rb;
    // The velocity that reaches the target in exactly one step: from x = 2 to 2.5 with dt = 0.02
    // it is 25 units per second. SyncBody must come first so that the distance is measured from
    // the current position.
    if (rb->hasMoveTarget_) b->SetLinearVelocity(ToB2((rb->moveTarget_ - ToVec(b->GetPosition())) / dt));
    // Applied after the move target, so a frozen axis wins over a requested move.
    if (rb->constraints_ & (kFreezePositionX | kFreezePositionY)) {
      b2Vec2 v = b->GetLinearVelocity();
      if (rb->constraints_ & kFreezePositionX) v.x = 0;
      if (rb->constraints_ & kFreezePositionY) v.y = 0;
      b->SetLinearVelocity(v);
    }
  }
  SyncOwnBodies();
}

void PhysicsWorld::PostSync() {
  for (const BodyEntry& e : bodies_) {
    b2Body* b = e.body;
    if (!e || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    Rigidbody2D* rb = e.rb;
    Vec2 p = ToVec(b->GetPosition());
    // The solver can still push a body along a frozen axis, so that coordinate is put back to its
    // last synced value, in the body as well as the transform.
    if (rb->constraints_ & kFreezePositionX) p.x = rb->syncedPos_.x;
    if (rb->constraints_ & kFreezePositionY) p.y = rb->syncedPos_.y;
    if (rb->constraints_ & (kFreezePositionX | kFreezePositionY)) b->SetTransform(ToB2(p), b->GetAngle());
    if (rb->hasMoveTarget_) {
      // The velocity served this one move only; left in place, the body would coast past its
      // target in the next step.
      b->SetLinearVelocity({0, 0});
      rb->hasMoveTarget_ = false;
    }
    Transform& t = rb->transform();
    if (p != rb->syncedPos_) {
      // Physics knows only x and y, so the object's own z is kept.
      Vec3 wp = t.position();
      t.setPosition({p.x, p.y, wp.z});
      rb->syncedPos_ = p;
    }
    if (!(rb->constraints_ & kFreezeRotation)) {
      float deg = b->GetAngle() * kRadToDeg;
      if (deg != rb->syncedRot_) {
        Transform* parent = t.parent();
        // The body's angle is in world terms and the transform takes a local one: 90 degrees under
        // a parent turned by 30 gives 60.
        t.setLocalRotation(deg - (parent ? parent->rotation() : 0.f));
        rb->syncedRot_ = deg;
      }
    }
  }
}

// Finds overlaps between enabled triggers on non-dynamic bodies and other non-dynamic colliders.
// Box2D's tree gives candidates by bounding box, then shapes are tested exactly. The result is
// compared with the previous pass, and a pair adds at most one touch however many of its shapes
// overlap.
void PhysicsWorld::ManualOverlaps() {
  ++pass_;
  manualNow_.clear();
  for (const ColliderEntry& e : colliders_) {
    if (!e.trigger) continue;
    Collider2D* c = e.c;
    b2Body* body = c->body_;
    // A disabled body has no broad-phase proxies, so its fixtures have no bounding box to ask for.
    if (!body || !body->IsEnabled() || !NonDynamic(body)) continue;
    for (b2Fixture* f : c->fixtures_) {
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        query_.found.clear();
        world_->QueryAABB(&query_, f->GetAABB(child));
        for (b2Fixture* g : query_.found) {
          Collider2D* other = ColliderOf(g);
          b2Body* ob = g->GetBody();
          if (!other || other == c || ob == body || !NonDynamic(ob)) continue;
          if (body->GetType() == b2_staticBody && ob->GetType() == b2_staticBody) continue;
          uint64_t key = KeyOf(c, other);
          uint32_t slot = table_.Find(key);
          // The pass stamp skips pairs already found, through another shape or from the other side
          // when both colliders are triggers.
          if ((slot != PairTable::kNone && pairs_[slot].found == pass_) || !ShouldCollide(f, g)) continue;
          for (int oc = 0; oc < g->GetShape()->GetChildCount(); ++oc) {
            if (b2TestOverlap(f->GetShape(), child, g->GetShape(), oc, body->GetTransform(), ob->GetTransform())) {
              // NewPair wants the lower serial first. The pair is indexed afresh on the next line
              // because this call may have moved the array.
              if (slot == PairTable::kNone) slot = c->serial() < other->serial() ? NewPair(c, other) : NewPair(other, c);
              pairs_[slot].found = pass_;
              manualNow_.push_back(key);
              break;
            }
          }
        }
      }
    }
  }
  // Settled in key order: new overlaps first, then those that ended.
  std::sort(manualNow_.begin(), manualNow_.end());
  // No check for a missing pair is needed: each key was found or made in this pass, and nothing
  // has unlinked pairs since.
  for (uint64_t key : manualNow_) {
    Pair& p = pairs_[table_.Find(key)];
    if (p.manual) continue;
    p.manual = true;
    p.count = std::max(0, p.count + 1);
    Queue(p);
  }
  // Both lists are sorted, so one forward walk finds what ended. With A and B before and B and C
  // now, C was counted up above, B is passed over and A is counted down here.
  auto now = manualNow_.begin();
  for (uint64_t key : manual_) {
    while (now != manualNow_.end() && *now < key) ++now;
    if (now != manualNow_.end() && *now == key) continue;
    uint32_t slot = table_.Find(key);
    if (slot == PairTable::kNone || !pairs_[slot].manual) continue;
    Pair& p = pairs_[slot];
    p.manual = false;
    p.count = std::max(0, p.count - 1);
    Queue(p);
  }
  // This pass's sorted list becomes the next one's reference, and the old buffer is kept for
  // reuse.
  manual_.swap(manualNow_);
}

void PhysicsWorld::Step(float dt) {
  // PreSync divides by dt, so zero must not get through.
  if (dt <= 0) return;
  PreSync(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  // Transforms are written back before Dispatch, so handlers see positions after the step. The
  // overlap pass also comes before it, so its changes go out in the same batch.
  PostSync();
  ManualOverlaps();
  Dispatch();
}

// ---- Events ---------------------------------------------------------------------------------

std::vector<PhysicsWorld::Event>& PhysicsWorld::Batch() {
  // One buffer per delivery depth, so a delivery started inside a handler does not overwrite the
  // list an outer loop is walking. The unique_ptr keeps each buffer's address fixed when more are
  // added.
  if (batches_.size() <= depth_) batches_.push_back(std::make_unique<std::vector<Event>>());
  std::vector<Event>& events = *batches_[depth_];
  events.clear();
  return events;
}

void PhysicsWorld::Dispatch() {
  std::vector<Event>& events = Batch();
  // Moving to the next batch number lets anything queued by handlers go onto the dirty list again.
  const uint64_t batch = batch_++;
  for (uint64_t key : dirty_) {
    uint32_t slot = table_.Find(key);
    if (slot == PairTable::kNone) continue;
    Pair& p = pairs_[slot];
    // A key can be listed twice, for instance when its pair was unlinked and made again before
    // this dispatch.
    if (p.seen == batch) continue;
    p.seen = batch;
    // Only the net state counts: a pair that met and parted since the last dispatch has count 0,
    // was never reported and yields no event.
    bool touching = p.count > 0;
    // An enter counts as reported only once delivered, so a pair whose collider is switched off by an
    // earlier handler in this batch gets neither its enter nor an exit.
    if (touching && !p.reported) events.push_back({Kind::Enter, slot});
    else if (!touching && p.reported) events.push_back({Kind::Exit, slot});
    // The slot is only retired, so an exit event pushed just above can still read the pair during
    // delivery.
    if (!touching) Unlink(slot);
  }
  dirty_.clear();
  // Pairs entered in this batch are not reported yet, so they stay from the next one on.
  std::erase_if(stays_, [this](const Stay& s) {
    // The slot may by now hold another pair; the generation reveals that.
    const Pair& p = pairs_[s.slot];
    return p.gen != s.gen || !p.live || !p.reported;
  });
  // Stays follow the enters and exits, in key order, because Deliver inserts into stays_ at the
  // sorted place.
  for (const Stay& s : stays_) events.push_back({Kind::Stay, s.slot});
  Deliver(events);
}

void PhysicsWorld::Deliver(std::vector<Event>& events) {
  {
    DepthGuard guard(depth_);
    for (size_t i = 0; i < events.size(); ++i) {
      const Event e = events[i];
      // This reference must not be used once DeliverSide has run: a handler may add pairs and so
      // move the array. That is why the slot is passed on.
      Pair& p = pairs_[e.slot];
      Collider2D* a = p.a.Get();
      Collider2D* b = p.b.Get();
      if (!a || !b) continue;
      if (e.kind != Kind::Exit) {
        // A collider switched off by an earlier handler already sent its exits.
        if (!p.live || !a->body_ || !b->body_) continue;
        if (e.kind == Kind::Enter) {
          if (p.reported) continue;
          // Set before the handlers run, so that one which disables a collider during its own
          // enter still triggers the matching exit.
          p.reported = true;
          if (p.trigger) {
            auto at = std::lower_bound(stays_.begin(), stays_.end(), p.key,
                                       [](const Stay& s, uint64_t k) { return s.key < k; });
            // A stale entry under the same key is overwritten, which keeps keys in the list
            // unique.
            if (at != stays_.end() && at->key == p.key) *at = {p.key, e.slot, p.gen};
            else stays_.insert(at, {p.key, e.slot, p.gen});
          }
        } else if (!p.reported) {
          continue;
        }
      }
      DeliverSide(e.slot, true, e.kind);
      DeliverSide(e.slot, false, e.kind);
    }
  }
  // The guard's scope has closed, so the depth is 0 only after the outermost delivery, when no
  // event list refers to a retired slot.
  if (depth_ == 0) FreeRetired();
}

// Rebuilds the cached list only when the receiver epoch, the body's object or a component count
// has changed.
void PhysicsWorld::ResolveReceivers(Collider2D* c) {
  Collider2D::Receivers& r = c->receivers_;
  GameObject& own = c->gameObject();
  Rigidbody2D* rb = c->attachedRigidbody();
  // Null when the rigidbody sits on the collider's own object, whose receivers would otherwise be
  // listed, and called, twice.
  GameObject* body = rb && &rb->gameObject() != &own ? &rb->gameObject() : nullptr;
  size_t ownComponents = own.components().size(), bodyComponents = body ? body->components().size() : 0;
  if (r.epoch == ContactReceiver::epoch() && r.bodyObject == body && r.ownComponents == ownComponents &&
      r.bodyComponents == bodyComponents)
    return;
  r.refs.clear();
  auto add = [&r](GameObject& go) {
    for (const auto& comp : go.components())
      if (auto* receiver = dynamic_cast<ContactReceiver*>(comp.get()))
        r.refs.push_back({receiver, comp.get(), receiver->receiverId()});
  };
  add(own);
  r.own = r.refs.size();
  if (body) add(*body);
  r.epoch = ContactReceiver::epoch();
  r.bodyObject = body;
  r.ownComponents = ownComponents;
  r.bodyComponents = bodyComponents;
  // Lets DeliverSide notice that the list was rebuilt under its walk.
  ++r.builds;
}

void PhysicsWorld::DeliverSide(uint32_t slot, bool selfIsA, Kind kind) {
  // Goes through the slot each time, as handlers may move the pair array or destroy a collider.
  auto side = [this, slot](bool a) { return (a ? pairs_[slot].a : pairs_[slot].b).Get(); };
  Collider2D* self = side(selfIsA);
  Collider2D* other = side(!selfIsA);
  if (!self || !other) return;
  ResolveReceivers(self);
  if (self->receivers_.refs.empty()) return;
  const Pair& p = pairs_[slot];
  const bool trigger = p.trigger;
  Collision2D col;
  if (!trigger) {
    if (kind == Kind::Stay) return;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.point = p.point;
    // Stored from a towards b; the receiver wants it pointing at itself.
    col.normal = selfIsA ? p.normal * -1.f : p.normal;
    // Stored as b minus a. With a moving at 1 and b at -2 it is -3: a hears -3 and b hears 3, each
    // the other's velocity minus its own.
    col.relativeVelocity = selfIsA ? p.relativeVelocity : p.relativeVelocity * -1.f;
    col.contactCount = p.contactCount;
  }
  // Who heard the event when it began: receivers made during it are left out (ids rise in
  // component order, per object), those disabled or destroyed meanwhile are skipped.
  const Collider2D::Receivers* r = &self->receivers_;
  // Ids start at 1, so a limit of 0 for an empty part lets no later receiver in.
  const uint64_t lastOwn = r->own > 0 ? r->refs[r->own - 1].id : 0;
  const uint64_t lastBody = r->refs.size() > r->own ? r->refs.back().id : 0;
  uint64_t builds = r->builds;
  for (size_t i = 0; i < r->refs.size();) {
    // A copy, because the list may be rebuilt while this receiver's handler runs.
    const Collider2D::ReceiverRef ref = r->refs[i];
    const bool inBody = i >= r->own;
    ++i;
    if (ref.id > (inBody ? lastBody : lastOwn) || !ref.component->isActiveAndEnabled()) continue;
    ContactReceiver* receiver = ref.receiver;
    if (trigger) {
      if (kind == Kind::Enter) receiver->OnTriggerEnter2D(*other);
      else if (kind == Kind::Stay) receiver->OnTriggerStay2D(*other);
      else receiver->OnTriggerExit2D(*other);
    } else {
      if (kind == Kind::Enter) receiver->OnCollisionEnter2D(col);
      else receiver->OnCollisionExit2D(col);
    }
    // The handler may have destroyed either collider, or made or destroyed receivers: then the
    // list is built again and the walk goes on after the one just called.
    self = side(selfIsA);
    other = side(!selfIsA);
    if (!self || !other) return;
    ResolveReceivers(self);
    r = &self->receivers_;
    if (r->builds == builds) continue;
    builds = r->builds;
    // Restarts at the head of the same part and skips ids up to the one just called. If 6 of 4, 6,
    // 9 destroys 4, the list becomes 6, 9 and the walk resumes at 9; the old index would have
    // missed it.
    i = inBody ? r->own : 0;
    const size_t partEnd = inBody ? r->refs.size() : r->own;
    while (i < partEnd && r->refs[i].id <= ref.id) ++i;
  }
}

// ---- Queries --------------------------------------------------------------------------------

void PhysicsWorld::QueryCircle(Vec2 center, float radius, uint32_t layerMask, bool includeTriggers) {
  // Leaves its hits in hits_ in no set order; the callers sort. It tests against the bodies as
  // they stand, so a transform moved since the last sync is found at its old place.
  hits_.clear();
  // A radius of zero is allowed and asks about a single point.
  if (!Finite(center, radius) || radius < 0) return;
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform xf;
  xf.Set(ToB2(center), 0);
  b2AABB box;
  box.lowerBound = ToB2(center - Vec2{radius, radius});
  box.upperBound = ToB2(center + Vec2{radius, radius});
  query_.found.clear();
  world_->QueryAABB(&query_, box);
  // A collider of several shapes is tested until one overlaps, and listed once.
  const unsigned stamp = ++queryStamp_;
  for (b2Fixture* g : query_.found) {
    Collider2D* c = ColliderOf(g);
    if (!c || c->queryStamp_ == stamp) continue;
    if (!includeTriggers && g->IsSensor()) continue;
    int layer = c->gameObject().layer();
    // Colliders on layers outside 0 to 31 pass whatever the mask, as in LayersCollide.
    if (layer >= 0 && layer < 32 && !((layerMask >> layer) & 1u)) continue;
    for (int child = 0; child < g->GetShape()->GetChildCount(); ++child) {
      if (b2TestOverlap(&circle, 0, g->GetShape(), child, xf, g->GetBody()->GetTransform())) {
        // Stamped only on a hit, so a miss on one shape leaves the collider's other shapes to be
        // tried.
        c->queryStamp_ = stamp;
        hits_.push_back(c);
        break;
      }
    }
  }
}

size_t PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, bool includeTriggers,
                                   std::span<Collider2D*> out) {
  QueryCircle(center, radius, layerMask, includeTriggers);
  size_t n = std::min(out.size(), hits_.size());
  auto bySerial = [](const Collider2D* x, const Collider2D* y) { return x->serial() < y->serial(); };
  // The count is capped by the buffer, but the lowest serials are picked from the full hit list; a
  // single result needs only a linear scan, not a sort.
  if (n == 1) {
    out[0] = *std::min_element(hits_.begin(), hits_.end(), bySerial);
  } else if (n > 0) {
    std::partial_sort(hits_.begin(), hits_.begin() + static_cast<long>(n), hits_.end(), bySerial);
    std::copy_n(hits_.begin(), n, out.begin());
  }
  return n;
}

std::span<Collider2D* const> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask,
                                                            bool includeTriggers) {
  QueryCircle(center, radius, layerMask, includeTriggers);
  std::sort(hits_.begin(), hits_.end(), [](const Collider2D* x, const Collider2D* y) { return x->serial() < y->serial(); });
  // The span views the shared hit buffer, so it holds only until the next circle query.
  return hits_;
}

// Physics2D facade.

Vec2 Physics2D::gravity() { return ToVec(PhysicsWorld::Get().world().GetGravity()); }
void Physics2D::setGravity(Vec2 g) { PhysicsWorld::Get().world().SetGravity(ToB2(g)); }
float Physics2D::fixedTimestep() { return PhysicsWorld::Get().fixedStep; }
void Physics2D::setFixedTimestep(float seconds) {
  // Zero, negative and NaN values fail the test and leave the step as it was; a zero step would
  // never drain the accumulator.
  if (seconds > 0) PhysicsWorld::Get().fixedStep = seconds;
}
int Physics2D::maxStepsPerFrame() { return PhysicsWorld::Get().maxSteps; }
// At least one step, or the frame tick would never advance the world.
void Physics2D::setMaxStepsPerFrame(int steps) { PhysicsWorld::Get().maxSteps = std::max(1, steps); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto& m = PhysicsWorld::Get().masks;
  if (ignore) {
    // Both rows change so the matrix stays symmetric: for layers 2 and 5, bit 5 of row 2 and bit 2
    // of row 5.
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !PhysicsWorld::Get().LayersCollide(a, b); }

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  return layer < 0 || layer > 31 ? kAllLayers : PhysicsWorld::Get().masks[layer];
}

void Physics2D::ResetLayerCollisions() {
  auto& m = PhysicsWorld::Get().masks;
  std::fill(std::begin(m), std::end(m), kAllLayers);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask, bool includeTriggers) {
  auto found = PhysicsWorld::Get().OverlapCircleAll(center, radius, layerMask, includeTriggers);
  // Copied out, since the span's buffer is reused by the next query.
  return {found.begin(), found.end()};
}

size_t Physics2D::OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask,
                                        bool includeTriggers) {
  return PhysicsWorld::Get().OverlapCircle(center, radius, layerMask, includeTriggers, results);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, bool includeTriggers) {
  Collider2D* first = nullptr;
  // A one-element span over the local pointer, which stays null when nothing is hit.
  PhysicsWorld::Get().OverlapCircle(center, radius, layerMask, includeTriggers, {&first, 1});
  return first;
}

// Steps at once, without touching the frame accumulator or the step limit.
void Physics2D::Simulate(float dt) { PhysicsWorld::Get().Step(dt); }
void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
int Physics2D::bodyCount() { return PhysicsWorld::Get().world().GetBodyCount(); }

}  // namespace engine
