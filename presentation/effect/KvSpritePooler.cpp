#include "presentation/effect/KvSpritePooler.h"

#include "foundation/core/Log.h"

namespace kv {

KV_BEAN(KvSpritePooler)

namespace {

engine::SpritePtr Find(const std::unordered_map<int, engine::SpritePtr>& map, int index) {
  auto it = map.find(index);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

std::string KvSpritePooler::SheetPath(const std::string& key) { return "World/" + key + "/" + key; }

engine::Task<bool> KvSpritePooler::Initialize() {
  if (!isReady) {
    materials.clear();
    buildings.clear();
    waypoints.clear();
    enemyAtlas = engine::SpriteSheet::Load(kEnemyAtlas);
    LoadSheet("Material", kMaterialCount, materials);
    LoadSheet("Building", kBuildingCount, buildings);
    LoadSheet("Waypoint", kWaypointCount, waypoints);
    isReady = true;
  }
  co_return true;
}

void KvSpritePooler::LoadSheet(const std::string& key, int count, std::unordered_map<int, engine::SpritePtr>& map) {
  auto sheet = engine::SpriteSheet::Load(SheetPath(key));
  if (!sheet) return;
  for (int i = 0; i < count; ++i) {
    if (engine::SpritePtr sprite = sheet->Get(key + "_" + std::to_string(i))) map[i] = std::move(sprite);
  }
}

engine::SpritePtr KvSpritePooler::GetMaterial(int code) const {
  engine::SpritePtr s = Find(materials, code);
  if (!s) log::error("No Material Sprite for ", code);
  return s;
}

engine::SpritePtr KvSpritePooler::GetItem(int code) const {
  engine::SpritePtr s = Find(materials, code);
  if (!s) log::error("No Item Sprite for ", code);
  return s;
}

engine::SpritePtr KvSpritePooler::GetSkill(int code) const {
  engine::SpritePtr s = Find(materials, code + kSkillBase);
  if (!s) log::error("No Skill Sprite for ", code);
  return s;
}

engine::SpritePtr KvSpritePooler::GetPickaxe(int code) const {
  engine::SpritePtr s = Find(materials, code + kPickaxeBase);
  if (!s) log::error("No Piackaxe Sprite for ", code);
  return s;
}

engine::SpritePtr KvSpritePooler::GetUnlock(int code) const {
  engine::SpritePtr s = Find(materials, code + kUnlockBase);
  if (!s) log::error("No Unlock Sprite for ", code);
  return s;
}

engine::SpritePtr KvSpritePooler::GetWaypoint(int code) const {
  engine::SpritePtr s = Find(waypoints, code);
  if (!s) log::error("No Waypoint Sprite for ", code);
  return s;
}

engine::SpritePtr KvSpritePooler::GetBuilding(int code, int level) const {
  engine::SpritePtr s = Find(buildings, code + (level - 1) * kBuildingLevelStride);
  if (!s) log::error("No Building Sprite for ", code);
  return s;
}

engine::SpritePtr KvSpritePooler::GetEnemy(int code) const {
  return enemyAtlas ? enemyAtlas->Get(std::to_string(code)) : nullptr;
}

}  // namespace kv
