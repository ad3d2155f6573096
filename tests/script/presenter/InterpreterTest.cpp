/*
 * Plays block scripts, written as JSON text, through the script presenter and checks three traces:
 * the names journalled by mark blocks, the start and done events on the world's bus, and the play
 * counts in the script service. Profiles come from the service by path or are handed over
 * directly, and routines advance as the tests step the runner. The later tests add a hero, an area
 * and enemies for unit look-ups, talker names and what follows a script or a death. Journal and
 * events grow until a test clears them, so an expectation covers everything since the last clear.
 */
#include "model/combat/CombatDoubles.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyDAO.h"
#include "script/presenter/PresenterFixture.h"

namespace scripttest {
namespace {

// lastMenuNo is 0 throughout: "pass" is If LastMenu Equal 0, "fail" is If LastMenu Equal 1.
constexpr const char* kPass = R"({"class": "KvScIf", "value": 0})";
// Neither text names a condition or a comparison, so both depend on the block's defaults. With a
// last menu number of 2, as one test below sets, both would fail.
constexpr const char* kFail = R"({"class": "KvScIf", "value": 1})";
constexpr const char* kEnd = R"({"class": "KvScEndIf"})";
constexpr const char* kStop = R"({"class": "KvScStop"})";
// The name is pasted in unescaped, so it must hold no quote or backslash.
std::string Mark(const char* name) { return std::string(R"({"class": "TestMark", "name": ")") + name + "\"}"; }
// The path is the key looked up in service->profiles; the code is the one the sub-script's play is
// logged under.
std::string Sub(int code, const char* path) {
  return R"({"class": "KvScSubScript", "code": )" + std::to_string(code) + R"(, "subScript": ")" + path + "\"}";
}
// A length above 1 means a block already follows the bracket, which keeps the comma off the first
// one: blocks x and y give [x,y], none gives [].
std::string List(std::initializer_list<std::string> blocks) {
  std::string s = "[";
  for (const std::string& b : blocks) s += (s.size() > 1 ? "," : "") + b;
  return s + "]";
}

// One presenter plays the whole table in turn, so a skip must end with its script. The failed If
// without EndIf finishes while still skipping, and the next case expects "a s b", which a leftover
// skip would empty.
TEST_F(PresenterTest, FlowCommandsSkipStopAndPlaySubScriptsInPlace) {
  service->profiles["Sub/Marks"] = Profile(List({Mark("s")}));
  service->profiles["Sub/Stops"] = Profile(List({Mark("s"), kStop, Mark("t")}));
  service->profiles["Sub/Fails"] = Profile(List({kFail}));
  struct Case {
    const char* what;
    std::string blocks;
    const char* journal;
  };
  // Sub-script codes 31 to 35 differ so that the log checks after the loop can tell the cases
  // apart. In the nesting case the failed If jumps over a, the inner If and b to the first EndIf;
  // c then runs, the second EndIf has nothing left to end, and d runs, giving "c d".
  const Case cases[] = {
      {"a failed If skips to its EndIf", List({kFail, Mark("a"), kEnd, Mark("b")}), "b"},
      {"a passing If skips nothing", List({kPass, Mark("a"), kEnd, Mark("b")}), "a b"},
      {"no nesting: the If inside a skipped stretch is skipped, the first EndIf ends all",
       List({kFail, Mark("a"), kPass, Mark("b"), kEnd, Mark("c"), kEnd, Mark("d")}), "c d"},
      {"a failing If after a passing one skips to the one EndIf",
       List({kPass, Mark("a"), kFail, Mark("b"), kEnd, Mark("c")}), "a c"},
      {"an empty IfAll does not skip", List({R"({"class": "KvScIfAll"})", Mark("a")}), "a"},
      {"IfAll skips at its first failed condition",
       List({R"({"class": "KvScIfAll", "conditions": [{"value": 0}, {"value": 5}, {"value": 0}]})", Mark("a"), kEnd,
             Mark("b")}),
       "b"},
      {"IfAll with every condition met", List({R"({"class": "KvScIfAll", "conditions": [{"value": 0}, {"valueCondition": "Le", "value": 3}]})", Mark("a")}), "a"},
      {"Stop ends the script", List({Mark("a"), kStop, Mark("b")}), "a"},
      {"a failed If without EndIf skips everything after it, sub-scripts too",
       List({kFail, Mark("a"), Sub(31, "Sub/Marks"), Mark("b")}), ""},
      {"a sub-script plays in place and returns", List({Mark("a"), Sub(32, "Sub/Marks"), Mark("b")}), "a s b"},
      {"Stop in a sub-script ends both", List({Mark("a"), Sub(33, "Sub/Stops"), Mark("b")}), "a s"},
      {"an If in a sub-script skips the enclosing script up to an EndIf",
       List({Sub(0, "Sub/Fails"), Mark("a"), kEnd, Mark("b")}), "b"},
      {"a command without a handler is passed over", List({R"({"class": "TestUnhandled"})", Mark("a")}), "a"},
      {"a sub-script without a profile ends with an error", List({Sub(34, ""), Sub(35, "Sub/None"), Mark("a")}), "a"},
  };
  for (const Case& c : cases) {
    journal.clear();
    events.clear();
    auto profile = Profile(c.blocks);
    // Run gives -1 for a routine still going after its frame limit, so 0 or more means the script
    // came to its end.
    ASSERT_GE(Run(presenter->PlayNoRuleScript(profile)), 0) << c.what;
    EXPECT_EQ(Journal(), c.journal) << c.what;
    // A profile played without a rule reports code 0. The single pair also holds for the cases
    // with sub-scripts, which fire no events of their own, and for those that Stop, which still
    // reach the done step.
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "done 0"})) << c.what;
    EXPECT_FALSE(world().isScriptPlaying()) << c.what;
    EXPECT_FALSE(presenter->isPlaying()) << c.what;
  }
  // Sub-scripts log their code when their loop ends, a Stop inside included; skipped ones do not.
  EXPECT_EQ(service->GetLog(31), nullptr);
  ASSERT_TRUE(service->GetLog(32));
  EXPECT_EQ(service->GetLog(32)->count, 1);
  ASSERT_TRUE(service->GetLog(33));
  // These two sub-scripts had no profile, so no loop ran that could log them; the enclosing script
  // went on to its mark.
  EXPECT_EQ(service->GetLog(34), nullptr);
  EXPECT_EQ(service->GetLog(35), nullptr);
  EXPECT_EQ(service->GetLog(0), nullptr) << "code 0 is never logged";
}

