/*
 * Carries the world between one JSON text and the repositories through a list of bindings, each
 * tying one list member of Slot to one table. Reading parses into a local Slots, runs each
 * binding's check on the active slot, and only then swaps the result in and lets the bindings fill
 * their tables. Saving goes the other way: the slots are written member by member, and the
 * bindings supply the active slot's lists straight from the tables. Code that adds a slot first
 * exports the tables into the slot being left, because between import and save the active slot's
 * own lists are stale.
 */
#include "model/save/WorldSaveService.h"

#include <algorithm>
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
  // Each phase other than Production shares the Development folder.
  const char* phase = App::phase() == Phase::Production ? "Production" : "Development";
  return (engine::Paths::PersistentDataPath() / phase).string();
}

// The lambdas hide V and Table, so tables of different record types fit in one vector. They hold
// the raw table pointer, so the table must outlive the binding.
template <class V, class Table>
WorldSaveService::Binding WorldSaveService::MakeBinding(std::vector<V> Slot::*member, Table* table, const char* name) {
  Binding b;
  // The address serves as the member's identity: Save compares it with the member being written to
  // find the matching table.
  b.list = [member](const Slot& slot) -> const void* { return &(slot.*member); };
  b.write = [table](JsonWriter& out) {
    if (!table) return false;
    record_detail::Write(out, table->Export());
    return true;
  };
  // Sorting bare keys makes the usual case, no duplicates, cheap; the set is built only to word
  // the error. Keys 4, 7, 4 sort to 4, 4, 7, and the second loop then names 4 at the third record.
  b.check = [member, table, name](const Slot& slot, std::string& error) {
    if (!table) return true;
    const std::vector<V>& list = slot.*member;
    std::vector<int> keys;
    keys.reserve(list.size());
    for (const V& v : list) keys.push_back(PkOf(v));
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) == keys.end()) return true;
    // Name the first record, in file order, whose key an earlier one has.
    std::set<int> seen;
    for (const V& v : list) {
      if (!seen.insert(PkOf(v)).second) {
        error = std::string(name) + ": two records with the key " + std::to_string(PkOf(v));
        break;
      }
    }
    return false;
  };
  // A moved-from vector has no guaranteed content, so the explicit clear is what ensures the
  // slot's list ends up empty.
  b.fill = [member, table](Slot& slot) {
    if (!table) return;
    std::vector<V> list = std::move(slot.*member);
    (slot.*member).clear();
    std::vector<std::shared_ptr<V>> records;
    records.reserve(list.size());
    for (V& v : list) records.push_back(std::make_shared<V>(std::move(v)));
    table->Import(records);
  };
  // Copies the record values, not the shared pointers, so later changes in the table do not reach
  // the slot that was left.
  b.exportInto = [member, table](Slot& slot) {
    if (!table) return;
    std::vector<V> list;
    for (const auto& p : table->Export()) list.push_back(*p);
    slot.*member = std::move(list);
  };
  b.clear = [table] {
    if (table) table->Clear();
  };
  return b;
}

// Built on the first call and then reused. The table pointers are read at that moment, so the
// repositories must be wired before anything here calls it.
const std::vector<WorldSaveService::Binding>& WorldSaveService::bindings() {
  if (!bindings_.empty()) return bindings_;
  auto add = [this](Binding b) { bindings_.push_back(std::move(b)); };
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

// The default is stored in path on first use, so later calls keep the same file.
const std::string& WorldSaveService::filePath() {
  if (path.empty()) path = KvSaveFile::LocalSlots();
  return path;
}

engine::Task<bool> WorldSaveService::Initialize() {
  Load();
  co_return true;
}

// Empty text counts as a fresh start in Import, so only text that was present and refused is moved
// aside.
void WorldSaveService::Load() {
  std::string text = PersistenceUtil::LoadTextFile(filePath());
  if (!Import(text) && !text.empty()) KeepAside("unreadable");
}

void WorldSaveService::KeepAside(const std::string& reason) {
  std::string aside = filePath() + ".corrupt";
  std::error_code ec;
  // Tries ".corrupt", then ".corrupt.1", ".corrupt.2" and so on, since a rename may replace an
  // existing file and lose an earlier copy.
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
  // Parse errors, a bad active index and duplicate keys all end in the one catch below, while
  // `all` still holds its former slots.
  Slots read;
  std::string error;
  try {
    if (!FromJsonText(text, read, error)) throw std::runtime_error(error);
    // Also refuses an empty slot list: active 0 with 0 slots fails, as does active 2 with 2 slots.
    if (read.active < 0 || read.active >= static_cast<int>(read.slots.size())) {
      throw std::runtime_error("no slot " + std::to_string(read.active) + " among " +
                               std::to_string(read.slots.size()));
    }
    const Slot& slot = read.slots[static_cast<size_t>(read.active)];
    // Every check must pass before the first fill; otherwise a duplicate in a late list would
    // leave the earlier tables already replaced.
    for (const Binding& b : bindings()) {
      if (!b.check(slot, error)) throw std::runtime_error(error);
    }
  } catch (const std::exception& e) {
    log::error("Can not read the save ", filePath(), ": ", e.what());
    // The tables are untouched; keep the slots too unless there are none yet.
    if (all.slots.empty()) AddSlot();
    return false;
  }
  all = std::move(read);
  Slot& slot = all.slots[static_cast<size_t>(all.active)];
  for (const Binding& b : bindings()) b.fill(slot);
  return true;
}

std::string WorldSaveService::Save() {
  // Fetched before the walk because it may add a slot, which can reallocate the vector that the
  // walk and this reference rely on.
  const Slot& current = GetCurrentSlot();
  // Slots and Slot are written member by member; the active slot's lists come from the tables.
  auto slotMember = [&](JsonWriter& out, const auto& member) {
    for (const Binding& b : bindings()) {
      if (b.list(current) == &member) return b.write(out);
    }
    return false;
  };
  auto slotsMember = [&](JsonWriter& out, const auto& member) {
    if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::vector<Slot>>) {
      out.Raw('[');
      for (const Slot& slot : member) {
        if (&slot != member.data()) out.Raw(',');
        if (&slot == &current) {
          record_detail::WriteRecordFields(out, slot, slotMember);
        } else {
          record_detail::Write(out, slot);
        }
      }
      out.Raw(']');
      return true;
    } else {
      return false;
    }
  };
  JsonWriter out;
  // Room for the last text plus a sixteenth: after 1600 bytes it reserves 1700, so a slightly
  // grown world needs no regrowth.
  out.Reserve(lastSize_ + lastSize_ / 16);
  record_detail::WriteRecordFields(out, all, slotsMember);
  std::string text = out.Take();
  lastSize_ = text.size();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(filePath()).parent_path(), ec);
  lastSaveOk = PersistenceUtil::SaveTextFile(filePath(), text);
  return text;
}

// The slots are reset before AddSlot, so it finds no active slot to export the old records into.
void WorldSaveService::Clear() {
  all = Slots{};
  AddSlot();
  for (const Binding& b : bindings()) b.clear();
  PersistenceUtil::DeleteFile(filePath());
}

// The number equals the index: with two slots present the new one gets no 2 and active becomes 2.
// Adding may reallocate, so Slot references taken earlier must not be used afterwards.
Slot& WorldSaveService::AddSlot() {
  if (all.active >= 0 && all.active < static_cast<int>(all.slots.size())) {
    for (const Binding& b : bindings()) b.exportInto(all.slots[static_cast<size_t>(all.active)]);
  }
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
