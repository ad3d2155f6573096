/*
 * Puts gauges over units and keeps them current. The presenter hears units enter and leave the
 * camera's radar and listens to the world's bus; for each gauge it needs, it takes one from the
 * pool, hands it the world and camera, then calls Display. From there the gauge runs its own frame
 * loop, which finds the unit by key, updates the value and moves the gauge. Two maps by unit key
 * hold the life bars and work gauges in use, and removal gives them back to the pool. The summed
 * boss gauge stands apart: it is not pooled and refreshes on a timer.
 */
#include "hud/dashboard/KvuUnitGauges.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "foundation/math/KvUtil.h"
#include "hud/dashboard/KvuGauge.h"
#include "model/building/KvBuilding.h"
#include "model/resource/KvResource.h"
#include "model/world/World.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/effect/KvSpritePooler.h"
#include "presentation/radar/KvUnitRadar.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

// ---- following a unit

void KvuUnitGaugeBase::Display(KvUnit& unit) {
  target = unit.key();
  OnDisplay(unit);
  // A gauge can be displayed again for another unit; stopping the old loop first keeps two loops
  // from driving one gauge.
  traceRoutine.Stop();
  traceRoutine = StartRoutine(TraceLoop(WeakSelf<KvuUnitGaugeBase>()));
}

KvUnit* KvuUnitGaugeBase::Target() const {
  if (!world) return nullptr;
  // The hero is held by the world, not looked up in the area, so its gauge still finds it while
  // there is no area.
  if (target.type == KvUnitType::Hero) return world->hero();
  return world->area() ? world->area()->GetUnit(target) : nullptr;
}

engine::Vec2 KvuUnitGaugeBase::ProjectedPosition(const KvUnit& unit) const {
  engine::Application* app = engine::Application::Current();
  UIPresenter* ui = App::mainUI();
  if (!camera || !camera->cam || !app || !ui) return kParkedOffScreen;
  const engine::Vec2 screen = app->screenSize();
  // The width is the divisor of the scale below, so a screen without one parks the gauge instead.
  if (screen.x <= 0) return kParkedOffScreen;
  const engine::Vec2 s = camera->cam->WorldToScreenPoint(unit.talkBoxPos());
  // With a HUD 720 wide on a 1440 by 2560 screen, k is 0.5, and the screen point (1080, 1280)
  // becomes (180, 0): right of the centre, at mid height.
  const float k = ui->GetSceneSize().x / screen.x;
  return {(s.x - screen.x / 2) * k, (s.y - screen.y / 2) * k};
}

void KvuUnitGaugeBase::Trace() {
  KvUnit* unit = Target();
  if (!unit) return;
  OnTrace(*unit);
  rt()->anchoredPosition = GetTargetPosition(*unit);
}

// Traces before it waits, so the gauge is placed in the loop's first step. The weak handle is
// tested after each frame, which ends the loop once the gauge is destroyed.
engine::Routine KvuUnitGaugeBase::TraceLoop(engine::Weak<KvuUnitGaugeBase> self) {
  while (self) {
    self->Trace();
    co_await engine::WaitFrames{1};
  }
}

// Stops the loop and forgets the key, so a gauge lying in the pool no longer follows its last
// unit.
void KvuUnitGaugeBase::OnGoingIntoPool() {
  traceRoutine.Stop();
  target = {};
}

// ---- life bars

void KvuUnitHpGauge::OnDisplay(KvUnit& unit) {
  // Remembering the rate drawn here keeps the first OnTrace from setting the same value again.
  lastHpRate = unit.hpRate();
  if (hpGauge) hpGauge->SetValue(unit.totalLife(), unit.hp(), false);
}

void KvuUnitHpGauge::OnTrace(KvUnit& unit) {
  // Rates are compared, not points: going from 50 of 100 to 60 of 120 leaves the rate at 0.5, and
  // the gauge is not set again.
  if (KvUtil::Approximately(unit.hpRate(), lastHpRate)) return;
  if (hpGauge) hpGauge->SetValue(unit.totalLife(), unit.hp(), true);
  lastHpRate = unit.hpRate();
}

