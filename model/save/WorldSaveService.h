// The whole world in one file: every table of saved records gathered into the active slot and the
// `Slots` object written as compact JSON to "<persistent data>/<phase>/slots"; read back at start-up.
//
// An import is all or nothing: the text is read and checked whole before any table changes. A save
// file that cannot be read is kept aside (renamed, logged) before the game starts on an empty slot,
// so the next save cannot overwrite the player's world.
//
// The tables hold the active slot's records: an import moves each list of the active slot into its
// table (the slot's list is left empty) and a save writes the tables in the lists' places, so the
// world is never copied. Lists of tables that are not wired stay in the slot and are written as read.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "model/area/KvAreaRepository.h"
#include "model/enemy/KvEnemyDAO.h"
#include "model/ground/KvDropRepository.h"
#include "model/hero/KvHeroDAO.h"
#include "model/history/KvHistoryRepository.h"
#include "model/item/KvItemRepository.h"
#include "model/material/KvMaterialRepository.h"
#include "model/pet/KvPetRepository.h"
#include "model/player/KvPlayerRepository.h"
#include "model/quest/KvQuestRepository.h"
#include "model/save/Slot.h"
#include "model/world/WorldDAO.h"

namespace kv {

// Where the account and the save lie.
struct KvSaveFile {
  // The persistent data folder + "/" + the build phase's name.
  static std::string LocalRoot();
  static std::string LocalSlots() { return LocalRoot() + "/slots"; }
};

class WorldSaveService : public Bean {
  KV_BEAN_CLASS(WorldSaveService)

public:
  AutoWired<WorldRepository> worldRepository{this};
  AutoWired<KvAreaRepository> areaRepository{this};
  AutoWired<KvPlayerRepository> playerRepository{this};
  AutoWired<KvHeroRepository> heroRepository{this};
  AutoWired<KvPetRepository> petRepository{this};
  AutoWired<KvEnemyRepository> enemyRepository{this};
  AutoWired<KvDropMaterialRepository> dropMaterialRepository{this};
  AutoWired<KvDropItemRepository> dropItemRepository{this};
  AutoWired<KvBuildingRepository> buildingRepository{this};
  AutoWired<KvNpcRepository> npcRepository{this};
  AutoWired<KvObjectRepository> objectRepository{this};
  AutoWired<KvResourceRepository> resourceRepository{this};
  AutoWired<KvQuestRepository> questRepository{this};
  AutoWired<KvChestMaterialRepository> chestMaterialRepository{this};
  AutoWired<KvBagMaterialRepository> bagMaterialRepository{this};
  AutoWired<KvItemRepository> itemRepository{this};
  AutoWired<KvScriptLogRepository> scriptLogRepository{this};
  AutoWired<KvActionHistoryRepository> actionHistoryRepository{this};
  AutoWired<KvPlayHistoryRepository> playHistoryRepository{this};

  Slots all;

  engine::Task<bool> Initialize();
  // Reads the save file; an unreadable one is renamed aside ("slots.corrupt", numbered when taken).
  void Load();
  // False (logged) when the text cannot be read; the tables are then untouched. Empty text starts
  // one empty slot and leaves the tables as they are.
  bool Import(const std::string& text);
  // The whole Slots to the file (atomically), the tables as the active slot's lists; returns the text.
  std::string Save();
  // Whether the last Save reached the disk.
  bool lastSaveOk = true;
  // One empty slot, every table emptied, the file deleted.
  void Clear();
  // A new empty slot, made active; the tables' records are copied into the slot left.
  Slot& AddSlot();
  Slot& GetCurrentSlot();

  // The file this service reads and writes; KvSaveFile::LocalSlots() unless set.
  std::string path;
  const std::string& filePath();

private:
  // One table and the slot's list it stands for; a table that is not wired leaves the list alone.
  struct Binding {
    std::function<const void*(const Slot&)> list;
    // Writes the table's records as the list; false when the table is not wired.
    std::function<bool(JsonWriter&)> write;
    // The list's keys are unique (or the reason in error).
    std::function<bool(const Slot&, std::string&)> check;
    // Moves the list into the table.
    std::function<void(Slot&)> fill;
    // Copies the table's records into the list.
    std::function<void(Slot&)> exportInto;
    std::function<void()> clear;
  };
  template <class V, class Table>
  static Binding MakeBinding(std::vector<V> Slot::*member, Table* table, const char* name);
  const std::vector<Binding>& bindings();
  std::vector<Binding> bindings_;
  size_t lastSize_ = 0;
  void KeepAside(const std::string& reason);
};

}  // namespace kv
