/*
 * Ties a ground unit to a pooled actor from pop to pick-up. Each kind's BootUnit sets its unit,
 * then BootBody places the actor and starts Absorb. From then on the transform leads: Update
 * copies its position into the unit's dao through WritePos, so pop and flight move the unit as
 * well. The flight ends in Kill, and OnGoingIntoPool stops the routines, gives up the body and
 * unlinks the unit.
 */
#include "presentation/ground/KvDropActor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvRandom.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "model/area/KvArea.h"
#include "model/ground/KvDropUnit.h"
#include "model/hero/KvHero.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/effect/KvSpritePooler.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

void KvDropActor::Awake() { BeanContainer::LazyDI(this); }

KvVec KvDropActor::pos() const {
  const engine::Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

KvVecInt KvDropActor::posInt() const {
  const KvVec p = pos();
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))};
}

// The kind's unit must be set by now, because Absorb compares unit() with the pointer passed here
// and quits on a mismatch. Unit number 12 with the prefix DropItem is named DropItem12.
void KvDropActor::BootBody(KvUnit& unit, KvUnitActorCore* body, const char* namePrefix) {
  core_ = body;
  SetBaseColor(engine::Color::White(), 1);
  SetBaseTint({0, 0, 0, 1});
  transform().setLocalPosition({unit.pos().x, unit.pos().y, 0});
  if (core_) {
    core_->transform().setLocalPosition({0, 0, 0});
    core_->Boot(&unit);
  }
  gameObject().setName(namePrefix + std::to_string(unit.no()));
  absorbRoutine.Stop();
  absorbRoutine = StartRoutine(Absorb(WeakSelf<KvDropActor>(), &unit));
}

void KvDropActor::Update() {
  if (nextAnim != KvUnitState::None) {
    if (core_) core_->SetAnimation(nextAnim, 0);
    nextAnim = KvUnitState::None;
  }
  WritePos(pos());
}

void KvDropActor::OnSetPosition(KvVec p) { transform().setLocalPosition({p.x, p.y, 0}); }

// Runs after the boot, whose placement it replaces with the source point. The target comes by
// value, so it stays fixed while Update rewrites the unit's position on the way. With d at 0.4 the
// move takes 0.7 s.
void KvDropActor::PlayPop(KvVec from, KvVec to) {
  const float d = 0.4f + KvRandom::instance().NextFloat(0.1f);
  transform().setLocalPosition({from.x, from.y, 0});
  popRoutine.Stop();
  popRoutine = StartRoutine(TweenExtensions::MoveTo(&transform(), EaseType::linear, 1.75f * d, {to.x, to.y, 0}));
  if (core_) core_->PlayPop(d);
}

void KvDropActor::OnDead() {
  // Read before the return, since LeaveBody clears core_ on the way into the pool.
  KvUnitActorCore* body = core_;
  if (goPooler) goPooler->Return(this);
  if (body) body->OnDead();
}

void KvDropActor::LeaveBody() {
  absorbRoutine.Stop();
  popRoutine.Stop();
  if (core_ && goPooler) goPooler->Return(core_);
  core_ = nullptr;
  nextAnim = KvUnitState::None;
}

engine::Routine KvDropActor::Absorb(engine::Weak<KvDropActor> self, KvUnit* unit) {
  co_await engine::WaitSeconds{kFirstCheck};
  // The actor may be gone or serve another unit after a wait, so the unit pointer is compared
  // first and dereferenced only on a match.
  KvDropActor* a = self.Get();
  if (!a || a->unit() != unit || !unit->ws()) co_return;
  KvHero* hero = unit->ws()->hero();
  if (!hero) co_return;
  KvVec v;
  while (true) {
    if (!(a = self.Get()) || a->unit() != unit) co_return;
    v = unit->pos().Subtract(hero->pos());
    // Compares squares: the limit is 5.0625, so an offset of (1.5, 1.5) gives 4.5 and starts the
    // flight, while (2, 1.5) gives 6.25 and keeps waiting.
    if (v.x * v.x + v.y * v.y < kMagnetRange * kMagnetRange) break;
    co_await engine::WaitSeconds{kCheckInterval};
  }
  // A distance of 2 gives a flight of 0.3 s with the sound at 0.2 s. Below about 0.67 the lead
  // exceeds the flight, and the sound plays at once.
  const float t = kFlightPerUnit * std::sqrt(v.x * v.x + v.y * v.y);
  const float blipAt = std::max(0.0f, t - kBlipLead);
  const engine::Vec3 p0 = a->transform().localPosition();
  bool blipped = false;
  float elapsed = 0;
  while (true) {
    if (!blipped && elapsed >= blipAt) {
      dc::PlaySound("blip");
      blipped = true;
    }
    // At zero distance the ratio is taken as 1, which avoids a division by zero and lands in the
    // first pass.
    const float e = std::clamp(Ease::easeInQuad(0, 1, t > 0 ? std::min(1.0f, elapsed / t) : 1), 0.0f, 1.0f);
    // Read anew each frame, so the path follows a moving hero and ends on him.
    const KvVec h = hero->pos();
    a->transform().setLocalPosition({p0.x + e * (h.x - p0.x), p0.y + e * (h.y - p0.y), p0.z + e * (0 - p0.z)});
    if (elapsed >= t) break;
    co_await engine::WaitFrames{1};
    if (!(a = self.Get()) || a->unit() != unit) co_return;
    elapsed += engine::Time::deltaTime();
  }
  // The pick-up: the actor goes back to the pool and the area takes the unit on its next tick.
  a->WritePos(a->pos());
  unit->Kill();
}