engine::Vec2 KvuUnitHpGauge::GetTargetPosition(KvUnit& unit) {
  // A fixed bar stays in its place even at full life; the parking below is for floating bars only.
  if (fixedPosition) return basePosition;
  // Parking only moves the bar. Its loop goes on, so the bar comes back over the unit on the first
  // frame that finds it hurt.
  if (KvUtil::Approximately(unit.hpRate(), 1)) return kParked;
  return ProjectedPosition(unit);
}

float KvuHeroHpGauge::BarWidth(float life) {
  // Life 85 gives 2.5 steps, rounded to 2, so the width is 70; life 95 gives 3.5, rounded to 4, so
  // 80. From 120 life on, the cap of 90 holds.
  const float n = std::nearbyint(std::max(0.f, life - 60) * 0.5f / 5);
  return std::min(90.f, 60 + 5 * n);
}

void KvuHeroHpGauge::Resize(KvUnit& unit) {
  const float life = unit.stats() ? unit.stats()->totalLife : static_cast<float>(unit.totalLife());
  // The tolerance grows with the larger value, about 0.0001 at 100 life, so rounding noise does
  // not resize the bar. The starting total of -1 differs from any life of zero or more, so the
  // first call sets the size.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(life), std::fabs(totalLife)), 8 * 1.17549435e-38f);
  if (std::fabs(life - totalLife) <= tolerance) return;
  totalLife = life;
  rt()->sizeDelta = {BarWidth(life), kHeight};
}

void KvuHeroHpGauge::OnDisplay(KvUnit& unit) {
  KvuUnitHpGauge::OnDisplay(unit);
  Resize(unit);
}

void KvuHeroHpGauge::OnTrace(KvUnit& unit) {
  KvuUnitHpGauge::OnTrace(unit);
  // Runs even when the base found the rate unchanged, so a rise in total life at full health still
  // widens the bar.
  Resize(unit);
}

// ---- work gauges

void KvuBuildingWorkGauge::OnDisplay(KvUnit& unit) {
  // Injection has to come before the sprite pooler is read below.
  BeanContainer::LazyDI(this);
  auto* building = dynamic_cast<KvBuilding*>(&unit);
  // The first work is copied, so the slider keeps its start and duration whatever later happens to
  // the building's list. A building without works leaves an empty work.
  work = building && !building->dao->works.empty() ? building->dao->works.front() : KvBuildingWork{};
  if (icon && work.type == KvBuildingWorkType::MaterialCrafting && spritePooler)
    icon->sprite = spritePooler->GetMaterial(work.code);
  if (icon) icon->setEnabled(icon->sprite != nullptr);
  RefreshSlider(unit);
}

void KvuBuildingWorkGauge::OnTrace(KvUnit& unit) { RefreshSlider(unit); }

void KvuBuildingWorkGauge::RefreshSlider(KvUnit& unit) {
  if (!slider || !unit.ws()) return;
  const float now = unit.ws()->time().timestamp();
  // A work started at 100 that lasts 40 stands at 0.25 when the time is 110. One without a
  // duration shows as full, which also avoids dividing by zero.
  slider->SetValueWithoutNotify(work.duration > 0 ? (now - work.start) / work.duration : 1.f);
}

// ---- total boss gauge

void KvuTotalBossHpGauge::Display(World& w, const std::vector<KvEnemy*>& list) {
  world = &w;
  bosses.clear();
  // Only keys and total life are kept, not the enemy pointers, so the list may go away after the
  // call.
  for (KvEnemy* e : list)
    if (e) bosses.push_back({e->key(), e->stats() ? e->stats()->totalLife : 0.f});
  gameObject().SetActive(true);
  lastHpRate = -1;
  refreshRoutine.Stop();
  Refresh(true);
  // Refresh hides the gauge when there is no life to sum; the loop is started only if it stayed
  // active.
  if (gameObject().activeSelf()) refreshRoutine = StartRoutine(RefreshLoop(WeakSelf<KvuTotalBossHpGauge>()));
}

void KvuTotalBossHpGauge::Hide() {
  refreshRoutine.Stop();
  gameObject().SetActive(false);
}

