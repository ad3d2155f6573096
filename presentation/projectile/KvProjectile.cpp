/*
 * Holds the shared steps of a projectile's flight: storing a firing, running its decorators,
 * turning a collider into a unit that may be hit, passing damage to the owner and going back to
 * the pool. Ready has to run before the decorator calls have anything to walk, because it fills
 * their list. World, area and camera are looked up again on every call, so a missing one makes the
 * step do nothing or fall back, and no pointer to them goes stale between frames.
 */
#include "presentation/projectile/KvProjectile.h"

#include "engine/physics/Collider2D.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/pet/KvPet.h"
#include "model/unit/KvUnit.h"
#include "model/world/World.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/effect/KvPxEffect.h"
#include "presentation/projectile/KvPtDcDecorator.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvColliderTag.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

void KvProjectile::ReadyServices() { BeanContainer::LazyDI(this); }

void KvProjectile::Ready() {
  decorators = gameObject().GetComponents<KvPtDcDecorator>();
  direction = {0, 1, 0};
}

void KvProjectile::Fire(KvUnit* o, const KvAttack& a, engine::Vec3 f, engine::Vec3 t) {
  owner = o;
  // The key is saved beside the pointer because LiveOwner later needs the owner's type and
  // identity without touching a unit that may be gone.
  ownerKey = o ? o->key() : KvUnitKey();
  attack = a.Clone();
  from = f;
  to = t;
}

void KvProjectile::BootDecorators() {
  for (KvPtDcDecorator* d : decorators) d->Boot(*this);
}

void KvProjectile::DeadDecorators() {
  for (KvPtDcDecorator* d : decorators) d->OnDead();
}

void KvProjectile::HitDecorators(bool isDead) {
  for (KvPtDcDecorator* d : decorators) d->OnHit(isDead);
}

bool KvProjectile::IsWall(const engine::Collider2D& collider) {
  auto* tag = collider.gameObject().GetComponent<KvColliderTag>();
  return tag && tag->colliderType() == KvUnitColliderType::Wall;
}

KvUnit* KvProjectile::GetHitUnit(const engine::Collider2D& collider) const {
  return ValidateTarget(UnitOfCollider(collider));
}

KvUnit* KvProjectile::ValidateTarget(KvUnit* unit) const {
  // A dead unit or one of another type counts as no hit, so callers need just one null test.
  if (!unit || unit->IsDead() || unit->type() != _target) return nullptr;
  return unit;
}

World* KvProjectile::world() const { return WorldService::LiveWorld(worldService.get()); }

// Compares the stored pointer with what the world holds now and never reads through it. The saved
// key's type picks the place to search. For area units the pointer must match as well as the key,
// so another unit found under the same key is not taken for the owner.
KvUnit* KvProjectile::LiveOwner() const {
  World* w = world();
  if (!w || !owner) return nullptr;
  switch (ownerKey.type) {
    case KvUnitType::Hero: return w->hero() == owner ? owner : nullptr;
    case KvUnitType::Pet:
      for (auto& pet : w->pets)
        if (pet.get() == owner) return owner;
      return nullptr;
    default: {
      KvArea* area = w->area();
      return area && area->GetUnit(ownerKey) == owner ? owner : nullptr;
    }
  }
}

// True means that Attack was called, not that damage was done. For example, a Pet owner hitting an
// Enemy is no listed pair, so it gets false unless anyOpponent is set.
bool KvProjectile::Deliver(KvUnit& target, KvDamageSet& damages, bool anyOpponent) {
  KvUnit* me = LiveOwner();
  if (!me) return false;
  const KvUnitType mine = me->type(), theirs = target.type();
  const bool paired = (mine == KvUnitType::Enemy && theirs == KvUnitType::Hero) ||
                      (mine == KvUnitType::Hero && theirs == KvUnitType::Enemy);
  if (!paired && !anyOpponent) return false;
  me->Attack(target, damages);
  return true;
}

bool KvProjectile::PlaySound(const std::string& name) {
  if (name.empty() || !soundService) return false;
  return soundService->PlayFx(name, false, kSoundVolume, true) != nullptr;
}

KvAreaPresenter* KvProjectile::areaPresenter() const {
  WorldService* ws = worldService.get();
  return WorldService::IsLive(ws) && ws->presenters ? ws->presenters->areaPresenter() : nullptr;
}

KvCamera* KvProjectile::camera() const {
  WorldService* ws = worldService.get();
  return WorldService::IsLive(ws) && ws->presenters ? ws->presenters->mainCam() : nullptr;
}

engine::GameObject* KvProjectile::parentObject() const {
  engine::Transform* p = transform().parent();
  return p ? &p->gameObject() : nullptr;
}

engine::GameObject* KvProjectile::BucketFor(KvUnitType type) const {
  KvAreaPresenter* area = areaPresenter();
  engine::GameObject* bucket = area ? area->GetBucketFor(type) : nullptr;
  // Without a live area the pooled object still gets a place in the scene, next to this
  // projectile.
  return bucket ? bucket : parentObject();
}

KvPxEffect* KvProjectile::PlayEffect(KvPxEffect* prefab, engine::Vec3 at) const {
  if (!prefab || !goPooler) return nullptr;
  auto* fx = goPooler->Get<KvPxEffect>(prefab, parentObject());
  if (!fx) return nullptr;
  fx->transform().setPosition(at);
  fx->Play();
  return fx;
}

void KvProjectile::ShakeCamera(KvCamShake shake) const {
  if (shake == KvCamShake::None) return;
  if (KvCamera* cam = camera()) cam->PlayShake(shake);
}

void KvProjectile::ReturnSelf() {
  // Makes a second return harmless, for example when a hit and a timer both end the same flight.
  if (isInPool) return;
  if (goPooler) {
    goPooler->Return(this);
  } else if (pool) {
    pool->Return(this);
  }
}

}  // namespace kv
