/*
 * Draws the area's blueprint into a texture and keeps a pooled tag for each marked unit, filed by
 * unit key in tags. Display rebuilds everything at boot and at each area start, while enemy births
 * and deaths add or remove single tags in between. TraceLoop calls Trace at intervals to move the
 * map under the hero and the tags with their units. Display stops the old loop before it clears
 * the tags and starts a new one only if the area's profile shows the minimap.
 */
#include "hud/dashboard/KvuMinimap.h"

#include <SDL.h>

#include "areagen/profile/KvAreaProfile.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvUtil.h"
#include "model/area/KvAreaService.h"
#include "model/object/KvObject.h"
#include "model/world/World.h"
#include "ui/popup/KvuPopups.h"

namespace kv {

engine::Color KvuMinimap::TileColor(int tileType) {
  switch (static_cast<BpTileType>(tileType)) {
    case BpTileType::Wall: return {1, 1, 1, 1};
    case BpTileType::Room:
    case BpTileType::Corridor:
    case BpTileType::Gate:
    case BpTileType::Smoothing: return {0.5f, 0.5f, 0.5f, 1};
    default: return {0, 0, 0, 0};
  }
}

bool KvuMinimap::HasTag(KvObjectType type) {
  switch (type) {
    case KvObjectType::Chest:
    case KvObjectType::Gate:
    case KvObjectType::Waypoint:
    case KvObjectType::Portal:
    case KvObjectType::Selection: return true;
    default: return false;
  }
}

// Dropping the fraction makes tags move tile by tile: x = 7.9 gives 7 and lands at 35.
engine::Vec2 KvuMinimap::MapPosition(const KvUnit& unit) {
  const KvVec p = unit.pos();
  return {static_cast<float>(KvUtil::Truncate(p.x)) * kUnitsPerTile, static_cast<float>(KvUtil::Truncate(p.y)) * kUnitsPerTile};
}

std::shared_ptr<engine::Texture> KvuMinimap::DrawTexture(const KvBluePrint& bp) {
  if (bp.width <= 0 || bp.height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, bp.width, bp.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  // The grid's own row sizes are checked below because map may hold fewer cells than width and
  // height promise; a missing cell is drawn as tile type 0.
  for (int y = 0; y < bp.height; ++y) {
    // Surface rows run top down; grid row 0 is the bottom of the area.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + (bp.height - 1 - y) * s->pitch);
    // MapRGBA packs each colour in the surface's own format, so the channel order is not repeated
    // here.
    for (int x = 0; x < bp.width; ++x) {
      int type = 0;
      if (y < static_cast<int>(bp.map.size()) && x < static_cast<int>(bp.map[y].size()))
        type = static_cast<int>(bp.map[y][x].type);
      const engine::Color c = TileColor(type);
      row[x] = SDL_MapRGBA(s->format, c.R8(), c.G8(), c.B8(), c.A8());
    }
  }
  SDL_UnlockSurface(s);
  auto texture = engine::Texture::FromSurface(s, "Minimap");
  SDL_FreeSurface(s);
  return texture;
}

// Subscribes first and then displays at once, so an area that is already active does not wait for
// the next start event.
void KvuMinimap::Boot(World& w) {
  KvEventBus& bus = BindWorld(w);
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) { Display(); });
  bus.onEnemyBorn.Add(this, [this](KvEnemy* e) {
    // An enemy may already have its tag from Display. Adding a second would overwrite the map
    // entry and lose the first tag without returning it to the pool.
    if (e && !tags.contains(e->key())) AddTag(*e, enemyTag, enemyBox);
  });
  bus.onEnemyDead.Add(this, [this](KvEnemy* e) {
    if (e) RemoveTag(e->key());
  });
  Display();
}

// The caller makes sure the key is not yet in tags. Without a pooler, a box or a pooled item,
// nothing is recorded.
void KvuMinimap::AddTag(const KvUnit& unit, const std::string& path, engine::RectTransform* box) {
  if (!goPooler || !box) return;
  auto* tag = goPooler->Get<KvuMinimapTag>(path, &box->gameObject());
  if (!tag) return;
  tag->rt()->anchoredPosition = MapPosition(unit);
  tags[unit.key()] = tag;
}

void KvuMinimap::RemoveTag(const KvUnitKey& key) {
  auto it = tags.find(key);
  if (it == tags.end()) return;
  // The reference can come back null; then there is nothing to return and only the entry is
  // dropped.
  if (KvuMinimapTag* tag = it->second.Get(); tag && goPooler) goPooler->Return(tag);
  tags.erase(it);
}