void KvuTotalBossHpGauge::Refresh(bool force) {
  float total = 0, hp = 0;
  for (Boss& b : bosses) {
    KvUnit* unit = world && world->area() ? world->area()->GetUnit(b.key) : nullptr;
    // The last known total is kept for a boss that has left the area, so its share stays in the
    // sum. Of two bosses with 300 each, one gone and the other at 150, the gauge shows 150 of 600.
    if (unit && unit->stats()) b.totalLife = unit->stats()->totalLife;
    total += b.totalLife;
    // A boss the area has let go is dead: it counts with no life left.
    if (unit && !unit->IsDead()) hp += static_cast<float>(unit->hp());
  }
  if (total <= 0) {
    // No boss to sum: nothing to show (and no rate to divide out).
    Hide();
    return;
  }
  const float rate = hp / total;
  // A skipped change leaves lastHpRate as it was, so small losses add up until together they pass
  // the threshold.
  if (!force && std::fabs(rate - lastHpRate) <= 0.001f) return;
  if (hpGauge) hpGauge->SetValue(static_cast<int>(total), static_cast<int>(hp), true);
  lastHpRate = rate;
}

engine::Routine KvuTotalBossHpGauge::RefreshLoop(engine::Weak<KvuTotalBossHpGauge> self) {
  while (self) {
    co_await engine::WaitSeconds{kRefreshInterval};
    if (self) self->Refresh(false);
  }
}

// ---- the presenter

void KvuUnitGaugePresenter::Boot(World& w) {
  KvEventBus& bus = BindWorld(w);
  gauges.clear();
  workGauges.clear();
  // BindWorld drops the handlers on the bus only. Those on the radar are dropped here, or a second
  // Boot would hear each unit twice.
  if (KvUnitRadar* old = radar_.Get()) {
    old->onUnitEnter.RemoveAll(this);
    old->onUnitExit.RemoveAll(this);
  }
  if (auto* r = camera ? dynamic_cast<KvUnitRadar*>(camera->radar) : nullptr) {
    radar_ = r->WeakSelf<KvUnitRadar>();
    r->onUnitEnter.Add(this, [this](KvUnit* u) { OnUnitEnter(u); });
    r->onUnitExit.Add(this, [this](KvUnit* u) {
      if (u) RemoveBar(u->key());
    });
  }
  // Units the camera saw before the HUD booted entered unheard: they count as entering now.
  if (KvUnitRadar* r = radar_.Get()) {
    // Gathered into one list first, so the radar's own collections are not being walked while
    // gauges are made.
    std::vector<KvUnit*> inside;
    for (KvHero* h : r->heroes.values()) inside.push_back(h);
    for (KvEnemy* e : r->enemies.values()) inside.push_back(e);
    for (KvResource* x : r->resources.values()) inside.push_back(x);
    for (KvBuilding* b : r->buildings.values()) inside.push_back(b);
    for (KvUnit* u : inside) OnUnitEnter(u);
  }
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) { RefreshBossGauge(); });
  bus.onAreaTearDown.Add(this, [this](const KvAreaKey&) {
    if (totalTotalBossHpGauge) totalTotalBossHpGauge->Hide();
    // The next area numbers its units afresh: no bar may carry over to a unit of the same number.
    // The hero goes along, and so does its bar.
    std::vector<KvUnitKey> keys;
    // The keys are copied out first because the removal calls erase from these same maps, which
    // would break the loops over them.
    for (auto& [key, ref] : gauges)
      if (key.type != KvUnitType::Hero) keys.push_back(key);
    for (auto& [key, ref] : workGauges) keys.push_back(key);
    for (const KvUnitKey& key : keys) {
      RemoveBar(key);
      RemoveWorkGauge(key);
    }
  });
  // The key is handed on rather than the pointer, since the enemy may be gone when the delay ends.
  bus.onEnemyDead.Add(this, [this](KvEnemy* e) {
    if (e) StartRoutine(RemoveLater(WeakSelf<KvuUnitGaugePresenter>(), e->key()));
  });
  bus.onResourceDead.Add(this, [this](KvResource* r) {
    if (r) StartRoutine(RemoveLater(WeakSelf<KvuUnitGaugePresenter>(), r->key()));
  });
  bus.onBuildingWorkStart.Add(this, [this](KvBuilding* b, KvBuildingWork*) {
    if (b && !workGauges.contains(b->key())) AddWorkGauge(*b);
  });
  bus.onBuildingWorkComplete.Add(this, [this](KvBuilding* b, KvBuildingWork*) {
    if (b) RemoveWorkGauge(b->key());
  });
  bus.onBuildingActorReturn.Add(this, [this](KvBuilding* b) {
    if (b) RemoveWorkGauge(b->key());
  });
  RefreshBossGauge();
}

