/*
 * Initialize fills one index-to-sprite map per sheet, and the getters turn a code into an index
 * and share one logging lookup. Pickaxes, unlocks and skills are offsets into the material map, so
 * their ranges must not run into each other.
 */
#include "presentation/effect/KvSpritePooler.h"

#include "foundation/core/Log.h"

namespace kv {

KV_BEAN(KvSpritePooler)

namespace {

// The sprite at index; a miss logs "No <what> Sprite for <code>", the code asked for before any offset.
engine::SpritePtr Lookup(const std::unordered_map<int, engine::SpritePtr>& map, int index, const char* what,
                         int code) {
  auto it = map.find(index);
  if (it != map.end()) return it->second;
  log::error("No ", what, " Sprite for ", code);
  return nullptr;
}

}  // namespace

std::string KvSpritePooler::SheetPath(const std::string& key) { return "World/" + key + "/" + key; }

engine::Task<bool> KvSpritePooler::Initialize() {
  // The flag is set even if a sheet failed to load, so a missing sheet is not tried again on later
  // calls.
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
    // Gaps in the sheet get no entry, which is how a lookup later tells a missing icon.
    if (engine::SpritePtr sprite = sheet->Get(key + "_" + std::to_string(i))) map[i] = std::move(sprite);
  }
}

engine::SpritePtr KvSpritePooler::GetMaterial(int code) const { return Lookup(materials, code, "Material", code); }

engine::SpritePtr KvSpritePooler::GetItem(int code) const { return Lookup(materials, code, "Item", code); }

engine::SpritePtr KvSpritePooler::GetSkill(int code) const {
  // Skill 5 reads index 725, yet a miss reports 5.
  return Lookup(materials, code + kSkillBase, "Skill", code);
}

// "Piackaxe" is the message as the game has always written it.
engine::SpritePtr KvSpritePooler::GetPickaxe(int code) const {
  return Lookup(materials, code + kPickaxeBase, "Piackaxe", code);
}

engine::SpritePtr KvSpritePooler::GetUnlock(int code) const {
  return Lookup(materials, code + kUnlockBase, "Unlock", code);
}

engine::SpritePtr KvSpritePooler::GetWaypoint(int code) const { return Lookup(waypoints, code, "Waypoint", code); }

engine::SpritePtr KvSpritePooler::GetBuilding(int code, int level) const {
  // Levels count from 1: code 3 is index 3 at level 1 and 24 at level 2. Code 6 at level 3 gives
  // 48, the last index loaded.
  return Lookup(buildings, code + (level - 1) * kBuildingLevelStride, "Building", code);
}

engine::SpritePtr KvSpritePooler::GetEnemy(int code) const {
  return enemyAtlas ? enemyAtlas->Get(std::to_string(code)) : nullptr;
}

}  // namespace kv