void KvuMinimap::ClearTags() {
  for (auto& [key, ref] : tags)
    if (KvuMinimapTag* tag = ref.Get(); tag && goPooler) goPooler->Return(tag);
  tags.clear();
}

// Does nothing until the world has an area. A missing profile counts as not showing the minimap,
// which turns the canvas off and starts no loop.
void KvuMinimap::Display() {
  if (!world || !world->area()) return;
  KvArea& area = *world->area();
  auto profile = areaService ? std::dynamic_pointer_cast<const KvAreaProfile>(areaService->GetAreaProfile(area.key()))
                             : nullptr;
  const bool show = profile ? profile->showMinimap : false;
  if (canvas) canvas->setEnabled(show);

  traceRoutine.Stop();
  ClearTags();
  if (show) {
    traceRoutine = StartRoutine(TraceLoop(WeakSelf<KvuMinimap>()));
    const KvBluePrint& bp = area.bp();
    mapSize = {bp.width, bp.height};
    texture = DrawTexture(bp);
    for (auto& [no, obj] : area.objects)
      if (obj && obj->rule && HasTag(obj->rule->type)) AddTag(*obj, objectTag, objectBox);
    if (mapImage) {
      mapImage->sprite = texture ? engine::Sprite::Whole(texture) : nullptr;
      mapImage->setEnabled(mapImage->sprite != nullptr);
      // The texture has one pixel per tile, so the image is stretched to the scale MapPosition
      // uses: 40 tiles wide becomes 200 units, and the tags fall on their tiles.
      engine::RectOf(*mapImage)->sizeDelta = {mapSize.x * kUnitsPerTile, mapSize.y * kUnitsPerTile};
    }
  }
  // Hero and enemy tags are placed even with the canvas off; object tags belong to the shown map
  // alone.
  if (KvHero* hero = world->hero()) AddTag(*hero, heroTag, heroBox);
  if (floorLabel) floorLabel->setText(FloorText());
  for (auto& [no, enemy] : area.enemies)
    if (enemy) AddTag(*enemy, enemyTag, enemyBox);
  // Places the anchor at once, which matters when no loop was started.
  Trace();
}

// The profile's own text wins. Otherwise level 3 of an act with 20 levels reads "3/20F", and an
// act without a rule reads "3/0F". A tutorial dungeon has no text. The caller must have a world.
std::string KvuMinimap::FloorText() const {
  const KvAreaKey key = world->activeArea();
  if (key.IsTutorialDungeon()) return {};
  auto profile = areaService ? std::dynamic_pointer_cast<const KvAreaProfile>(areaService->GetAreaProfile(key)) : nullptr;
  if (profile && !profile->levelDisplay.empty()) return profile->levelDisplay;
  const RuleAct* act = ruleService ? ruleService->acts.Find(key.act) : nullptr;
  return std::to_string(key.level) + "/" + std::to_string(act ? act->maxLevel : 0) + "F";
}

void KvuMinimap::Trace() {
  if (!world || !world->area()) return;
  if (KvHero* hero = world->hero(); hero && anchor) {
    const engine::Vec2 at = MapPosition(*hero);
    // Moving the anchor the opposite way keeps the hero in the middle: a hero at tile (12, 7) sits
    // at (60, 35), so the anchor goes to (-60, -35).
    anchor->anchoredPosition = {-at.x, -at.y};
  }
  for (auto& [key, ref] : tags) {
    KvuMinimapTag* tag = ref.Get();
    if (!tag) continue;
    // A tag whose unit the area no longer finds stays where it was; removal is left to RemoveTag
    // and ClearTags.
    if (KvUnit* unit = world->area()->GetUnit(key)) tag->rt()->anchoredPosition = MapPosition(*unit);
  }
}

// The weak reference is tested again after each wait, so the loop ends by itself once the minimap
// is destroyed.
engine::Routine KvuMinimap::TraceLoop(engine::Weak<KvuMinimap> self) {
  while (self) {
    self->Trace();
    co_await engine::WaitSeconds{kTraceInterval};
  }
}

void KvuMinimap::OnClickMinimap() {
  if (!popups) return;
  // Only logs; the call still goes to the registry for a type it lacks.
  if (!popups->popups.contains(KvuPopupType::Minimap)) log::info("Popup not built yet: Minimap");
  popups->OpenPopup(KvuPopupType::Minimap);
}

}  // namespace kv
