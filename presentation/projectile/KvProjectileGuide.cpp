/*
 * Draws a short-lived aiming line between two units. Play starts two routines side by side: Fade
 * drives the alpha and finally returns the guide to the pool, while PlaceNextFrame sets position
 * and direction once. They share drawn_ and end_, which let a change of alpha redraw the line only
 * after it has been placed.
 */
#include "presentation/projectile/KvProjectileGuide.h"

#include <cmath>

#include "engine/core/Time.h"
#include "foundation/scene/ease/Ease.h"
#include "model/unit/KvUnit.h"
#include "model/world/World.h"
#include "presentation/projectile/PxLineDrawer.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "ui/app/App.h"

namespace kv {

namespace {
KvUnitActorCore* CoreOf(KvUnit* unit) { return unit ? dynamic_cast<KvUnitActorCore*>(unit->core()) : nullptr; }

engine::Vec3 AnchorOr(engine::Transform* anchor, KvUnitActorCore& core) {
  return anchor ? anchor->position() : core.transform().position();
}
}  // namespace

void KvProjectileGuide::Awake() {
  if (!App::ready()) return;
  BeanContainer::LazyDI(this);
  if (!line) line = gameObject().GetComponentInChildren<PxLineDrawer>(true);
}

void KvProjectileGuide::Play(KvUnit* o, KvUnit* t, float sec, std::function<void(engine::Vec2)> onUpdate) {
  owner = o;
  target = t;
  guideSec = sec;
  onUpdateGuide = std::move(onUpdate);
  // Cleared before Fade starts, so its first ShowAlpha(0) does not redraw the line to the end
  // point of an earlier use.
  drawn_ = false;
  gameObject().SetActive(true);
  StartRoutine(Fade(WeakSelf<KvProjectileGuide>()));
  StartRoutine(PlaceNextFrame(WeakSelf<KvProjectileGuide>()));
}

void KvProjectileGuide::ShowAlpha(float a) {
  if (!line) return;
  engine::Color c = line->color;
  c.a = a;
  line->SetColor(c);
  // The drawer takes its colour when it draws: the placed line is drawn again to the same end.
  if (drawn_) line->LineTo(end_.x, end_.y);
}

engine::Routine KvProjectileGuide::Fade(engine::Weak<KvProjectileGuide> self) {
  KvProjectileGuide* g = self.Get();
  if (!g) co_return;
  // With guideSec 1 the hold is 0.85 s and the whole run about 1.05 s; below 0.15 the hold is
  // skipped and the two fades alone take about 0.2 s.
  const float peak = g->alpha, hold = g->guideSec - 0.15f;
  g->ShowAlpha(0);
  for (float t = 0; t < kFade;) {
    co_await engine::WaitFrames{1};
    // The guide may be destroyed during any wait, so the pointer is fetched again after each one.
    if (!(g = self.Get())) co_return;
    t += engine::Time::deltaTime();
    // The last frame usually overshoots kFade; the clamp makes the fade end exactly on its final
    // alpha.
    g->ShowAlpha(Ease::easeOutQuad(0, peak, std::min(1.f, t / kFade)));
  }
  if (hold > 0) co_await engine::WaitSeconds{hold};
  for (float t = 0; t < kFade;) {
    co_await engine::WaitFrames{1};
    if (!(g = self.Get())) co_return;
    t += engine::Time::deltaTime();
    g->ShowAlpha(Ease::easeOutQuad(peak, 0, std::min(1.f, t / kFade)));
  }
  if ((g = self.Get()) && !g->isInPool && g->goPooler) g->goPooler->Return(g);
}

engine::Routine KvProjectileGuide::PlaceNextFrame(engine::Weak<KvProjectileGuide> self) {
  co_await engine::WaitFrames{1};
  if (KvProjectileGuide* g = self.Get()) g->Place();
}

void KvProjectileGuide::Place() {
  World* w = WorldService::LiveWorld(worldService.get());
  KvArea* area = w ? w->area() : nullptr;
  KvUnitActorCore *oc = CoreOf(owner), *tc = CoreOf(target);
  // Both units must still be registered in the area under their own keys. Otherwise nothing is
  // placed, drawn_ stays false, and Fade still returns the guide.
  if (!area || !oc || !tc || area->GetUnit(owner->key()) != owner || area->GetUnit(target->key()) != target) return;
  const engine::Vec3 p = AnchorOr(oc->prjAnchor(), *oc), q = AnchorOr(tc->bodyAnchor, *tc);
  owner->LookAt({q.x, q.y});
  if (onUpdateGuide) onUpdateGuide({q.x, q.y});
  engine::Vec3 d{q.x - p.x, q.y - p.y, 0};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Anchors at the same spot give a zero direction instead of a division by zero.
  d = len > 0.00001f ? engine::Vec3{d.x / len, d.y / len, 0} : engine::Vec3{};
  const float r = owner->radius();
  // With p at (0, 0), q at (3, 4) and radius 0.5, d is (0.6, 0.8), the guide stands at (0.3, 0.4)
  // and end_ is (6, 8).
  transform().setPosition({p.x + d.x * r, p.y + d.y * r, p.z});
  end_ = {d.x * kLength, d.y * kLength};
  drawn_ = true;
  if (line) line->LineTo(end_.x, end_.y);
}

void KvProjectileGuide::OnGoingIntoPool() {
  owner = nullptr;
  target = nullptr;
  // Dropping the callback also releases whatever it captured, so a pooled guide keeps nothing
  // alive.
  onUpdateGuide = nullptr;
  drawn_ = false;
}

}  // namespace kv
