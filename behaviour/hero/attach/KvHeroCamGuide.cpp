/*
 * Steers the hero's camera offset by a weighted mean of the directions to the enemies on the main
 * camera's radar. OnBoot looks up the radar and the hero and starts one routine, which passes
 * GetCamPos through the smoothing filter. An area start empties that filter, so samples from
 * before it don't blend into the new view.
 */
#include "behaviour/hero/attach/KvHeroCamGuide.h"

#include <algorithm>
#include <cmath>

#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

void KvHeroCamGuide::OnBoot() {
  BeanContainer::LazyDI(this);
  WorldService* service = worldService.get();
  KvCamera* cam = service && service->presenters ? service->presenters->mainCam() : nullptr;
  radar = cam ? dynamic_cast<KvUnitRadar*>(cam->radar) : nullptr;
  hero = unit && unit->type() == KvUnitType::Hero ? static_cast<KvHero*>(unit) : nullptr;
  updateRoutine_.Stop();
  updateRoutine_ = StartRoutine(UpdatePos(WeakSelf<KvHeroCamGuide>()));
  // Drops the listener of an earlier boot, so a second boot doesn't register it twice.
  Unsubscribe();
  if (hero && hero->ws()) {
    bus_ = &hero->ws()->eventBus();
    bus_->onAreaStart.Add(this, [this](KvAreaKey, KvAreaKey, KvUnit*) { OnAreaStart(); });
  }
}

void KvHeroCamGuide::OnDisable() { Unsubscribe(); }

void KvHeroCamGuide::Unsubscribe() {
  if (bus_) bus_->onAreaStart.RemoveAll(this);
  bus_ = nullptr;
}

engine::Routine KvHeroCamGuide::UpdatePos(engine::Weak<KvHeroCamGuide> self) {
  while (true) {
    co_await engine::WaitFrames{2};
    KvHeroCamGuide* g = self.Get();
    if (!g) co_return;
    if (g->hero) g->hero->camFocusOffset = g->filter.Filter(g->GetCamPos());
  }
}

engine::Vec3 KvHeroCamGuide::GetCamPos() const {
  if (!radar || !hero || radar->enemies.empty()) return {0, 0, 0};
  const KvVec at = hero->pos();
  KvVec sum = KvVec::zero;
  radar->enemies.each([&](KvEnemy* enemy) {
    const KvVec d = enemy->pos().Subtract(at);
    const float distance = d.Len();
    if (distance < kTooClose) return;
    const bool target = hero->target == enemy;
    // A target 3 units away pulls by 1.5, one 4 or more away by 2; another enemy pulls by 0.5 at 8
    // units and by 2 at 2 units or less.
    const float w = target ? std::min(kMaxLean, distance / 2) : std::min(kMaxLean, 4 / distance);
    sum = sum.Add(d.Scalar(w / distance));
  });
  // Enemies skipped as too close still count here.
  const float n = static_cast<float>(radar->enemies.size());
  return {sum.x / n, sum.y / n, 0};
}

}  // namespace kv