TEST_F(PresenterTest, BlockLoopWaitsForEachHandlerAndHoldsTheFlagsMeanwhile) {
  auto profile = Profile(List({R"({"class": "TestWait", "frames": 20})", Mark("a")}));
  // StartRoutine runs the routine up to its first wait at once, so the flag and the start event
  // are there before the runner has stepped a frame.
  engine::RoutineHandle h = presenter->StartRoutine(presenter->PlayNoRuleScript(profile));
  EXPECT_TRUE(world().isScriptPlaying());
  EXPECT_EQ(events, std::vector<std::string>{"start 0"});
  runner.Step(15);
  EXPECT_TRUE(journal.empty()) << "the mark waits for the wait";
  EXPECT_TRUE(presenter->isPlaying());
  ASSERT_TRUE(runner.RunUntil([&] { return !h.IsRunning(); }, 30));
  EXPECT_EQ(Journal(), "a");
  EXPECT_FALSE(world().isScriptPlaying());
}

// Weighs a current value, taken from the state set up first, against the given one: with a last
// menu number of 2, Lt 3 is true and Lt 2 is false. Has and NotExist ask whether there is anything
// at all, as with material 22, of which the chest holds none.
TEST_F(PresenterTest, IfConditionsCompareTheirCurrentValue) {
  Get<KvMaterialService>().AddToChest(21, 3, false);
  service->DoneScript(500);
  Get<KvHistoryService>().AddActionHistory(KvActionHistoryType::BasicTutorial1);
  menu->lastMenuNo = 2;
  using C = KvScIfCondition;
  using V = KvScIfValueCondition;
  struct Case {
    C condition;
    V compare;
    const char* param;
    int value;
    bool expected;
  };
  // The error rows would pass if a bad input were read as zero: "NoSuchFlag", "x" and the unknown
  // condition are all compared by Equal with 0, and still give false. The unknown comparison
  // likewise gets the value 2, which equals the current one.
  const Case cases[] = {
      {C::LastMenu, V::Equal, "", 2, true},     {C::LastMenu, V::Equal, "", 1, false},
      {C::LastMenu, V::Lt, "", 3, true},        {C::LastMenu, V::Lt, "", 2, false},
      {C::LastMenu, V::Le, "", 2, true},        {C::LastMenu, V::Le, "", 1, false},
      {C::LastMenu, V::Ge, "", 2, true},        {C::LastMenu, V::Ge, "", 3, false},
      {C::LastMenu, V::Gt, "", 1, true},        {C::LastMenu, V::Gt, "", 2, false},
      {C::LastMenu, V::Has, "", 0, true},       {C::LastMenu, V::NotExist, "", 0, false},
      {C::Material, V::Equal, "21", 3, true},   {C::Material, V::NotExist, "22", 0, true},
      {C::Material, V::Has, "22", 0, false},    {C::ActionHistory, V::Has, "BasicTutorial1", 0, true},
      {C::ActionHistory, V::Has, "BasicTutorial2", 0, false},
      {C::ActionHistory, V::Equal, "NoSuchFlag", 0, false},  // an authoring error: never met
      {C::ScriptHistory, V::Has, "500", 0, true},
      {C::ScriptHistory, V::NotExist, "501", 0, true},
      {C::ScriptHistory, V::Equal, "x", 0, false},
      {static_cast<C>(1), V::Equal, "", 0, false},  // no such condition
      {C::LastMenu, static_cast<V>(9), "", 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(presenter->IsSatisfied(c.condition, c.compare, c.param, c.value), c.expected)
        << EnumName(c.condition) << " " << EnumName(c.compare) << " '" << c.param << "' " << c.value;
  }
}

// A missing profile plays nothing and counts as no play.
TEST_F(PresenterTest, ScriptWithoutProfilePlaysNothing) {
  engine::testing::LogCapture errors(engine::LogType::Error);
  RuleScript rule = Row(850, {KvUnitType::Hero, 1}, ScriptPriority::Normal, ScriptFireType::Onetime);
  // The path is built from the row's code, and the null entry makes the look-up come back empty.
  service->profiles["Script/Script850"] = nullptr;
  ASSERT_GE(Run(presenter->PlayHeroScriptRoutine(rule)), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(service->GetLog(850), nullptr) << "a Onetime row stays unplayed";
  // The row is still open to play; had the failed try been logged, a Onetime row would be used up
  // here.
  EXPECT_TRUE(service->CheckCondition(nullptr, rule));
  EXPECT_FALSE(world().isScriptPlaying());
  EXPECT_TRUE(errors.Contains("no script profile", engine::LogType::Error));

  // The typed null selects the overload that takes a profile; the next two calls use the one that
  // takes a path.
  ASSERT_GE(Run(presenter->PlayNoRuleScript(std::shared_ptr<const KvScriptProfile>())), 0);
  ASSERT_GE(Run(presenter->PlayNoRuleScript("Script/Script850")), 0);
  ASSERT_GE(Run(presenter->PlayNoRuleScript(std::string())), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(PresenterTest, HeroScriptIsLoggedAndRefusedWhilePlaying) {
  RuleScript rule = Row(851, {KvUnitType::Hero, 1});
  // The ten-frame wait keeps this script in play while the second request comes in.
  service->profiles["Script/Script851"] = Profile(List({R"({"class": "TestWait", "frames": 10})", Mark("hero")}));
  engine::RoutineHandle first = presenter->StartRoutine(presenter->PlayHeroScriptRoutine(rule));
  presenter->PlayHeroScript(rule);  // dropped: one is playing
  ASSERT_TRUE(runner.RunUntil([&] { return !first.IsRunning(); }, 60));
  // Five more frames give a second play time to show in the journal, had the request been queued
  // instead of dropped.
  runner.Step(5);
  EXPECT_EQ(Journal(), "hero");
  EXPECT_EQ(events, (std::vector<std::string>{"start 851", "done 851"}));
  ASSERT_TRUE(service->GetLog(851));
  EXPECT_EQ(service->GetLog(851)->count, 1);
}

// Unlike PlayHeroScript, which drops its request, PlayNoRuleScript holds until the running script
// is over. "done 852" ahead of "start 0" in the events shows that the two plays did not overlap.
TEST_F(PresenterTest, ProfileWithoutRuleWaitsForThePlayingScript) {
  RuleScript rule = Row(852, {KvUnitType::Hero, 1});
  service->profiles["Script/Script852"] = Profile(List({R"({"class": "TestWait", "frames": 30})", Mark("first")}));
  engine::RoutineHandle first = presenter->StartRoutine(presenter->PlayHeroScriptRoutine(rule));
  engine::RoutineHandle second = presenter->StartRoutine(presenter->PlayNoRuleScript(Profile(List({Mark("second")}))));
  ASSERT_TRUE(runner.RunUntil([&] { return !first.IsRunning() && !second.IsRunning(); }, 120));
  EXPECT_EQ(Journal(), "first second");
  EXPECT_EQ(events, (std::vector<std::string>{"start 852", "done 852", "start 0", "done 0"}));
  ASSERT_TRUE(service->GetLog(852));
}

TEST_F(PresenterTest, NpcScriptRaisesTheTalkCountAtItsEnd) {
  auto record = Get<KvNpcService>().NewNpc(KvAreaKey::village, 12, {1, 1});
  auto npc = std::make_shared<KvNpc>(record);
  npc->Boot(world());
  auto* rules = dynamic_cast<ScriptRules*>(BeanContainer::GetBean<RuleService>());
  rules->AddScript(Row(860, npc->key()));
  // At talk count 0 the condition keeps this row out and 860 plays. That play raises the count to
  // 1, which lets 861 in, and its High priority then puts it before 860.
  rules->AddScript(Row(861, npc->key(), ScriptPriority::High, ScriptFireType::Normal, ScriptType::Light,
                       {{ScriptConditionType::TalkCount, "1"}}));
  service->profiles["Script/Script860"] = Profile(List({Mark("first")}));
  service->profiles["Script/Script861"] = nullptr;
  ASSERT_GE(Run(presenter->PlayNpcScript(*npc)), 0);
  EXPECT_EQ(record->talkCount, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"start 860", "done 860"}));
  // Now the missing profile of 861 wins: nothing plays and nothing is counted.
  events.clear();
  // There is no falling back to 860: the missing profile of the winning row ends the attempt, and
  // the count stays at 1 because it is raised at the end of a play.
  ASSERT_GE(Run(presenter->PlayNpcScript(*npc)), 0);
  EXPECT_EQ(record->talkCount, 1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(service->GetLog(861), nullptr);
}

// A monologue or talk during a script leaves the script's flags set until the script ends.
TEST_F(PresenterTest, MonologueDuringAScriptKeepsItsFlags) {
  auto profile = Profile(List({R"({"class": "TestWait", "frames": 120})", Mark("a")}));
  engine::RoutineHandle script = presenter->StartRoutine(presenter->PlayNoRuleScript(profile));
  runner.Step(2);
  int monologues = 0;
  world().eventBus().onMonologueDone.Add(this, [&] { ++monologues; });
  presenter->PlaySimpleMonolog("hm");
  // isDone means the line is fully shown and waits for a tap; an earlier tap would not close it.
  ASSERT_TRUE(runner.RunUntil([&] { return monologue->isDone; }, 60));
  presenter->OnTouch();
  ASSERT_TRUE(runner.RunUntil([&] { return monologues == 1; }, 60));
  EXPECT_TRUE(script.IsRunning());
  EXPECT_TRUE(world().isScriptPlaying()) << "the script still plays";
  EXPECT_TRUE(presenter->isPlaying());
  ASSERT_TRUE(runner.RunUntil([&] { return !script.IsRunning(); }, 200));
  EXPECT_FALSE(world().isScriptPlaying());
  // The listener refers to a local counter, so it has to go before the test returns. The fixture's
  // own listeners are registered under the same owner, so this belongs at the very end.
  world().eventBus().RemoveAll(this);
}

// Puts a hero and an area of two rooms into the world. The hero's record stays shared with the
// model, so a test can change heroRecord and the hero follows.
class LookUpTest : public PresenterTest {
protected:
  void SetUp() override {
    PresenterTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone; without this check the
    // lines below would go on with a world that may not exist.
    if (HasFatalFailure()) return;
    heroRecord->no = 1;
    heroRecord->stats.totalLife = 100;
    heroRecord->pos = {3, 4};
    Get<KvHeroRepository>().Create(heroRecord);
    world().heroModel = std::make_unique<KvHero>(heroRecord);
    auto record = std::make_shared<KvAreaDAO>();
    record->key = {2, 3};
    // The rectangles are x, y, width and height, so room 0 has its centre at (2, 2) and room 1 at
    // (2 + 6 / 2, 4 + 8 / 2) = (5, 8).
    record->bp.rooms.push_back(BpRoom(0, RectInt(0, 0, 4, 4)));
    record->bp.rooms.push_back(BpRoom(1, RectInt(2, 4, 6, 8)));
    auto area = std::make_unique<KvArea>(record, nullptr);
    area->Boot(world());
    world().ForceSetArea(std::move(area));
  }
  // Life is a rate of the total, so hpRate 0 makes a dead enemy. The result is in no list yet: the
  // test puts it among the area's enemies or its dead bodies.
  std::shared_ptr<KvEnemy> Enemy(int no, int code, bool alive) {
    auto dao = std::make_shared<KvEnemyDAO>();
    dao->no = no;
    dao->code = code;
    dao->stats.totalLife = 10;
    dao->stats.hpRate = alive ? 1.f : 0.f;
    return std::make_shared<KvEnemy>(dao);
  }
  std::shared_ptr<KvHeroDAO> heroRecord = std::make_shared<KvHeroDAO>();
};

TEST_F(LookUpTest, TargetsByKeyAndPositionsByMarker) {
  KvArea& area = *world().area();
  // Enemies are named by code: the first live one, else the first dead body.
  auto body = Enemy(1, 7, false);
  area.deadBodies.push_back(body);
  EXPECT_EQ(presenter->FindTargetUnit({KvUnitType::Enemy, 7}), body.get()) << "only a body of code 7";
  // It sits under key 2, ahead of the live one under 3, with the same code; a search that took the
  // first match without looking at its life would return it.
  auto dying = Enemy(2, 7, false);
  auto live = Enemy(3, 7, true);
  area.enemies[2] = dying;
  area.enemies[3] = live;
  EXPECT_EQ(presenter->FindTargetUnit({KvUnitType::Enemy, 7}), live.get());
  EXPECT_EQ(presenter->FindTargetUnit({KvUnitType::Enemy, 3}), nullptr) << "a number is not a code";
  EXPECT_EQ(presenter->FindTargetUnit({KvUnitType::Hero, 1}), world().hero());
  EXPECT_EQ(presenter->FindTargetUnit({KvUnitType::Pet, 9}), nullptr);
  EXPECT_EQ(presenter->FindTargetUnit({KvUnitType::Object, 9}), nullptr);

  struct Case {
    const char* marker;
    bool found;
    KvVec pos;
  };
  // The expected positions include the offset (0.5, -2) passed to GetPos: the hero at (3, 4) gives
  // (3.5, 2), and the centre (5, 8) of room 1 gives (5.5, 6).
  const Case cases[] = {
      {"Hero-1", true, {3.5f, 2}},   // a unit key's text: that unit
      {"1", true, {5.5f, 6}},        // a room index: its centre
      {"0", true, {2.5f, 0}},
      {"2", false, {}},              // past the rooms
      {"Npc-4", false, {}},          // no such unit here
      {"Bogus-1", false, {}},        // not a unit type
      {"-1", false, {}},             // a dash first is no key, nor a room
      {"", false, {}},
  };
  engine::testing::LogCapture errors(engine::LogType::Error);
  for (const Case& c : cases) {
    // No expected position shares this start value, so an untouched result can be told from a
    // written one.
    KvVec at{-99, -99};
    EXPECT_EQ(presenter->GetPos(c.marker, 0.5f, -2, at), c.found) << c.marker;
    if (c.found) {
      EXPECT_FLOAT_EQ(at.x, c.pos.x) << c.marker;
      EXPECT_FLOAT_EQ(at.y, c.pos.y) << c.marker;
    } else {
      EXPECT_FLOAT_EQ(at.x, -99) << c.marker << " leaves the position alone";
    }
  }
  EXPECT_TRUE(errors.Contains("can not found target: Npc-4", engine::LogType::Error));
  area.enemies.clear();
  area.deadBodies.clear();
}

TEST_F(LookUpTest, TalkerNamesComeFromTheBundle) {
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  ASSERT_TRUE(sb);
  EXPECT_EQ(presenter->GetTalkerName(world().hero()), sb->Get("hero.name"));
  auto body = Enemy(1, 7, false);
  EXPECT_EQ(presenter->GetTalkerName(body.get()), sb->Get("enemy.name.7"));
  // The fakes carry the numbers 1, 4 and 2, yet the keys below hold 0: the number plays no part in
  // the name.
  kv::testing::FakeUnit npc(KvUnitType::Npc, 1), sign(KvUnitType::Object, 4), pet(KvUnitType::Pet, 2);
  EXPECT_EQ(presenter->GetTalkerName(&npc), sb->Get("npc.0.name")) << "by the unit's code";
  EXPECT_EQ(presenter->GetTalkerName(&sign), sb->Get("object.name.0"));
  EXPECT_EQ(presenter->GetTalkerName(&pet), sb->Get("pet.name.0"));
  engine::testing::LogCapture errors(engine::LogType::Error);
  kv::testing::FakeUnit building(KvUnitType::Building, 5);
  EXPECT_EQ(presenter->GetTalkerName(&building), "");
  EXPECT_TRUE(errors.Contains("Not supported: Building", engine::LogType::Error));
}

// Handler body that puts a reward in the presenter's queue and ends without waiting. Nothing
// reaches the chest here; the presenter grants the queue when the script ends.
engine::Routine QueueReward(KvScriptPresenter* p, int amount) {
  KvReward reward;
  reward.type = KvRewardType::Material;
  reward.code = 21;
  reward.amount = amount;
  p->rewards.push_back(reward);
  co_return;
}

// Queued rewards are granted once each at the end; a quest script chosen as complete completes it.
TEST_F(LookUpTest, EndStepGrantsRewardsAndCompletesTheQuest) {
  KvScriptPresenter* p = presenter;
  // Gives a handler to the block that otherwise has none. It runs once for each of the two blocks,
  // and 2 + 2 makes the 4 checked below.
  presenter->RegisterHandler(TestUnhandled::StaticClass(), [p](const KvScBlock&) { return QueueReward(p, 2); });
  auto profile = Profile(List({R"({"class": "TestUnhandled"})", R"({"class": "TestUnhandled"})", Mark("end")}));
  auto& materials = Get<KvMaterialService>();
  ASSERT_GE(Run(presenter->PlayNoRuleScript(profile)), 0);
  ASSERT_TRUE(materials.GetAtChest(21));
  EXPECT_EQ(materials.GetAtChest(21)->amount, 4);
  // A queue left filled would be granted again by the quest script, and the final count of 3 would
  // not come out.
  EXPECT_TRUE(presenter->rewards.empty());

  // The NPC's quest asks for one of material 21, which the chest holds: its script is the complete one.
  auto record = Get<KvNpcService>().NewNpc(KvAreaKey::village, 12, {1, 1});
  auto npc = std::make_shared<KvNpc>(record);
  ASSERT_TRUE(Get<KvQuestService>().AddNewQuest(*npc, 45));
  npc->Boot(world());
  npc->RefreshQuest();  // the first look takes the quest up, the next one weighs it
  ASSERT_TRUE(npc->questSatisfied);
  world().area()->npcs[12] = npc;
  auto* rules = dynamic_cast<ScriptRules*>(BeanContainer::GetBean<RuleService>());
  rules->AddScript(Row(45, npc->key(), ScriptPriority::Normal, ScriptFireType::Normal, ScriptType::Quest));
  // The satisfied quest turns the path for row 45 into the one ending in _Complete, so this is the
  // profile that plays.
  service->profiles["Script/Script45_Complete"] = Profile(List({Mark("thanks")}));
  ASSERT_GE(Run(presenter->PlayNpcScript(*npc)), 0);
  EXPECT_EQ(Journal(), "end thanks");
  EXPECT_EQ(Get<KvQuestService>().GetQuest(45)->state, KvQuestState::Complete);
  EXPECT_EQ(materials.GetAtChest(21)->amount, 3) << "the quest took its material";
  world().area()->npcs.clear();
}

// The last enemy's death starts the passing hero script 2 s later, unless the hero has died or a
// script plays by then.
TEST_F(LookUpTest, LastEnemyDeathPlaysTheHeroScriptLater) {
  auto* rules = dynamic_cast<ScriptRules*>(BeanContainer::GetBean<RuleService>());
  // The condition's "203" passes in the fixture's area, whose key is {2, 3}.
  rules->AddScript(Row(870, {KvUnitType::Hero, 1}, ScriptPriority::Normal, ScriptFireType::Normal, ScriptType::Event,
                       {{ScriptConditionType::DungeonClear, "203"}}));
  service->profiles["Script/Script870"] = Profile(List({Mark("clear")}));
  KvArea& area = *world().area();
  KvEventBus& bus = world().eventBus();

  area.enemies[3] = Enemy(3, 7, true);
  // No unit is passed along: whether enemies remain is read from the area's list, which still
  // holds a live one.
  bus.onEnemyDead.Fire(nullptr);
  runner.Step(150);
  EXPECT_TRUE(events.empty()) << "an enemy still lives";

  area.enemies.clear();
  bus.onEnemyDead.Fire(nullptr);
  // 115 frames are about 1.92 s, and the 15 more allowed next reach 2.17 s, so the start is pinned
  // to the 2 s mark from both sides.
  runner.Step(115);
  EXPECT_TRUE(events.empty()) << "not before 2 s";
  ASSERT_TRUE(runner.RunUntil([&] { return !events.empty(); }, 15));
  EXPECT_EQ(events.front(), "start 870");
  runner.Step(5);
  EXPECT_EQ(Journal(), "clear");

  events.clear();
  bus.onEnemyDead.Fire(nullptr);
  runner.Step(30);
  // The hero's life is looked at when the delay ends, so 870 stays silent although he was alive
  // when the enemy died.
  heroRecord->stats.hpRate = 0;  // the hero dies within the 2 s
  runner.Step(120);
  EXPECT_TRUE(events.empty());

  heroRecord->stats.hpRate = 1;
  // 300 frames are 5 s and outlast the 2 s delay, so 871 is still playing when 870 would start.
  service->profiles["Script/Script871"] = Profile(List({R"({"class": "TestWait", "frames": 300})"}));
  bus.onEnemyDead.Fire(nullptr);
  engine::RoutineHandle other = presenter->StartRoutine(presenter->PlayHeroScriptRoutine(Row(871, {KvUnitType::Hero, 1})));
  runner.Step(150);
  EXPECT_EQ(events, std::vector<std::string>{"start 871"}) << "dropped while a script plays";
  other.Stop();
}

}  // namespace
}  // namespace scripttest
