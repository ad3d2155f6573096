// The save file: an import is all or nothing, and what imports saves to text that imports again to the
// same text.
#include "FuzzSupport.h"
#include "model/save/WorldSaveService.h"

namespace {

// Gives a save service one repository for each table, imports the fuzzed text and compares what
// Save returns before and after. A refused import is measured against the text taken just before
// it. An accepted one is saved, imported into a second service with its own tables, and saved
// again. Since the comparison goes through Save, only state that Save writes can show a
// difference.
struct Tables {
  kv::WorldRepository worlds;
  kv::KvAreaRepository areas;
  kv::KvPlayerRepository players;
  kv::KvHeroRepository heroes;
  kv::KvPetRepository pets;
  kv::KvEnemyRepository enemies;
  kv::KvDropMaterialRepository dropMaterials;
  kv::KvDropItemRepository dropItems;
  kv::KvBuildingRepository buildings;
  kv::KvNpcRepository npcs;
  kv::KvObjectRepository objects;
  kv::KvResourceRepository resources;
  kv::KvQuestRepository quests;
  kv::KvChestMaterialRepository chest;
  kv::KvBagMaterialRepository bag;
  kv::KvItemRepository items;
  kv::KvScriptLogRepository scriptLogs;
  kv::KvActionHistoryRepository actionHistories;
  kv::KvPlayHistoryRepository playHistories;

  // Hands out the addresses of the members, so this object must stay where it is for as long as
  // the service uses them.
  void WireInto(kv::WorldSaveService& s) {
    s.worldRepository.Set(&worlds);
    s.areaRepository.Set(&areas);
    s.playerRepository.Set(&players);
    s.heroRepository.Set(&heroes);
    s.petRepository.Set(&pets);
    s.enemyRepository.Set(&enemies);
    s.dropMaterialRepository.Set(&dropMaterials);
    s.dropItemRepository.Set(&dropItems);
    s.buildingRepository.Set(&buildings);
    s.npcRepository.Set(&npcs);
    s.objectRepository.Set(&objects);
    s.resourceRepository.Set(&resources);
    s.questRepository.Set(&quests);
    s.chestMaterialRepository.Set(&chest);
    s.bagMaterialRepository.Set(&bag);
    s.itemRepository.Set(&items);
    s.scriptLogRepository.Set(&scriptLogs);
    s.actionHistoryRepository.Set(&actionHistories);
    s.playHistoryRepository.Set(&playHistories);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  std::string text(kvfuzz::Text(data, size));
  auto dir = kvfuzz::FreshFolder("save");

  // Declared before the service that points into it, so it is destroyed after it.
  Tables tables;
  kv::WorldSaveService save;
  tables.WireInto(save);
  save.path = (dir / "slots").string();
  std::string before = save.Save();  // an empty slot, the tables empty
  if (!save.Import(text)) {
    // All or nothing: a refused import leaves every table as it was.
    KV_FUZZ_CHECK(save.Save() == before);
    return 0;
  }
  std::string saved = save.Save();

  // Fresh tables, so that nothing left from the first import can make the second one match.
  Tables again;
  kv::WorldSaveService reload;
  again.WireInto(reload);
  reload.path = save.path;
  KV_FUZZ_CHECK(reload.Import(saved));
  KV_FUZZ_CHECK(reload.Save() == saved);
  return 0;
}
