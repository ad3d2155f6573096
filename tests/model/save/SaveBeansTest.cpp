/*
 * Checks the save service as the container wires it from the game's bean rows: its table pointers
 * must be the very repositories that GetBean returns, and initialization must already have loaded
 * a slot. One material then goes through the chest repository into the saved text, which works
 * only if both sides share that table.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "model/history/WorldDoubles.h"
#include "model/save/WorldSaveService.h"

namespace kv {
namespace {

TEST(SaveBeansTest, EveryTableIsWiredFromTheGameTableAndStartUpLoads) {
  engine::Paths::SetPersistentDataPath(engine::testing::MakeTempDir("world-save-beans"));
  auto rows = testing::GameRows({"WorldSaveService", "KvAreaRepository", "KvPlayerRepository", "KvHeroRepository",
                                 "KvEnemyRepository", "KvDropMaterialRepository", "KvDropItemRepository",
                                 "KvChestMaterialRepository", "KvBagMaterialRepository", "KvItemRepository",
                                 "KvScriptLogRepository", "KvActionHistoryRepository", "KvPlayHistoryRepository"});
  ASSERT_EQ(rows.size(), 13u);
  BeanContainer::Reset(rows);
  ASSERT_TRUE(BeanContainer::Initialize().Result());
  auto* save = BeanContainer::GetBean<WorldSaveService>();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->chestMaterialRepository.get(), BeanContainer::GetBean<KvChestMaterialRepository>());
  EXPECT_EQ(save->bagMaterialRepository.get(), BeanContainer::GetBean<KvBagMaterialRepository>());
  EXPECT_EQ(save->scriptLogRepository.get(), BeanContainer::GetBean<KvScriptLogRepository>());
  EXPECT_EQ(save->playHistoryRepository.get(), BeanContainer::GetBean<KvPlayHistoryRepository>());
  // The directory is new and holds no save, so start-up makes one slot.
  EXPECT_EQ(save->all.slots.size(), 1u);

  BeanContainer::GetBean<KvChestMaterialRepository>()->Create(std::make_shared<KvMaterialDAO>(KvMaterialDAO::Build(52, 4)));
  // Chest and bag both hold KvMaterialDAO records; the empty materialsBag shows that the two were
  // not swapped.
  EXPECT_NE(save->Save().find(R"("materials":[{"code":52,"amount":4}],"materialsBag":[])"), std::string::npos);
  BeanContainer::Reset();
}

}  // namespace
}  // namespace kv
