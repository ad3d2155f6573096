/*
 * Checks how the script service decides which script a unit plays and which profile belongs to it.
 * The tests put facts into the model beans and rows into the rule tables, then ask the service and
 * compare the row, the profile or the logged error. Condition checks come first, then the
 * different choices for NPCs and the hero, then the play log. The last group loads profiles from
 * fixture files, while earlier tests plant empty ones in the service's cache under the path as
 * key. The fixture rebuilds the beans for each test, so facts do not carry over.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "areagen/block/BlockProfileLoader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "script/profile/KvScFlowBlocks.h"
#include "script/service/ScriptServiceFixture.h"

namespace scripttest {
namespace {

using T = ScriptConditionType;

// Every condition kind against the fixture's facts, passing and failing.
TEST_F(ScriptServiceTest, EachConditionKindReadsItsFact) {
  KvNpc& talker = Npc(2);
  // The quest is hung on the NPC model directly, which is enough for the QuestState cases; the
  // quest service is not involved.
  talker.quest = std::make_shared<KvQuestDAO>();
  talker.quest->state = KvQuestState::InProgress;
  // 3.5 days have passed, and the cases show that the half is dropped: "at least 3" and "at most
  // 3" both pass, while "at least 4" fails.
  world().clock.OnTick(240 * 3.5f);  // three whole days
  Log(500, 2);
  Get<KvMaterialService>().AddToChest(21, 3, false);
  Get<KvMaterialService>().AddToChest(40, 1, false);
  auto empty = std::make_shared<KvMaterialDAO>();
  empty->code = 55;
  Get<KvChestMaterialRepository>().Create(empty);  // a stack of nothing
  auto building = std::make_shared<KvBuildingDAO>();
  building->no = 1;
  building->code = 3;
  Get<KvBuildingRepository>().Create(building);
  Get<KvHistoryService>().AddActionHistory(KvActionHistoryType::BasicTutorial1);
  // Two plays and one clear of the same area keep the play and clear counts apart, so a checker
  // that read the wrong one would fail its cases.
  Get<KvHistoryService>().AddPlayHistory(here);
  Get<KvHistoryService>().AddPlayHistory(here);
  Get<KvHistoryService>().AddClearHistory(here);
  auto village = std::make_shared<KvAreaDAO>();
  village->key = KvAreaKey::village;
  // A gap is left on purpose between 4 and 6: HasLand passes for 6 and fails for 5, so the value
  // is looked up as a member and not compared as a limit.
  village->unlocked = {4, 6};
  Get<KvAreaRepository>().Create(village);
  auto pet = std::make_shared<KvPetDAO>();
  pet->no = 1;
  pet->code = 9;
  Get<KvPetRepository>().Create(pet);

  struct Case {
    T type;
    const char* value;
    bool withNpc;
    bool expected;
  };
  // The cases pair values that match a fact above with values that miss it. Without an NPC the
  // talker is null, as it is for the hero, so TalkCount 2 and QuestState InProgress pass with the
  // NPC and fail without.
  const Case cases[] = {
      {T::JobState, "0", true, false},
      {T::TalkCount, "2", true, true},
      {T::TalkCount, "3", true, false},
      {T::TalkCount, "2", false, false},  // the hero has no talk count
      {T::ScriptPlayCount, "0", false, true},  // the row's own code 77 never played
      {T::ScriptPlayCount, "1", false, false},
      {T::QuestState, "InProgress", true, true},
      {T::QuestState, "Complete", true, false},
      {T::QuestState, "InProgress", false, false},
      {T::SceneStart, "203", false, true},
      {T::SceneStart, "204", false, false},
      {T::DayGE, "3", false, true},
      {T::DayGE, "4", false, false},
      {T::DayLE, "3", false, true},
      {T::DayLE, "2", false, false},
      {T::Before, "500", false, false},
      {T::Before, "501", false, true},
      {T::After, "500", false, true},
      {T::After, "501", false, false},
      {T::Scroll, "0", false, true},  // material 40 is a scroll
      {T::Scroll, "21", false, true},
      {T::Scroll, "22", false, false},
      {T::Book, "21", false, true},
      {T::Book, "55", false, false},
      {T::NoBuilding, "3", false, false},
      {T::NoBuilding, "4", false, true},
      {T::NoAreaFlag, "BossStartTalk", false, false},
      {T::NoAreaFlag, "BossEndTalk", false, true},
      {T::DungeonClear, "203", false, true},
      {T::DungeonClear, "204", false, false},
      {T::ClearCountEq, "1", false, true},
      {T::ClearCountEq, "2", false, false},
      {T::ClearCountGe, "1", false, true},
      {T::ClearCountGe, "2", false, false},
      {T::HasBuilding, "3", false, true},
      {T::HasBuilding, "4", false, false},
      {T::NoActionHistory, "BasicTutorial1", false, false},
      {T::NoActionHistory, "BasicTutorial2", false, true},
      {T::HasActionHistory, "BasicTutorial1", false, true},
      {T::HasActionHistory, "BasicTutorial2", false, false},
      {T::HasLand, "6", false, true},
      {T::HasLand, "5", false, false},
      {T::HasNpc, "12", false, true},
      {T::HasNpc, "13", false, false},
      {T::HasMaterial, "21", false, true},
      {T::HasMaterial, "55", false, false},  // a stack of nothing holds nothing
      {T::HasMaterial, "22", false, false},
      {T::NoMaterial, "22", false, true},
      {T::NoMaterial, "55", false, false},  // ... but it is a stack
      {T::NoMaterial, "21", false, false},
      {T::HasPet, "9", false, true},
      {T::HasPet, "8", false, false},
      {T::HasClearLog, "203", false, true},
      {T::HasClearLog, "104", false, false},
      {T::Manual, "0", false, false},
      {T::PlayCountEq, "2", false, true},
      {T::PlayCountEq, "1", false, false},
      {T::PlayCountGe, "2", false, true},
      {T::PlayCountGe, "3", false, false},
  };
  std::set<T> covered;
  for (const Case& c : cases) {
    covered.insert(c.type);
    // Code 77 is not logged anywhere in this test, so ScriptPlayCount, which looks at the row's
    // own code, sees zero plays. The two conditions left out are padded by Row and pass.
    RuleScript row = Row(77, {KvUnitType::Npc, kNpc}, ScriptPriority::Normal, ScriptFireType::Normal,
                         ScriptType::Light, {{c.type, c.value}});
    EXPECT_EQ(service->CheckCondition(c.withNpc ? &talker : nullptr, row), c.expected)
        << EnumName(c.type) << " " << c.value << (c.withNpc ? " (npc)" : "");
  }
  // Compares counts, so registering a new condition checker without adding a case to the table
  // makes this test fail.
  EXPECT_EQ(covered.size(), service->conditionCheckers.size()) << "every registered kind has cases";
}

TEST_F(ScriptServiceTest, DungeonClearNeedsALivingHeroAndNoLiveEnemy) {
  RuleScript row = Row(77, {KvUnitType::Hero, 1}, ScriptPriority::Normal, ScriptFireType::Normal, ScriptType::Event,
                       {{T::DungeonClear, "203"}});
  // The passing state is asserted first, so each later failure can be put down to the one fact
  // changed after it.
  ASSERT_TRUE(service->CheckCondition(nullptr, row));
  area->enemies[5] = nullptr;  // the count is what the checker reads
  EXPECT_FALSE(service->CheckCondition(nullptr, row)) << "an enemy still lives";
  // The enemy has to go before the hero is killed; otherwise the last check would fail for the
  // enemy and say nothing about the hero.
  area->enemies.clear();
  heroRecord->stats.hpRate = 0;
  EXPECT_FALSE(service->CheckCondition(nullptr, row)) << "the hero is dead";
}

TEST_F(ScriptServiceTest, RowRulesBeforeConditions) {
  const KvUnitKey heroKey{KvUnitType::Hero, 1};
  // None conditions always pass; a Onetime row only until it is logged, a Normal one for ever.
  RuleScript once = Row(80, heroKey, ScriptPriority::Normal, ScriptFireType::Onetime);
  RuleScript always = Row(81, heroKey);
  EXPECT_TRUE(service->CheckCondition(nullptr, once));
  // Both rows get one play, so their fire type is what sets the two results apart.
  Log(80, 1);
  Log(81, 1);
  EXPECT_FALSE(service->CheckCondition(nullptr, once));
  EXPECT_TRUE(service->CheckCondition(nullptr, always));

  // A quest row whose quest is complete never passes.
  RuleScript quest = Row(45, {KvUnitType::Npc, kNpc}, ScriptPriority::Normal, ScriptFireType::Normal, ScriptType::Quest);
  // With no quest on record the row passes; it is the completed quest, and not the missing one,
  // that blocks it.
  EXPECT_TRUE(service->CheckCondition(nullptr, quest));
  auto record = Get<KvQuestService>().AddNewQuest(Npc(), 45);
  ASSERT_TRUE(record);
  // The record returned by the service is changed in place, and the check below sees the new state
  // without any further call.
  record->state = KvQuestState::Complete;
  EXPECT_FALSE(service->CheckCondition(nullptr, quest));

  // A value the table cannot mean fails the row and says so.
  engine::testing::LogCapture errors(engine::LogType::Error);
  // The first condition is None and passes, so the bad value in the second one is actually reached
  // and parsed.
  RuleScript bad = Row(82, heroKey, ScriptPriority::Normal, ScriptFireType::Normal, ScriptType::Light,
                       {{T::None, ""}, {T::HasActionHistory, "NoSuchFlag"}});
  EXPECT_FALSE(service->CheckCondition(nullptr, bad));
  EXPECT_TRUE(errors.Contains("NoSuchFlag", engine::LogType::Error));
}

// The NPC's passing rows of the highest priority are shuffled; lower ones never play.
TEST_F(ScriptServiceTest, NpcChoosesAmongItsHighestPassingRows) {
  const KvUnitKey owner{KvUnitType::Npc, kNpc};
  rules->AddScript(Row(601, owner, ScriptPriority::High));
  rules->AddScript(Row(602, owner, ScriptPriority::Normal));
  rules->AddScript(Row(603, owner, ScriptPriority::High));
  rules->AddScript(Row(604, owner, ScriptPriority::Highest, ScriptFireType::Normal, ScriptType::Light,
                       {{T::SceneStart, "999"}}));  // the best row does not pass
  // An empty profile stored under the path key is taken as already loaded, so these codes need no
  // files. The key is "Script/Script" followed by the code.
  for (int code : {601, 602, 603, 604}) service->profiles["Script/Script" + std::to_string(code)] = std::make_shared<KvScriptProfile>();
  KvNpc& talker = Npc();

  // Seeding right before the loop makes the draws depend on the seed alone. A null script is
  // recorded as 0, which would appear as an extra key in the counts.
  auto draw = [&](uint64_t seed, int times) {
    engine::Random::InitState(seed);
    std::vector<int> codes;
    for (int i = 0; i < times; ++i) {
      auto script = service->GetScript(talker);
      codes.push_back(script ? script->rule.code : 0);
    }
    return codes;
  };
  std::vector<int> codes = draw(7, 400);
  std::map<int, int> counts;
  for (int c : codes) ++counts[c];
  // The size is checked before counts is indexed, because operator[] inserts a missing key.
  // Exactly two keys means that neither 602, 604 nor an empty result was drawn.
  EXPECT_EQ(counts.size(), 2u);
  // An even split of 400 draws gives about 200 each, with a standard deviation of 10, so 150
  // leaves wide room while still catching a lopsided choice.
  EXPECT_GT(counts[601], 150);
  EXPECT_GT(counts[603], 150);
  EXPECT_EQ(draw(7, 400), codes) << "the same seed chooses the same way";
  ASSERT_TRUE(service->GetScript(talker)->profile);
}

TEST_F(ScriptServiceTest, NpcWithoutRowsOrPassingRowsGetsNothing) {
  engine::testing::LogCapture errors(engine::LogType::Error);
  // Having no rows at all is logged as an error that names the unit.
  EXPECT_EQ(service->GetScript(Npc()), nullptr);
  EXPECT_TRUE(errors.Contains("no script for Npc-12", engine::LogType::Error));
  rules->AddScript(Row(610, {KvUnitType::Npc, kNpc}, ScriptPriority::High, ScriptFireType::Normal, ScriptType::Light,
                       {{T::TalkCount, "1"}}));
  // Now there is a row, but it asks for one finished talk and the NPC has none. The same record is
  // then raised to 1 by Npc(1), and the row passes.
  EXPECT_EQ(service->GetScript(Npc(0)), nullptr);
  service->profiles["Script/Script610"] = std::make_shared<KvScriptProfile>();
  auto script = service->GetScript(Npc(1));
  ASSERT_TRUE(script);
  EXPECT_EQ(script->rule.code, 610);
}

// The hero takes its first passing row in table order, whatever the priorities; rows that need an
// NPC never pass for it.
TEST_F(ScriptServiceTest, HeroTakesItsFirstPassingRow) {
  const KvUnitKey heroKey{KvUnitType::Hero, 1};
  // Unlike the NPC case above, the test makes no demand for a logged error when the hero has no
  // rows.
  EXPECT_EQ(service->GetCurrentHeroScript(), nullptr);
  // Placed first with the highest priority and a talk count of 0, this row would win if a missing
  // NPC were read as zero talks.
  rules->AddScript(Row(620, heroKey, ScriptPriority::Highest, ScriptFireType::Normal, ScriptType::Event,
                       {{T::TalkCount, "0"}}));
  // Lowest priority but earlier in the table than 622, whose condition is the same, so choosing
  // 621 proves that order decides.
  rules->AddScript(Row(621, heroKey, ScriptPriority::Lowest, ScriptFireType::Onetime, ScriptType::Event,
                       {{T::SceneStart, "203"}}));
  rules->AddScript(Row(622, heroKey, ScriptPriority::Highest, ScriptFireType::Normal, ScriptType::Event,
                       {{T::SceneStart, "203"}}));
  const RuleScript* first = service->GetCurrentHeroScript();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->code, 621);
  // One logged play uses up the Onetime row, and the next passing row in the table takes its
  // place.
  Log(621, 1);
  ASSERT_TRUE(service->GetCurrentHeroScript());
  EXPECT_EQ(service->GetCurrentHeroScript()->code, 622) << "a Onetime row plays once";

  // Announced on the world's bus.
  std::vector<int> announced;
  // The listener writes to a local vector, so it is removed at the end of the test while that
  // vector still exists.
  world().bus.onStartSceneScript.Add(this, [&](const RuleScript* r) { announced.push_back(r->code); });
  service->CheckStartSceneScript();
  EXPECT_EQ(announced, std::vector<int>{622});
  world().bus.RemoveAll(this);
}

TEST_F(ScriptServiceTest, PlayLogCountsPlaysAndIgnoresCodeZero) {
  Get<KvScriptLogRepository>().dirty = false;
  // Code 0 stands for no script here: finishing it must leave no log entry behind.
  service->DoneScript(0);
  EXPECT_EQ(service->GetLog(0), nullptr);
  service->DoneScript(90);
  ASSERT_TRUE(service->GetLog(90));
  EXPECT_EQ(service->GetLog(90)->count, 1);
  // Cleared again after the first play, which had to create the entry. The flag seen below can
  // then come from the second play alone, where an existing count changes from 1 to 2.
  Get<KvScriptLogRepository>().dirty = false;
  service->DoneScript(90);
  EXPECT_EQ(service->GetLog(90)->count, 2);
  EXPECT_TRUE(Get<KvScriptLogRepository>().dirty) << "a changed count is saved";
  // Asking for an unplayed code gives null and not an entry with a count of zero.
  EXPECT_EQ(service->GetLog(91), nullptr);
}

// Adds the profile fixture folder to the resource roots on top of the service fixture. Tests in
// this group can load real files and still plant profiles in the cache.
class ScriptProfileTest : public ScriptServiceTest {
protected:
  void SetUp() override {
    ScriptServiceTest::SetUp();
    roots = engine::Resources::Roots();
    engine::Resources::AddRoot(std::filesystem::path(GAME_TESTS_DIR) / "script/service/fixtures");
    // Both caches are emptied once the root is added, since a path looked up earlier could
    // otherwise keep its old result.
    engine::Resources::ClearCache();
    BlockProfileLoader::ClearCache();
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the resource roots and caches first, the beans of the
    // base fixture last.
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCache();
    BlockProfileLoader::ClearCache();
    ScriptServiceTest::TearDown();
  }
  std::vector<std::filesystem::path> roots;
};

TEST_F(ScriptProfileTest, ProfilesLoadOnceAndMissingOnesStayMissing) {
  const KvUnitKey heroKey{KvUnitType::Hero, 1};
  KvScript script = service->GetHeroScript(Row(700, heroKey));
  ASSERT_TRUE(script.profile);
  const KvScriptProfile& p = *script.profile;
  // Asserted before any block is indexed, so a profile of another length stops the test here and
  // not with a read past the end.
  ASSERT_EQ(p.blocks.size(), 5u);
  ASSERT_EQ(p.talkers.value().size(), 2u);
  EXPECT_EQ(p.talkers.value()[1], (KvUnitKey{KvUnitType::Npc, 12}));
  // Blocks are held by their base type, so the cast checks the kind as well: another class in this
  // place gives null and the ASSERT stops the test.
  const auto* cond = dynamic_cast<const KvScIf*>(p.blocks[0].get());
  ASSERT_TRUE(cond);
  EXPECT_EQ(cond->condition.value(), KvScIfCondition::Material);
  EXPECT_EQ(cond->valueCondition.value(), KvScIfValueCondition::Ge);
  // The parameter stays text while the compared value is a number, so this block reads as:
  // material "21", at least 3.
  EXPECT_EQ(cond->param.value(), "21");
  EXPECT_EQ(cond->value.value(), 3);
  const auto* all = dynamic_cast<const KvScIfAll*>(p.blocks[1].get());
  ASSERT_TRUE(all && all->conditions.value().size() == 1);
  EXPECT_EQ(all->conditions.value()[0].valueCondition, KvScIfValueCondition::Has);
  const auto* sub = dynamic_cast<const KvScSubScript*>(p.blocks[3].get());
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->code.value(), 701);
  EXPECT_EQ(sub->subScript.value().name, "Script/Script701");
  // Compares pointers, not contents: the second request has to return the very same profile
  // object.
  EXPECT_EQ(service->GetHeroScript(Row(700, heroKey)).profile, script.profile) << "cached";

  engine::testing::LogCapture errors(engine::LogType::Error);
  EXPECT_EQ(service->GetHeroScript(Row(799, heroKey)).profile, nullptr);
  EXPECT_TRUE(errors.Contains("no script profile for code 799", engine::LogType::Error));
  // Taken after the first miss, whose number of lines is left open. The second request may add
  // exactly one, so another attempt to load the file, with its own error, would be noticed.
  size_t logged = errors.messages.size();
  EXPECT_EQ(service->GetHeroScript(Row(799, heroKey)).profile, nullptr);
  // The key is present although its profile is null, which is how a known miss differs from a path
  // not asked for yet.
  EXPECT_TRUE(service->profiles.contains("Script/Script799")) << "the miss is remembered";
  EXPECT_EQ(errors.messages.size(), logged + 1) << "only the service's own line: no second load";
}

TEST_F(ScriptProfileTest, MalformedProfileIsRefusedWithItsPath) {
  engine::testing::LogCapture errors(engine::LogType::Error);
  KvScript script = service->GetHeroScript(Row(900, {KvUnitType::Hero, 1}));
  EXPECT_EQ(script.profile, nullptr);
  // Two texts are looked for: the path of the refused file, and the service's own line that the
  // code has no profile. The caller gets null, just as for a missing file.
  EXPECT_TRUE(errors.Contains("Script/Script900", engine::LogType::Error));
  EXPECT_TRUE(errors.Contains("no script profile for code 900", engine::LogType::Error));
}

// A quest row whose owner's requirement is met plays its "_Complete" profile.
TEST_F(ScriptProfileTest, QuestRowsPickTheProfileOfTheQuestState) {
  KvNpc& owner = Npc();
  // GetHeroScript is given the row alone, so the owner has to be found through its unit key;
  // putting the NPC into the current area makes that possible.
  area->npcs[kNpc] = npc;
  RuleScript row = Row(45, {KvUnitType::Npc, kNpc}, ScriptPriority::Normal, ScriptFireType::Normal, ScriptType::Quest);
  // Three separate objects, so comparing pointers shows which of the paths was picked.
  service->profiles["Script/Script45"] = std::make_shared<KvScriptProfile>();
  service->profiles["Script/Script45_InProgress"] = std::make_shared<KvScriptProfile>();
  service->profiles["Script/Script45_Complete"] = std::make_shared<KvScriptProfile>();
  EXPECT_EQ(service->GetHeroScript(row).questState, KvQuestState::None) << "no quest yet";
  ASSERT_TRUE(Get<KvQuestService>().AddNewQuest(owner, 45));
  EXPECT_EQ(service->GetHeroScript(row).questState, KvQuestState::InProgress);
  EXPECT_EQ(service->GetHeroScript(row).profile, service->profiles["Script/Script45_InProgress"]);
  // Only the model's flag changes; the test leaves the quest record as it was. A met requirement
  // is therefore enough for the Complete profile, before the quest itself is finished.
  owner.questSatisfied = true;
  EXPECT_EQ(service->GetHeroScript(row).questState, KvQuestState::Complete);
  EXPECT_EQ(service->GetHeroScript(row).profile, service->profiles["Script/Script45_Complete"]);
  // The area shares ownership of the NPC through this entry. Dropping it lets npc.reset() in
  // TearDown destroy the NPC while its area still exists.
  area->npcs.clear();
}

}  // namespace
}  // namespace scripttest
