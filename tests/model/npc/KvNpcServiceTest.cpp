/*
 * Checks the stored NPC records: their keys, the lookup by area, clean-up at a new dungeon run and
 * the saved form. Tests change records through the service and then read them back by code and by
 * area, so that both lookups are seen to agree.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/npc/NpcFixture.h"

namespace kv::testing {
namespace {

class NpcServiceTest : public NpcTestBase {
protected:
  // Returns codes in whatever order the service lists them, so sort the result before comparing
  // several.
  std::vector<int> Codes(const KvAreaKey& area) {
    std::vector<int> codes;
    for (const auto& r : npcs().GetNpcs(area)) codes.push_back(r->code);
    return codes;
  }
};

TEST_F(NpcServiceTest, OneRecordPerCodeFollowsItsNpcFromAreaToArea) {
  const KvAreaKey dungeon{2, 1};
  auto elder = npcs().NewNpc(KvAreaKey::village, 7, {3, 4});
  npcs().NewNpc(KvAreaKey::village, 2, {1, 1});
  EXPECT_EQ(elder->no, 7);
  EXPECT_EQ(elder->code, 7);
  EXPECT_EQ(elder->pos, (KvVec{3, 4}));
  EXPECT_EQ(npcs().Get(7), elder);
  EXPECT_EQ(npcs().Get(8), nullptr);
  // The code must be unique across areas, not just within one, and the failed call leaves the
  // existing record where it was.
  EXPECT_THROW(npcs().NewNpc(dungeon, 7, {0, 0}), DuplicateKeyError);
  EXPECT_EQ(npcs().Get(7)->area, KvAreaKey::village);

  npcs().ChangeArea(elder, dungeon);
  EXPECT_EQ(Codes(KvAreaKey::village), std::vector<int>{2});
  EXPECT_EQ(Codes(dungeon), std::vector<int>{7});
  EXPECT_EQ(npcs().Get(7), elder);  // the same record, filed anew
  EXPECT_EQ(elder->area, dungeon);

  // Deleting an unknown number is harmless.
  npcs().Delete(99);
  npcs().Delete(7);
  EXPECT_EQ(npcs().Get(7), nullptr);
  EXPECT_TRUE(Codes(dungeon).empty());
  EXPECT_EQ(Codes(KvAreaKey::village), std::vector<int>{2});
}

TEST_F(NpcServiceTest, ANewDungeonRunDropsTheNpcsStandingInDungeons) {
  npcs().NewNpc(KvAreaKey::village, 1, {});
  npcs().NewNpc({0, 2}, 2, {});
  npcs().NewNpc({2, 1}, 3, {});
  npcs().NewNpc({99, 1}, 4, {});  // the gym counts as a dungeon
  // Entering an area drops nobody; the records go when OnReadyDungeon runs.
  npcs().OnStartArea({2, 1});
  EXPECT_EQ(npcs().repository->ReadAll().size(), 4u);
  npcs().OnReadyDungeon();
  std::vector<int> left;
  for (const auto& r : npcs().repository->ReadAll()) left.push_back(r->code);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<int>{1, 2}));
}

TEST_F(NpcServiceTest, TheSaveListKeepsEveryFieldAndTheAreaIndex) {
  auto npc = npcs().NewNpc({2, 3}, 5, {1.5f, 2});
  npc->talkCount = 4;
  npc->closeness = 1;
  npc->param1 = 2;
  npc->param2 = 3;
  Json saved = npcs().repository->ExportJson();
  ASSERT_EQ(saved.size(), 1u);
  std::vector<std::string> members;
  for (const auto& [name, value] : saved[0].items()) members.push_back(name);
  // The order matters as well as the names, since the list is compared as it is written.
  EXPECT_EQ(members, (std::vector<std::string>{"no", "area", "code", "pos", "talkCount", "closeness", "param1",
                                               "param2"}));

  // Emptied first, so the record and its area entry found below can only come from the import.
  npcs().repository->Clear();
  ASSERT_TRUE(npcs().repository->ImportJson(Json::parse(saved.dump())));
  auto back = npcs().Get(5);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ToJson(*back), saved[0]);
  EXPECT_EQ(Codes({2, 3}), std::vector<int>{5});
}

}  // namespace
}  // namespace kv::testing
