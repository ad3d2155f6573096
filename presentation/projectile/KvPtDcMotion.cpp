/*
 * Animates child transforms in local space, one coroutine per decorator and flight. Boot copies
 * what it needs from the projectile, stops the routine left from the previous flight and starts a
 * new one on the projectile, so a pooled copy never runs two at once. Where a rest position
 * matters, Awake has to record it before the first Boot, since later the part stands wherever the
 * last flight left it. The routines hold weak references, fetch them again after each wait and end
 * when one is gone.
 */
#include "presentation/projectile/KvPtDcMotion.h"

#include <cmath>

#include "engine/core/Time.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "presentation/projectile/KvProjectile.h"

namespace kv {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

float Distance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

void KvPtDcBounce::Awake() {
  if (target) originPos = {target->localPosition().x, target->localPosition().y};
}

void KvPtDcBounce::Boot(KvProjectile& projectile) {
  if (!target) return;
  target->setLocalPosition({originPos.x, originPos.y, 0});
  loop_.Stop();
  loop_ = projectile.StartRoutine(Loop(WeakSelf<KvPtDcBounce>()));
}

engine::Routine KvPtDcBounce::Loop(engine::Weak<KvPtDcBounce> self) {
  while (KvPtDcBounce* me = self.Get()) {
    // This leg ends at local height 0.001, so with originPos.y at 0.5 the part comes down,
    // gathering speed; the second leg takes it back to the origin, slowing.
    engine::Routine up = TweenExtensions::MoveTo(me->target, EaseType::easeInSine, me->duration, {0, 0.001f, 0});
    co_await std::move(up);
    // The decorator may have been destroyed during the tween, so the pointer from before the wait
    // must not be used again.
    if (!(me = self.Get())) co_return;
    engine::Routine down = TweenExtensions::MoveTo(me->target, EaseType::easeOutSine, me->duration,
                                                   {me->originPos.x, me->originPos.y, 0});
    co_await std::move(down);
  }
}

void KvPtDcParabola::Awake() {
  if (core) c = core->localPosition().y;
}

void KvPtDcParabola::Coefficients(float c, float thetaDegrees, float d, float& a, float& b) {
  const float tx = d / 2, ty = d / 2 * std::sin(thetaDegrees * kDegToRad);
  const float ex = d, ey = 0;
  // A shot at its own position has d = 0 and would divide by zero below; with a and b at 0
  // HeightAt stays at c.
  if (tx == 0) {
    a = b = 0;
    return;
  }
  // For a point on the curve, (y - c) / x equals a x + b, so two such slopes give a and then b.
  // With c = 0.5, theta = 30 and d = 4 the middle point is (2, 1): m = 0.25, a = (0.25 + 0.125) /
  // -2 = -0.1875 and b = 0.625.
  const float m = (ty - c) / tx;
  a = (m - (ey - c) / ex) / (tx - ex);
  b = m - tx * a;
}

void KvPtDcParabola::Boot(KvProjectile& prj) {
  projectile = &prj;
  speed = prj.speed();
  Coefficients(c, theta, Distance(prj.from, prj.to), a, b);
  // Takes direction.y as an angle in radians: level flight gives 1, a y of 1 about 0.54. Arc
  // multiplies by it twice, so the tilt shrinks as the flight turns vertical.
  baseRotScale = std::cos(prj.direction.y);
  arc_.Stop();
  if (core) arc_ = prj.StartRoutine(Arc(WeakSelf<KvPtDcParabola>(), prj.WeakSelf<KvProjectile>()));
}

engine::Routine KvPtDcParabola::Arc(engine::Weak<KvPtDcParabola> self, engine::Weak<KvProjectile> prj) {
  float x = 0;
  while (true) {
    KvPtDcParabola* me = self.Get();
    KvProjectile* p = prj.Get();
    if (!me || !p) co_return;
    const float dt = engine::Time::deltaTime();
    x += dt * me->speed;
    me->core->setLocalPosition({0, me->HeightAt(x), 0});
    if (me->autoRotate) {
      const float s = dt * me->speed;
      // Looks one step ahead along the curve; once normalised, v is the sine of the slope, which
      // asin turns back into an angle.
      float u = s, v = me->HeightAt(x + s) - me->HeightAt(x);
      const float len = std::sqrt(u * u + v * v);
      if (len > 0) {
        u /= len;
        v /= len;
      }
      if (p->direction.x < 0) v = -v;
      me->autoRotate->setLocalRotation(me->baseRotScale * me->baseRotScale * std::asin(v) * kRadToDeg);
    }
    co_await engine::WaitFrames{1};
  }
}

void KvPtDcWave::Boot(KvProjectile& prj) {
  projectile = &prj;
  const engine::Vec3 d = prj.direction;
  // The direction turned by a quarter: flight along (1, 0) swings along (0, 1). A direction of
  // almost no length gives a zero side, and the anchor stays at its local origin.
  engine::Vec3 side{-d.y, d.x, 0};
  const float len = std::sqrt(side.x * side.x + side.y * side.y);
  side = len > 0.00001f ? engine::Vec3{side.x / len, side.y / len, 0} : engine::Vec3{};
  swing_.Stop();
  if (anchor) swing_ = prj.StartRoutine(Swing(WeakSelf<KvPtDcWave>(), side));
}

engine::Routine KvPtDcWave::Swing(engine::Weak<KvPtDcWave> self, engine::Vec3 side) {
  float phase = 0;
  while (KvPtDcWave* me = self.Get()) {
    const float k = std::sin(phase) * me->distance;
    me->anchor->setLocalPosition({side.x * k, side.y * k, 0});
    co_await engine::WaitFrames{1};
    if (!(me = self.Get())) co_return;
    // The phase is summed up frame by frame, so a changed interval alters the pace without a jump;
    // an interval of 0 or less adds nothing and avoids the division.
    if (me->interval > 0) phase += Ease::DoublePi / me->interval * engine::Time::deltaTime();
  }
}

void KvPtDcYAxis::Awake() {
  if (core) b = core->localPosition().y;
}

float KvPtDcYAxis::Slope(float b, float targetHeight, float distance) {
  // From height 1 to 0.4 over a distance of 6 the slope is -0.1; a distance of 0 keeps the shot
  // level.
  return distance > 0 ? (targetHeight - b) / distance : 0;
}

void KvPtDcYAxis::Boot(KvProjectile& prj) {
  projectile = &prj;
  speed = prj.speed();
  a = Slope(b, targetHeight, Distance(prj.from, prj.to));
  done = false;
  sink_.Stop();
  if (core) sink_ = prj.StartRoutine(Sink(WeakSelf<KvPtDcYAxis>(), prj.WeakSelf<KvProjectile>()));
}

engine::Routine KvPtDcYAxis::Sink(engine::Weak<KvPtDcYAxis> self, engine::Weak<KvProjectile> prj) {
  float x = 0;
  while (true) {
    KvPtDcYAxis* me = self.Get();
    KvProjectile* p = prj.Get();
    if (!me || !p) co_return;
    x += engine::Time::deltaTime() * me->speed;
    const float height = me->a * x + me->b;
    me->core->setLocalPosition({0, height, 0});
    // With that slope the ground is met at x = 10, beyond the aim point. The flag is set before
    // the call and cleared only by Boot, so OnHitGround is called from here at most once per
    // flight.
    if (!me->done && height <= 0) {
      me->done = true;
      p->OnHitGround();
    }
    co_await engine::WaitFrames{1};
  }
}

}  // namespace kv
