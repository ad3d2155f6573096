// Every enemy skill fired in the gym by an enemy that has it, with its real body and clips, and seen
// doing its work: its shots fly, its summons arrive, it leaps, slides, burrows or turns to stone. The
// enemies have no behaviour: each skill comes from the slot's action a test sends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "presentation/unit/KvUnitActorCore.h"
#include "behaviour/enemy/EnemyFixture.h"
#include "behaviour/enemy/ai/KvEnemyAIFactory.h"
#include "behaviour/enemy/skill/KvEmSkills.h"
#include "behaviour/gym/KvGymPresenter.h"
#include "engine/physics/Collider2D.h"
#include "model/area/KvArea.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/projectile/KvProjectile.h"
#include "support/LogCapture.h"

namespace enemytest {
namespace {

using kv::KvUnitActionType;
using kv::KvUnitState;

// Practice makes one enemy, waits until it is idle and places the hero; Fire then sends a slot's
// action, and ShotsOf and OthersThan read back what came of it. Those two look at the whole area,
// so a test that uses several enemies in turn empties the floor before each, or it would count the
// leftovers of the one before. Enemy pointers handed out here are borrowed from the area: a test
// that kills its enemy and looks at it afterwards has to hold a shared_ptr of its own.
class EnemySkillSceneTest : public EnemySceneTest {
protected:
  inline static const kv::KvAreaKey kGym{99, 1};

  void SetUp() override {
    EnemySceneTest::SetUp();
    // A fatal failure in the base set-up returns from that function alone, so without this check
    // the test would go on in a half-built scene.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(EnterArea(kGym));
    EmptyFloor();
    // The hero stands still and chooses nothing: its blows would push or kill the enemy.
    hero()->nextCoreTick = 1e9f;
  }

  // Null when there is no presenter or the area has no gym. Practice passes that on as a null
  // enemy, which the tests assert against.
  kv::KvGymPresenter* gym() {
    return presenter() ? dynamic_cast<kv::KvGymPresenter*>(presenter()->parts.gymPresenter) : nullptr;
  }

  // A practice enemy past its birth, the hero put at an offset from it.
  kv::KvEnemy* Practice(int code, kv::KvVec heroOffset) {
    kv::KvEnemy* e = gym() ? gym()->NewGymEnemy(code) : nullptr;
    if (!e) return nullptr;
    runner.RunUntil([&] { return e->state() == KvUnitState::Idle; }, 120);
    runner.Step(2);
    HeroAt(e->pos().Add(heroOffset));
    return e;
  }

  // The position is set again after the frame, so the hero ends exactly at the given point
  // whatever that frame did to it.
  void HeroAt(kv::KvVec at) {
    hero()->SetPosition(at);
    runner.Step(1);
    hero()->SetPosition(at);
  }

  // Projectiles are found as direct children of the area's bucket for enemies. Without a bucket
  // the list is empty, which a caller cannot tell from an enemy that has not shot.
  std::vector<kv::KvProjectile*> ShotsOf(kv::KvUnit* owner) {
    std::vector<kv::KvProjectile*> out;
    engine::GameObject* bucket = presenter()->parts.areaPresenter->GetBucketFor(kv::KvUnitType::Enemy);
    if (!bucket) return out;
    engine::Transform& t = bucket->transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
      auto* prj = t.GetChild(i)->gameObject().GetComponent<kv::KvProjectile>();
      // The bucket may hold projectiles waiting in the pool and shots of other enemies, so one
      // counts only while it is active, out of the pool and owned by this unit.
      if (prj && prj->gameObject().activeSelf() && !prj->isInPool && prj->owner == owner) out.push_back(prj);
    }
    return out;
  }

  std::vector<kv::KvEnemy*> OthersThan(kv::KvEnemy* e) {
    std::vector<kv::KvEnemy*> out;
    // Dead enemies can still be listed in the area, hence the check besides the one for the enemy
    // itself.
    for (const auto& [no, other] : area()->enemies)
      if (other.get() != e && !other->IsDead()) out.push_back(other.get());
    return out;
  }

  // Puts the last attack far into the past so that the cool-down has run out. The same -1000
  // serves as a marker: a later value above it shows that the skill restarted the cool-down. The
  // slot must have an attack core, since at() throws without one.
  void Fire(kv::KvEnemy* e, KvUnitActionType slot) {
    e->attackCores.at(slot).lastAttack = -1000;
    ActorOf(e)->PlayAction(EnemyAction(slot, true));
  }

