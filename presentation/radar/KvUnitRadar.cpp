/*
 * Keeps one set of raw unit pointers per kind and answers nearest-unit queries from those sets.
 * Boot injects the world service, clears the subscribers, switches the trigger on and joins the
 * world's event bus; OnDisable empties the sets, leaves the bus and switches the trigger off. In
 * between, trigger contacts add and remove units, and the bus topics remove those whose actors go
 * away. The two free functions at the top, which find a collider's unit and give a trigger a body,
 * also serve other sensors.
 */
#include "presentation/radar/KvUnitRadar.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/core/Log.h"
#include "foundation/sound/SoundService.h"
#include "model/area/KvAreaKey.h"
#include "model/building/KvBuilding.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/npc/KvNpc.h"
#include "model/object/KvObject.h"
#include "model/resource/KvResource.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "presentation/unit/KvUnitActor.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitActorCoreAnimator.h"
#include "ui/app/App.h"

namespace kv {

namespace {

constexpr float kLookAhead = 0.5f;
constexpr const char* kRefCountError = "Event ref count has some bugs";

// Squared distance, which orders units just as the real one does and needs no root.
float Distance2(KvVec a, KvVec b) { return a.Subtract(b).Len2(); }

// The first living unit of the set strictly nearer than any before it, and nearer than the start.
template <class T>
KvUnit* NearestIn(const SlotSet<T*>& set, KvVec from) {
  KvUnit* result = nullptr;
  // The limit is compared with squared distances, so a unit more than about 316 units away (316.2
  // squared is about 99999) is not found.
  float best = KvUnitRadar::kNoUnitDistance;
  set.each([&](T* unit) {
    if (unit->IsDead()) return;
    const float d = Distance2(unit->gatePos(), from);
    if (d < best) {
      best = d;
      result = unit;
    }
  });
  return result;
}

template <class T>
std::vector<KvUnit*> UnitsOf(const SlotSet<T*>& set) {
  // The copy lets a caller go through the units while the set changes; the pointers do not keep
  // the units alive.
  std::vector<KvUnit*> out;
  out.reserve(set.size());
  set.each([&](T* unit) { out.push_back(unit); });
  return out;
}

// The unit as the class of its kind; none when it is another kind, or claims a kind whose class it
// is not (a test double).
template <class T>
T* KindOf(KvUnit* unit, KvUnitType type) {
  // The unit must not be null; callers test that first.
  return unit->type() == type ? dynamic_cast<T*>(unit) : nullptr;
}

}  // namespace

void GiveTriggerABody(engine::Component& trigger) {
  // The search starts at the trigger's own object, so a second call finds the body added by the
  // first and adds none.
  for (engine::Transform* at = &trigger.transform(); at; at = at->parent())
    if (at->gameObject().GetComponent<engine::Rigidbody2D>()) return;
  trigger.gameObject().AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
}

KvUnit* UnitOfCollider(const engine::Collider2D& collider) {
  engine::GameObject& go = collider.gameObject();
  // A core decides the answer even when its unit is null; the relay and the actor are then not
  // tried.
  if (auto* core = go.GetComponent<KvUnitActorCore>()) return core->unit;
  if (auto* relay = go.GetComponent<KvUnitActorCoreAnimator>()) return relay->unit;
  // An NPC's body has no collider: its touch trigger sits on the actor above the core.
  if (auto* actor = go.GetComponent<KvUnitActor>()) {
    KvUnit* u = actor->unit();
    // Other kinds are refused here, because an enemy's actor carries its own solid collider for
    // dashes, which must not count as its body.
    if (u && u->type() == KvUnitType::Npc) return u;
  }
  return nullptr;
}

World* KvUnitRadar::world() const { return WorldService::LiveWorld(worldService.get()); }

void KvUnitRadar::Awake() {
  col = GetComponent<engine::CircleCollider2D>();
  GiveTriggerABody(*this);
  // The trigger stays off until Boot, so no unit is recorded before the radar has joined the event
  // bus.
  if (col) col->setEnabled(false);
}

// The camera boots with the world it was booted with, which is the world service's current one.
void KvUnitRadar::Boot(World*) { Boot(); }

void KvUnitRadar::Boot() {
  // Injection has to come before ReadyEvent, which reaches the bus through worldService.
  BeanContainer::LazyDI(this);
  // Subscribers are dropped at each Boot, so they must subscribe again after it.
  onUnitEnter.Clear();
  onUnitExit.Clear();
  if (col) col->setEnabled(true);
  ReadyEvent();
  if (eventRefCount != 1) log::error(kRefCountError);
}

void KvUnitRadar::SetRange(float radius) {
  if (col) col->setRadius(radius);
}

void KvUnitRadar::ReadyEvent() {
  World* w = world();
  // Without a world nothing is joined and the count stays as it was, which Boot then logs as an
  // error.
  if (!w) return;
  KvEventBus& bus = w->eventBus();
  bus.onEnemyActorReturn.Add(this, &KvUnitRadar::OnEnemyActorReturn);
  bus.onNpcActorReturn.Add(this, &KvUnitRadar::OnNpcGone);
  bus.onNpcRemoved.Add(this, &KvUnitRadar::OnNpcGone);
  bus.onBuildingActorReturn.Add(this, &KvUnitRadar::OnBuildingActorReturn);
  bus.onObjectActorReturn.Add(this, &KvUnitRadar::OnObjectActorReturn);
  bus.onResourceActorReturn.Add(this, &KvUnitRadar::OnResourceActorReturn);
  bus.onAreaTearDown.Add(this, &KvUnitRadar::OnAreaTearDown);
  ++eventRefCount;
}

// Must mirror ReadyEvent topic by topic: a topic joined there but not left here would go on
// calling a disabled radar.
void KvUnitRadar::ClearEvent() {
  World* w = world();
  if (!w) return;
  KvEventBus& bus = w->eventBus();
  bus.onEnemyActorReturn.Remove(this, &KvUnitRadar::OnEnemyActorReturn);
  bus.onNpcActorReturn.Remove(this, &KvUnitRadar::OnNpcGone);
  bus.onNpcRemoved.Remove(this, &KvUnitRadar::OnNpcGone);
  bus.onBuildingActorReturn.Remove(this, &KvUnitRadar::OnBuildingActorReturn);
  bus.onObjectActorReturn.Remove(this, &KvUnitRadar::OnObjectActorReturn);
  bus.onResourceActorReturn.Remove(this, &KvUnitRadar::OnResourceActorReturn);
  bus.onAreaTearDown.Remove(this, &KvUnitRadar::OnAreaTearDown);
  --eventRefCount;
}

void KvUnitRadar::OnDisable() {
  // When the application is no longer ready the bus is not left here; the count stays above 0 and
  // OnDestroy does the removal.
  if (!App::ready()) return;
  Clear();
  ClearEvent();
  if (col) col->setEnabled(false);
}

void KvUnitRadar::OnDestroy() {
  // Torn down while still joined (the application no longer ready): the bus outlives the scene.
  if (eventRefCount > 0)
    if (World* w = world()) w->eventBus().RemoveAll(this);
  eventRefCount = 0;
}

// These handlers drop units without firing onUnitExit, which only OnTriggerExit2D does.
void KvUnitRadar::OnEnemyActorReturn(KvEnemy* enemy) { enemies.erase(enemy); }
void KvUnitRadar::OnNpcGone(KvNpc* npc) { npcs.erase(npc); }
void KvUnitRadar::OnBuildingActorReturn(KvBuilding* building) { buildings.erase(building); }
void KvUnitRadar::OnObjectActorReturn(KvObject* object) { objects.erase(object); }
void KvUnitRadar::OnResourceActorReturn(KvResource* resource) { resources.erase(resource); }
// The key is ignored: the tear-down of any area empties all the sets.
void KvUnitRadar::OnAreaTearDown(const KvAreaKey&) { Clear(); }

void KvUnitRadar::Clear() {
  heroes.clear();
  enemies.clear();
  npcs.clear();
  buildings.clear();
  objects.clear();
  resources.clear();
}

void KvUnitRadar::OnTriggerEnter2D(engine::Collider2D& other) {
  KvUnit* unit = UnitOfCollider(other);
  if (!unit) return;
  // Dead units go in like living ones; pets and ground drops go in no set but are still announced.
  if (auto* u = KindOf<KvHero>(unit, KvUnitType::Hero)) heroes.add(u);
  if (auto* u = KindOf<KvEnemy>(unit, KvUnitType::Enemy)) enemies.add(u);
  if (auto* u = KindOf<KvNpc>(unit, KvUnitType::Npc)) npcs.add(u);
  if (auto* u = KindOf<KvObject>(unit, KvUnitType::Object)) objects.add(u);
  if (auto* u = KindOf<KvResource>(unit, KvUnitType::Resource)) resources.add(u);
  if (auto* u = KindOf<KvBuilding>(unit, KvUnitType::Building)) buildings.add(u);
  // Fired after the sets are updated, so a subscriber that queries the radar already finds the new
  // unit.
  onUnitEnter.Fire(unit);
}

void KvUnitRadar::OnTriggerExit2D(engine::Collider2D& other) {
  KvUnit* unit = UnitOfCollider(other);
  // A collider that no longer leads to a unit removes nothing here.
  if (!unit) return;
  if (auto* u = KindOf<KvHero>(unit, KvUnitType::Hero)) heroes.erase(u);
  if (auto* u = KindOf<KvEnemy>(unit, KvUnitType::Enemy)) enemies.erase(u);
  if (auto* u = KindOf<KvNpc>(unit, KvUnitType::Npc)) npcs.erase(u);
  if (auto* u = KindOf<KvObject>(unit, KvUnitType::Object)) objects.erase(u);
  if (auto* u = KindOf<KvResource>(unit, KvUnitType::Resource)) resources.erase(u);
  if (auto* u = KindOf<KvBuilding>(unit, KvUnitType::Building)) buildings.erase(u);
  onUnitExit.Fire(unit);
}

bool KvUnitRadar::IsInRadar(const KvUnit& unit) const {
  // The cast only serves KindOf and the pointer lookup; the unit is not changed.
  auto* u = const_cast<KvUnit*>(&unit);
  if (auto* h = KindOf<KvHero>(u, KvUnitType::Hero)) return heroes.contains(h);
  if (auto* e = KindOf<KvEnemy>(u, KvUnitType::Enemy)) return enemies.contains(e);
  if (auto* n = KindOf<KvNpc>(u, KvUnitType::Npc)) return npcs.contains(n);
  if (auto* o = KindOf<KvObject>(u, KvUnitType::Object)) return objects.contains(o);
  if (auto* r = KindOf<KvResource>(u, KvUnitType::Resource)) return resources.contains(r);
  return false;
}

// Starts from the radar's position, not from me's, and favours units in front. With the radar at
// (3, 2) and direction (1, 0) the point is (3.5, 2), so a unit at (4, 2) (squared 0.25) beats one
// at (2.2, 2) (squared 1.69), although the second is closer to the radar.
KvVec KvUnitRadar::ReferencePoint(const KvUnit& me) const {
  const engine::Vec3 p = transform().position();
  return KvVec{p.x, p.y}.Add(me.direction().Scalar(kLookAhead));
}

KvUnit* KvUnitRadar::GetNearestEnemy(const KvUnit& me) { return NearestIn(enemies, ReferencePoint(me)); }
KvUnit* KvUnitRadar::GetNearestHero(const KvUnit& me) { return NearestIn(heroes, ReferencePoint(me)); }
KvUnit* KvUnitRadar::GetNearestResource(const KvUnit& me) { return NearestIn(resources, ReferencePoint(me)); }
KvUnit* KvUnitRadar::GetNearestNpc(const KvUnit& me) { return NearestIn(npcs, ReferencePoint(me)); }
KvUnit* KvUnitRadar::GetNearestBuilding(const KvUnit& me) { return NearestIn(buildings, ReferencePoint(me)); }

KvUnit* KvUnitRadar::GetNearest(const KvUnit& me, int typeMask) {
  const KvVec from = ReferencePoint(me);
  // Each kind's value is tested as a bit of the mask; a mask of 0 selects nothing and gives null.
  auto has = [typeMask](KvUnitType t) { return (typeMask & static_cast<int>(t)) != 0; };
  // Kind order decides ties between the kinds' candidates.
  KvUnit* candidates[6] = {};
  int n = 0;
  if (has(KvUnitType::Hero)) candidates[n++] = NearestIn(heroes, from);
  if (has(KvUnitType::Enemy)) candidates[n++] = NearestIn(enemies, from);
  if (has(KvUnitType::Npc)) candidates[n++] = NearestIn(npcs, from);
  if (has(KvUnitType::Resource)) candidates[n++] = NearestIn(resources, from);
  if (has(KvUnitType::Building)) candidates[n++] = NearestIn(buildings, from);
  if (has(KvUnitType::Object)) candidates[n++] = NearestIn(objects, from);
  KvUnit* result = nullptr;
  float best = kNoUnitDistance;
  for (int i = 0; i < n; ++i) {
    // A selected kind with no living unit in reach leaves a null entry.
    if (!candidates[i]) continue;
    const float d = Distance2(candidates[i]->gatePos(), from);
    // Strictly nearer only: a hero and an enemy both at squared distance 4 give the hero, whose
    // kind was listed first.
    if (d < best) {
      best = d;
      result = candidates[i];
    }
  }
  return result;
}

// Takes a single kind, not a mask: a combination of kinds falls to the default and gives an empty
// list. Dead units are included.
std::vector<KvUnit*> KvUnitRadar::GetUnits(KvUnitType type) const {
  switch (type) {
    case KvUnitType::Hero: return UnitsOf(heroes);
    case KvUnitType::Enemy: return UnitsOf(enemies);
    case KvUnitType::Npc: return UnitsOf(npcs);
    case KvUnitType::Object: return UnitsOf(objects);
    case KvUnitType::Resource: return UnitsOf(resources);
    case KvUnitType::Building: return UnitsOf(buildings);
    default: return {};
  }
}

KvHero* KvUnitRadar::GetHero(int no) const {
  KvHero* found = nullptr;
  heroes.each([&](KvHero* hero) {
    // The visit goes on after a match, so the test of found keeps the first living hero with that
    // number.
    if (!found && !hero->IsDead() && hero->no() == no) found = hero;
  });
  return found;
}

std::vector<KvUnit*> KvUnitRadar::enemyUnits() const { return UnitsOf(enemies); }
// Counts dead enemies that are still in the set.
int KvUnitRadar::enemyCount() const { return static_cast<int>(enemies.size()); }

}  // namespace kv
