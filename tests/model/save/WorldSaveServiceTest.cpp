/*
 * Exercises the save service against repositories wired by hand, without a bean container. Records
 * go from the tables into one JSON text, which Save both returns and writes to the slots file;
 * Import and Load bring such a text back into the tables. Most checks compare whole texts byte for
 * byte, so member order and number format count as much as the values. The rest covers damaged
 * input: a bad file is moved aside, and a bad import leaves the tables as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "model/area/KvFixedAreaGenerator.h"
#include "model/save/WorldSaveService.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Opened as binary so that no newline translation disturbs the byte comparisons. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed by the end of
// the statement and the service can read the file right after.
void WriteAll(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The exact text of one empty slot, in the order the lists are written. Tests compare against it
// whole and also splice records into it, so a new list in the save format has to be added here at
// its place.
constexpr const char* kEmptySlotText =
    R"({"active":0,"slots":[{"no":0,"worlds":[],"areas":[],"players":[],"heroes":[],"pets":[],"enemies":[],)"
    R"("dropMaterials":[],"dropItems":[],"buildings":[],"npcs":[],"objects":[],"resources":[],"quests":[],)"
    R"("materials":[],"materialsBag":[],"items":[],"scriptLogs":[],"actionHistories":[],"playHistories":[]}]})";

// Owns the tables and hands the service plain pointers to them. The service is declared last and
// is therefore destroyed first, before the tables it points to. Every test gets a new fixture, and
// with it a new directory and empty tables.
class SaveTest : public ::testing::Test {
protected:
  fs::path dir = engine::testing::MakeTempDir("world-save");
  fs::path file;
  KvAreaRepository areas;
  KvPlayerRepository players;
  KvHeroRepository heroes;
  KvEnemyRepository enemies;
  KvDropMaterialRepository dropMaterials;
  KvDropItemRepository dropItems;
  KvChestMaterialRepository chest;
  KvBagMaterialRepository bag;
  KvItemRepository items;
  KvScriptLogRepository scriptLogs;
  KvActionHistoryRepository actions;
  KvPlayHistoryRepository plays;
  KvPetRepository pets;
  KvBuildingRepository buildings;
  KvNpcRepository npcs;
  KvObjectRepository objects;
  KvResourceRepository resources;
  KvQuestRepository quests;
  WorldSaveService save;

  void SetUp() override {
    engine::Paths::SetPersistentDataPath(dir);
    // Where the service is expected to put its file below the data path; the first test checks
    // this against filePath().
    file = dir / "Development" / "slots";
    save.areaRepository.Set(&areas);
    save.playerRepository.Set(&players);
    save.heroRepository.Set(&heroes);
    save.enemyRepository.Set(&enemies);
    save.dropMaterialRepository.Set(&dropMaterials);
    save.dropItemRepository.Set(&dropItems);
    save.chestMaterialRepository.Set(&chest);
    save.bagMaterialRepository.Set(&bag);
    save.itemRepository.Set(&items);
    save.scriptLogRepository.Set(&scriptLogs);
    save.actionHistoryRepository.Set(&actions);
    save.playHistoryRepository.Set(&plays);
    save.petRepository.Set(&pets);
    save.buildingRepository.Set(&buildings);
    save.npcRepository.Set(&npcs);
    save.objectRepository.Set(&objects);
    save.resourceRepository.Set(&resources);
    save.questRepository.Set(&quests);
  }

  // Puts at least one record into each wired table, so that a list lost on the way shows up in the
  // text comparison. The later checks depend on the numbers chosen here.
  void Fill() {
    auto area = std::make_shared<KvAreaDAO>();
    // This key is looked up as 201 in the tests, both as primary key and as area index.
    area->key = {2, 1};
    area->bp = KvFixedAreaGenerator().Build(area->key, 0).bp;
    area->dropMatInfo = {{13, 50}, {21, 40}};
    area->pulsarValuesMap[5] = {5, 1.25f};
    areas.Create(area);
    auto village = std::make_shared<KvAreaDAO>();
    village->key = KvAreaKey::village;
    village->unlocked = {2, 1};
    areas.Create(village);
    auto player = std::make_shared<KvPlayerDAO>();
    player->exp = 12;
    player->battleBook = KvBattleBook(3);
    players.Create(player);
    auto hero = std::make_shared<KvHeroDAO>();
    hero->no = 1;
    hero->pos = {1.5f, 2.5f};
    heroes.Create(hero);
    auto enemy = std::make_shared<KvEnemyDAO>();
    enemy->no = 4;
    enemy->area = {2, 1};
    enemies.Create(enemy);
    dropMaterials.Create(std::make_shared<KvDropMaterialDAO>(KvDropMaterialDAO{7, {2, 1}, 21, 2, {3, 4}}));
    auto drop = std::make_shared<KvDropItemDAO>();
    drop->no = 2;
    drop->area = KvAreaKey::village;
    drop->magics = {{1, 50}};
    dropItems.Create(drop);
    // 52 goes in before 13 on purpose: a table that sorted by code would give them back the other
    // way round.
    chest.Create(std::make_shared<KvMaterialDAO>(KvMaterialDAO::Build(52, 9)));
    chest.Create(std::make_shared<KvMaterialDAO>(KvMaterialDAO::Build(13, 1)));
    bag.Create(std::make_shared<KvMaterialDAO>(KvMaterialDAO::Build(21, 3)));
    auto item = std::make_shared<KvItemDAO>();
    item->no = 9;
    item->code = 151;
    items.Create(item);
    scriptLogs.Create(std::make_shared<KvScriptLogDAO>(KvScriptLogDAO{101, 2}));
    actions.Create(std::make_shared<KvActionHistoryDAO>(KvActionHistoryDAO{KvActionHistoryType::Build}));
    auto play = std::make_shared<KvPlayHistoryDAO>();
    play->key = {2, 1};
    play->play = 3;
    plays.Create(play);
    auto pet = std::make_shared<KvPetDAO>();
    pet->no = pet->code = 4;
    pet->owner = 1;
    pets.Create(pet);
    auto building = std::make_shared<KvBuildingDAO>();
    building->no = 2;
    building->area = KvAreaKey::village.code();
    building->code = 11;
    building->works.push_back({KvBuildingWorkType::MaterialCrafting, 31, 1, 0, 0, 100.5f, 3});
    buildings.Create(building);
    auto npc = std::make_shared<KvNpcDAO>();
    npc->no = npc->code = 3;
    npc->area = KvAreaKey::village;
    npcs.Create(npc);
    auto object = std::make_shared<KvObjectDAO>();
    object->no = 5;
    object->area = {2, 1};
    object->value = R"({"opened":false})";
    objects.Create(object);
    auto rock = std::make_shared<KvResourceDAO>();
    rock->no = 6;
    rock->area = {2, 1};
    resources.Create(rock);
    auto quest = std::make_shared<KvQuestDAO>();
    quest->code = 301;
    quest->owner = 3;
    quests.Create(quest);
  }
};

TEST_F(SaveTest, NoFileStartsOneEmptySlotAndItsSaveListsEverythingEmpty) {
  EXPECT_TRUE(save.Initialize().Result());
  ASSERT_EQ(save.all.slots.size(), 1u);
  EXPECT_EQ(save.all.active, 0);
  EXPECT_TRUE(save.GetCurrentSlot().worlds.empty());
  EXPECT_EQ(save.filePath(), file.string());

  std::string text = save.Save();
  EXPECT_EQ(text, kEmptySlotText);
  EXPECT_EQ(ReadAll(file), text);
}

TEST_F(SaveTest, SaveClearImportAndSaveAgainGiveTheSameBytes) {
  Fill();
  std::string text = save.Save();

  // Emptying the tables first means that whatever the checks below find can only have come from
  // the text.
  save.Clear();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(areas.ReadAll().empty());
  EXPECT_TRUE(chest.ReadAll().empty());
  EXPECT_TRUE(plays.ReadAll().empty());

  ASSERT_TRUE(save.Import(text));
  EXPECT_EQ(save.Save(), text);
  ASSERT_EQ(chest.ReadAll().size(), 2u);
  EXPECT_EQ(chest.ReadAll()[0]->code, 52);  // order kept
  EXPECT_EQ(areas.Read(201)->bp.map, KvFixedAreaGenerator().Build({2, 1}, 0).bp.map);
  EXPECT_EQ(areas.Read(201)->pulsarValuesMap.at(5).lastRegenTime, 1.25f);
  EXPECT_EQ(areas.Read(KvAreaKey::village.code())->unlocked, (std::vector<int>{2, 1}));
  EXPECT_EQ(players.Read(1)->battleBook->battleId, 3);
  // The ReadAllIndex1 lookups show that import fills the secondary indexes too, not just the
  // primary keys.
  EXPECT_EQ(dropMaterials.ReadAllIndex1(201).size(), 1u);
  EXPECT_EQ(scriptLogs.Read(101)->count, 2);
  EXPECT_EQ(items.GetMaxPk(), 9);  // new records number on from the loaded ones
  ASSERT_EQ(buildings.ReadAllIndex1(KvAreaKey::village.code()).size(), 1u);
  EXPECT_FLOAT_EQ(buildings.Read(2)->works.at(0).start, 100.5f);
  EXPECT_EQ(quests.ReadAllIndex1(3).size(), 1u);
  EXPECT_EQ(objects.Read(5)->value, R"({"opened":false})");
  EXPECT_EQ(pets.Read(4)->owner, 1);
}

// The worlds list has no repository in this fixture, so the service must hold it in the slot and
// write it back, while pets pass through their table. The spliced numbers are already in the form
// the writer uses, such as 2.0 and 0.0, or the byte comparison would fail.
TEST_F(SaveTest, ListsOfUnwiredTablesAreCarriedThroughUnchanged) {
  std::string text = kEmptySlotText;
  const std::string pets =
      R"("pets":[{"no":3,"code":7,"pos":{"x":0.5,"y":2.0},"stats":{"hpRate":1.0,"ccs":{},"ccImmune":[]},"level":1,"exp":0,"owner":1}])";
  const std::string worlds = R"("worlds":[{"no":2,"mode":1,"lastPlay":1700000000,"playTime":0.5,"realPlayTime":0.25,"sleepTime":0.0,"version":1,"activeArea":{"act":2,"level":3}}])";
  // The count is the length of the empty list being replaced: 9 characters for "pets":[], and
  // likewise 11 for worlds and 12 for enemies.
  text.replace(text.find(R"("pets":[])"), 9, pets);
  text.replace(text.find(R"("worlds":[])"), 11, worlds);
  ASSERT_TRUE(save.Import(text));
  EXPECT_EQ(save.Save(), text);

  save.enemyRepository.Set(nullptr);  // a table that is not wired keeps what was read
  text.replace(text.find(R"("enemies":[])"), 12, R"("enemies":[{"no":1,"area":{"act":2,"level":1}}])");
  ASSERT_TRUE(save.Import(text));
  // Only the start of the record is compared, because the input gives just two of its members.
  EXPECT_NE(save.Save().find(R"("enemies":[{"no":1,"area":{"act":2,"level":1})"), std::string::npos);
}

TEST_F(SaveTest, UnreadableFileIsKeptAsideAndStartsCleanly) {
  Fill();
  std::string good = save.Save();
  // Four kinds of damage: a file cut in half, JSON that is not an object, an object without the
  // expected members, and bytes that are not JSON.
  for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("[1,2,3]"),
                                 std::string(R"({"unrelated":true})"), std::string("\x01\x02garbage")}) {
    areas.Clear();
    WriteAll(file, bad);
    // A new capture for each case, so messages from an earlier case cannot satisfy the checks.
    kvtest::LogCapture errors;
    save.Load();
    EXPECT_TRUE(errors.Contains("Can not read the save", engine::LogType::Error)) << bad;
    EXPECT_TRUE(errors.Contains("kept as", engine::LogType::Error)) << bad;
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(save.all.slots.size(), 1u);
    EXPECT_TRUE(areas.ReadAll().empty());
  }
  // The first bad text still sits under the plain name after three more failures; the fourth got
  // the suffix .3.
  EXPECT_EQ(ReadAll(dir / "Development" / "slots.corrupt"), good.substr(0, good.size() / 2));
  EXPECT_TRUE(fs::exists(dir / "Development" / "slots.corrupt.3"));  // earlier copies are never overwritten
}

// Nesting 100,000 deep overflowed the stack; 1e19 in an int member was cast before its range check.
TEST_F(SaveTest, HostileNumbersAndNestingAreKeptAsideNamingTheFile) {
  Fill();
  std::string good = save.Save();
  std::string deep = good;
  // Goes in before the closing brace as an extra member, so the text stays well-formed and only
  // its depth is at fault.
  deep.insert(deep.size() - 1, R"(,"x":)" + std::string(100000, '[') + std::string(100000, ']'));
  std::string huge = good;
  huge.replace(huge.find(R"("active":0)"), 10, R"("active":1e19)");
  for (const std::string& bad : {deep, huge}) {
    WriteAll(file, bad);
    kvtest::LogCapture errors;
    save.Load();
    // Prints the size on failure, since the nested text is over 200,000 characters long.
    EXPECT_TRUE(errors.Contains("Can not read the save " + file.string(), engine::LogType::Error)) << bad.size();
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(save.all.slots.size(), 1u);
  }
}

TEST_F(SaveTest, ImportIsAllOrNothing) {
  Fill();
  std::string good = save.Save();
  std::string duplicate = good;
  // The last list holds two records of one key: no table may change.
  duplicate.replace(duplicate.find(R"("playHistories":[)") + 17, 0,
                    R"({"key":{"act":5,"level":5}},{"key":{"act":5,"level":5}},)");
  std::string badMap = good;
  // 17 is the length of the searched text, so the four characters overwritten are the first of the
  // map's own value and the JSON around it stays valid.
  badMap.replace(badMap.find(R"("serializedMap":")") + 17, 4, "!!!!");

  for (const std::string& bad : {duplicate, badMap}) {
    // The areas are swapped for a single marker, {9, 9}. If a failed import had already replaced
    // the earlier lists, the marker would be gone.
    areas.Clear();
    auto kept = std::make_shared<KvAreaDAO>();
    kept->key = {9, 9};
    areas.Create(kept);
    kvtest::LogCapture errors;
    EXPECT_FALSE(save.Import(bad));
    EXPECT_FALSE(errors.entries.empty());
    ASSERT_EQ(areas.ReadAll().size(), 1u);
    EXPECT_EQ(areas.ReadAll()[0]->key, (KvAreaKey{9, 9}));
    // Still the value from Fill, in the very table whose list held the duplicates.
    EXPECT_EQ(plays.Read(201)->play, 3);
  }
}

TEST_F(SaveTest, ClearDeletesTheFileAndLoadThenGivesOneEmptySlot) {
  Fill();
  save.Save();
  save.Clear();
  EXPECT_FALSE(fs::exists(file));
  save.Load();
  ASSERT_EQ(save.all.slots.size(), 1u);
  EXPECT_EQ(save.Save(), kEmptySlotText);
}

TEST_F(SaveTest, AnInterruptedWriteLeavesThePreviousSaveReadable) {
  Fill();
  std::string good = save.Save();
  // What a kill in the middle of a write leaves: a partial temporary file beside the save.
  for (const auto& entry : fs::directory_iterator(file.parent_path())) EXPECT_EQ(entry.path(), file);
  WriteAll(file.string() + ".tmp", good.substr(0, 10));
  // With the table emptied, the two areas found below must come from the file, not from the
  // partial one beside it.
  areas.Clear();
  save.Load();
  EXPECT_EQ(areas.ReadAll().size(), 2u);
  // The other tables were still full when Load ran, so equal bytes also show that loading replaces
  // records instead of adding to them.
  EXPECT_EQ(save.Save(), good);
}

}  // namespace
}  // namespace kv
