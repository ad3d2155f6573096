// The real world scene headless in the village with the NPC layer and the cut-scene layer: NPC
// actors with their alerts and behaviours, and the dialogue, staging and world commands played from
// authored and fixture scripts. The fixture folder silences the arrival scripts of the village, the
// tutorial and the second shelter, so each test starts with nothing playing.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "areagen/block/BlockProfileLoader.h"
#include "behaviour/hero/HeroFixture.h"
#include "behaviour/npc/KvNpcActor.h"
#include "behaviour/npc/KvNpcPresenter.h"
#include "behaviour/npc/KvNpcQuestAlert.h"
#include "behaviour/npc/action/KvNpcActionHandler.h"
#include "behaviour/npc/ai/KvNpcAI.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Canvas.h"
#include "model/material/KvMaterialService.h"
#include "behaviour/hero/attach/KvHeroParts.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "model/history/KvHistoryService.h"
#include "model/npc/KvNpc.h"
#include "model/npc/KvNpcService.h"
#include "model/pet/KvPet.h"
#include "model/quest/KvQuestService.h"
#include "presentation/world/WorldScene.h"
#include "script/ScriptScenes.h"
#include "script/presenter/KvScriptPresenter.h"
#include "script/service/KvScriptService.h"
#include "script/views/KvuInteractiveMenu.h"
#include "script/views/KvuScriptCropBox.h"
#include "script/views/KvuTalkBox.h"
#include "script/views/KvuTalkBoxPooler.h"
#include "support/LogCapture.h"
#include "engine/ui/Text.h"
#include "ui/panel/Panels.h"

namespace npcscripttest {

using namespace kv;

namespace {

const KvUnitKey kHero{KvUnitType::Hero, 1};
KvUnitKey Npc(int code) { return {KvUnitType::Npc, code}; }

std::vector<BeanRow> SceneBeans() {
  auto rows = herotest::HeroBeans();
  rows.insert(rows.end() - 1, BeanRowOf<KvScriptService>(BeanKind::Service));  // App stays last
  return rows;
}

// Play and Talk start a script and set target to the count of finished scripts that marks its end.
// The onScriptPlayDone listener raises dones, and RunScriptToEnd steps frames until dones reaches
// target. Just one script is tracked at a time: a second Play before the first has ended would get
// the same target and be satisfied by the end of the first.
class NpcScriptSceneTest : public lighttest::LightSceneTest {
protected:
  NpcScriptSceneTest() {
    BeanContainer::Reset(SceneBeans());
    RegisterBehaviourScenes();
    RegisterScriptScenes();
    // The roots are saved before the fixture folder is added, so the destructor can put back
    // exactly the earlier list. Both caches are emptied after the change, because a script read
    // earlier from the authored folder would otherwise hide the fixture of the same name.
    roots = engine::Resources::Roots();
    engine::Resources::AddRoot(std::filesystem::path(GAME_TESTS_DIR) / "script/commands/fixtures");
    engine::Resources::ClearCache();
    BlockProfileLoader::ClearCache();
  }
  // Undoes the global resource state in the same way: without the second clearing, later tests in
  // this process could be served fixture scripts from the caches.
  ~NpcScriptSceneTest() override {
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCache();
    BlockProfileLoader::ClearCache();
  }
  void SetUp() override {
    LightSceneTest::SetUp();
    if (HasFatalFailure()) return;
    // Subscribed before the area change, so scripts that end during arrival are counted too. dones
    // may therefore be above zero when a test begins, which is why targets are set relative to it.
    // The listener captures the fixture and is registered under its address for removal in
    // TearDown.
    world()->eventBus().onScriptPlayDone.Add(this, [this](const RuleScript*) { ++dones; });
    if (world()->activeArea() != KvAreaKey::village) world()->ChangeArea({KvAreaKey::village, KvAreaEntranceMethod::Gate});
    ASSERT_TRUE(runner.RunUntil(
        [&] { return world()->activeArea() == KvAreaKey::village && !world()->IsMovingArea() && ActorOf(1); }, 900));
    // Whatever the area start played has ended.
    ASSERT_TRUE(runner.RunUntil([&] { return !scripts()->isPlaying(); }, 300));
    runner.Step(30);
  }
  void TearDown() override {
    // The listener goes before the base class tears the scene down. The world can be null here
    // when the base SetUp failed.
    if (world()) world()->eventBus().RemoveAll(this);
    LightSceneTest::TearDown();
  }

