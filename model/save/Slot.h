// One saved game: a list per kind of saved record, and the save file's root holding the slots.
#pragma once
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaDAO.h"
#include "model/building/KvBuildingDAO.h"
#include "model/enemy/KvEnemyDAO.h"
#include "model/ground/KvDropDAO.h"
#include "model/hero/KvHeroDAO.h"
#include "model/history/KvHistoryDAO.h"
#include "model/item/KvItemDAO.h"
#include "model/material/KvMaterialDAO.h"
#include "model/npc/KvNpcDAO.h"
#include "model/object/KvObjectDAO.h"
#include "model/pet/KvPetDAO.h"
#include "model/player/KvPlayerDAO.h"
#include "model/quest/KvQuestDAO.h"
#include "model/resource/KvResourceDAO.h"
#include "model/save/KvScriptLogDAO.h"
#include "model/world/WorldDAO.h"

namespace kv {

// A new kind of record needs both a list here and its name in KV_RECORD, or it is not saved. The
// lists are held by value, so copying a Slot copies the whole game.
class Slot {
public:
  int no = 0;
  std::vector<WorldDAO> worlds;
  std::vector<KvAreaDAO> areas;
  std::vector<KvPlayerDAO> players;
  std::vector<KvHeroDAO> heroes;
  std::vector<KvPetDAO> pets;
  std::vector<KvEnemyDAO> enemies;
  std::vector<KvDropMaterialDAO> dropMaterials;
  std::vector<KvDropItemDAO> dropItems;
  std::vector<KvBuildingDAO> buildings;
  std::vector<KvNpcDAO> npcs;
  std::vector<KvObjectDAO> objects;
  std::vector<KvResourceDAO> resources;
  std::vector<KvQuestDAO> quests;
  std::vector<KvMaterialDAO> materials;
  // Same element type as materials, so the compiler will not notice if the two lists are swapped.
  std::vector<KvMaterialDAO> materialsBag;
  std::vector<KvItemDAO> items;
  std::vector<KvScriptLogDAO> scriptLogs;
  std::vector<KvActionHistoryDAO> actionHistories;
  std::vector<KvPlayHistoryDAO> playHistories;

  KV_RECORD(Slot, no, worlds, areas, players, heroes, pets, enemies, dropMaterials, dropItems, buildings, npcs, objects,
            resources, quests, materials, materialsBag, items, scriptLogs, actionHistories, playHistories)
};

class Slots {
public:
  // Must stay below slots.size(); the default 0 is no valid index while slots is empty. Erasing an
  // earlier slot shifts the later ones down, so with active = 2, removing slot 0 calls for active
  // = 1.
  int active = 0;  // also the slot's index in slots
  std::vector<Slot> slots;

  KV_RECORD(Slots, active, slots)
};

}  // namespace kv