  // KEEP_SHOTS=<folder> keeps a frame as a PNG file.
  void Shot(const std::string& name) {
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
  }
};

// What a run shows, frame by frame, until its slot's action ends.
struct Seen {
  std::multiset<int> shots;  // codes of the projectiles seen flying (each once)
  // A shot stays in flight for many frames; remembering its pointer makes it count once, on the
  // first frame it is seen.
  std::set<kv::KvProjectile*> counted;
  kv::KvVec start, end;
  bool invincible = false;
  bool leftGround = false;
  // Start values beyond any real position, so the first frame sets both.
  float minX = 1e9f, maxX = -1e9f;
};

TEST_F(EnemySkillSceneTest, EachSkillDoesItsWorkWhenItsSlotFires) {
  struct Case {
    int skill, enemy;
    KvUnitActionType slot;
    kv::KvVec heroOffset;
    std::function<void(kv::KvEnemy*, const Seen&, const std::vector<kv::KvEnemy*>&)> check;
  };
  // Makes a check for an exact number of shots of one code; shots of other codes do not fail it.
  // The values are captured by copy because the check runs long after this call has returned.
  auto shot = [](int code, size_t count = 1) {
    return [code, count](kv::KvEnemy*, const Seen& s, const std::vector<kv::KvEnemy*>&) {
      EXPECT_EQ(s.shots.count(code), count) << "shots of " << code << " among " << s.shots.size();
    };
  };
  // The number counts every other living enemy, while the codes are the ones allowed: {335, 420}
  // with 1 accepts either of the two, but not both.
  auto summoned = [](std::set<int> codes, size_t count) {
    return [codes, count](kv::KvEnemy*, const Seen&, const std::vector<kv::KvEnemy*>& others) {
      EXPECT_EQ(others.size(), count);
      for (kv::KvEnemy* o : others) EXPECT_TRUE(codes.count(o->code())) << o->code();
    };
  };
  // The second offset leaves five units between enemy and hero, for the two skills that must be
  // seen to travel.
  const kv::KvVec aside{3.5f, -1}, far{0, -5};
  const std::vector<Case> cases = {
      {11, 135, KvUnitActionType::Skill1, aside, shot(10011)},
      {13, 135, KvUnitActionType::Skill4, aside, shot(10013)},
      {21, 335, KvUnitActionType::Skill2, aside, shot(10021)},
      {27, 335, KvUnitActionType::Skill3, aside, shot(10027)},
      {31, 335, KvUnitActionType::Skill1, aside, shot(10031)},
      {32, 635, KvUnitActionType::Skill2, aside, shot(10032)},
      {41, 635, KvUnitActionType::Skill1, aside, shot(10041)},
      {43, 815, KvUnitActionType::Skill2, aside, shot(10043)},
      {37, 720, KvUnitActionType::Skill1, aside,
       [](kv::KvEnemy*, const Seen& s, const std::vector<kv::KvEnemy*>&) {
         // Exactly one of each: a code fired twice fails just as a missing one does.
         for (int code = 100371; code <= 100374; ++code) EXPECT_EQ(s.shots.count(code), 1u) << code;
       }},
      {42, 815, KvUnitActionType::Skill1, aside,
       [](kv::KvEnemy*, const Seen& s, const std::vector<kv::KvEnemy*>&) {
         EXPECT_EQ(s.shots.count(10042), 8u) << "four rounds from two anchors";
         // Measured between the lowest and highest x of the whole run, so a slide that came back
         // to its start would still be seen. Anything from 1.4 to 2.6 passes.
         EXPECT_NEAR(s.maxX - s.minX, 2, 0.6f) << "slides about two units";
       }},
      {22, 135, KvUnitActionType::Skill2, aside, summoned({100}, 1)},
      {36, 625, KvUnitActionType::Skill3, aside, summoned({605}, 2)},
      {26, 400, KvUnitActionType::Skill1, aside, summoned({335, 420}, 1)},
      {33, 600, KvUnitActionType::Skill3, aside, summoned({635}, 2)},
      {44, 745, KvUnitActionType::Skill4, aside, summoned({835, 840}, 2)},
      {12, 135, KvUnitActionType::Skill3, far,
       [](kv::KvEnemy* e, const Seen& s, const std::vector<kv::KvEnemy*>&) {
         EXPECT_TRUE(s.leftGround);
         EXPECT_EQ(s.shots.count(10012), 1u) << "the slam where it lands";
         EXPECT_GT(s.end.Subtract(s.start).Len(), 3) << "leapt at the hero";
         EXPECT_TRUE(ActorOf(e)->collider2D->enabled()) << "colliders back after landing";
       }},
      {501, 815, KvUnitActionType::Skill3, far,
       [](kv::KvEnemy* e, const Seen& s, const std::vector<kv::KvEnemy*>&) {
         EXPECT_GT(s.end.Subtract(s.start).Len(), 1) << "came up elsewhere";
         // A core without a collider of its own passes; one that has it must have it enabled
         // again.
         EXPECT_TRUE(ActorOf(e)->core_->coll2D == nullptr || ActorOf(e)->core_->coll2D->enabled());
       }},
      {502, 815, KvUnitActionType::Skill4, aside,
       [](kv::KvEnemy* e, const Seen& s, const std::vector<kv::KvEnemy*>&) {
         // The first flag is kept from any frame of the run, the second is read once the action is
         // over, so together they show that the stance outlasts its action.
         EXPECT_TRUE(s.invincible);
         EXPECT_TRUE(e->invincible) << "still stone when the action ends";
       }},
  };
  std::set<int> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE("skill " + std::to_string(c.skill) + " of " + std::to_string(c.enemy));
    covered.insert(c.skill);
    EmptyFloor();
    kv::KvEnemy* e = Practice(c.enemy, c.heroOffset);
    ASSERT_NE(e, nullptr);
    // These two checks guard the table above: if a skill moves to another slot in the game data,
    // the test stops here and not later with a puzzling lack of shots.
    ASSERT_TRUE(e->skills.count(c.slot)) << "the enemy has no skill in that slot";
    ASSERT_EQ(e->skills.at(c.slot)->code, c.skill);
    kvtest::LogCapture log;
    Seen seen;
    seen.start = e->pos();
    const kv::KvVec heroAt = hero()->pos();
    Fire(e, c.slot);
    kv::KvEnemyActor* actor = ActorOf(e);
    const float cooled = -1000;  // set by Fire
    bool shown = false;
    // The first two frames run even if no action shows yet; after that the loop ends with the
    // action. The limit of 600 frames turns an action that hangs into the failure asserted below.
    for (int frame = 0; frame < 600 && (frame < 2 || actor->currentAction); ++frame) {
      runner.Step(1);
      // The skill's hits could push or kill the hero, so its place and health are restored every
      // frame and the aim stays the same for the whole run.
      hero()->SetPosition(heroAt);
      hero()->dao->stats.hpRate = 1;
      for (kv::KvProjectile* p : ShotsOf(e))
        if (seen.counted.insert(p).second) seen.shots.insert(p->code());
      seen.invincible = seen.invincible || e->invincible;
      // The height of a jump is in the local y of the main body, not in the enemy's position on
      // the floor.
      if (actor->core_ && actor->core_->mainBody && actor->core_->mainBody->localPosition().y > 0.5f) seen.leftGround = true;
      seen.minX = std::min(seen.minX, e->pos().x);
      seen.maxX = std::max(seen.maxX, e->pos().x);
      // On the first visible result three more frames pass before the picture. They run whether or
      // not pictures are kept, so the timing of the test does not depend on that setting. Nothing
      // is sampled during them.
      if (!shown && (!seen.shots.empty() || !OthersThan(e).empty() || seen.leftGround)) {
        shown = true;
        runner.Step(3);
        Shot("skill" + std::to_string(c.skill));
      }
    }
    ASSERT_EQ(actor->currentAction, nullptr) << "the skill never ended";
    seen.end = e->pos();
    EXPECT_GT(e->attackCores.at(c.slot).lastAttack, cooled) << "the slot's cool-down restarted";
    EXPECT_FALSE(log.Contains("no attack handler", engine::LogType::Error));
    c.check(e, seen, OthersThan(e));
  }
  // The set holds each skill once, so 18 also means that no skill is listed twice in the table.
  EXPECT_EQ(covered.size(), 18u);
}

