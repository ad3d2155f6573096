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

// Every fixture whose bounding box meets the box, in the tree's order.
std::vector<b2Fixture*> FixturesIn(b2World& world, const b2AABB& box) {
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* g) override {
      found.push_back(g);
      return true;
    }
  } q;
  world.QueryAABB(&q, box);
  return std::move(q.found);
}
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr int kHookOrder = 0;
constexpr int kVelocityIterations = 8, kPositionIterations = 3;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
bool Finite(Vec2 p, float r) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(r); }
bool NonDynamic(const b2Body* b) { return b->GetType() != b2_dynamicBody; }
}  // namespace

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
  pairs_.clear();
  manual_.clear();
  dirty_.clear();
}

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def) {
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
  accumulator_ = 0;
  auto token = std::make_shared<int>(0);
  hookAlive_ = token;
  app->AddEarlyUpdateHook(kHookOrder, [token] { PhysicsWorld::Get().FrameTick(); });
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (masks[a] >> b) & 1u;
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) { bodies_[rb->serial_] = rb; }
void PhysicsWorld::RemoveBody(Rigidbody2D* rb) { bodies_.erase(rb->serial_); }
void PhysicsWorld::AddCollider(Collider2D* c) { colliders_[c->serial()] = c; }

void PhysicsWorld::MarkTilemapDirty(TilemapCollider2D* t) { dirtyTilemaps_.push_back(t->serial()); }

void PhysicsWorld::RemoveCollider(Collider2D* c, bool final) {
  const int s = c->serial();
  for (auto it = manual_.begin(); it != manual_.end();) {
    if (it->first == s || it->second == s) {
      auto p = pairs_.find(*it);
      if (p != pairs_.end()) {
        p->second.count = std::max(0, p->second.count - 1);
        dirty_.push_back(*it);
      }
      it = manual_.erase(it);
    } else {
      ++it;
    }
  }
  if (!final) return;
  colliders_.erase(s);
  std::vector<Event> exits;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first == s || it->first.second == s) {
      if (it->second.reported) exits.push_back({Kind::Exit, it->first, it->second});
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  Deliver(exits);
}

PhysicsWorld::Pair& PhysicsWorld::Touch(Collider2D* a, Collider2D* b, int delta) {
  if (a->serial() > b->serial()) std::swap(a, b);
  Key key{a->serial(), b->serial()};
  auto [it, fresh] = pairs_.try_emplace(key);
  Pair& p = it->second;
  if (fresh) {
    p.a = a->WeakSelf<Collider2D>();
    p.b = b->WeakSelf<Collider2D>();
    p.trigger = a->isTrigger() || b->isTrigger();
  }
  p.count = std::max(0, p.count + delta);
  dirty_.push_back(key);
  return p;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  Pair& p = Touch(ca, cb, +1);
  if (p.trigger || p.count != 1) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int n = contact->GetManifold()->pointCount;
  b2Vec2 point = n > 0 ? wm.points[0] : contact->GetFixtureA()->GetBody()->GetPosition();
  b2Vec2 normal = wm.normal;  // from fixture A to fixture B
  b2Body* bodyA = contact->GetFixtureA()->GetBody();
  b2Body* bodyB = contact->GetFixtureB()->GetBody();
  b2Vec2 rel = bodyB->GetLinearVelocityFromWorldPoint(point) - bodyA->GetLinearVelocityFromWorldPoint(point);
  if (ca->serial() > cb->serial()) {
    normal = -normal;
    rel = -rel;
  }
  p.point = ToVec(point);
  p.normal = ToVec(normal);
  p.relativeVelocity = ToVec(rel);
  p.contactCount = n;
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  Touch(ca, cb, -1);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb) return true;
  if (ca == cb) return false;
  return LayersCollide(ca->gameObject().layer(), cb->gameObject().layer());
}

void PhysicsWorld::FrameTick() {
  accumulator_ += Time::deltaTime();
  int steps = 0;
  // A hair of slack so a frame of exactly one step is not carried over by float rounding.
  while (accumulator_ + 1e-6f >= fixedStep && steps < maxSteps) {
    Step(fixedStep);
    accumulator_ -= fixedStep;
    ++steps;
  }
  if (steps == maxSteps) accumulator_ = std::min(accumulator_, fixedStep);
  if (accumulator_ < 0) accumulator_ = 0;
}

void PhysicsWorld::SyncTransforms() {
  for (auto& [serial, rb] : bodies_) {
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled()) continue;
    Transform& t = rb->transform();
    Vec2 p = t.position().xy();
    float r = t.rotation();
    // A transform gone NaN keeps its body where it was rather than corrupting the broad phase.
    if (!Finite(p, r)) continue;
    if (p != rb->syncedPos_ || r != rb->syncedRot_) {
      b->SetTransform(ToB2(p), r * kDegToRad);
      rb->syncedPos_ = p;
      rb->syncedRot_ = r;
    }
  }
  for (auto& [serial, c] : colliders_) {
    if (!c->ownBody_ || !c->body_) continue;
    Transform& t = c->transform();
    Vec2 p = t.position().xy();
    float r = t.rotation();
    if (!Finite(p, r)) continue;
    if (ToB2(p) != c->body_->GetPosition() || r * kDegToRad != c->body_->GetAngle())
      c->body_->SetTransform(ToB2(p), r * kDegToRad);
  }
}

