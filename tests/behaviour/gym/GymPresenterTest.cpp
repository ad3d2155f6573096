// The gym's keeper: the hero refilled every 2 s in the gym only and never once dead, and practice
// enemies placed at the top of the last room with the hero restored, or the hero's balloon for a
// code without a body.
#include <gtest/gtest.h>

#include "presentation/unit/KvUnitActorCore.h"
#include "behaviour/enemy/EnemyFixture.h"
#include "behaviour/gym/KvGymPresenter.h"
#include "model/area/KvArea.h"
#include "model/enemy/KvEnemy.h"

namespace gymtest {
namespace {

using kv::KvUnitState;

class GymPresenterTest : public enemytest::EnemySceneTest {
protected:
  inline static const kv::KvAreaKey kGym{99, 1};

  kv::KvGymPresenter* gym() {
    return presenter() ? dynamic_cast<kv::KvGymPresenter*>(presenter()->parts.gymPresenter) : nullptr;
  }
  float now() { return world()->time().timestamp(); }
  kv::KvStats& stats() { return *hero()->stats(); }

  // World times at which the hero's life came back to full over `frames`, hurt to half after each.
  std::vector<float> Refills(int frames) {
    std::vector<float> at;
    stats().hpRate = 0.5f;
    for (int i = 0; i < frames; ++i) {
      runner.Step(1);
      // Full again; a practice enemy's blow in the same frame may already have taken a little.
      if (stats().hpRate > 0.75f) {
        at.push_back(now());
        stats().hpRate = 0.5f;
      }
    }
    return at;
  }
};

TEST_F(GymPresenterTest, TheHeroIsRefilledEveryTwoSecondsInTheGymOnly) {
  ASSERT_NE(gym(), nullptr);
  EXPECT_TRUE(Refills(200).empty()) << "not on a dungeon floor";

  ASSERT_TRUE(EnterArea(kGym));
  const float start = now();
  const std::vector<float> at = Refills(500);
  ASSERT_GE(at.size(), 3u) << "world time " << start << " to " << now() << ", refills at "
                           << (at.empty() ? -1 : at.front()) << " and " << (at.empty() ? -1 : at.back()) << ", last heal "
                           << gym()->lastHeal << ", hp " << stats().hp() << " of " << stats().totalLife
                           << ", enabled " << gym()->isActiveAndEnabled() << ", same world " << (gym()->world == world())
                           << ", gym time " << gym()->world->time().timestamp();
  for (size_t i = 1; i < at.size(); ++i) {
    EXPECT_GT(at[i] - at[i - 1], 2 - 1e-3f);
    EXPECT_LT(at[i] - at[i - 1], 2 + 2 / 60.f);
  }
  EXPECT_NEAR(gym()->lastHeal, at.back(), 1.5f / 60);

  // A dead hero stays dead.
  stats().Kill();
  runner.Step(200);
  EXPECT_TRUE(hero()->IsDead());
  EXPECT_EQ(stats().hp(), 0);
}

TEST_F(GymPresenterTest, TheHeroArrivesWithNothingLeftOfTheFloorAndStaysInTheGym) {
  auto* actor = dynamic_cast<kv::KvHeroActor*>(hero()->actor);
  ASSERT_NE(actor, nullptr);
  // A walk nothing may cut short, still under way when the hero leaves the floor.
  auto walk = std::make_shared<kv::KvUnitAction>();
  walk->type = kv::KvUnitActionType::Walk;
  walk->to = area()->bp().rooms.back().rect.center();
  walk->irrevocable = true;
  // The hero chooses nothing on the floor, so nothing takes the walk's place there.
  hero()->nextCoreTick = 1e9f;
  actor->StopAction();
  actor->PlayActions({walk});
  runner.Step(2);
  ASSERT_EQ(actor->currentAction, walk);
  ASSERT_TRUE(EnterArea(kGym));
  EXPECT_NE(actor->currentAction, walk) << "the floor's walk went on in the gym";
  hero()->nextCoreTick = 0;
  // No exit is the idle hero's nearest touchable unit where it arrives: it stays to practise.
  runner.Step(900);
  EXPECT_EQ(area()->key(), kGym);
}

TEST_F(GymPresenterTest, APracticeEnemyStandsAtTheTopOfTheLastRoomAndTheHeroRecovers) {
  ASSERT_TRUE(EnterArea(kGym));
  const kv::RectInt room = area()->bp().rooms.back().rect;
  const kv::KvVec spot{room.xMin + room.width / 2.f, static_cast<float>(room.yMax()) - 4};
  EXPECT_EQ(gym()->SpawnPoint(), spot);

  const size_t before = area()->enemies.size();
  stats().hpRate = 0.3f;
  kv::KvCc slow;
  slow.type = kv::KvCcType::Slow;
  slow.remain = 30;
  slow.v1 = 0.5f;
  stats().AddCc(slow);
  kv::KvEnemy* e = gym()->NewGymEnemy(300);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(area()->enemies.size(), before + 1);
  EXPECT_EQ(area()->GetEnemy(e->no()), e);
  EXPECT_EQ(e->code(), 300);
  EXPECT_EQ(e->pos(), spot);
  EXPECT_EQ(e->level(), 1);
  EXPECT_EQ(e->dao->rewardRate, 0);
  EXPECT_FALSE(e->dao->boss);
  EXPECT_NE(ActorOf(e), nullptr) << "the enemy presenter shows it";
  EXPECT_FLOAT_EQ(stats().hpRate, 1);
  // Its crowd control runs out: the next tick drops it.
  for (const auto& [type, list] : stats().ccs)
    for (const kv::KvCc& cc : list) EXPECT_LE(cc.remain, 0);
  runner.Step(2);
  EXPECT_FALSE(stats().HasCc(kv::KvCcType::Slow));

  // Keys: entry n - 1 answers key n; other keys and code 0 do nothing.
  gym()->enemyKeymap = {0, 110};
  for (int key : {0, 1, 3, -1}) gym()->OnKeyMap(key);
  EXPECT_EQ(area()->enemies.size(), before + 1);
  gym()->OnKeyMap(2);
  ASSERT_EQ(area()->enemies.size(), before + 2);

  // The act-4 enemies numbered past 899 practise like any other here (the gym popup's tabs never list
  // them: its act of a code, (code + 100) / 200, makes them act 5).
  for (int code : {905, 915}) EXPECT_NE(gym()->NewGymEnemy(code), nullptr) << code;
}

TEST_F(GymPresenterTest, ACodeWithoutABodyIsAnsweredOnTheHerosBalloon) {
  ASSERT_TRUE(EnterArea(kGym));
  const size_t before = area()->enemies.size();
  stats().hpRate = 0.3f;
  EXPECT_EQ(gym()->NewGymEnemy(999), nullptr);
  ASSERT_EQ(scripts.monologues.size(), 1u);
  EXPECT_EQ(scripts.monologues.back(), "Not implemented yet");
  EXPECT_EQ(area()->enemies.size(), before);
  EXPECT_FLOAT_EQ(stats().hpRate, 0.3f) << "the hero is not restored";
}

TEST_F(GymPresenterTest, TheVillageTakesNoPracticeEnemy) {
  ASSERT_TRUE(EnterArea(kv::KvAreaKey::village));
  const size_t before = area()->enemies.size();
  EXPECT_EQ(gym()->NewGymEnemy(300), nullptr);
  EXPECT_EQ(area()->enemies.size(), before);
}

}  // namespace
}  // namespace gymtest