  WorldPresenter* presenter() {
    engine::GameObject* go = engine::GameObject::Find("World");
    return go ? go->GetComponent<WorldPresenter>() : nullptr;
  }
  KvScriptPresenter* scripts() { return dynamic_cast<KvScriptPresenter*>(presenter()->parts.scriptPresenter); }
  KvNpcPresenter* npcs() { return dynamic_cast<KvNpcPresenter*>(presenter()->parts.npcPresenter); }
  KvCamera* camera() { return presenter()->parts.mainCam; }
  KvArea* area() { return world()->area(); }
  KvNpc* NpcOf(int code) { return area() ? area()->GetNpc(code) : nullptr; }
  KvNpcActor* ActorOf(int code) { return npcs() ? npcs()->ActorOf(Npc(code)) : nullptr; }
  // The first live balloon, or null when none is up. With several at once the others are not
  // looked at.
  KvuTalkBox* Balloon() {
    auto& live = scripts()->talkBoxPooler->talkBoxes;
    return live.empty() ? nullptr : *live.begin();
  }
  KvMaterialService* materials() { return BeanContainer::GetBean<KvMaterialService>(); }
  KvScriptService* scriptService() { return BeanContainer::GetBean<KvScriptService>(); }
  KvQuestService* quests() { return BeanContainer::GetBean<KvQuestService>(); }
  // None stands for three cases alike: no actor, an actor without an alert, and an alert that is
  // hidden at the moment.
  KvNpcQuestAlert::Type AlertOf(int code) {
    KvNpcActor* a = ActorOf(code);
    return a && a->questAlert && a->questAlert->isShown() ? a->questAlert->shown : KvNpcQuestAlert::Type::None;
  }

  void Play(const std::string& profile) {
    // Read before the routine starts, so a script that finishes inside StartRoutine still counts:
    // with dones at 2 the target is 3, even if dones is already 3 when StartRoutine returns.
    const int before = dones;
    scripts()->StartRoutine(scripts()->PlayNoRuleScript(profile));
    target = before + 1;
  }
  // The NPC must be in the active area, since the result of NpcOf is dereferenced without a check.
  void Talk(int code) {
    target = dones + 1;
    scripts()->StartRoutine(scripts()->PlayNpcScript(*NpcOf(code)));
  }
  // Reads every balloon as it finishes, until the script ends.
  bool RunScriptToEnd(int frames = 1200) {
    // Touches only balloons that have finished, so no line is skipped halfway. Menus are not
    // answered here: a script that opens one must be given its choice first, or this runs out of
    // frames and returns false.
    return runner.RunUntil(
        [&] {
          if (KvuTalkBox* box = Balloon(); box && box->isDone) scripts()->OnTouch();
          return dones >= target;
        },
        frames);
  }
  bool WaitMenu(size_t entries) {
    // Two waits in a row: up to 300 frames for an open menu with exactly this many entries, then
    // up to 120 more until no entry is moving. The second is not tried when the first fails.
    return runner.RunUntil([&] { return scripts()->menBox->isOpen && scripts()->menBox->items.size() == entries; }, 300) &&
           runner.RunUntil([&] {
             for (auto* item : scripts()->menBox->items)
               if (item->moving()) return false;
             return true;
           }, 120);
  }
  // The entry is a zero-based index and is not checked, so call WaitMenu first to be sure that it
  // exists.
  void Choose(size_t entry) {
    runner.Step(35);  // past the click guard of the last press
    scripts()->menBox->items[entry]->OnClickItem();
  }
  void Shot(const std::string& name) {
    // Does nothing unless KEEP_SHOTS is set, so an ordinary run writes no pictures.
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
  }

