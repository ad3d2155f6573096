// The save file of a late game: every table filled (about 2,000 records in all), saved to the file
// and read back into the tables. Reports the file size.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "model/area/KvFixedAreaGenerator.h"
#include "model/save/WorldSaveService.h"

namespace {

using namespace kv;

struct LateGame {
  WorldRepository worlds;
  KvAreaRepository areas;
  KvPlayerRepository players;
  KvHeroRepository heroes;
  KvPetRepository pets;
  KvEnemyRepository enemies;
  KvDropMaterialRepository dropMaterials;
  KvDropItemRepository dropItems;
  KvBuildingRepository buildings;
  KvNpcRepository npcs;
  KvObjectRepository objects;
  KvResourceRepository resources;
  KvQuestRepository quests;
  KvChestMaterialRepository chest;
  KvBagMaterialRepository bag;
  KvItemRepository items;
  KvScriptLogRepository scriptLogs;
  KvActionHistoryRepository actions;
  KvPlayHistoryRepository plays;
  WorldSaveService save;
  int records = 0;

  LateGame() {
    engine::Paths::SetPersistentDataPath(std::filesystem::temp_directory_path() / "pv-bench-save");
    save.worldRepository.Set(&worlds);
    save.areaRepository.Set(&areas);
    save.playerRepository.Set(&players);
    save.heroRepository.Set(&heroes);
    save.petRepository.Set(&pets);
    save.enemyRepository.Set(&enemies);
    save.dropMaterialRepository.Set(&dropMaterials);
    save.dropItemRepository.Set(&dropItems);
    save.buildingRepository.Set(&buildings);
    save.npcRepository.Set(&npcs);
    save.objectRepository.Set(&objects);
    save.resourceRepository.Set(&resources);
    save.questRepository.Set(&quests);
    save.chestMaterialRepository.Set(&chest);
    save.bagMaterialRepository.Set(&bag);
    save.itemRepository.Set(&items);
    save.scriptLogRepository.Set(&scriptLogs);
    save.actionHistoryRepository.Set(&actions);
    save.playHistoryRepository.Set(&plays);
    Fill();
  }

  template <class Repo, class Make>
  void Add(Repo& repo, int count, Make make) {
    for (int i = 1; i <= count; ++i) repo.Create(make(i));
    records += count;
  }

  void Fill() {
    KvFixedAreaGenerator generator;
    Add(worlds, 3, [](int i) {
      auto w = std::make_shared<WorldDAO>();
      w->no = i;
      return w;
    });
    // Twenty dungeon floors with their maps, and the village.
    Add(areas, 21, [&](int i) {
      auto a = std::make_shared<KvAreaDAO>();
      a->key = i == 21 ? KvAreaKey::village : KvAreaKey{1 + i / 10, i % 10};
      a->bp = generator.Build(a->key, 0).bp;
      a->dropMatInfo = {{13, 50}, {21, 40}, {31, 10}};
      return a;
    });
    Add(players, 1, [](int) {
      auto p = std::make_shared<KvPlayerDAO>();
      p->battleBook = KvBattleBook(7);
      return p;
    });
    Add(heroes, 1, [](int) {
      auto h = std::make_shared<KvHeroDAO>();
      h->no = 1;
      h->pets = {1, 2, 3};
      return h;
    });
    Add(pets, 3, [](int i) {
      auto p = std::make_shared<KvPetDAO>();
      p->no = p->code = i;
      return p;
    });
    Add(enemies, 400, [](int i) {
      auto e = std::make_shared<KvEnemyDAO>();
      e->no = i;
      e->area = {1 + i % 2, 1 + i % 9};
      e->code = 100 + i % 50;
      e->pos = {static_cast<float>(i % 30), static_cast<float>(i % 15)};
      return e;
    });
    Add(dropMaterials, 300, [](int i) {
      return std::make_shared<KvDropMaterialDAO>(KvDropMaterialDAO{i, KvAreaKey::village, 13 + i % 40, 1, {1.5f, 2.5f}});
    });
    Add(dropItems, 100, [](int i) {
      auto d = std::make_shared<KvDropItemDAO>();
      d->no = i;
      d->area = {1, 1 + i % 9};
      d->magics = {{1, 50}, {2, 20}};
      return d;
    });
    Add(buildings, 30, [](int i) {
      auto b = std::make_shared<KvBuildingDAO>();
      b->no = i;
      b->area = KvAreaKey::village.code();
      b->code = i;
      for (int w = 0; w < 10; ++w) {
        b->works.push_back({KvBuildingWorkType::MaterialCrafting, 31, 1, 0, 0, 100.0f + static_cast<float>(w), 3});
      }
      return b;
    });
    Add(npcs, 20, [](int i) {
      auto n = std::make_shared<KvNpcDAO>();
      n->no = n->code = i;
      n->area = KvAreaKey::village;
      return n;
    });
    Add(objects, 300, [](int i) {
      auto o = std::make_shared<KvObjectDAO>();
      o->no = i;
      o->area = {1, 1 + i % 9};
      o->code = 54;
      o->value = R"({"isOpened":false,"rewards":[{"type":1,"code":31,"amount":3}]})";
      return o;
    });
    Add(resources, 400, [](int i) {
      auto r = std::make_shared<KvResourceDAO>();
      r->no = i;
      r->area = {1 + i % 2, 1 + i % 9};
      r->code = 101;
      return r;
    });
    Add(quests, 40, [](int i) {
      auto q = std::make_shared<KvQuestDAO>();
      q->code = i;
      q->owner = 1 + i % 20;
      return q;
    });
    Add(chest, 59, [](int i) { return std::make_shared<KvMaterialDAO>(KvMaterialDAO::Build(i, 99)); });
    Add(bag, 30, [](int i) { return std::make_shared<KvMaterialDAO>(KvMaterialDAO::Build(i, 5)); });
    Add(items, 200, [](int i) {
      auto item = std::make_shared<KvItemDAO>();
      item->no = i;
      item->code = 151;
      item->magics = {{1, 50}};
      return item;
    });
    Add(scriptLogs, 80, [](int i) { return std::make_shared<KvScriptLogDAO>(KvScriptLogDAO{i, 1}); });
    Add(plays, 21, [](int i) {
      auto p = std::make_shared<KvPlayHistoryDAO>();
      p->key = i == 21 ? KvAreaKey::village : KvAreaKey{1 + i / 10, i % 10};
      p->play = 3;
      return p;
    });
  }
};

void BM_SaveLateGame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogType::Warning);
  LateGame game;
  size_t bytes = 0;
  for (auto _ : state) bytes = game.save.Save().size();
  state.counters["records"] = game.records;
  state.counters["fileKB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMillisecond);

void BM_LoadLateGame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogType::Warning);
  LateGame game;
  std::string text = game.save.Save();
  for (auto _ : state) {
    bool ok = game.save.Import(text);
    if (!ok) state.SkipWithError("import failed");
  }
  state.counters["records"] = game.records;
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