TEST_F(EnemySkillSceneTest, TheStoneStanceEndsAfterASecondEvenWhenFiredAgain) {
  kv::KvEnemy* e = Practice(815, {3.5f, -1});
  ASSERT_NE(e, nullptr);
  Fire(e, KvUnitActionType::Skill4);
  runner.Step(2);
  ASSERT_TRUE(e->invincible);
  runner.Step(30);
  Fire(e, KvUnitActionType::Skill4);
  // The first timer ends the stance at its own second.
  runner.Step(32);
  // 2 + 30 + 32 = 64 frames after the first firing but just 32 after the second. At 60 frames a
  // second that is past the first timer's second and well within the one a restarted timer would
  // have given.
  EXPECT_FALSE(e->invincible);
}

TEST_F(EnemySkillSceneTest, ASummonWithNoFreeCellSpawnsNothingAndStillCoolsDown) {
  kv::KvEnemy* e = Practice(135, {3.5f, -1});
  ASSERT_NE(e, nullptr);
  // The skill is taken out of the actor's handler so that the test can send it animation events
  // directly, without playing the clip.
  auto* skill = dynamic_cast<kv::KvEmSkill22*>(
      HandlerOf<kv::KvEnemyActionSkillHandler>(ActorOf(e), KvUnitActionType::Skill2)->attackHandler.get());
  ASSERT_NE(skill, nullptr);
  // Every cell of the two rows below taken by a unit.
  const kv::KvVecInt c = e->pos().Round();
  // Keeps just the cells filled here, so the clean-up at the end does not release one that
  // something else held.
  std::vector<kv::KvVecInt> taken;
  for (kv::KvVecInt cell : kv::KvEmCellSummonSkill::Candidates(c, 2))
    if (!area()->GetOccupant(cell)) {
      area()->occupied[cell] = hero();
      taken.push_back(cell);
    }
  // No action is played here, so the skill is handed the one its events belong to.
  skill->action = EnemyAction(KvUnitActionType::Skill2, true);
  e->attackCores.at(KvUnitActionType::Skill2).lastAttack = -1000;
  skill->OnAnimEvent("fire");
  EXPECT_TRUE(OthersThan(e).empty());
  // Moved from -1000 to a running time although nothing was spawned: a failed summon costs the
  // cool-down too.
  EXPECT_GT(e->attackCores.at(KvUnitActionType::Skill2).lastAttack, 0);
  // One cell freed: the summon goes there.
  area()->occupied.erase(taken.back());
  skill->OnAnimEvent("fire");
  const auto others = OthersThan(e);
  ASSERT_EQ(others.size(), 1u);
  // Units stand in the middle of a cell: one freed at {3, 4} gets its summon at {3.5, 4.5}.
  EXPECT_EQ(others.front()->pos(), taken.back().ToKvVec().Add({0.5f, 0.5f}));
  for (kv::KvVecInt cell : taken) area()->occupied.erase(cell);
}

