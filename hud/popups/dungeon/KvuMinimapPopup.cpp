/*
 * Shows the dashboard's minimap picture enlarged and keeps markers on it in step with the area's
 * units while the popup is open. OnDisplay rebuilds picture and markers once, then starts a
 * routine that about ten times a second looks each marked unit up by key and repositions its
 * marker; OnHide stops that routine. The tags map joins the two halves: the rebuild fills it and
 * the routine reads it, so a unit that enters the area later has no marker until the next rebuild.
 */
#include "hud/popups/dungeon/KvuMinimapPopup.h"

#include "engine/core/Scheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "hud/HudScene.h"
#include "hud/dashboard/KvuMinimap.h"
#include "hud/popups/dungeon/DpKit.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "model/area/KvArea.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/object/KvObject.h"
#include "foundation/math/KvUtil.h"
#include "model/world/World.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

std::unique_ptr<PopupPanelEaser> KvuMinimapPopup::GetPopupEaser() { return dpop::PopEaserOverTop(this); }

engine::Vec2 KvuMinimapPopup::UnitPosInMinimap(const KvUnit& unit) {
  const KvVec p = unit.pos();
  return {static_cast<float>(KvUtil::Truncate(p.x)) * kScale, static_cast<float>(KvUtil::Truncate(p.y)) * kScale};
}

void KvuMinimapPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  dpop::Relabel(&transform());
  RefreshUI();
  // A display without a hide in between finds the earlier routine still running; stopping it first
  // keeps a single tracer.
  traceRoutine.Stop();
  traceRoutine = StartRoutine(TraceAll(WeakSelf<KvuMinimapPopup>()));
}

void KvuMinimapPopup::OnHide() { traceRoutine.Stop(); }

void KvuMinimapPopup::AddTag(const KvUnit& unit, const std::string& path, engine::RectTransform* box) {
  if (!goPooler || !box) return;
  auto* tag = goPooler->Get<KvuMinimapTag>(path, &box->gameObject());
  if (!tag) return;
  tag->rt()->anchoredPosition = UnitPosInMinimap(unit);
  // This entry is how TraceOnce moves the marker and ClearTags returns it, so unit keys must
  // differ across hero, enemies and objects.
  tags[unit.key()] = tag;
}

void KvuMinimapPopup::ClearTags() {
  // Resolves goPooler, which AddTag needs too: RefreshUI relies on this call coming before it adds
  // markers.
  BeanContainer::LazyDI(this);
  for (auto& [key, ref] : tags)
    if (KvuMinimapTag* tag = ref.Get(); tag && goPooler) goPooler->Return(tag);
  tags.clear();
}

void KvuMinimapPopup::RefreshUI() {
  if (minimap && origin) {
    minimap->sprite = origin->sprite;
    minimap->setEnabled(minimap->sprite != nullptr);
    const engine::Vec2 px = minimap->sprite ? engine::Vec2{minimap->sprite->rect.width, minimap->sprite->rect.height}
                                            : engine::Vec2{};
    // Pixels and tiles share one scale, so markers line up when the sprite has one pixel per tile:
    // 100 by 60 pixels become 500 by 300 units.
    engine::RectOf(*minimap)->sizeDelta = {px.x * kScale, px.y * kScale};
    if (anchor) anchor->sizeDelta = {px.x * kScale, px.y * kScale};
  }
  // Cleared before the area is checked, so that a display without an area leaves no old markers.
  ClearTags();
  World* w = dpop::LiveWorld();
  KvArea* area = w ? w->area() : nullptr;
  if (!area) return;
  if (KvHero* hero = w->hero()) AddTag(*hero, heroTag, heroBox);
  for (auto& [no, enemy] : area->enemies)
    if (enemy) AddTag(*enemy, enemyTag, enemyBox);
  for (auto& [no, obj] : area->objects)
    if (obj && obj->rule && KvuMinimap::HasTag(obj->rule->type)) AddTag(*obj, objectTag, objectBox);
}

void KvuMinimapPopup::TraceOnce() {
  World* w = dpop::LiveWorld();
  KvArea* area = w ? w->area() : nullptr;
  if (!area) return;
  for (auto& [key, ref] : tags) {
    KvuMinimapTag* tag = ref.Get();
    if (!tag) continue;
    // A unit gone meanwhile leaves its marker where it was.
    if (KvUnit* unit = area->GetUnit(key)) tag->rt()->anchoredPosition = UnitPosInMinimap(*unit);
  }
}

engine::Routine KvuMinimapPopup::TraceAll(engine::Weak<KvuMinimapPopup> self) {
  // The weak handle is tested again after each wait, which ends the loop once the popup is gone.
  while (self) {
    self->TraceOnce();
    co_await engine::WaitSeconds{kTraceInterval};
  }
}

KvuMinimapPopup* BuildMinimapPopup(engine::Transform* layer, engine::Image* origin) {
  auto* p = dpop::MakePopup<KvuMinimapPopup>(layer, "MinimapPopup", {680, 1100});
  engine::Transform* paper = &p->transform();
  dpop::Title(paper, "p.minimap.title", 680);
  dpop::CloseButton(paper, [p] {
    if (p->CanHide()) p->Hide();
  });
  engine::RectTransform* frame = kit::Box(paper, "Frame", {0.5f, 0.5f}, {620, 1000}, {0, -20});
  auto* back = kit::ImageOn(frame, nullptr, engine::Color::FromBytes(24, 20, 30));
  (void)back;
  // Clips the map to the frame; at scale 5 that cuts pictures larger than 124 by 200 pixels.
  frame->gameObject().AddComponent<engine::RectMask2D>();
  engine::RectTransform* anchor = kit::Box(&frame->transform(), "Anchor", {0.5f, 0.5f}, {0, 0}, {});
  engine::RectTransform* mapRt = kit::Box(&anchor->transform(), "Map", {0.5f, 0.5f}, {0, 0}, {});
  p->minimap = kit::ImageOn(mapRt, nullptr);
  auto box = [anchor](const char* name) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, &anchor->transform());
    // Markers stand from the map's bottom-left corner, one tile every five units.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    return rt;
  };
  p->objectBox = box("ObjectBox");
  p->enemyBox = box("EnemyBox");
  p->heroBox = box("HeroBox");
  p->anchor = anchor;
  p->origin = origin;
  p->heroTag = hud::kHeroTag;
  p->enemyTag = hud::kEnemyTag;
  p->objectTag = hud::kObjectTag;
  return p;
}

}  // namespace kv