void PhysicsWorld::PreSync(float dt) {
  for (int s : dirtyTilemaps_) {
    auto it = colliders_.find(s);
    if (it != colliders_.end()) static_cast<TilemapCollider2D*>(it->second)->ProcessTilemapChanges();
  }
  dirtyTilemaps_.clear();
  SyncTransforms();
  for (auto& [serial, rb] : bodies_) {
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled()) continue;
    if (rb->hasMoveTarget_) b->SetLinearVelocity(ToB2((rb->moveTarget_ - ToVec(b->GetPosition())) / dt));
    if (rb->constraints_ & (kFreezePositionX | kFreezePositionY)) {
      b2Vec2 v = b->GetLinearVelocity();
      if (rb->constraints_ & kFreezePositionX) v.x = 0;
      if (rb->constraints_ & kFreezePositionY) v.y = 0;
      b->SetLinearVelocity(v);
    }
  }
}

void PhysicsWorld::PostSync() {
  for (auto& [serial, rb] : bodies_) {
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    Vec2 p = ToVec(b->GetPosition());
    if (rb->constraints_ & kFreezePositionX) p.x = rb->syncedPos_.x;
    if (rb->constraints_ & kFreezePositionY) p.y = rb->syncedPos_.y;
    if (rb->constraints_ & (kFreezePositionX | kFreezePositionY)) b->SetTransform(ToB2(p), b->GetAngle());
    if (rb->hasMoveTarget_) {
      b->SetLinearVelocity({0, 0});
      rb->hasMoveTarget_ = false;
    }
    Transform& t = rb->transform();
    float deg = b->GetAngle() * kRadToDeg;
    if (p != rb->syncedPos_) {
      Vec3 wp = t.position();
      t.setPosition({p.x, p.y, wp.z});
      rb->syncedPos_ = p;
    }
    if (!(rb->constraints_ & kFreezeRotation) && deg != rb->syncedRot_) {
      Transform* parent = t.parent();
      t.setLocalRotation(deg - (parent ? parent->rotation() : 0.f));
      rb->syncedRot_ = deg;
    }
  }
}

void PhysicsWorld::ManualOverlaps() {
  std::set<Key> now;
  for (auto& [serial, c] : colliders_) {
    if (!c->isTrigger() || !c->body_) continue;
    b2Body* body = c->body_;
    if (!body->IsEnabled() || !NonDynamic(body)) continue;
    for (b2Fixture* f : c->fixtures_) {
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        for (b2Fixture* g : FixturesIn(*world_, f->GetAABB(child))) {
          Collider2D* other = ColliderOf(g);
          b2Body* ob = g->GetBody();
          if (!other || other == c || ob == body || !NonDynamic(ob)) continue;
          if (body->GetType() == b2_staticBody && ob->GetType() == b2_staticBody) continue;
          Key key = c->serial() < other->serial() ? Key{c->serial(), other->serial()} : Key{other->serial(), c->serial()};
          if (now.count(key) || !ShouldCollide(f, g)) continue;
          for (int oc = 0; oc < g->GetShape()->GetChildCount(); ++oc) {
            if (b2TestOverlap(f->GetShape(), child, g->GetShape(), oc, body->GetTransform(), ob->GetTransform())) {
              now.insert(key);
              break;
            }
          }
        }
      }
    }
  }
  for (const Key& k : now) {
    if (manual_.count(k)) continue;
    Touch(colliders_.at(k.first), colliders_.at(k.second), +1);
  }
  for (const Key& k : manual_) {
    if (now.count(k)) continue;
    auto p = pairs_.find(k);
    if (p != pairs_.end()) {
      p->second.count = std::max(0, p->second.count - 1);
      dirty_.push_back(k);
    }
  }
  manual_ = std::move(now);
}