TEST_F(EnemySkillSceneTest, SideSummonsOfTheThirdAndFourthSlotAnswerOnlyTheirOwnState) {
  struct Case {
    int enemy;
    KvUnitActionType slot;
    KvUnitState own, other;
  };
  for (const Case& c : {Case{600, KvUnitActionType::Skill3, KvUnitState::Skill3, KvUnitState::Skill1},
                        Case{745, KvUnitActionType::Skill4, KvUnitState::Skill4, KvUnitState::Skill3}}) {
    SCOPED_TRACE(c.enemy);
    EmptyFloor();
    kv::KvEnemy* e = Practice(c.enemy, {3.5f, -1});
    ASSERT_NE(e, nullptr);
    kv::KvIWpAttack* skill = HandlerOf<kv::KvEnemyActionSkillHandler>(ActorOf(e), c.slot)->attackHandler.get();
    // Both skills share this base, so one loop can test them.
    auto* side = dynamic_cast<kv::KvEmSideSummonSkill*>(skill);
    ASSERT_NE(side, nullptr);
    side->action = EnemyAction(c.slot, true);
    // The two cases that must do nothing come first; once a summon had arrived, an empty floor
    // could no longer prove them.
    e->SetState(c.other);
    side->OnAnimEvent("fire");
    EXPECT_TRUE(OthersThan(e).empty()) << "ignored outside its own state";
    e->SetState(c.own);
    side->OnAnimEvent("guide");
    EXPECT_TRUE(OthersThan(e).empty()) << "only \"fire\"";
    side->OnAnimEvent("fire");
    const auto others = OthersThan(e);
    ASSERT_EQ(others.size(), 2u);
    // This has force for 745, whose summons may be 835 or 840: a draw for each side could mix
    // them. For 600 there is one code to draw.
    EXPECT_EQ(others[0]->code(), others[1]->code()) << "one draw per event";
    std::set<float> xs;
    // Collected in a set, so it does not matter which side was spawned first.
    for (kv::KvEnemy* o : others) xs.insert(o->pos().x - e->pos().x);
    EXPECT_EQ(xs, (std::set<float>{-2, 2}));
    // The state was set by hand and no action will end it, so the test puts it back itself.
    e->SetState(KvUnitState::Idle);
  }
}