engine::Routine KvuUnitGaugePresenter::RemoveLater(engine::Weak<KvuUnitGaugePresenter> self, KvUnitKey key) {
  co_await engine::WaitSeconds{kDeadDelay};
  // If the unit left the radar during the delay, its bar is already gone and RemoveBar finds
  // nothing to do.
  if (self) self->RemoveBar(key);
}

void KvuUnitGaugePresenter::OnUnitEnter(KvUnit* unit) {
  if (!unit) return;
  switch (unit->type()) {
    case KvUnitType::Enemy:
    case KvUnitType::Resource:
    case KvUnitType::Hero: break;
    case KvUnitType::Building:
      if (!workGauges.contains(unit->key())) {
        auto* b = dynamic_cast<KvBuilding*>(unit);
        if (b && !b->dao->works.empty()) AddWorkGauge(*unit);
        return;
      }
      break;
    default: return;
  }
  if (!gauges.contains(unit->key())) AddBar(*unit);
}

void KvuUnitGaugePresenter::AddBar(KvUnit& unit) {
  // A unit that is already dead gets no bar.
  if (unit.IsDead() || !goPooler) return;
  const std::string* path = &normalTemplate;
  if (unit.type() == KvUnitType::Hero) {
    path = &heroTemplate;
  } else if (auto* e = dynamic_cast<KvEnemy*>(&unit); e && e->dao->boss) {
    const KvArea* area = world ? world->area() : nullptr;
    // Outside a MultiBoss area a boss's life shows in the total boss gauge only.
    if (!area || !area->profile || area->profile->areaType() != KvAreaType::MultiBoss) return;
    path = &bossTemplate;
  }
  auto* bar = goPooler->Get<KvuUnitHpGauge>(*path, &gameObject());
  if (!bar) return;
  // World and camera must be set before Display, because the loop it starts needs both to find and
  // place the unit.
  bar->world = world;
  bar->camera = camera;
  bar->Display(unit);
  gauges[unit.key()] = bar;
}

void KvuUnitGaugePresenter::RemoveBar(const KvUnitKey& key) {
  auto it = gauges.find(key);
  if (it == gauges.end()) return;
  // The reference can be empty when the gauge itself is gone; the map entry is erased all the
  // same.
  if (KvuUnitHpGauge* bar = it->second.Get(); bar && goPooler) goPooler->Return(bar);
  gauges.erase(it);
}

void KvuUnitGaugePresenter::AddWorkGauge(KvUnit& building) {
  if (!goPooler) return;
  auto* gauge = goPooler->Get<KvuBuildingWorkGauge>(workTemplate, &gameObject());
  if (!gauge) return;
  gauge->world = world;
  gauge->camera = camera;
  gauge->Display(building);
  workGauges[building.key()] = gauge;
}

void KvuUnitGaugePresenter::RemoveWorkGauge(const KvUnitKey& key) {
  auto it = workGauges.find(key);
  if (it == workGauges.end()) return;
  if (KvuBuildingWorkGauge* gauge = it->second.Get(); gauge && goPooler) goPooler->Return(gauge);
  workGauges.erase(it);
}

void KvuUnitGaugePresenter::RefreshBossGauge() {
  if (!totalTotalBossHpGauge || !world || !world->area()) return;
  KvArea& area = *world->area();
  // An area without a profile counts as a dungeon and so gets no boss gauge.
  const KvAreaType type = area.profile ? area.profile->areaType() : KvAreaType::Dungeon;
  if (type != KvAreaType::Boss && type != KvAreaType::MultiBoss) return;
  std::vector<KvEnemy*> list;
  for (auto& [no, e] : area.enemies)
    if (e && e->dao->boss) list.push_back(e.get());
  totalTotalBossHpGauge->Display(*world, list);
}

void KvuUnitGaugePresenter::OnDestroy() {
  // The radar's handlers capture this, so they must be gone before the presenter is. The base then
  // does the same for the bus.
  if (KvUnitRadar* r = radar_.Get()) {
    r->onUnitEnter.RemoveAll(this);
    r->onUnitExit.RemoveAll(this);
  }
  KvuWorldWidget::OnDestroy();
}

}  // namespace kv
