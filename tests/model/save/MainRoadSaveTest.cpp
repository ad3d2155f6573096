/*
 * Drives one play-through on the real model, with beans wired by the container and a small
 * hand-filled rule table. Records are created through the services, a KvArea built over them
 * advances by ticks, and the results are read back from the services and the saved text. The last
 * checks compare a second save with the first, after the tables were emptied in between.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaService.h"
#include "model/area/KvFixedAreaGenerator.h"
#include "model/history/WorldDoubles.h"
#include "model/save/WorldSaveService.h"

namespace kv {
namespace {

class RoadRules : public RuleService {
public:
  // Completes at once, since the constructor has already filled the tables.
  engine::Task<bool> Initialize() { co_return true; }
  RoadRules() {
    for (int act : {0, 2}) acts.Add(act, RuleAct{act, 9});
    RuleEnemy slime;
    slime.code = 1;
    slime.life = 10;
    // The hero's exp must read 2 at the end of the test, which is this value.
    slime.exp = 2;
    slime.itemDropBoost = 1;
    enemies.Add(1, slime);
    enemyLevels.Add(1, RuleEnemyLevel{});
    heroLevels.Add(1, RuleHeroLevel{1, 0});
    maxHeroLevel = 1;
    RuleItemDrop drop;
    drop.code = 1;
    drop.itemDropRate = 1;
    itemDrops.Add(1, drop);
    RuleItem bow;
    bow.code = 153;
    bow.type = KvItemType::Bow;
    bow.dropLvFrom = 1;
    bow.dropLvTo = 9;
    items.Add(153, bow);
    matUsage = {{13, 5}, {21, 4}, {31, 3}};
  }
};

// A new area is built, an enemy in it is killed, its drop picked up, and the world saved and read
// back through the game's own beans.
TEST(MainRoadSaveTest, KillDropPickUpThenSaveAndLoadGiveTheSameBytes) {
  // Set before the beans start, because initialization already loads the save from this directory.
  engine::Paths::SetPersistentDataPath(engine::testing::MakeTempDir("world-road"));
  auto rows = testing::GameRows(
      {"WorldSaveService", "KvAreaService", "KvHistoryService", "KvEnemyService",
       "KvDropItemService", "KvDropMaterialService", "KvItemService", "KvMaterialService", "KvHeroService",
       "KvAreaRepository", "KvPlayerRepository", "KvHeroRepository", "KvEnemyRepository", "KvDropMaterialRepository",
       "KvDropItemRepository", "KvChestMaterialRepository", "KvBagMaterialRepository", "KvItemRepository",
       "KvScriptLogRepository", "KvActionHistoryRepository", "KvPlayHistoryRepository", "KvPlaySummaryRepository"});
  ASSERT_EQ(rows.size(), 22u);
  // The model alone: the fixed layout stands in for area generation.
  rows.push_back(BeanRowOf<KvFixedAreaGenerator>(BeanKind::Service));
  rows.push_back({BeanKind::Service, "RuleService", MakeBeanDef<RoadRules>()});
  rows.push_back(BeanRowOf<testing::WorldHolder>(BeanKind::Service));
  BeanContainer::Reset(rows);
  ASSERT_TRUE(BeanContainer::Initialize().Result());
  auto& world = BeanContainer::GetBean<testing::WorldHolder>()->world;
  auto hero = std::make_shared<KvHeroDAO>();
  hero->no = 1;
  BeanContainer::GetBean<KvHeroRepository>()->Create(hero);
  BeanContainer::GetBean<KvPlayerRepository>()->Create(std::make_shared<KvPlayerDAO>());

  const KvAreaKey floor{2, 1};
  auto* areas = BeanContainer::GetBean<KvAreaService>();
  auto record = areas->NewArea(KvAreaKey::village, floor);
  BeanContainer::GetBean<KvHistoryService>()->AddPlayHistory(floor);
  // Created before the area boots, so that GetEnemy(1) finds it there.
  BeanContainer::GetBean<KvEnemyService>()->NewEnemy(floor, 1, 1, 1, {4, 4}, false);
  KvArea area(record, areas->GetAreaProfile(floor));
  area.Boot(world);
  area.GetEnemy(1)->Kill();
  // The drop is looked for only after this tick, not straight after Kill.
  area.OnTick(world.clock);
  ASSERT_EQ(area.dropItems.size(), 1u);
  area.dropItems.begin()->second->Kill();
  // The same two steps for the drop: after Kill and a tick it has become an item in KvItemService.
  area.OnTick(world.clock);
  ASSERT_EQ(BeanContainer::GetBean<KvItemService>()->GetAll().size(), 1u);

  auto* save = BeanContainer::GetBean<WorldSaveService>();
  std::string text = save->Save();
  EXPECT_NE(text.find(R"("items":[{"no":1,"code":153)"), std::string::npos);
  // Neither the dead enemy nor the collected drop may leave a record in the save.
  EXPECT_NE(text.find(R"("enemies":[],"dropMaterials":[],"dropItems":[])"), std::string::npos);
  save->Clear();
  EXPECT_TRUE(BeanContainer::GetBean<KvItemService>()->GetAll().empty());
  save->Load();  // the file is gone: one empty slot
  EXPECT_TRUE(save->Import(text));
  EXPECT_EQ(save->Save(), text);
  EXPECT_EQ(BeanContainer::GetBean<KvHeroRepository>()->Read(1)->exp, 2);
  // The record was obtained before Clear, so this compares the imported map with the one first
  // built.
  EXPECT_EQ(areas->GetArea(floor)->bp.map, record->bp.map);
  BeanContainer::Reset();
}

}  // namespace
}  // namespace kv