TEST_F(EnemySkillSceneTest, AnEnemyKilledInItsLeapFallsWithItsCollidersOff) {
  kv::KvEnemy* e = Practice(135, {0, -5});
  ASSERT_NE(e, nullptr);
  kv::KvEnemyActor* actor = ActorOf(e);
  actor->SetReturnEasingDuration(3);
  // The area may let go of the enemy after its death; this copy keeps the model alive for the
  // checks, which is why they read keep and not e.
  const std::shared_ptr<kv::KvEnemy> keep = area()->enemies.at(e->no());
  Fire(e, KvUnitActionType::Skill3);
  // The colliders going off mark the start of the leap; ten more frames then bring the enemy well
  // into it before it is killed.
  ASSERT_TRUE(runner.RunUntil([&] { return !actor->collider2D->enabled(); }, 120)) << "never leapt";
  runner.Step(10);
  e->Kill();
  runner.Step(2);
  const kv::KvVec fell = keep->pos();
  runner.Step(90);
  // The checks below are about the fallen body, so they mean something only while the actor has
  // not gone back to the pool.
  ASSERT_FALSE(actor->isInPool);
  EXPECT_LT(keep->pos().Subtract(fell).Len(), 0.05f) << "no longer carried along the leap";
  EXPECT_FALSE(actor->collider2D->enabled());
  EXPECT_FALSE(actor->core_->coll2D && actor->core_->coll2D->enabled());
  EXPECT_NEAR(actor->core_->mainBody->localPosition().y, 0, 1e-4f) << "the body is back on the ground";
  // Its death handlers leave them off too.
  HandlerOf<kv::KvEnemyActionSkillHandler>(actor, KvUnitActionType::Skill3)->OnDead();
  EXPECT_FALSE(actor->collider2D->enabled());
}

TEST_F(EnemySkillSceneTest, AnEnemyKilledInItsSlideStopsSliding) {
  kv::KvEnemy* e = Practice(815, {3.5f, -1});
  ASSERT_NE(e, nullptr);
  kv::KvEnemyActor* actor = ActorOf(e);
  actor->SetReturnEasingDuration(3);
  const std::shared_ptr<kv::KvEnemy> keep = area()->enemies.at(e->no());
  const float x0 = e->pos().x;
  Fire(e, KvUnitActionType::Skill1);
  // The slide covers about two units, so stopping it after 0.2 leaves most of the way for a slide
  // that wrongly went on to show itself.
  ASSERT_TRUE(runner.RunUntil([&] { return std::abs(keep->pos().x - x0) > 0.2f; }, 240)) << "never slid";
  e->Kill();
  runner.Step(1);
  const float at = keep->pos().x;
  runner.Step(60);
  EXPECT_NEAR(keep->pos().x, at, 0.02f);
}

TEST_F(EnemySkillSceneTest, AJumpingShooterKilledWhileHiddenStaysWhereItFell) {
  for (int code : {330, 705, 915}) {
    SCOPED_TRACE(code);
    EmptyFloor();
    kv::KvEnemy* e = Practice(code, {1.4f, 0});
    ASSERT_NE(e, nullptr);
    kv::KvEnemyActor* actor = ActorOf(e);
    actor->SetReturnEasingDuration(3);
    const std::shared_ptr<kv::KvEnemy> keep = area()->enemies.at(e->no());
    e->attackCores.at(KvUnitActionType::Attack1).lastAttack = -1000;
    actor->PlayAction(EnemyAction(KvUnitActionType::Attack1, true));
    // Here the disabled collider is the sign that the enemy has hidden and its move to another
    // cell is pending.
    ASSERT_TRUE(runner.RunUntil([&] { return !actor->collider2D->enabled(); }, 240)) << "hides after the shot";
    const kv::KvVec fell = keep->pos();
    e->Kill();
    runner.Step(100);
    ASSERT_FALSE(actor->isInPool);
    // Exact equality, unlike the small tolerance for the leap: the position was read before the
    // kill and must not have moved at all.
    EXPECT_EQ(keep->pos(), fell) << "not moved to a landing cell";
    EXPECT_FALSE(actor->collider2D->enabled());
    EXPECT_FALSE(actor->core_->coll2D && actor->core_->coll2D->enabled());
    // Lets the dead enemy's actor run on before the next round empties the floor.
    runner.Step(200);
  }
}

