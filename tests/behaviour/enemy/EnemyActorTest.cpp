// The enemy actor on the first floor: its boot from the enemy's rule and body, birth, the action
// queue's rules, hits with the flash and knock-back, crowd control, death and the return to the pool.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvUtil.h"
#include "model/unit/KvUnitUtil.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "support/LogCapture.h"
#include "behaviour/enemy/EnemyFixture.h"

namespace enemytest {
namespace {

using engine::Color;
using kv::KvUnitActionType;
using kv::KvUnitState;

// The floor's own enemies are taken away: these enemies have the far room to themselves.
class EnemyActorTest : public EnemySceneTest {
protected:
  // A fatal failure in the base SetUp returns from that function alone, so it is asked for here
  // before the floor is touched.
  void SetUp() override {
    EnemySceneTest::SetUp();
    if (!HasFatalFailure()) EmptyFloor();
  }
  // Reads the colour from the material, which is what gets drawn, and not from the actor's own
  // tint fields.
  static Color TintOf(kv::KvEnemyActor* a) { return a->core_->spriteRenderer()->material()->GetColor("_Tint"); }
  // One damage from the hero. Power and direction belong to the whole set and drive the
  // knock-back; tests that just want to kill leave the power at 0.
  static kv::KvDamageSet Blow(kv::KvUnit& to, float amount, float power = 0, kv::KvVec direction = {1, 0}) {
    kv::KvDamageSet set;
    kv::KvDamage d;
    d.from = {kv::KvUnitType::Hero, 1};
    d.to = to.key();
    d.amount = amount;
    set.damages.push_back(d);
    set.power = power;
    set.direction = direction;
    return set;
  }
  // Needs the enemy's actor, so it has to be asked before the actor goes back to the pool.
  float DeathLength(kv::KvEnemy* e) { return ActorOf(e)->core_->GetAnimLen(KvUnitState::Death); }
  // Rounds up so that a wait does not fall short: 0.31 s is 18.6 frames and becomes 19.
  int Frames(float seconds) { return static_cast<int>(std::ceil(seconds * 60)); }
};

TEST_F(EnemyActorTest, BootSetsTheBodyUpFromTheRuleAndTheBodyKind) {
  struct Case {
    const char* what;
    int code;
    bool boss;
    bool moves, fly;
    int avoidance;
  };
  const Case cases[] = {
      {"a walker", 100, false, true, false, 50},
      {"a stump that never walks", 190, false, false, false, 50},
      {"a flyer", 894, false, false, true, 50},
      {"a boss", 135, true, true, false, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kv::KvEnemy* e = NewEnemy(c.code, FreeSpot(), c.boss);
    ASSERT_NE(e, nullptr);
    kv::KvEnemyActor* a = ActorOf(e);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "Enemy" + std::to_string(area()->key().code()) + ":" + std::to_string(e->no()));
    EXPECT_EQ(a->transform().localPosition().x, e->pos().x);
    // Checked before the first step for every kind. One frame later the agent is on for those that
    // move and stays off for the stump.
    EXPECT_FALSE(a->nav->enabled()) << "the agent waits for the next frame";
    runner.Step(1);
    EXPECT_EQ(a->nav->enabled(), c.moves);
    EXPECT_FLOAT_EQ(a->unitRadar()->col->radius(), kv::KvEnemyActor::kRadarRange);
    EXPECT_FLOAT_EQ(a->collider2D->radius(), e->rule->radius);
    // The collider sits above the feet in proportion to its size: a radius of 0.5 lifts it by
    // 0.35.
    EXPECT_FLOAT_EQ(a->collider2D->offset().y, e->rule->radius * 0.7f);
    EXPECT_FLOAT_EQ(a->rbody->mass(), e->rule->mass);
    // A body that walks keeps its position free, so knock-back can move it; the stump is frozen
    // altogether.
    EXPECT_EQ(a->rbody->constraints(), c.moves ? engine::kFreezeRotation : engine::kFreezeAll);
    EXPECT_EQ(a->nav->agentTypeID(), c.fly ? 1 : 0);
    // The mask has one bit for each area kind. Walkable and deck are set for all four cases, the
    // sea bit just for the flyer.
    const int sea = 1 << engine::NavMesh::kSea;
    EXPECT_EQ((a->nav->areaMask() & sea) != 0, c.fly);
    EXPECT_NE(a->nav->areaMask() & (1 << engine::NavMesh::kWalkable), 0);
    EXPECT_NE(a->nav->areaMask() & (1 << engine::NavMesh::kDeck), 0);
    EXPECT_EQ(a->gameObject().layer(), c.fly ? 11 : 0);
    EXPECT_EQ(a->nav->avoidancePriority(), c.avoidance);
  }
}

TEST_F(EnemyActorTest, AnEnemyIsBornOnceInTheLifeOfItsRecordAndABossNever) {
  kv::KvEnemy* e = NewEnemy(100);
  ASSERT_NE(e, nullptr);
  kv::KvEnemyActor* a = ActorOf(e);
  // The birth state is expected for a body with its own birth clip, so the case means nothing
  // without one.
  ASSERT_TRUE(a->core_->HasOverrideAnim(KvUnitState::Birth));
  EXPECT_EQ(e->state(), KvUnitState::Birth);
  // The record is marked as the birth begins, not when it ends.
  EXPECT_TRUE(e->dao->isBorn);
  EXPECT_FALSE(a->core_->coll2D->enabled()) << "no hits while it is born";
  const float birth = a->core_->GetAnimLen(KvUnitState::Birth);
  ASSERT_GT(birth, 0);
  // Three frames before the end it is still being born, and the five after that carry it two past
  // the end: a clip of 1 s is checked at frames 57 and 62.
  runner.Step(Frames(birth) - 3);
  EXPECT_EQ(e->state(), KvUnitState::Birth);
  runner.Step(5);
  EXPECT_EQ(e->state(), KvUnitState::Idle);
  EXPECT_TRUE(a->core_->coll2D->enabled());

  // Shown again (the area went and came back): no second birth.
  enemyPresenter()->ReturnAll();
  ASSERT_EQ(ActorOf(e), nullptr);
  // The same model gets an actor again. Its record still says born, so it starts in Idle.
  ASSERT_NE(enemyPresenter()->Spawn(*e), nullptr);
  EXPECT_EQ(e->state(), KvUnitState::Idle);

  kv::KvEnemy* boss = NewEnemy(135, FreeSpot(), true);
  ASSERT_NE(boss, nullptr);
  // The boss has a birth clip too, so its Idle start comes from being a boss and not from a
  // missing clip.
  ASSERT_TRUE(ActorOf(boss)->core_->HasOverrideAnim(KvUnitState::Birth));
  EXPECT_EQ(boss->state(), KvUnitState::Idle);
  EXPECT_FALSE(boss->dao->isBorn);
}

TEST_F(EnemyActorTest, TheQueueTakesANewListOnlyWhileNoIrrevocableActionOrHurtHoldsIt) {
  kv::KvEnemy* e = ReadyEnemy(100);
  ASSERT_NE(e, nullptr);
  kv::KvEnemyActor* a = ActorOf(e);
  ASSERT_NE(InstallFake(e, KvUnitActionType::Attack1, "attack", 30), nullptr);
  int done = 0;
  std::vector<std::string> started;
  // Records what really started, so the comparison below shows that the refused walk was neither
  // run nor kept for later.
  a->onActionStart.Add(this, [&](const kv::KvUnitAction* act) { started.push_back(kv::EnumName(act->type)); });

  // A walk is replaced: abandoned without its done callback.
  auto walk = EnemyWalk(e->pos().Add({2, 0}), 0.2f);
  walk->onDone = [&] { ++done; };
  a->PlayAction(walk);
  runner.Step(3);
  auto attack = EnemyAction(KvUnitActionType::Attack1, true);
  attack->onDone = [&] { ++done; };
  a->PlayAction(attack);
  // The walk was cut off by the attack, and an abandoned action does not report itself done.
  EXPECT_EQ(done, 0);
  EXPECT_EQ(a->currentAction, attack);

  // The irrevocable attack keeps the queue: the walk asked for meanwhile never runs.
  a->PlayAction(EnemyWalk(e->pos().Add({-2, 0}), 0.2f));
  EXPECT_EQ(a->currentAction, attack);
  ASSERT_TRUE(runner.RunUntil([&] { return !a->currentAction; }, 60));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(started, (std::vector<std::string>{"Walk", "Attack1"}));
  EXPECT_TRUE(a->actions.empty());

  // While Hurt, lists are dropped.
  e->SetState(KvUnitState::Hurt);
  a->PlayAction(EnemyWalk(e->pos().Add({2, 0}), 0.2f));
  EXPECT_EQ(a->currentAction, nullptr);
  // Has to be undone, or the lists below would be dropped as well.
  e->SetState(KvUnitState::Idle);

  // A script start empties the queue and abandons the running action; the state stays.
  auto second = EnemyWalk(e->pos().Add({0, 1}), 0.2f);
  second->onDone = [&] { ++done; };
  // The second walk waits in the queue with a callback. Had the script start stopped just the
  // running walk, this one could still run and raise done to 2.
  a->PlayActions({EnemyWalk(e->pos().Add({2, 0}), 0.2f), second});
  runner.Step(3);
  ASSERT_EQ(e->state(), KvUnitState::Walk);
  world()->eventBus().onScriptPlayStart.Fire(nullptr);
  EXPECT_EQ(a->currentAction, nullptr);
  EXPECT_TRUE(a->actions.empty());
  // Abandoning the action leaves the model's state alone, so Walk remains although nothing is
  // running.
  EXPECT_EQ(e->state(), KvUnitState::Walk);
  runner.Step(30);
  EXPECT_EQ(done, 1);
  a->onActionStart.RemoveAll(this);
}

TEST_F(EnemyActorTest, AHitFlashesTheBodyAndKnocksABossBackAQuarterAsHard) {
  kv::KvEnemy* plain = ReadyEnemy(100);
  // The same code as the plain enemy, so rule and mass are equal and just the boss flag differs.
  // The conditional avoids reading a null plain, since the assertions come after.
  kv::KvEnemy* boss = plain ? ReadyEnemy(100, true, plain->pos()) : nullptr;
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(boss, nullptr);
  const kv::KvVec plainFrom = plain->pos(), bossFrom = boss->pos();
  for (kv::KvEnemy* e : {plain, boss}) {
    kv::KvDamageSet set = Blow(*e, 1, 6);
    e->Hit(set);
  }
  EXPECT_EQ(TintOf(ActorOf(plain)), Color::White());
  // The speed is power divided by mass. With a mass of 2 the plain enemy gets 3, and the boss, at
  // a quarter of the power, 0.75.
  EXPECT_FLOAT_EQ(ActorOf(plain)->rbody->velocity().x, 6 / plain->rule->mass);
  EXPECT_FLOAT_EQ(ActorOf(boss)->rbody->velocity().x, 6 * 0.25f / boss->rule->mass);
  EXPECT_FALSE(ActorOf(plain)->nav->updatePosition()) << "the body flies, not the agent";
  runner.Step(Frames(0.25f));
  EXPECT_EQ(TintOf(ActorOf(plain)), (Color{0, 0, 0, 1})) << "the flash is over";
  // The agents take the position back once the flight is over; until then the distances below are
  // not final.
  ASSERT_TRUE(runner.RunUntil([&] { return ActorOf(plain)->nav->updatePosition() && ActorOf(boss)->nav->updatePosition(); },
                              60));
  EXPECT_EQ(ActorOf(plain)->rbody->velocity().Length(), 0);
  const float plainWay = plain->pos().x - plainFrom.x, bossWay = boss->pos().x - bossFrom.x;
  EXPECT_GT(plainWay, 0.2f);
  EXPECT_GE(bossWay, 0);
  // The exact quarter is checked on the speeds above; for the distance flown, less than half is
  // enough.
  EXPECT_LT(bossWay, plainWay * 0.5f);
  // The agent walks it again from where it landed.
  const kv::KvVec landed = plain->pos();
  // An agent that still held its old position would pull the body back during these frames.
  runner.Step(20);
  EXPECT_LT(plain->pos().Subtract(landed).Len(), 0.05f);
  ActorOf(plain)->PlayAction(EnemyWalk(plainFrom, 0.2f));
  ASSERT_TRUE(runner.RunUntil([&] { return !ActorOf(plain)->currentAction; }, 120)) << WalkState(plain);
}

TEST_F(EnemyActorTest, CrowdControlSetsTheSpeedAndAHurtStopsTheActions) {
  kv::KvEnemy* e = ReadyEnemy(100);
  ASSERT_NE(e, nullptr);
  kv::KvEnemyActor* a = ActorOf(e);
  const float walk = kv::KvUtil::ValueFor(e->rule->walkSpeed);
  EXPECT_FLOAT_EQ(a->nav->speed(), walk);
  kv::KvCc faster;
  faster.type = kv::KvCcType::MoveSpeedUp;
  // The value is added to the normal speed as a share of it: 1 makes walk * (1 + 1), twice as
  // fast.
  faster.v1 = 1;
  faster.remain = 0.5f;
  e->AddCc(faster);
  runner.Step(3);
  EXPECT_FLOAT_EQ(a->nav->speed(), walk * 2);
  // 36 frames on top of the three before are 0.65 s, past the 0.5 s the entry lasts.
  runner.Step(Frames(0.6f));
  EXPECT_FLOAT_EQ(a->nav->speed(), walk) << "back once it ran out";

  // A cold entry tints the body while it lasts.
  const Color plain = a->baseColor;
  kv::KvCc cold;
  cold.type = kv::KvCcType::Slow;
  cold.effect = kv::KvCcEffectType::Cold;
  cold.v1 = 0.5f;
  cold.remain = 0.5f;
  e->AddCc(cold);
  runner.Step(3);
  EXPECT_NE(a->baseColor, plain);
  runner.Step(Frames(0.6f));
  EXPECT_EQ(a->baseColor, plain);

  kv::KvCc hurt;
  hurt.type = kv::KvCcType::Hurt;
  hurt.remain = 0.3f;
  // During a skill a Hurt does not cut the skill short.
  ASSERT_NE(InstallFake(e, KvUnitActionType::Skill1, "s1", 60), nullptr);
  a->PlayAction(EnemyAction(KvUnitActionType::Skill1, true));
  // Sets the state as well as the running action, so that the Hurt meets an enemy which is in its
  // skill by both measures.
  e->SetState(KvUnitState::Skill1);
  e->AddCc(hurt);
  runner.Step(2);
  EXPECT_NE(a->currentAction, nullptr);
  a->StopAction();
  e->SetState(KvUnitState::Idle);
  // The Hurt entry has to run out here, or it would reach into the next part and stop the walk
  // before its own blow.
  ASSERT_TRUE(runner.RunUntil([&] { return e->state() == KvUnitState::Idle && !e->dao->stats.HasCc(kv::KvCcType::Hurt); },
                              60));

  // Otherwise it stops the running action, and the enemy stands hurt until it ends.
  a->PlayAction(EnemyWalk(e->pos().Add({1, 0}), 0.2f));
  runner.Step(2);
  e->AddCc(hurt);
  runner.Step(2);
  EXPECT_EQ(a->currentAction, nullptr);
  EXPECT_EQ(e->state(), KvUnitState::Hurt);
  ASSERT_TRUE(runner.RunUntil([&] { return e->state() == KvUnitState::Idle; }, 60));
}

TEST_F(EnemyActorTest, AHeroInItsRadarAlertsItAndItAlertsTheEnemiesBesideIt) {
  kv::KvEnemy* first = ReadyEnemy(100);
  ASSERT_NE(first, nullptr);
  kv::KvEnemy* beside = ReadyEnemy(110, false, first->pos());
  ASSERT_NE(beside, nullptr);
  // The alarm reaches enemies within this gap, so the pair has to stand closer than that for the
  // test to mean anything.
  ASSERT_LT(kv::KvUnitUtil::GetDistance(*first, *beside), kv::KvEnemy::kAlarmGap);
  // Its own radar made too small to see the hero: only the first one can tell it.
  ActorOf(beside)->unitRadar()->SetRange(0.1f);
  runner.Step(2);
  EXPECT_FALSE(first->foundHero);
  EXPECT_FALSE(beside->foundHero);
  // Points from the second enemy to the first, which puts the hero beyond the first. On a line
  // with the second at 0 and the first at 1, the hero stands at 2.2, well outside the radar of
  // 0.1.
  const kv::KvVec side = first->pos().Subtract(beside->pos()).Normalize();
  hero()->SetPosition(first->pos().Add(side.Scalar(1.2f)));
  runner.Step(3);
  EXPECT_TRUE(first->foundHero);
  EXPECT_TRUE(beside->foundHero);
}

TEST_F(EnemyActorTest, ADeadEnemyFadesAndGoesBackToItsPoolHoldingItsModelTillThen) {
  kv::KvEnemy* e = ReadyEnemy(100);
  ASSERT_NE(e, nullptr);
  kv::KvEnemyActor* a = ActorOf(e);
  std::vector<kv::KvEnemy*> returned, dead;
  world()->eventBus().onEnemyActorReturn.Add(this, [&](kv::KvEnemy* x) { returned.push_back(x); });
  world()->eventBus().onEnemyDead.Add(this, [&](kv::KvEnemy* x) { dead.push_back(x); });
  // Taken while the model is surely there: the area drops it at its death and the actor lets go of
  // it on its return.
  const int no = e->no();
  const float d = DeathLength(e);
  ASSERT_GT(d, 0);
  kv::KvDamageSet set = Blow(*e, 10000);
  e->Hit(set);
  EXPECT_EQ(e->state(), KvUnitState::Death);
  EXPECT_TRUE(a->doingDead);
  EXPECT_FALSE(a->nav->enabled());
  EXPECT_FALSE(a->core_->coll2D->enabled());
  runner.Step(2);
  EXPECT_EQ(a->core_->currentAnim, KvUnitState::Death);
  ASSERT_EQ(dead.size(), 1u) << "the area found it dead";
  EXPECT_EQ(area()->GetEnemy(no), nullptr);
  // The area let go of the model; the actor still shows it.
  EXPECT_EQ(a->enemy, e);
  EXPECT_EQ(e->actor, a);
  // The two frames already stepped are taken off, so this lands 0.15 s after the clip's end, in
  // the middle of the fade. For a clip of 1 s that is 69 - 2 = 67 frames.
  runner.Step(Frames(d + 0.15f) - 2);
  EXPECT_GT(a->baseOpacity, 0);
  EXPECT_LT(a->baseOpacity, 1);
  EXPECT_TRUE(returned.empty());
  ASSERT_TRUE(runner.RunUntil([&] { return !returned.empty(); }, Frames(0.3f)));
  // Compares the pointers without reading through them, since the actor no longer holds the model.
  EXPECT_EQ(returned.front(), dead.front());
  EXPECT_TRUE(a->isInPool);
  EXPECT_EQ(a->enemy, nullptr);
  EXPECT_EQ(enemyPresenter()->actors.count(a), 0u);

  // Without a fade (a summoner's brood at its owner's death) it goes right after its death clip.
  kv::KvEnemy* brood = ReadyEnemy(100);
  ASSERT_NE(brood, nullptr);
  kv::KvEnemyActor* b = ActorOf(brood);
  b->SetReturnEasingDuration(0);
  // Still holds the first enemy; left filled, it would end the wait below at once.
  returned.clear();
  kv::KvDamageSet lethal = Blow(*brood, 10000);
  brood->Hit(lethal);
  // The length measured for the first enemy serves here too, as both have code 100. Two frames
  // before the end the body is still there at full opacity, and the next four must see it
  // returned.
  runner.Step(Frames(d) - 2);
  EXPECT_TRUE(returned.empty());
  EXPECT_EQ(b->baseOpacity, 1);
  ASSERT_TRUE(runner.RunUntil([&] { return !returned.empty(); }, 4));
  // Both handlers refer to lists local to this test.
  world()->eventBus().onEnemyActorReturn.RemoveAll(this);
  world()->eventBus().onEnemyDead.RemoveAll(this);
}

TEST_F(EnemyActorTest, AnIncorruptibleBodyStaysWhereItFellUntilItsAreaGoes) {
  kv::KvEnemy* e = ReadyEnemy(899);
  ASSERT_NE(e, nullptr);
  kv::KvEnemyActor* a = ActorOf(e);
  const float d = DeathLength(e);
  kv::KvDamageSet set = Blow(*e, 100000);
  e->Hit(set);
  // Half a second beyond the clip, by which time the ordinary enemy above would have faded and
  // gone.
  runner.Step(Frames(d) + 30);
  EXPECT_FALSE(a->isInPool);
  EXPECT_EQ(ActorOf(e), a);
  EXPECT_EQ(a->baseOpacity, 1);
  EXPECT_FALSE(a->collider2D->enabled());
  EXPECT_FALSE(a->core_->coll2D->enabled());
  EXPECT_FALSE(a->nav->enabled());
  // The area keeps the model in its list of bodies, and the actor goes on showing it.
  EXPECT_EQ(area()->deadBodies.size(), 1u);
  // Leaving the area is what finally sends the actor to the pool.
  world()->ChangeArea({kv::KvAreaKey::village, kv::KvAreaEntranceMethod::Gate});
  ASSERT_TRUE(runner.RunUntil([&] { return a->isInPool; }, 120));
}

TEST_F(EnemyActorTest, AnEnemySavedDeadComesBackAsACorpseWithoutBirthOrColliders) {
  auto* service = kv::BeanContainer::GetBean<kv::KvEnemyService>();
  auto record = service->NewEnemy(area()->key(), 899, 1, 1, FreeSpot(), false);
  auto body = std::make_shared<kv::KvEnemy>(record);
  body->Boot(*world());
  // Killed through its record before it has an actor, so Spawn meets an enemy that is dead from
  // the start.
  body->dao->stats.Kill();
  ASSERT_TRUE(body->IsDead());
  // The area holds the model like any other corpse before the presenter is asked to show it.
  area()->deadBodies.push_back(body);
  kv::KvEnemyActor* a = enemyPresenter()->Spawn(*body);
  ASSERT_NE(a, nullptr);
  runner.Step(2);
  EXPECT_EQ(a->core_->currentAnim, KvUnitState::Death);
  EXPECT_NE(body->state(), KvUnitState::Birth);
  EXPECT_FALSE(body->dao->isBorn);
  EXPECT_FALSE(a->collider2D->enabled());
  EXPECT_FALSE(a->core_->coll2D->enabled());
  EXPECT_FALSE(a->nav->enabled());
}

TEST_F(EnemyActorTest, APooledActorComesBackCleanForItsNextEnemy) {
  kv::KvEventBus& bus = world()->eventBus();
  // Counted before the actor exists. One more while it is in use and the same number after its
  // return show that it subscribes once and unsubscribes.
  const size_t scriptHandlers = bus.onScriptPlayStart.size();
  kv::KvEnemy* first = ReadyEnemy(100);
  ASSERT_NE(first, nullptr);
  kv::KvEnemyActor* a = ActorOf(first);
  EXPECT_EQ(bus.onScriptPlayStart.size(), scriptHandlers + 1);
  // Tint, opacity, facing side and a running walk are all changed from their defaults, so that
  // anything left over would show on the next enemy.
  a->SetBaseTint({0.3f, 0, 0, 1});
  a->SetOpacity(0.4f);
  a->LookAt(first->pos().Add({-1, 0}));
  a->PlayAction(EnemyWalk(first->pos().Add({2, 0}), 0.2f));
  runner.Step(2);
  kv::BeanContainer::GetBean<kv::GoPooler>()->Return(a);
  ASSERT_TRUE(a->isInPool);
  EXPECT_EQ(first->actor, nullptr);
  EXPECT_EQ(bus.onScriptPlayStart.size(), scriptHandlers);
  EXPECT_EQ(a->side, kv::KvUnitFaceSide::None);
  EXPECT_TRUE(a->actions.empty());
  EXPECT_EQ(a->currentAction, nullptr);

  // A different code from the first enemy's, so the last check proves that the body was changed
  // along with the model.
  kv::KvEnemy* next = NewEnemy(110);
  ASSERT_EQ(ActorOf(next), a) << "the pool hands the same actor out again";
  EXPECT_EQ(a->baseTint, (Color{0, 0, 0, 1}));
  EXPECT_EQ(a->baseOpacity, 1);
  EXPECT_FALSE(a->doingDead);
  EXPECT_EQ(a->core_->code(), 110);
}

}  // namespace
}  // namespace enemytest
