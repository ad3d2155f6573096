// The player's record for one world: pickaxe, unlocks, waypoints, equipped artifacts, deck leaves and
// the battle book of the current (or last) dungeon run. Exactly one, number 1.
#pragma once
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"
#include "model/material/KvMaterialDAO.h"
#include "model/rules/RuleWorldRows.h"
#include "model/unit/KvAsset.h"

namespace kv {

class KvPotion {
public:
  int no = 0;
  int code = 0;
  // Percent of total life one potion heals.
  int hpRate = 0;
  KV_RECORD(KvPotion, no, code, hpRate)
};

class KvBattleBook {
public:
  KvBattleBook() = default;
  explicit KvBattleBook(int battleId_) : battleId(battleId_) {}

  int battleId = 0;
  bool clearBoss = false;
  std::vector<KvMaterialDAO> keepMats;
  std::vector<KvMaterialDAO> loseMats;
  std::vector<KvPotion> potions;
  bool getAll = false;
  float battleTime = 0;

  // Numbered after the last potion, so numbers stay unique while potions are drunk from the end.
  KvPotion& AddPotion(const RulePotion& rule);

  KV_RECORD(KvBattleBook, battleId, clearBoss, keepMats, loseMats, potions, getAll, battleTime)
};

class KvPlayerDAO {
public:
  int no = 1;
  int bagSize = 0;
  int inventorySize = 0;
  KvAsset asset;
  int exp = 0;
  int level = 1;
  int remainUnlockPoint = 1;
  int leaves = 0;
  int groundLeaves = 0;
  int pickaxeLevel = 1;
  std::vector<int> artifacts;
  // Saved mirrors of the sets below, rewritten before each save.
  mutable std::vector<int> unlocked;
  std::optional<KvBattleBook> battleBook;
  mutable std::vector<KvAreaKey> waypoints;

  std::set<int> unlockedSet;
  std::unordered_set<KvAreaKey> waypointSet;

  int pk() const { return no; }

  bool IsUnlocked(int unlockNo) const { return unlockedSet.contains(unlockNo); }
  void AddUnlocked(int unlockNo);
  bool IsVisited(const KvAreaKey& key) const { return waypointSet.contains(key); }
  void AddWaypoint(const KvAreaKey& key);

  void OnBeforeWrite() const;
  void OnAfterRead();
  KV_RECORD(KvPlayerDAO, no, bagSize, inventorySize, asset, exp, level, remainUnlockPoint, leaves, groundLeaves,
            pickaxeLevel, artifacts, unlocked, battleBook, waypoints)
};

}  // namespace kv
