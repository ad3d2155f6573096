/*
 * Turns a pattern into a timed series of pooled shots. StartBurst chooses what runs the Burst
 * coroutine; Burst calls BeginPattern once per burst, then Shot with i counting up from 0, and
 * FireOne takes a projectile from the pool for each result. Patterns keep their state in the
 * decorator, and the fan and the ring advance it inside Shot, so Shot may be called only once per
 * shot and only after BeginPattern. Decorator and parent are held weakly and checked again after
 * each wait.
 */
#include "presentation/projectile/KvPtDcSub.h"

#include <cmath>

#include "foundation/core/Log.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvUtil.h"
#include "foundation/scene/util/Geometry.h"
#include "model/context/KvISharedRes.h"
#include "model/unit/KvUnit.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/projectile/KvProjectile.h"

namespace kv {

namespace {
constexpr float kDegToRad = 0.017453292f;

engine::Vec3 Turn(engine::Vec3 v, float degrees) { return Vector3Extension::RotateZ(v, degrees * kDegToRad); }
engine::Vec3 Add(engine::Vec3 a, engine::Vec3 h, float k) { return {a.x + h.x * k, a.y + h.y * k, a.z + h.z * k}; }
float Distance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

void KvPtDcSubProjectile::Boot(KvProjectile& projectile) {
  BeanContainer::LazyDI(this);
  // Kept because OnDead gets no projectile, yet a burst of type Dead still needs the parent's
  // flight data.
  parent = &projectile;
  if (fireType() == KvPtDcSubProjectileFireType::Boot) StartBurst(false);
}

void KvPtDcSubProjectile::StartBurst(bool onContainer) {
  if (!parent) return;
  engine::Routine burst = Burst(WeakSelf<KvPtDcSubProjectile>(), parent->WeakSelf<KvProjectile>());
  if (!onContainer) {
    parent->StartRoutine(std::move(burst));
    return;
  }
  KvAreaPresenter* area = parent->areaPresenter();
  if (area && area->container) {
    area->container->StartRoutine(std::move(burst));
  } else {
    // Without an area or container the main scheduler runs the burst, so it is not dropped.
    engine::Scheduler::Main().Start(std::move(burst), nullptr);
  }
}

void KvPtDcSubProjectile::FireOne(KvProjectile& from, const KvSubShot& shot) {
  // The owner is looked up for each shot: if it goes mid-burst, the remaining shots are skipped
  // while the timing runs on.
  KvUnit* owner = from.LiveOwner();
  if (!owner || !subPrjPrefab || !goPooler) return;
  auto* sub = goPooler->Get<KvProjectile>(subPrjPrefab, from.BucketFor(owner->type()));
  if (sub) sub->Fire(owner, from.attack, shot.start, shot.aim);
}

engine::Routine KvPtDcSubProjectile::Burst(engine::Weak<KvPtDcSubProjectile> self, engine::Weak<KvProjectile> parent) {
  KvPtDcSubProjectile* me = self.Get();
  if (!me) co_return;
  engine::Vec3 anchor = me->transform().position();
  if (me->readyTime > 0) co_await engine::WaitSeconds{me->readyTime};
  while (true) {
    if (!(me = self.Get())) co_return;
    KvProjectile* p = parent.Get();
    if (!p) co_return;
    me->BeginPattern(*p);
    const int count = me->subPrjCount;
    for (int i = 0; i < count; ++i) {
      if (!(me = self.Get()) || !(p = parent.Get())) co_return;
      // Follows the decorator while it is active; after that the anchor keeps the last position
      // seen, so the rest of a Dead burst leaves from where the parent ended.
      if (me->gameObject().activeInHierarchy()) anchor = me->transform().position();
      me->FireOne(*p, me->Shot(i, anchor));
      // Four shots in 1 second wait 0.25 after each, the last included, so a burst fills the whole
      // fireDuration. At 0 the shots all leave in the same frame.
      if (me->fireDuration > 0) co_await engine::WaitSeconds{me->fireDuration / static_cast<float>(count)};
    }
    if (!(me = self.Get())) co_return;
    const float again = me->repeatAfter();
    if (again < 0) co_return;
    if (again > 0) co_await engine::WaitSeconds{again};
  }
}

void KvPtDcSubArc::Boot(KvProjectile& projectile) {
  // Two shots are the least that span an arc. OnDead reads the flag too, so a refused fan stays
  // silent at the parent's end as well.
  valid_ = subPrjCount > 1;
  if (!valid_) {
    log::error("KvPtDcSubArc need more than 2 sub projectile");
    return;
  }
  KvPtDcSubProjectile::Boot(projectile);
}

void KvPtDcSubArc::OnDead() {
  if (valid_ && _fireType == KvPtDcSubProjectileFireType::Dead) StartBurst(true);
}

void KvPtDcSubArc::BeginPattern(const KvProjectile& p) {
  // With 4 shots, an arcAngle of 45 and no offset the step is 15 and the headings are -22.5, -7.5,
  // 7.5 and 22.5 degrees from the flight. The offset is subtracted here but added in
  // KvPtDcSubCircle.
  h_ = Turn(p.direction, -(arcAngle / 2 + angleOffset));
  length_ = Distance(p.from, p.to);
  step_ = subPrjCount > 1 ? arcAngle / static_cast<float>(subPrjCount - 1) : 0;
}

KvSubShot KvPtDcSubArc::Shot(int, engine::Vec3 a) {
  KvSubShot shot{Add(a, h_, distanceOffset), Add(a, h_, length_)};
  h_ = Turn(h_, step_);
  return shot;
}

void KvPtDcSubCircle::OnDead() {
  if (_fireType == KvPtDcSubProjectileFireType::Dead) StartBurst(true);
}

float KvPtDcSubCircle::repeatAfter() const {
  // Burst has already spent fireDuration on its shots, so only the rest is waited: 1.5 - 1 = 0.5
  // seconds, which puts burst starts one interval apart.
  return _fireType == KvPtDcSubProjectileFireType::Boot ? std::max(0.f, interval - fireDuration) : -1.f;
}

void KvPtDcSubCircle::BeginPattern(const KvProjectile& p) {
  // Four shots give steps of -90 degrees; the floor of 1 keeps a count of 0 from dividing by zero.
  step_ = -360.f / static_cast<float>(std::max(1, subPrjCount));
  length_ = Distance(p.from, p.to);
  h_ = Turn(p.direction, angleOffset);
}

KvSubShot KvPtDcSubCircle::Shot(int, engine::Vec3 a) {
  KvSubShot shot{Add(a, h_, distanceOffset), Add(a, h_, length_)};
  h_ = Turn(h_, step_);
  return shot;
}

void KvPtDcSubMachineGun::BeginPattern(const KvProjectile& p) {
  target_ = p.to;
  KvRandom* random = nullptr;
  // Draws from the random source of the owner's world while the owner is live, otherwise from the
  // shared instance. The offsets are drawn once per burst and around the aim point as it stands
  // now.
  if (p.owner && p.LiveOwner())
    if (KvISharedRes* ws = p.owner->ws()) random = &ws->random();
  offsets_ = KvUtil::RandomCirclePositions(random ? *random : KvRandom::instance(), subPrjCount, 4);
}

KvSubShot KvPtDcSubMachineGun::Shot(int i, engine::Vec3 a) {
  // At most 48 offsets exist: shots beyond them aim at the target itself.
  const KvVec o = static_cast<size_t>(i) < offsets_.size() ? offsets_[static_cast<size_t>(i)] : KvVec{};
  return {a, {target_.x + o.x * noise, target_.y + o.y * noise, target_.z}};
}

void KvPtDcSubScatter::BeginPattern(const KvProjectile& p) { h_ = p.direction; }

KvSubShot KvPtDcSubScatter::Shot(int, engine::Vec3 a) {
  const float r = KvRandom::instance().Range(-arc, arc);
  // Halving r makes arc the full width: 45 gives headings up to 22.5 degrees to either side.
  const engine::Vec3 hi = Turn(h_, r / 2);
  return {Add(a, hi, distanceOffset), Add(a, hi, kRange)};
}

void KvPtDcSubSerial::BeginPattern(const KvProjectile& p) { h_ = Turn(p.direction, angle); }

KvSubShot KvPtDcSubSerial::Shot(int i, engine::Vec3 a) {
  // The shots all start at the anchor and only their aim moves out: by default 0.5, 1.5, 2.5 and
  // 3.5 along the heading.
  return {a, Add(a, h_, offset + distance * static_cast<float>(i))};
}

}  // namespace kv