  std::vector<std::filesystem::path> roots;
  // dones is the number of scripts ended since SetUp subscribed; target is the value it must reach
  // for the script started last.
  int dones = 0, target = 0;
};

TEST_F(NpcScriptSceneTest, VillageNpcsStandWithTheirActorsAndRandomWalkersWander) {
  for (int code : {1, 2, 3, 4}) {
    ASSERT_TRUE(NpcOf(code)) << code;
    KvNpcActor* a = ActorOf(code);
    ASSERT_TRUE(a) << code;
    EXPECT_EQ(a->npc, NpcOf(code));
    EXPECT_TRUE(a->core()) << "the body of NPC " << code;
  }
  EXPECT_EQ(NpcOf(3)->ai != nullptr, true) << "the wanderer has a behaviour";
  EXPECT_FALSE(NpcOf(1)->ai) << "the elder only moves by script";
  const KvVec start3 = NpcOf(3)->pos();
  const KvVec start1 = NpcOf(1)->pos();
  float moved = 0;
  for (int i = 0; i < 12 * 60; ++i) {
    runner.Step(1);
    // The largest distance is kept, not the last one, because a wanderer may be back near its
    // start when the 720 frames (12 seconds at 60 a second) are over.
    moved = std::max(moved, NpcOf(3)->pos().Subtract(start3).Len());
  }
  EXPECT_GT(moved, 0.5f) << "the wanderer walks about its room";
  EXPECT_LT(NpcOf(1)->pos().Subtract(start1).Len(), 0.05f);
  Shot("npc_village");
}

// Follows one quest through its alerts: Ready when on offer, None while a script plays, Quest
// while in progress, QuestClear once the chest holds enough, and no longer QuestClear after the
// hand-in. The order matters, as each stage builds on the state left by the one before.
TEST_F(NpcScriptSceneTest, QuestAlertTalkQuestAndCompleteScriptWithReward) {
  KvNpc* elder = NpcOf(1);
  ASSERT_TRUE(elder);
  // The elder's quest 41 is on offer once its story script has played.
  scriptService()->DoneScript(12);
  materials()->AddToChest(13, 1, true);  // any chest change refreshes the alerts
  EXPECT_EQ(AlertOf(1), KvNpcQuestAlert::Type::Ready);

  Talk(1);
  runner.Step(2);
  EXPECT_EQ(AlertOf(1), KvNpcQuestAlert::Type::None) << "alerts hide during a cut-scene";
  ASSERT_TRUE(runner.RunUntil([&] { return Balloon() != nullptr && Balloon()->isDone; }, 600));
  // The giver's material quest fills the line: five of material 22.
  const std::string line = Balloon()->message->text();
  // A brace left in the text would mean that a placeholder of the line was not filled in.
  EXPECT_EQ(line.find('{'), std::string::npos) << line;
  EXPECT_NE(line.find('5'), std::string::npos) << line;
  ASSERT_TRUE(RunScriptToEnd());
  auto quest = quests()->GetQuest(41);
  ASSERT_TRUE(quest) << "the Quest command opened the quest of the script's code";
  EXPECT_EQ(quest->owner, 1);
  EXPECT_EQ(quest->state, KvQuestState::InProgress);
  runner.Step(5);
  EXPECT_EQ(AlertOf(1), KvNpcQuestAlert::Type::Quest);

  // Five beams in the chest meet it: the alert says so at once.
  materials()->AddToChest(22, 5, true);
  // No frame is stepped between the chest change and this check, so the alert has to follow from
  // the change itself and not from a later update.
  EXPECT_EQ(AlertOf(1), KvNpcQuestAlert::Type::QuestClear);
  // The chest may have no stack of material 31 yet, which counts as zero. The reward is then
  // checked as a difference of five, whatever was there before.
  const int before31 = materials()->GetAtChest(31) ? materials()->GetAtChest(31)->amount : 0;
  Talk(1);
  ASSERT_TRUE(RunScriptToEnd());
  quest = quests()->GetQuest(41);
  ASSERT_TRUE(quest);
  EXPECT_NE(quest->state, KvQuestState::InProgress) << "the complete script hands the quest in";
  // Both outcomes are accepted: the stack removed altogether, or kept with an amount of zero.
  auto beams = materials()->GetAtChest(22);
  EXPECT_TRUE(!beams || beams->amount == 0) << "the quest took its materials";
  ASSERT_TRUE(materials()->GetAtChest(31));
  EXPECT_EQ(materials()->GetAtChest(31)->amount, before31 + 5) << "the reward is granted at the end";
  runner.Step(80);  // a clock second: the elder drops the handed-in quest
  EXPECT_NE(AlertOf(1), KvNpcQuestAlert::Type::QuestClear);
}

// Entries 0 and 1 are items with answers and entry 2 is the done entry. Picking 0 plays the answer
// and brings the menu back with that item marked visited; picking 2 ends the loop.
TEST_F(NpcScriptSceneTest, RecursiveMenuTalkAnswersAndEndsOnDone) {
  Play("Script/TestMenu");
  ASSERT_TRUE(WaitMenu(3)) << "two items and the done entry";
  Choose(0);
  ASSERT_TRUE(runner.RunUntil([&] { return Balloon() != nullptr; }, 300)) << "the elder answers";
  ASSERT_TRUE(runner.RunUntil([&] { return Balloon()->isDone; }, 600));
  Shot("npc_menutalk_answer");
  scripts()->OnTouch();
  ASSERT_TRUE(WaitMenu(3)) << "the menu again";
  EXPECT_TRUE(scripts()->menBox->items[0]->menu.visited);
  EXPECT_FALSE(scripts()->menBox->items[1]->menu.visited);
  Shot("npc_menutalk_again");
  Choose(2);
  ASSERT_TRUE(RunScriptToEnd(300));
  // Holds the latest choice: the 0 picked first has been replaced by the 2 that closed the menu.
  EXPECT_EQ(scripts()->menBox->lastMenuNo, 2);
}

TEST_F(NpcScriptSceneTest, StagingCommandsMoveTheCameraBarsOverlayStatesWalkAndCarry) {
  KvNpc* builder = NpcOf(2);
  ASSERT_TRUE(builder);
  // The capture has to exist before Play, since the error about the absent NPC is logged in the
  // first frames.
  kvtest::LogCapture errors;
  Play("Script/TestStage");
  runner.Step(3);
  ASSERT_EQ(camera()->targets.size(), 2u) << "the absent NPC is left out";
  EXPECT_TRUE(errors.Contains("can not found target Npc-99", engine::LogType::Error));
  EXPECT_TRUE(scripts()->cropBox->isShown);
  BlinkPanel* fade = scripts()->fadePanel;
  ASSERT_TRUE(fade);
  // The waits from here on follow the order of the commands in the script. Black, jump and walk
  // are passing states, so each is awaited as it comes; waiting for them in another order could
  // miss one.
  ASSERT_TRUE(runner.RunUntil([&] { return fade->cg->alpha > 0.99f; }, 60));
  EXPECT_TRUE(fade->cv->enabled());
  Shot("npc_stage_black");
  ASSERT_TRUE(runner.RunUntil([&] { return !fade->cv->enabled(); }, 200)) << "faded back in";
  ASSERT_TRUE(runner.RunUntil([&] { return builder->state() == KvUnitState::Jump; }, 120));
  // The walk: the builder comes to a point next to the elder and looks left.
  ASSERT_TRUE(runner.RunUntil([&] { return builder->state() == KvUnitState::Walk; }, 120));
  auto* heroActor = dynamic_cast<KvHeroActor*>(world()->hero()->actor);
  ASSERT_TRUE(heroActor && heroActor->carry);
  // The carried icon comes after the walk in the script, so its appearance also tells that the
  // builder has arrived and that place and facing can be checked.
  ASSERT_TRUE(runner.RunUntil([&] { return heroActor->carry->matIcon->gameObject().activeSelf(); }, 900));
  // One unit to the side of the elder and one along the other axis. The tolerance of 0.6 allows
  // for the builder stopping a little short.
  const KvVec goal = NpcOf(1)->pos().Add({1, -1});
  EXPECT_LT(builder->pos().Subtract(goal).Len(), 0.6f);
  EXPECT_EQ(ActorOf(2)->GetFaceSide(), KvUnitFaceSide::Left);
  Shot("npc_stage_carry");
  ASSERT_TRUE(RunScriptToEnd(300));
  runner.Step(30);
  EXPECT_FALSE(heroActor->carry->matIcon->gameObject().activeSelf()) << "put away";
}

TEST_F(NpcScriptSceneTest, WorldCommandsBringMoveAndRemoveNpcsAndGiveAPet) {
  ASSERT_TRUE(NpcOf(3) && NpcOf(4));
  Play("Script/TestWorld");
  ASSERT_TRUE(RunScriptToEnd(300));
  auto* service = BeanContainer::GetBean<KvNpcService>();

  ASSERT_TRUE(NpcOf(5)) << "NewNpc";
  ASSERT_TRUE(ActorOf(5));
  EXPECT_LT(NpcOf(5)->pos().Subtract(world()->hero()->pos().Add({1, 0})).Len(), 0.6f);

  EXPECT_FALSE(NpcOf(3)) << "MoveNpc to the shelter takes it out of the village";
  EXPECT_FALSE(ActorOf(3));
  // The NPC has left the village's area, yet the service still holds it, now with the shelter as
  // its area.
  ASSERT_TRUE(service->Get(3));
  EXPECT_EQ(service->Get(3)->area, KvAreaKey(0, 2));

  // Removed and made again: one NPC 4, the new one, with its own actor.
  ASSERT_TRUE(NpcOf(4));
  int fours = 0;
  // Counted over the whole area map, because a removed NPC that was left behind under another key
  // would not show through GetNpc.
  for (const auto& [no, n] : area()->npcs) fours += n && n->code() == 4 ? 1 : 0;
  EXPECT_EQ(fours, 1);
  ASSERT_TRUE(ActorOf(4));
  // Compares pointers: an actor still bound to the removed NPC 4 would have the same code but fail
  // here.
  EXPECT_EQ(ActorOf(4)->npc, NpcOf(4));
  EXPECT_LT(NpcOf(4)->pos().Subtract(world()->hero()->pos().Add({-1, 0})).Len(), 0.6f);

  bool pet = false;
  for (const auto& p : world()->pets) pet = pet || (p && p->code() == 1);
  EXPECT_TRUE(pet) << "NewPet";
  // A reference, so the count after the second play reads the hero's current list and not a copy
  // taken now.
  const auto& owned = world()->hero()->dao->pets;
  EXPECT_EQ(std::count(owned.begin(), owned.end(), 1), 1);

  // Played again: nothing doubles.
  Play("Script/TestWorld");
  ASSERT_TRUE(RunScriptToEnd(300));
  EXPECT_EQ(std::count(owned.begin(), owned.end(), 1), 1);
  EXPECT_EQ(world()->pets.size(), 1u);
}

TEST_F(NpcScriptSceneTest, FollowerKeepsOneUnitFromTheHero) {
  Play("Script/TestWorld");
  ASSERT_TRUE(RunScriptToEnd(300));
  KvNpc* follower = NpcOf(5);
  ASSERT_TRUE(follower && follower->ai);
  // The hero walks off; the follower comes after it.
  KvHero* hero = world()->hero();
  const KvVec from = hero->pos();
  auto walk = std::make_shared<KvUnitAction>();
  // The hero is sent by a plain walk action, with no script playing, so whatever moves the
  // follower is its own behaviour.
  walk->type = KvUnitActionType::Walk;
  walk->to = NpcOf(1)->pos().Add({2, -1});
  walk->range = 0.3f;
  hero->PlayAction(walk);
  runner.Step(6 * 60);
  const float gap = follower->pos().Subtract(hero->pos()).Len();
  EXPECT_GT(hero->pos().Subtract(from).Len(), 1.5f) << "the hero moved";
  // Accepts a gap from 0.6 to 1.4 units after six seconds. The check before it makes sure that the
  // hero really moved, as otherwise the gap would prove little.
  EXPECT_NEAR(gap, 1.0f, 0.4f);
  // With the follower's side at 0 and the hero at 2 on the x axis, the point to walk to is 1, one
  // unit short of the hero.
  EXPECT_EQ(KvNpcAIFollow::FollowPoint({0, 0}, {2, 0}).x, 1.f);
  Shot("npc_follow");
}

TEST_F(NpcScriptSceneTest, ChangeAreaTakesTheHeroToTheShelter) {
  Play("Script/TestArea");
  // Waits for the end of the move as well as for the new area key, so the test does not finish in
  // the middle of a transition.
  ASSERT_TRUE(runner.RunUntil([&] { return world()->activeArea() == KvAreaKey(0, 2) && !world()->IsMovingArea(); }, 900));
}

// Authoring faults end their command with an error instead of hanging the script.
TEST_F(NpcScriptSceneTest, FaultyCommandsAreLoggedAndTheScriptGoesOn) {
  kvtest::LogCapture errors;
  Play("Script/TestMends");
  // The short limit of 120 frames is part of the check: a faulty command that never ended would
  // run into it.
  ASSERT_TRUE(RunScriptToEnd(120));
  EXPECT_TRUE(errors.Contains("random talk without lines", engine::LogType::Error));
  EXPECT_TRUE(errors.Contains("SeqTalk talker 5", engine::LogType::Error));
  EXPECT_TRUE(errors.Contains("Doing is the hero's action", engine::LogType::Error));
  auto* history = BeanContainer::GetBean<KvHistoryService>();
  ASSERT_TRUE(history);
  // This history entry comes from a command placed behind the faulty ones, so it proves that they
  // were passed and not merely logged.
  EXPECT_TRUE(history->HasActionHistory(KvActionHistoryType::Land2)) << "the command after them ran";
}

// The dispatcher's handlers on a village NPC: waits, jumps and unknown actions.
TEST_F(NpcScriptSceneTest, NpcActionsWaitJumpAndRefuseUnknownTypes) {
  KvNpc* elder = NpcOf(1);
  KvNpcActor* actor = ActorOf(1);
  ASSERT_TRUE(elder && actor);
  kvtest::LogCapture errors;
  auto attack = std::make_shared<KvUnitAction>();
  attack->type = KvUnitActionType::Attack1;
  auto wait = std::make_shared<KvUnitAction>();
  wait->type = KvUnitActionType::Wait;
  wait->param1 = 2500;
  auto jump = std::make_shared<KvUnitAction>();
  jump->type = KvUnitActionType::Jump;
  jump->param1 = 3;
  bool waited = false, jumped = false;
  wait->onDone = [&] { waited = true; };
  jump->onDone = [&] { jumped = true; };
  // The attack has no handler and stands first on purpose: the wait and the jump can only report
  // done if the refused action lets the queue go on.
  actor->PlayActions({attack, wait, jump});
  runner.Step(1);
  EXPECT_TRUE(errors.Contains("no handler for Attack1", engine::LogType::Error));
  int frames = 0;
  // The cap turns an action that never ends into a failed check instead of an endless loop. A
  // param1 of 2500 should take 2.5 seconds, about 150 frames; the one frame stepped before the
  // count lies well within the tolerance of 0.1 seconds.
  while (!waited && frames < 400) {
    runner.Step(1);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.f, 2.5f, 0.1f);
  // The expected time is derived from the clip length of the actor itself, so it holds when the
  // animation is changed. It must be above zero, or the timing check would say nothing.
  const float clip = actor->core_->GetAnimLen(KvUnitState::Jump);
  ASSERT_GT(clip, 0);
  // Three clips back to back, in Jump throughout each, Idle after the last.
  frames = 0;
  int inJump = 0;
  while (!jumped && frames < 600) {
    runner.Step(1);
    ++frames;
    inJump += elder->state() == KvUnitState::Jump ? 1 : 0;
  }
  EXPECT_NEAR(frames / 60.f, 3 * clip, 0.1f);
  // Up to three counted frames may be outside Jump, such as the last one, where the state is
  // already Idle. A fall back to Idle between the clips for longer than that would fail.
  EXPECT_GE(inJump, frames - 3);
  EXPECT_EQ(elder->state(), KvUnitState::Idle);
}

}  // namespace
}  // namespace npcscripttest
