// Plain records held by area and room blocks: conditions, weighted entries, placements, count sets.
// Positions are room-relative cells from the room's left-bottom corner.
#pragma once
#include <string>
#include <vector>

#include "areagen/block/BlockValue.h"
#include "areagen/build/KvRpTextFormats.h"
#include "areagen/profile/KvProfileEnums.h"
#include "model/area/KvArea.h"
#include "model/hero/KvVecJson.h"
#include "model/object/KvObjectValues.h"
#include "model/object/KvUnitRewardValue.h"

namespace kv {

// Defines plain value types that describe what a room can contain, with no logic beyond small
// accessors. Weighted entries expose their weight through rate(), whatever the underlying field is
// called, so the same calling code can handle each of them. Conditions and reward lists are held
// by value, so copying a record copies its lists too. Each type names its fields in its record
// macro, so a new field has to be added there as well to be part of the record.
struct KvApRoomCondition {
  KvApRoomConditionType type = KvApRoomConditionType::None;
  int v1 = 0;
  int v2 = 0;
  std::string v3Str;
  KV_RECORD(KvApRoomCondition, type, v1, v2, v3Str)
};

// Tile entries of the painters and of edge tiles.
struct KvApTile {
  int code = 0;
  int group = 0;
  KvApTilemap tilemap = KvApTilemap::Floor;
  BlockTileRef tile;
  KV_RECORD(KvApTile, code, group, tilemap, tile)
};
struct KvApSimpleTile {
  int code = 0;
  BlockTileRef tile;
  KV_RECORD(KvApSimpleTile, code, tile)
};

struct KvRpObject {
  int code = 0;
  KvVec pos;
  std::vector<KvApRoomCondition> conditions;
  int score = 100;
  // Weight relative to the other entries: one left at the default 100 counts twice as much as one
  // set to 50.
  int rate() const { return score; }
  KV_RECORD(KvRpObject, code, pos, conditions, score)
};
struct KvRpPackObject {
  int code = 0;
  KvVec pos;
  KvPackValue value;
  KV_RECORD(KvRpPackObject, code, pos, value)
};
struct KvRpTrap {
  int code = 0;
  KvVec pos;
  KvTrapValue value;
  KV_RECORD(KvRpTrap, code, pos, value)
};
struct KvRpNpc {
  int code = 0;
  KvNpcCondition condition = KvNpcCondition::Always;
  KvVec pos;
  KV_RECORD(KvRpNpc, code, condition, pos)
};
struct KvRpBuilding {
  int code = 0;
  KvVec pos;
  // One condition held by value, with type None by default; objects and chests hold a list
  // instead, which starts empty.
  KvApRoomCondition condition;
  KV_RECORD(KvRpBuilding, code, pos, condition)
};
struct KvRpChestValue : KvUnitRewardValue {
  int dropRate = 100;
  int rate() const { return dropRate; }
  // Names the base as well, so the inherited reward fields stay part of the record beside
  // dropRate.
  KV_RECORD_BASE(KvRpChestValue, KvUnitRewardValue, dropRate)
};
struct KvRpChest {
  int code = 0;
  KvVec pos;
  std::vector<KvRpChestValue> rewards;
  bool receiveAll = false;
  int rewardMin = 0;
  int rewardMax = 0;
  // Key material of a locked chest; 0 for none.
  int locked = 0;
  std::vector<KvApRoomCondition> conditions;
  KV_RECORD(KvRpChest, code, pos, rewards, receiveAll, rewardMin, rewardMax, locked, conditions)
};
struct KvRpBarrelReward : KvUnitRewardValue {
  int rarity = 100;
  int rate() const { return rarity; }
  KV_RECORD_BASE(KvRpBarrelReward, KvUnitRewardValue, rarity)
};
struct KvRpBarrel {
  // Starts at a nonzero code, unlike the code fields of the other records here.
  int code = 201;
  std::vector<KvRpBarrelReward> rewards;
  // Weight of the barrel itself, separate from the rarity each of its rewards carries.
  int rarity = 100;
  int rate() const { return rarity; }
  KV_RECORD(KvRpBarrel, code, rewards, rarity)
};
struct KvRpObstacle {
  int code = 0;
  int rarity = 100;
  int rate() const { return rarity; }
  KV_RECORD(KvRpObstacle, code, rarity)
};

// Count ranges are drawn as Range(minCount, maxCount + 1): both ends included.
struct KvRpResourceSet {
  // With the defaults the draw is Range(1, 3), which gives 1 or 2.
  int minCount = 1;
  int maxCount = 2;
  KV_RECORD(KvRpResourceSet, minCount, maxCount)
};
struct KvRpObstacleSet {
  std::vector<KvRpObstacle> obstacles;
  int minCount = 1;
  int maxCount = 2;
  KV_RECORD(KvRpObstacleSet, obstacles, minCount, maxCount)
};
struct KvRpBarrelSet {
  std::vector<KvRpBarrel> barrels;
  int minCount = 1;
  int maxCount = 2;
  KV_RECORD(KvRpBarrelSet, barrels, minCount, maxCount)
};

struct KvApTorch {
  int wall = 211;
  int ground = 213;
  KV_RECORD(KvApTorch, wall, ground)
};

}  // namespace kv
