#include "model/save/WorldSaveService.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "engine/assets/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/files/PersistenceUtil.h"
#include "ui/app/App.h"

namespace kv {

KV_BEAN(WorldSaveService)
KV_BEAN(KvScriptLogRepository)

std::string KvSaveFile::LocalRoot() {
  const char* phase = App::phase() == Phase::Production ? "Production" : "Development";
  return (engine::Paths::PersistentDataPath() / phase).string();
}

namespace {

template <class V, class Table>
auto MakeBinding(std::vector<V> Slot::*member, Table* table, const char* name) {
  struct B {
    std::function<void(Slot&)> exportInto;
    std::function<bool(const Slot&, std::string&, std::vector<std::function<void()>>&)> prepare;
    std::function<void()> clear;
  } b;
  // A table that is not wired keeps the slot's list as it was read, so nothing is dropped.
  b.exportInto = [member, table](Slot& slot) {
    if (!table) return;
    std::vector<V> list;
    for (const auto& p : table->Export()) list.push_back(*p);
    slot.*member = std::move(list);
  };
  b.prepare = [member, table, name](const Slot& slot, std::string& error, std::vector<std::function<void()>>& steps) {
    if (!table) return true;
    const std::vector<V>& list = slot.*member;
    std::set<int> keys;
    for (const V& v : list) {
      if (!keys.insert(PkOf(v)).second) {
        error = std::string(name) + ": two records with the key " + std::to_string(PkOf(v));
        return false;
      }
    }
    steps.push_back([table, list] { table->Import(list); });
    return true;
  };
  b.clear = [table] {
    if (table) table->Clear();
  };
  return b;
}

}  // namespace

const std::vector<WorldSaveService::Binding>& WorldSaveService::bindings() {
  if (!bindings_.empty()) return bindings_;
  auto add = [this](auto b) { bindings_.push_back({std::move(b.exportInto), std::move(b.prepare), std::move(b.clear)}); };
  // In the order of the slot's members.
  add(MakeBinding(&Slot::worlds, worldRepository.get(), "worlds"));
  add(MakeBinding(&Slot::areas, areaRepository.get(), "areas"));
  add(MakeBinding(&Slot::players, playerRepository.get(), "players"));
  add(MakeBinding(&Slot::heroes, heroRepository.get(), "heroes"));
  add(MakeBinding(&Slot::pets, petRepository.get(), "pets"));
  add(MakeBinding(&Slot::enemies, enemyRepository.get(), "enemies"));
  add(MakeBinding(&Slot::dropMaterials, dropMaterialRepository.get(), "dropMaterials"));
  add(MakeBinding(&Slot::dropItems, dropItemRepository.get(), "dropItems"));
  add(MakeBinding(&Slot::buildings, buildingRepository.get(), "buildings"));
  add(MakeBinding(&Slot::npcs, npcRepository.get(), "npcs"));
  add(MakeBinding(&Slot::objects, objectRepository.get(), "objects"));
  add(MakeBinding(&Slot::resources, resourceRepository.get(), "resources"));
  add(MakeBinding(&Slot::quests, questRepository.get(), "quests"));
  add(MakeBinding(&Slot::materials, static_cast<Repository<KvMaterialDAO>*>(chestMaterialRepository.get()), "materials"));
  add(MakeBinding(&Slot::materialsBag, static_cast<Repository<KvMaterialDAO>*>(bagMaterialRepository.get()),
                  "materialsBag"));
  add(MakeBinding(&Slot::items, itemRepository.get(), "items"));
  add(MakeBinding(&Slot::scriptLogs, scriptLogRepository.get(), "scriptLogs"));
  add(MakeBinding(&Slot::actionHistories, actionHistoryRepository.get(), "actionHistories"));
  add(MakeBinding(&Slot::playHistories, playHistoryRepository.get(), "playHistories"));
  return bindings_;
}

const std::string& WorldSaveService::filePath() {
  if (path.empty()) path = KvSaveFile::LocalSlots();
  return path;
}

engine::Task<bool> WorldSaveService::Initialize() {
  Load();
  co_return true;
}

void WorldSaveService::Load() {
  std::string text = PersistenceUtil::LoadTextFile(filePath());
  if (!Import(text) && !text.empty()) KeepAside("unreadable");
}

void WorldSaveService::KeepAside(const std::string& reason) {
  std::string aside = filePath() + ".corrupt";
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = filePath() + ".corrupt." + std::to_string(n);
  std::filesystem::rename(filePath(), aside, ec);
  if (ec) {
    log::error("The save file is ", reason, " and could not be kept aside: ", ec.message());
  } else {
    log::error("The save file is ", reason, "; kept as ", aside);
  }
}

bool WorldSaveService::Import(const std::string& text) {
  if (text.empty()) {
    all = Slots{};
    AddSlot();
    return true;
  }
  Slots read;
  std::string error;
  std::vector<std::function<void()>> steps;
  try {
    if (!FromJsonText(text, read, error)) throw std::runtime_error(error);
    if (read.active < 0 || read.active >= static_cast<int>(read.slots.size())) {
      throw std::runtime_error("no slot " + std::to_string(read.active) + " among " +
                               std::to_string(read.slots.size()));
    }
    const Slot& slot = read.slots[static_cast<size_t>(read.active)];
    for (const Binding& b : bindings()) {
      if (!b.prepare(slot, error, steps)) throw std::runtime_error(error);
    }
  } catch (const std::exception& e) {
    log::error("Can not read the save ", filePath(), ": ", e.what());
    // The tables are untouched; keep the slots too unless there are none yet.
    if (all.slots.empty()) AddSlot();
    return false;
  }
  all = std::move(read);
  for (const auto& step : steps) step();
  return true;
}

std::string WorldSaveService::Save() {
  Slot& slot = GetCurrentSlot();
  for (const Binding& b : bindings()) b.exportInto(slot);
  std::string text = ToJsonText(all);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(filePath()).parent_path(), ec);
  PersistenceUtil::SaveTextFile(filePath(), text);
  return text;
}

void WorldSaveService::Clear() {
  all = Slots{};
  AddSlot();
  for (const Binding& b : bindings()) b.clear();
  PersistenceUtil::DeleteFile(filePath());
}

Slot& WorldSaveService::AddSlot() {
  Slot slot;
  slot.no = static_cast<int>(all.slots.size());
  all.slots.push_back(std::move(slot));
  all.active = all.slots.back().no;
  return all.slots.back();
}

Slot& WorldSaveService::GetCurrentSlot() {
  if (all.active < 0 || all.active >= static_cast<int>(all.slots.size())) AddSlot();
  return all.slots[static_cast<size_t>(all.active)];
}

}  // namespace kv