// ---- item ----

void KvDropItemActor::BootUnit(KvUnit& u, KvUnitActorCore* body) {
  auto* drop = dynamic_cast<KvDropItem*>(&u);
  if (!drop) {
    log::error("KvDropItemActor boots only ground items");
    return;
  }
  item = drop;
  // The shared hold is taken only if the area lists this very object under its number; otherwise
  // keep_ stays empty.
  keep_.reset();
  if (KvArea* area = drop->ws() ? drop->ws()->area() : nullptr)
    if (auto it = area->dropItems.find(drop->no()); it != area->dropItems.end() && it->second.get() == drop)
      keep_ = it->second;
  drop->SetActor(this);
  BootBody(u, body, "DropItem");
  // Must follow BootBody, which sets core_; the factory has already put the icon on the body's
  // sprite.
  if (shadow && core_ && core_->spriteRenderer()) shadow->sprite = core_->spriteRenderer()->sprite;
}

KvUnit* KvDropItemActor::unit() const { return item; }

void KvDropItemActor::WritePos(KvVec p) {
  if (item) item->dao->pos = p;
}

void KvDropItemActor::OnGoingIntoPool() {
  LeaveBody();
  if (item) {
    if (item->actor == this) item->RemoveActor();
    // Fired while item is still set, because the presenter finds the actor to forget by its unit.
    // keep_ is released last, so the hold lasts through the listeners.
    if (KvISharedRes* ws = item->ws()) ws->eventBus().onDropItemActorReturn.Fire(item);
  }
  item = nullptr;
  keep_.reset();
}

void KvDropItemActor::OnDestroy() {
  if (item && item->actor == this) item->RemoveActor();
  item = nullptr;
}

// ---- material ----

void KvDropMaterialActor::BootUnit(KvUnit& u, KvUnitActorCore* body) {
  auto* drop = dynamic_cast<KvDropMaterial*>(&u);
  if (!drop) {
    log::error("KvDropMaterialActor boots only ground materials");
    return;
  }
  mat = drop;
  keep_.reset();
  if (KvArea* area = drop->ws() ? drop->ws()->area() : nullptr)
    if (auto it = area->dropMaterials.find(drop->no()); it != area->dropMaterials.end() && it->second.get() == drop)
      keep_ = it->second;
  drop->SetActor(this);
  BootBody(u, body, "DropMaterial");
}

KvUnit* KvDropMaterialActor::unit() const { return mat; }

void KvDropMaterialActor::WritePos(KvVec p) {
  if (mat) mat->dao->pos = p;
}

void KvDropMaterialActor::SetDeco(engine::GameObject* d) {
  deco = d;
  if (deco) deco->transform().setLocalPosition({0, 0, 0});
}

void KvDropMaterialActor::OnGoingIntoPool() {
  LeaveBody();
  // The decoration is a pooled object of its own and goes back separately from the body.
  if (deco && goPooler) {
    if (auto* item = deco->GetComponent<GoItem>()) goPooler->Return(item);
  }
  deco = nullptr;
  if (mat) {
    if (mat->actor == this) mat->RemoveActor();
    if (KvISharedRes* ws = mat->ws()) ws->eventBus().onDropMaterialActorReturn.Fire(mat);
  }
  mat = nullptr;
  keep_.reset();
}

void KvDropMaterialActor::OnDestroy() {
  if (mat && mat->actor == this) mat->RemoveActor();
  mat = nullptr;
}

}  // namespace kv
