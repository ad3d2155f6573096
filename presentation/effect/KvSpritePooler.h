// The game's icon sheets, loaded once at start-up and answered by code. The material sheet
// ("World/Material/Material", 900 indices) holds materials and items at their code, pickaxes at
// 390 + level, unlocks at 510 + number and skills at 720 + code; the building sheet
// ("World/Building/Building", 49 indices) holds code + (level - 1) x 21; the waypoint sheet
// ("World/Waypoint/Waypoint", 16 indices) one icon per area code. Sheet sprites are named
// "<key>_<index>". Enemy icons are the sprites of the enemy atlas named by the enemy code.
//
// A missing sprite is logged with the code asked for (before any offset) and answered with null; a
// missing sheet or atlas is logged by the loader and leaves its lookups null.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "foundation/core/BeanContainer.h"

namespace kv {

class KvSpritePooler : public Bean {
  KV_BEAN_CLASS(KvSpritePooler)

 public:
  static constexpr int kMaterialCount = 900;
  static constexpr int kBuildingCount = 49;
  static constexpr int kWaypointCount = 16;
  static constexpr int kPickaxeBase = 390;
  static constexpr int kUnlockBase = 510;
  static constexpr int kSkillBase = 720;
  static constexpr int kBuildingLevelStride = 21;
  static constexpr const char* kEnemyAtlas = "World/Enemy/Enemy";

  KvSpritePooler() = default;

  // Loads every sheet on the first call; later calls do nothing. Always true.
  engine::Task<bool> Initialize();

  engine::SpritePtr GetMaterial(int code) const;
  engine::SpritePtr GetItem(int code) const;
  engine::SpritePtr GetSkill(int code) const;
  engine::SpritePtr GetPickaxe(int code) const;
  engine::SpritePtr GetUnlock(int code) const;
  engine::SpritePtr GetWaypoint(int code) const;
  engine::SpritePtr GetBuilding(int code, int level) const;
  // Null without a log: most enemies are not met yet when their icon is asked for.
  engine::SpritePtr GetEnemy(int code) const;

  // The resource path of a sheet: "World/<key>/<key>".
  static std::string SheetPath(const std::string& key);

  std::unordered_map<int, engine::SpritePtr> materials, buildings, waypoints;
  std::shared_ptr<engine::SpriteSheet> enemyAtlas;
  bool isReady = false;

 private:
  static void LoadSheet(const std::string& key, int count, std::unordered_map<int, engine::SpritePtr>& map);
};

}  // namespace kv
