// The enemy's action dispatcher and its walk, stop, attack and skill handlers, on enemies of the
// first floor with their real actors.
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "support/LogCapture.h"
#include "behaviour/enemy/EnemyFixture.h"

namespace enemytest {
namespace {

using kv::KvUnitActionType;
using kv::KvUnitState;

// The floor's own enemies are taken away: these enemies have the far room to themselves.
class EnemyActionTest : public EnemySceneTest {
protected:
  void SetUp() override {
    EnemySceneTest::SetUp();
    if (!HasFatalFailure()) EmptyFloor();
  }
  static int Count(const kvtest::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const std::string& m : log.messages) n += m == text;
    return n;
  }
  static kv::KvDamageSet Scratch(kv::KvUnit& to) {
    kv::KvDamageSet set;
    kv::KvDamage d;
    d.from = {kv::KvUnitType::Hero, 1};
    d.to = to.key();
    d.amount = 1;
    set.damages.push_back(d);
    return set;
  }
};

TEST_F(EnemyActionTest, TheTableHoldsWalkStopTheAttackAndFourSkillSlotsInOrder) {
  kv::KvEnemy* boss = ReadyEnemy(135);
  ASSERT_NE(boss, nullptr);
  kvtest::LogCapture log;
  kv::KvEnemyActionHandler dispatcher(*boss);
  std::vector<KvUnitActionType> types;
  for (const auto& [type, handler] : dispatcher.handlers) types.push_back(type);
  EXPECT_EQ(types, (std::vector<KvUnitActionType>{KvUnitActionType::Walk, KvUnitActionType::Stop,
                                                   KvUnitActionType::Attack1, KvUnitActionType::Skill1,
                                                   KvUnitActionType::Skill2, KvUnitActionType::Skill3,
                                                   KvUnitActionType::Skill4}));
  for (KvUnitActionType none : {KvUnitActionType::Attack2, KvUnitActionType::Pickaxe, KvUnitActionType::Talk,
                                KvUnitActionType::Hurt, KvUnitActionType::Wait})
    EXPECT_EQ(dispatcher.Find(none), nullptr) << kv::EnumName(none);
  // Its code has an attack and its four skill codes have their classes.
  EXPECT_EQ(Count(log, "No Attack for: 135"), 0);
  EXPECT_EQ(Count(log, "No Skill for: 135"), 0);
  for (KvUnitActionType slot : {KvUnitActionType::Skill1, KvUnitActionType::Skill2, KvUnitActionType::Skill3,
                                KvUnitActionType::Skill4})
    EXPECT_NE(dynamic_cast<kv::KvEnemyActionSkillHandler*>(dispatcher.Find(slot))->attackHandler, nullptr)
        << kv::EnumName(slot);
  EXPECT_EQ(dispatcher.currentHandler, nullptr);
}

TEST_F(EnemyActionTest, EventsGoToTheLastActionsHandlerWhileHitsAndDeathReachEveryAttack) {
  kv::KvEnemy* e = ReadyEnemy(100);
  ASSERT_NE(e, nullptr);
  kv::KvEnemyActor* actor = ActorOf(e);
  std::vector<FakeAttack*> fakes;
  const std::pair<KvUnitActionType, const char*> slots[] = {{KvUnitActionType::Attack1, "attack"},
                                                            {KvUnitActionType::Skill1, "s1"},
                                                            {KvUnitActionType::Skill2, "s2"},
                                                            {KvUnitActionType::Skill3, "s3"},
                                                            {KvUnitActionType::Skill4, "s4"}};
  for (auto [type, name] : slots) fakes.push_back(InstallFake(e, type, name, 20));
  for (FakeAttack* f : fakes) ASSERT_NE(f, nullptr);

  // A walk runs: its handler takes the body's events (and ignores them); a hit reaches every attack.
  actor->PlayAction(EnemyWalk(e->pos().Add({2, 0}), 0.2f));
  runner.Step(2);
  actor->core_->onAnimEvent.Fire("fire");
  kv::KvDamageSet set = Scratch(*e);
  e->Hit(set);
  EXPECT_TRUE(journal.empty()) << journal.front();
  for (FakeAttack* f : fakes) EXPECT_EQ(f->damages, 1);

  // The attack takes the events while it runs and after it ended, until another action starts.
  actor->PlayAction(EnemyAction(KvUnitActionType::Attack1, true));
  actor->core_->onAnimEvent.Fire("fire");
  ASSERT_TRUE(runner.RunUntil([&] { return !actor->currentAction; }, 60));
  actor->core_->onAnimEvent.Fire("guide");
  EXPECT_EQ(journal, (std::vector<std::string>{"attack run", "attack event fire", "attack end", "attack event guide"}));

  // A type without a handler logs, clears the current handler and lets the queue go on.
  journal.clear();
  int done = 0;
  auto talk = EnemyAction(KvUnitActionType::Talk);
  talk->onDone = [&] { ++done; };
  auto stop = EnemyAction(KvUnitActionType::Stop);
  stop->onDone = [&] { ++done; };
  {
    kvtest::LogCapture log;
    actor->PlayActions({talk, stop});
    EXPECT_EQ(Count(log, "no handler for Talk"), 1);
  }
  EXPECT_EQ(done, 2);
  EXPECT_EQ(actor->currentAction, nullptr);
  EXPECT_EQ(actor->actionHandler->currentHandler, actor->actionHandler->Find(KvUnitActionType::Stop));
  actor->PlayAction(EnemyAction(KvUnitActionType::Talk));
  EXPECT_EQ(actor->actionHandler->currentHandler, nullptr);
  actor->core_->onAnimEvent.Fire("fire");
  EXPECT_TRUE(journal.empty());

  // Death reaches each attack once, in slot order, also those that never ran; a second clean-up
  // changes nothing.
  e->Kill();
  EXPECT_EQ(journal, (std::vector<std::string>{"attack dead", "s1 dead", "s2 dead", "s3 dead", "s4 dead"}));
  kvtest::LogCapture log;
  actor->Clear(false);
  EXPECT_EQ(Count(log, "duplicated dead message"), 1);
  EXPECT_EQ(journal.size(), 5u);
}

TEST_F(EnemyActionTest, AWalkEndsWithinItsRangeOfItsTargetPoint) {
  kv::KvEnemy* e = ReadyEnemy(100);
  ASSERT_NE(e, nullptr);
  kv::KvEnemyActor* actor = ActorOf(e);
  struct Case {
    const char* what;
    kv::KvVec offset;
    float range;
    bool atOnce;
  };
  const Case cases[] = {
      {"already within the range", {0.3f, 0}, 0.5f, true},
      {"within the 0.1 floor of a smaller range", {0.05f, 0}, 0, true},
      {"exactly at the range is not arrived", {0.5f, 0}, 0.5f, false},
      {"a cell away", {1, 0}, 0.3f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const kv::KvVec to = e->pos().Add(c.offset);
    runner.Step(1);
    actor->PlayAction(EnemyWalk(to, c.range));
    if (c.atOnce) {
      EXPECT_EQ(actor->currentAction, nullptr) << "ends in the step it starts";
      EXPECT_EQ(e->state(), KvUnitState::Idle);
      EXPECT_EQ(actor->nextAnim, KvUnitState::None) << "the actor was never asked to walk";
      continue;
    }
    EXPECT_EQ(e->state(), KvUnitState::Walk);
    ASSERT_TRUE(runner.RunUntil([&] { return !actor->currentAction; }, 240));
    EXPECT_EQ(e->state(), KvUnitState::Idle);
    EXPECT_LT(e->pos().Subtract(to).Len(), std::max(c.range, 0.1f) + 0.05f);
    const kv::KvVec stopped = e->pos();
    runner.Step(30);
    EXPECT_LT(e->pos().Subtract(stopped).Len(), 0.15f) << "Idle stops the agent";
  }
}

TEST_F(EnemyActionTest, AWalkTowardAUnitFollowsItAndFallsBackToItsPointWhenTheUnitIsGone) {
  kv::KvEnemy* walker = ReadyEnemy(100);
  ASSERT_NE(walker, nullptr);
  kv::KvEnemy* mark = ReadyEnemy(110, false, walker->pos());
  ASSERT_NE(mark, nullptr);
  kv::KvEnemyActor* actor = ActorOf(walker);
  const kv::KvVec home = walker->pos(), markHome = mark->pos();
  // The destination point lies elsewhere (by the hero, far away): the unit wins from the first poll on.
  const kv::KvVec elsewhere = hero()->pos();
  // Their bodies keep them 0.8 apart.
  constexpr float kReach = 1.3f;
  actor->PlayAction(EnemyWalk(elsewhere, kReach, mark->key()));
  runner.Step(5);
  ASSERT_NE(actor->currentAction, nullptr);
  // The mark moves while the walker is on its way, to another spot by the walker's start.
  const kv::KvVec moved = FreeSpot(home);
  mark->SetPosition(moved);
  ASSERT_TRUE(runner.RunUntil([&] { return !actor->currentAction; }, 900))
      << WalkState(walker) << "; mark at " << mark->pos().x << "," << mark->pos().y;
  EXPECT_LT(walker->pos().Subtract(moved).Len(), kReach + 0.05f);
  EXPECT_GT(walker->pos().Subtract(elsewhere).Len(), 4);

  // The mark leaves the area: the walk toward it goes to its point.
  const kv::KvUnitKey gone = mark->key();
  kv::BeanContainer::GetBean<kv::GoPooler>()->Return(ActorOf(mark));
  area()->enemies.erase(gone.no);
  const kv::KvVec to = markHome;
  actor->PlayAction(EnemyWalk(to, 0.2f, gone));
  ASSERT_TRUE(runner.RunUntil([&] { return !actor->currentAction; }, 900)) << WalkState(walker);
  EXPECT_LT(walker->pos().Subtract(to).Len(), 0.25f);
}

TEST_F(EnemyActionTest, StopIdlesAtOnceAndAnEmptySkillSlotEndsWithItsMessage) {
  kv::KvEnemy* e = ReadyEnemy(135);
  ASSERT_NE(e, nullptr);
  kv::KvEnemyActor* actor = ActorOf(e);
  actor->PlayAction(EnemyWalk(e->pos().Add({2, 0}), 0.2f));
  runner.Step(3);
  ASSERT_EQ(e->state(), KvUnitState::Walk);
  actor->PlayAction(EnemyAction(KvUnitActionType::Stop));
  EXPECT_EQ(e->state(), KvUnitState::Idle);
  EXPECT_EQ(actor->currentAction, nullptr);

  // An enemy without skills: its empty slots end at once with their message.
  kv::KvEnemy* plain = ReadyEnemy(100);
  ASSERT_NE(plain, nullptr);
  for (KvUnitActionType slot : {KvUnitActionType::Skill1, KvUnitActionType::Skill3}) {
    kvtest::LogCapture log;
    ActorOf(plain)->PlayAction(EnemyAction(slot));
    EXPECT_EQ(Count(log, "no attack handler"), 1) << kv::EnumName(slot);
    EXPECT_EQ(ActorOf(plain)->currentAction, nullptr);
  }
  // Without an attack object the basic attack ends at once, silently.
  kvtest::LogCapture log;
  actor->PlayAction(EnemyAction(KvUnitActionType::Attack1, true));
  EXPECT_EQ(actor->currentAction, nullptr);
  EXPECT_TRUE(log.messages.empty());
}

}  // namespace
}  // namespace enemytest