TEST_F(EnemySkillSceneTest, ABadSkillRowLeavesTheEnemyFightingWithWhatItHas) {
  kv::KvEnemy* e = Practice(720, {3.5f, -1});
  ASSERT_NE(e, nullptr);
  // A row that names a skill without a class: its slot is dropped when the actor boots again.
  const kv::RuleEnemy* original = e->rule;
  kv::RuleEnemy rule = *e->rule;
  rule.s2 = 99;
  kv::RuleEnemySkill row;
  row.code = 99;
  row.coolTime = 1;
  e->rule = &rule;
  e->skills[KvUnitActionType::Skill2] = &row;
  e->attackCores.emplace(KvUnitActionType::Skill2, kv::KvEnemyAttackCore(*e, 1, KvUnitActionType::Skill2));
  kvtest::LogCapture log;
  // The rows are checked while the dispatcher is constructed, so its effects on the log and the
  // attack cores can be read straight after this line.
  kv::KvEnemyActionHandler dispatcher(*e);
  EXPECT_EQ(log.messages.size(), 1u);
  EXPECT_FALSE(e->attackCores.count(KvUnitActionType::Skill2)) << "never chosen by the behaviour";
  EXPECT_FALSE(e->FireAttack(KvUnitActionType::Skill2));
  // The slots with a working attack must survive; dropping the bad one may not cost the enemy the
  // rest.
  EXPECT_TRUE(e->attackCores.count(KvUnitActionType::Skill1));
  EXPECT_TRUE(e->attackCores.count(KvUnitActionType::Attack1));
  // A second dispatcher for the same kind says nothing more.
  kvtest::LogCapture again;
  // The first dispatcher removed this core, so it is put back to give the second the same bad slot
  // to find. Its silence shows that the report is remembered beyond the life of one dispatcher.
  e->attackCores.emplace(KvUnitActionType::Skill2, kv::KvEnemyAttackCore(*e, 1, KvUnitActionType::Skill2));
  kv::KvEnemyActionHandler second(*e);
  EXPECT_TRUE(again.messages.empty());
  e->rule = original;
}

TEST_F(EnemySkillSceneTest, TheBehaviourFiresASkillOnceItsSlotHasCooledDown) {
  // Must come before Practice, so that the enemy is created with a behaviour; the check on ai
  // below confirms it.
  kv::KvEnemyAIFactory::Install();
  kv::KvEnemy* e = Practice(720, {2, -1});
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->ai, nullptr);
  // Nothing calls Fire here, so the comparison is with the time the slot started with and not with
  // -1000.
  const float first = e->attackCores.at(KvUnitActionType::Skill1).lastAttack;
  std::set<int> codes;
  std::set<kv::KvProjectile*> counted;
  const kv::KvVec heroAt = hero()->pos();
  auto cooled = [&] { return e->attackCores.at(KvUnitActionType::Skill1).lastAttack > first; };
  // Ends early once four codes were seen and the slot's time has moved; otherwise 900 frames are
  // the limit and the checks below report what is missing.
  for (int frame = 0; frame < 900 && (codes.size() < 4 || !cooled()); ++frame) {
    runner.Step(1);
    hero()->SetPosition(heroAt);
    hero()->dao->stats.hpRate = 1;
    for (kv::KvProjectile* p : ShotsOf(e))
      if (counted.insert(p).second && p->code() > kv::KvEmSkill37::kCodeBase) codes.insert(p->code());
  }
  // Taken out before the checks, because the other tests here rely on enemies that do nothing by
  // themselves.
  kv::KvEnemyAIFactory::Uninstall();
  EXPECT_EQ(codes, (std::set<int>{100371, 100372, 100373, 100374}));
  EXPECT_TRUE(cooled()) << "the slot cools down again";
}

}  // namespace
}  // namespace enemytest
