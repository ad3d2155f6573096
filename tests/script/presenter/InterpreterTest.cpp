#include "script/presenter/PresenterFixture.h"

namespace scripttest {
namespace {

// lastMenuNo is 0 throughout: "pass" is If LastMenu Equal 0, "fail" is If LastMenu Equal 1.
constexpr const char* kPass = R"({"class": "KvScIf", "value": 0})";
constexpr const char* kFail = R"({"class": "KvScIf", "value": 1})";
constexpr const char* kEnd = R"({"class": "KvScEndIf"})";
constexpr const char* kStop = R"({"class": "KvScStop"})";
std::string Mark(const char* name) { return std::string(R"({"class": "TestMark", "name": ")") + name + "\"}"; }
std::string Sub(int code, const char* path) {
  return R"({"class": "KvScSubScript", "code": )" + std::to_string(code) + R"(, "subScript": ")" + path + "\"}";
}
std::string List(std::initializer_list<std::string> blocks) {
  std::string s = "[";
  for (const std::string& b : blocks) s += (s.size() > 1 ? "," : "") + b;
  return s + "]";
}

TEST_F(PresenterTest, FlowCommandsSkipStopAndPlaySubScriptsInPlace) {
  service->profiles["Sub/Marks"] = Profile(List({Mark("s")}));
  service->profiles["Sub/Stops"] = Profile(List({Mark("s"), kStop, Mark("t")}));
  service->profiles["Sub/Fails"] = Profile(List({kFail}));
  struct Case {
    const char* what;
    std::string blocks;
    const char* journal;
  };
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
    ASSERT_GE(Run(presenter->PlayNoRuleScript(profile)), 0) << c.what;
    EXPECT_EQ(Journal(), c.journal) << c.what;
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "done 0"})) << c.what;
    EXPECT_FALSE(world().isScriptPlaying()) << c.what;
    EXPECT_FALSE(presenter->isPlaying()) << c.what;
  }
  // Sub-scripts log their code when their loop ends, a Stop inside included; skipped ones do not.
  EXPECT_EQ(service->GetLog(31), nullptr);
  ASSERT_TRUE(service->GetLog(32));
  EXPECT_EQ(service->GetLog(32)->count, 1);
  ASSERT_TRUE(service->GetLog(33));
  EXPECT_EQ(service->GetLog(34), nullptr);
  EXPECT_EQ(service->GetLog(35), nullptr);
  EXPECT_EQ(service->GetLog(0), nullptr) << "code 0 is never logged";
}

TEST_F(PresenterTest, BlockLoopWaitsForEachHandlerAndHoldsTheFlagsMeanwhile) {
  auto profile = Profile(List({R"({"class": "TestWait", "frames": 20})", Mark("a")}));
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
  service->profiles["Script/Script850"] = nullptr;
  ASSERT_GE(Run(presenter->PlayHeroScriptRoutine(rule)), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(service->GetLog(850), nullptr) << "a Onetime row stays unplayed";
  EXPECT_TRUE(service->CheckCondition(nullptr, rule));
  EXPECT_FALSE(world().isScriptPlaying());
  EXPECT_TRUE(errors.Contains("no script profile", engine::LogType::Error));

  ASSERT_GE(Run(presenter->PlayNoRuleScript(nullptr)), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(PresenterTest, HeroScriptIsLoggedAndRefusedWhilePlaying) {
  RuleScript rule = Row(851, {KvUnitType::Hero, 1});
  service->profiles["Script/Script851"] = Profile(List({R"({"class": "TestWait", "frames": 10})", Mark("hero")}));
  engine::RoutineHandle first = presenter->StartRoutine(presenter->PlayHeroScriptRoutine(rule));
  presenter->PlayHeroScript(rule);  // dropped: one is playing
  ASSERT_TRUE(runner.RunUntil([&] { return !first.IsRunning(); }, 60));
  runner.Step(5);
  EXPECT_EQ(Journal(), "hero");
  EXPECT_EQ(events, (std::vector<std::string>{"start 851", "done 851"}));
  ASSERT_TRUE(service->GetLog(851));
  EXPECT_EQ(service->GetLog(851)->count, 1);
}

TEST_F(PresenterTest, NpcScriptRaisesTheTalkCountAtItsEnd) {
  auto record = Get<KvNpcService>().NewNpc(KvAreaKey::village, 12, {1, 1});
  auto npc = std::make_shared<KvNpc>(record);
  npc->Boot(world());
  auto* rules = dynamic_cast<ScriptRules*>(BeanContainer::GetBean<RuleService>());
  rules->AddScript(Row(860, npc->key()));
  rules->AddScript(Row(861, npc->key(), ScriptPriority::High, ScriptFireType::Normal, ScriptType::Light,
                       {{ScriptConditionType::TalkCount, "1"}}));
  service->profiles["Script/Script860"] = Profile(List({Mark("first")}));
  service->profiles["Script/Script861"] = nullptr;
  ASSERT_GE(Run(presenter->PlayNpcScript(*npc)), 0);
  EXPECT_EQ(record->talkCount, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"start 860", "done 860"}));
  // Now the missing profile of 861 wins: nothing plays and nothing is counted.
  events.clear();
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
  ASSERT_TRUE(runner.RunUntil([&] { return monologue->isDone; }, 60));
  presenter->OnTouch();
  ASSERT_TRUE(runner.RunUntil([&] { return monologues == 1; }, 60));
  EXPECT_TRUE(script.IsRunning());
  EXPECT_TRUE(world().isScriptPlaying()) << "the script still plays";
  EXPECT_TRUE(presenter->isPlaying());
  ASSERT_TRUE(runner.RunUntil([&] { return !script.IsRunning(); }, 200));
  EXPECT_FALSE(world().isScriptPlaying());
  world().eventBus().RemoveAll(this);
}

}  // namespace
}  // namespace scripttest
