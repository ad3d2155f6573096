#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/core/BeanRegistry.h"
#include "model/combat/ServiceDoubles.h"
#include "model/item/KvItemService.h"
#include "model/material/KvMaterialService.h"

namespace kv {
namespace {

// Being a bean as well as a world source lets the container create it and inject it into
// worldService.
class WorldHolderBean : public Bean, public testing::FakeWorldSource {};

// The game's own rows for these beans, so a misspelt row or a lost registration shows here.
std::vector<BeanRow> GameRows(std::initializer_list<const char*> names) {
  std::vector<BeanRow> rows;
  for (const BeanRow& row : GameBeanTable()) {
    if (std::find(names.begin(), names.end(), row.name) != names.end()) rows.push_back(row);
  }
  return rows;
}

TEST(BeanWiringTest, ItemAndMaterialBeansAreWiredFromTheGameTable) {
  auto rows = GameRows({"KvItemService", "KvMaterialService", "KvItemRepository", "KvBagMaterialRepository",
                        "KvChestMaterialRepository"});
  // A name that is not in the table is silently left out by GameRows, so the count is what exposes
  // it.
  ASSERT_EQ(rows.size(), 5u);
  rows.push_back(BeanRowOf<WorldHolderBean>(BeanKind::Service));
  BeanContainer::Reset(rows);
  ASSERT_TRUE(BeanContainer::Initialize().Result());

  auto* items = BeanContainer::GetBean<KvItemService>();
  auto* materials = BeanContainer::GetBean<KvMaterialService>();
  auto* holder = BeanContainer::GetBean<WorldHolderBean>();
  ASSERT_NE(items, nullptr);
  ASSERT_NE(materials, nullptr);
  EXPECT_EQ(items->repository.get(), BeanContainer::GetBean<KvItemRepository>());
  EXPECT_EQ(materials->chestRepository.get(), BeanContainer::GetBean<KvChestMaterialRepository>());
  EXPECT_EQ(materials->bagRepository.get(), BeanContainer::GetBean<KvBagMaterialRepository>());
  // Bag and chest repositories share a base type, so a mix-up would compile; the cast makes them
  // comparable.
  EXPECT_NE(materials->chestRepository.get(), static_cast<Repository1<KvMaterialDAO>*>(materials->bagRepository.get()));
  ASSERT_EQ(items->worldService.size(), 1u);
  EXPECT_EQ(items->worldService[0], static_cast<KvIWorldSource*>(holder));

  int updates = 0;
  holder->world.bus.onMaterialUpdate.Add(&updates, [&updates] { ++updates; });
  materials->AddToChest(21, 1, true);
  EXPECT_EQ(updates, 1);
  // The container is static, so it is emptied before other tests run.
  BeanContainer::Reset();
}

}  // namespace
}  // namespace kv
