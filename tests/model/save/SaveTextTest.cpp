// The save text is streamed from the tables; it must read exactly as the tree of the slots the tables
// were once copied into, dumped whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "model/area/KvFixedAreaGenerator.h"
#include "model/save/WorldSaveService.h"

namespace kv {
namespace {

std::string Dumped(const Slots& slots) {
  return ToJson(slots).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class V>
std::vector<V> Copies(const Repository<V>& table) {
  std::vector<V> list;
  for (const auto& p : table.Export()) list.push_back(*p);
  return list;
}

class SaveTextTest : public ::testing::Test {
protected:
  std::filesystem::path dir = engine::testing::MakeTempDir("save-text");
  KvAreaRepository areas;
  KvHeroRepository heroes;
  KvEnemyRepository enemies;
  KvObjectRepository objects;
  KvPlayerRepository players;
  WorldSaveService save;

  void SetUp() override {
    engine::Paths::SetPersistentDataPath(dir);
    save.areaRepository.Set(&areas);
    save.heroRepository.Set(&heroes);
    save.enemyRepository.Set(&enemies);
    save.objectRepository.Set(&objects);
    save.playerRepository.Set(&players);
  }

  // The slots as the tables would have been copied into them, the way the file used to be made.
  Slots Expected() {
    Slots expected = save.all;
    Slot& slot = expected.slots.at(static_cast<size_t>(expected.active));
    slot.areas = Copies(areas);
    slot.heroes = Copies(heroes);
    slot.enemies = Copies(enemies);
    slot.objects = Copies(objects);
    slot.players = Copies(players);
    return expected;
  }

  void Fill() {
    auto area = std::make_shared<KvAreaDAO>();
    area->key = {2, 1};
    area->bp = KvFixedAreaGenerator().Build(area->key, 0).bp;
    area->pulsarValuesMap[5] = {5, 0.1f};
    area->AddFlag(KvAreaFlag::BossEndTalk);
    areas.Create(area);
    auto hero = std::make_shared<KvHeroDAO>();
    hero->no = 1;
    hero->pos = {0.1f, -1e-7f};
    hero->equips[KvEquipSlotType::Ring2] = 4;
    hero->attachedSkills[12] = KvSkillKey::Build(12, 3);
    hero->stats.ccs.GetOrAdd(KvCcType::Freeze).push_back({KvCcType::Freeze, KvCcEffectType::Cold, 0.3f, 0, 2.25f, 0});
    hero->stats.ccs.GetOrAdd(KvCcType::Slow);
    hero->stats.ccImmuneSet = {KvCcType::Slow};
    heroes.Create(hero);
    for (int i = 1; i <= 3; ++i) {
      auto enemy = std::make_shared<KvEnemyDAO>();
      enemy->no = i;
      enemy->pos = {static_cast<float>(i) / 3.0f, -1e-7f * static_cast<float>(i)};
      enemy->rewardRate = 1e30f;
      enemies.Create(enemy);
    }
    auto object = std::make_shared<KvObjectDAO>();
    object->no = 5;
    object->value = "{\"t\":\"\\u00e9 \xC3\xA9\",\"tab\":\"\t\"} and a bad byte \xFF";
    objects.Create(object);
    auto player = std::make_shared<KvPlayerDAO>();
    player->AddUnlocked(3);
    player->AddWaypoint({2, 1});
    players.Create(player);
  }
};

TEST_F(SaveTextTest, StreamedSaveIsTheDumpOfTheCopiedSlotsAndReadsBack) {
  Fill();
  // A second slot read from a file is carried along as it was read.
  const std::string first = save.Save();
  std::string two = first;
  two.replace(two.find(R"("active":0)"), 10, R"("active":1)");
  const std::string slotText = first.substr(first.find("[{") + 1, first.size() - first.find("[{") - 3);
  two.insert(two.size() - 2, "," + slotText);
  ASSERT_TRUE(save.Import(two));
  enemies.Delete(2);
  enemies.Read(3)->pos.y = std::numeric_limits<float>::infinity();
  ASSERT_EQ(save.all.slots.size(), 2u);

  const std::string expected = Dumped(Expected());
  EXPECT_EQ(save.Save(), expected);
  EXPECT_NE(expected.find(R"("enemies":[{"no":1)"), std::string::npos);

  areas.Clear();
  enemies.Clear();
  ASSERT_TRUE(save.Import(expected));
  EXPECT_EQ(save.Save(), Dumped(Expected()));  // an infinite position is written null and read back as 0
  ASSERT_EQ(enemies.ReadAll().size(), 2u);
  EXPECT_EQ(areas.Read(201)->bp.map, KvFixedAreaGenerator().Build({2, 1}, 0).bp.map);
  EXPECT_EQ(objects.Read(5)->value, "{\"t\":\"\\u00e9 \xC3\xA9\",\"tab\":\"\t\"} and a bad byte \xEF\xBF\xBD");
  EXPECT_EQ(heroes.Read(1)->stats.ccs.Find(KvCcType::Freeze)->at(0).remain, 2.25f);
}

TEST_F(SaveTextTest, TheTablesHoldTheActiveSlotAndANewSlotKeepsTheOldOnesRecords) {
  Fill();
  const std::string text = save.Save();
  ASSERT_TRUE(save.Import(text));
  // The active slot's lists were moved into the tables; a save writes the tables in their places.
  EXPECT_TRUE(save.GetCurrentSlot().enemies.empty());
  EXPECT_EQ(enemies.ReadAll().size(), 3u);
  EXPECT_EQ(save.Save(), text);

  Slot& added = save.AddSlot();
  EXPECT_EQ(added.no, 1);
  ASSERT_EQ(save.all.slots.size(), 2u);
  EXPECT_EQ(save.all.slots[0].enemies.size(), 3u);
  EXPECT_EQ(save.all.slots[0].objects.at(0).value, objects.Read(5)->value);
  EXPECT_EQ(save.Save(), Dumped(Expected()));
}

}  // namespace
}  // namespace kv