void PhysicsWorld::Step(float dt) {
  if (dt <= 0) return;
  PreSync(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  PostSync();
  ManualOverlaps();
  Dispatch();
}

void PhysicsWorld::Dispatch() {
  std::vector<Event> events;
  std::set<Key> seen, entered;
  for (const Key& k : dirty_) {
    if (!seen.insert(k).second) continue;
    auto it = pairs_.find(k);
    if (it == pairs_.end()) continue;
    Pair& p = it->second;
    bool touching = p.count > 0;
    // An enter counts as reported only once delivered, so a pair whose collider is switched off by an
    // earlier handler in this batch gets neither its enter nor an exit.
    if (touching && !p.reported) {
      events.push_back({Kind::Enter, k, p});
      entered.insert(k);
    } else if (!touching && p.reported) {
      events.push_back({Kind::Exit, k, p});
    }
    if (!touching) pairs_.erase(it);
  }
  dirty_.clear();
  for (auto& [k, p] : pairs_)
    if (p.trigger && p.reported && !entered.count(k)) events.push_back({Kind::Stay, k, p});
  Deliver(events);
}

void PhysicsWorld::Deliver(std::vector<Event>& events) {
  for (const Event& e : events) {
    Collider2D* a = e.pair.a.Get();
    Collider2D* b = e.pair.b.Get();
    if (!a || !b) continue;
    if (e.kind != Kind::Exit) {
      // A collider switched off by an earlier handler already sent its exits.
      auto it = pairs_.find(e.key);
      if (it == pairs_.end() || !a->body_ || !b->body_) continue;
      if (e.kind == Kind::Enter) {
        if (it->second.reported) continue;
        it->second.reported = true;
      } else if (!it->second.reported) {
        continue;
      }
    }
    DeliverSide(a, b, e, true);
    DeliverSide(b, a, e, false);
  }
}

void PhysicsWorld::DeliverSide(Collider2D* self, Collider2D* other, const Event& e, bool selfIsA) {
  std::vector<std::shared_ptr<Component>> targets(self->gameObject().components());
  if (Rigidbody2D* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject()) {
    const auto& more = rb->gameObject().components();
    targets.insert(targets.end(), more.begin(), more.end());
  }
  Collision2D col;
  if (!e.pair.trigger) {
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.point = e.pair.point;
    // Stored from a towards b; the receiver wants it pointing at itself.
    col.normal = selfIsA ? e.pair.normal * -1.f : e.pair.normal;
    col.relativeVelocity = selfIsA ? e.pair.relativeVelocity : e.pair.relativeVelocity * -1.f;
    col.contactCount = e.pair.contactCount;
  }
  for (auto& comp : targets) {
    auto* r = dynamic_cast<ContactReceiver*>(comp.get());
    if (!r || !comp->isActiveAndEnabled()) continue;
    if (e.pair.trigger) {
      if (e.kind == Kind::Enter) r->OnTriggerEnter2D(*other);
      else if (e.kind == Kind::Stay) r->OnTriggerStay2D(*other);
      else r->OnTriggerExit2D(*other);
    } else {
      if (e.kind == Kind::Enter) r->OnCollisionEnter2D(col);
      else if (e.kind == Kind::Exit) r->OnCollisionExit2D(col);
    }
  }
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask,
                                                     bool includeTriggers, bool firstOnly) {
  if (!Finite(center, radius) || radius < 0) return {};
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform xf;
  xf.Set(ToB2(center), 0);
  b2AABB box;
  box.lowerBound = ToB2(center - Vec2{radius, radius});
  box.upperBound = ToB2(center + Vec2{radius, radius});
  std::map<int, Collider2D*> hits;
  for (b2Fixture* g : FixturesIn(*world_, box)) {
    Collider2D* c = ColliderOf(g);
    if (!c || hits.count(c->serial())) continue;
    if (!includeTriggers && g->IsSensor()) continue;
    int layer = c->gameObject().layer();
    if (layer >= 0 && layer < 32 && !((layerMask >> layer) & 1u)) continue;
    for (int child = 0; child < g->GetShape()->GetChildCount(); ++child) {
      if (b2TestOverlap(&circle, 0, g->GetShape(), child, xf, g->GetBody()->GetTransform())) {
        hits[c->serial()] = c;
        break;
      }
    }
  }
  std::vector<Collider2D*> out;
  for (auto& [s, c] : hits) {
    out.push_back(c);
    if (firstOnly) break;
  }
  return out;
}

// Physics2D facade.

Vec2 Physics2D::gravity() { return ToVec(PhysicsWorld::Get().world().GetGravity()); }
void Physics2D::setGravity(Vec2 g) { PhysicsWorld::Get().world().SetGravity(ToB2(g)); }
float Physics2D::fixedTimestep() { return PhysicsWorld::Get().fixedStep; }
void Physics2D::setFixedTimestep(float seconds) {
  if (seconds > 0) PhysicsWorld::Get().fixedStep = seconds;
}
int Physics2D::maxStepsPerFrame() { return PhysicsWorld::Get().maxSteps; }
void Physics2D::setMaxStepsPerFrame(int steps) { PhysicsWorld::Get().maxSteps = std::max(1, steps); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto& m = PhysicsWorld::Get().masks;
  if (ignore) {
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
  return PhysicsWorld::Get().OverlapCircle(center, radius, layerMask, includeTriggers, false);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, bool includeTriggers) {
  auto v = PhysicsWorld::Get().OverlapCircle(center, radius, layerMask, includeTriggers, true);
  return v.empty() ? nullptr : v.front();
}

void Physics2D::Simulate(float dt) { PhysicsWorld::Get().Step(dt); }
void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
int Physics2D::bodyCount() { return PhysicsWorld::Get().world().GetBodyCount(); }

}  // namespace engine
