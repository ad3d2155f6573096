// The trap attacks on a dungeon floor: the animated trap's hit on its clip's "fire" event, the disk's
// strike with its half-second grace per unit and its blood, and the attack line's level.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "behaviour/object/KvObAttackFactory.h"
#include "behaviour/object/attack/KvObAttack701.h"
#include "behaviour/object/attack/KvObAttackDisk.h"
#include "behaviour/object/ObjectFixture.h"
#include "model/area/KvIAreaGenerator.h"
#include "model/rules/RuleService.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/effect/KvPxEffect.h"

namespace objtest {
namespace {

using kv::KvUnitActionType;
using kv::KvUnitState;
using kv::KvVec;

// One frame in seconds, at the 60 a second that the step counts below assume.
constexpr float kFrame = 1.f / 60;

// An area profile that names an enemy level of its own.
class LevelProfile : public kv::KvIAreaProfile {
public:
  explicit LevelProfile(int level) : level_(level) {}
  // The tests below use 0 for a profile without a level of its own, which makes the area's level
  // count instead.
  int enemyLevel() const override { return level_; }
  kv::KvAreaKey fromKey() const override { return kv::KvAreaKey::empty; }
  kv::KvAreaType areaType() const override { return kv::KvAreaType::Dungeon; }
  std::optional<KvVec> GetMarkerPos(const std::string&, const kv::KvBluePrint&) const override { return std::nullopt; }

private:
  int level_;
};

// Strikes are set up in two steps: a probe trap is placed aside to read where its radar sits, then
// the real trap goes where that radar covers the target. Unlike the action tests, SetUp leaves
// BlindHero to the test bodies.
class ObjectAttackTest : public ObjectSceneTest {
protected:
  void SetUp() override {
    ObjectSceneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(EnterFloor());
  }

  // A trap at `at` that strikes only when told, once its radar has met what stands there.
  kv::KvObjectActor* Trap(int code, KvVec at, bool ownBehaviour = false) {
    kv::KvObject* o = Place(code, at);
    if (!o) return nullptr;
    // With its ai kept, the trap strikes by its own behaviour; without it, it waits for
    // PlayAction.
    if (!ownBehaviour) o->ai.reset();
    runner.Step(2);
    return ActorOf(o);
  }
  // Where a trap goes so that its radar sits on the body of a unit standing at p.
  static KvVec Under(kv::KvObjectActor* probe, KvVec p) {
    const engine::Vec3 radar = probe->radar()->transform().localPosition();
    // Solves trap + radar offset = p + (0, 0.5), the middle of the body. With a radar at (0, 0.2)
    // and a unit at (3, 1), the trap goes to (3, 1.3).
    return {p.x - radar.x, p.y + 0.5f - radar.y};
  }
  kv::KvUnitKey Key(kv::KvObjectActor* a) { return a->obj->key(); }

  // The blood spurts now playing, where they are.
  std::vector<KvVec> Blood() {
    std::vector<KvVec> out;
    kv::KvEffectFactory* effects = presenter()->unitFactory()->effectFactory();
    for (size_t i = 0; i < effects->transform().childCount(); ++i) {
      engine::GameObject& go = effects->transform().GetChild(i)->gameObject();
      auto* fx = go.GetComponent<kv::KvPxEffect>();
      // Inactive children, objects without the effect component and other effect types are passed
      // over. The result keeps the order of the children, which the test of the shared strike
      // relies on.
      if (!go.activeSelf() || !fx || fx->effectType() != kv::KvEffectType::BloodSpurt1) continue;
      const engine::Vec3 p = go.transform().position();
      out.push_back({p.x, p.y});
    }
    return out;
  }
};

TEST_F(ObjectAttackTest, TheSpikesHitOnTheFireEventOfTheirClip) {
  BlindHero();
  const KvVec spot = hero()->pos().Add({3, 0});
  kv::KvEnemy* enemy = EnemyAt(spot);
  ASSERT_NE(enemy, nullptr);
  // Stands eight units off and serves for its radar offset alone.
  kv::KvObjectActor* probe = Trap(701, spot.Add({0, 8}));
  ASSERT_NE(probe, nullptr);
  kv::KvObjectActor* spikes = Trap(701, Under(probe, spot));
  ASSERT_NE(spikes, nullptr);
  ASSERT_TRUE(spikes->radar()->IsInRadar(*enemy));
  HitLog hits;
  Record(hits, Key(spikes));

  // Other keys and the clip's start do nothing.
  spikes->OnAnimEvent("fire");
  EXPECT_TRUE(hits.targets.empty()) << "no attack running: the event has nowhere to go";
  spikes->PlayAction(Action(KvUnitActionType::Attack1));
  spikes->OnAnimEvent("guide");
  EXPECT_TRUE(hits.targets.empty());

  // The clip starts on the next frame and raises "fire" a few frames in; the hit comes with it.
  std::vector<float> fired;
  spikes->core_->onAnimEvent.Add(this, [&](const std::string& key) {
    if (key == "fire") fired.push_back(world()->time().timestamp());
  });
  runner.Step(1);
  ASSERT_EQ(spikes->core_->currentAnim, KvUnitState::Attack1);
  const float start = world()->time().timestamp();
  ASSERT_TRUE(runner.RunUntil([&] { return !hits.targets.empty(); }, 60));
  // Taken off once the hit has landed, so fired counts the events up to the hit and no later ones.
  spikes->core_->onAnimEvent.RemoveAll(this);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(hits.times.front(), fired.front()) << "struck on the event's frame";
  EXPECT_GT(fired.front() - start, 5 * kFrame) << "the event is inside the clip, not at its start";
  const float len = spikes->core_->GetAnimLen(KvUnitState::Attack1);
  // Running past the clip's end also shows that no second hit follows from the same attack.
  runner.Step(static_cast<int>(len * 60) + 2);
  EXPECT_EQ(hits.targets, (std::vector<kv::KvUnitKey>{enemy->key()})) << "one event, one hit";
  EXPECT_EQ(spikes->obj->state(), KvUnitState::Idle) << "idle again after the clip";
  StopRecording();
}

TEST_F(ObjectAttackTest, ADiskHitsAUnitAtMostOncePerHalfSecondOfWorldTime) {
  BlindHero();
  const KvVec spot = hero()->pos().Add({3, 0});
  kv::KvEnemy* enemy = EnemyAt(spot);
  ASSERT_NE(enemy, nullptr);
  kv::KvObjectActor* probe = Trap(702, spot.Add({0, 8}));
  kv::KvObjectActor* disk = Trap(702, Under(probe, spot));
  ASSERT_NE(disk, nullptr);
  ASSERT_TRUE(disk->radar()->IsInRadar(*enemy));
  HitLog hits;
  Record(hits, Key(disk));

  disk->PlayAction(Action(KvUnitActionType::Attack1));
  // Checked without a step in between: the strike happens inside PlayAction, not on a clip event
  // as with the spikes.
  EXPECT_EQ(hits.targets.size(), 1u) << "a disk strikes at once";
  runner.Step(6);
  disk->PlayAction(Action(KvUnitActionType::Attack1));
  runner.Step(18);
  // Now 24 frames after the hit, or 0.4 s, still inside the grace.
  disk->PlayAction(Action(KvUnitActionType::Attack1));
  EXPECT_EQ(hits.targets.size(), 1u) << "within half a second: spared";
  runner.Step(7);
  disk->PlayAction(Action(KvUnitActionType::Attack1));
  // Frame 31 is about 0.517 s after the first hit. The spared strikes at frames 6 and 24 did not
  // restart the grace, or this one would be spared too.
  EXPECT_EQ(hits.targets.size(), 2u) << "half a second on: hit again";
  StopRecording();

  // Left to its own behaviour, a disk keeps striking, never faster than the grace allows.
  HitLog own;
  // A second enemy, four units below the first, gives the free disk a target of its own.
  kv::KvEnemy* other = EnemyAt(spot.Add({0, -4}), 1);
  ASSERT_NE(other, nullptr);
  kv::KvObjectActor* free = Trap(702, Under(probe, spot.Add({0, -4})), true);
  ASSERT_NE(free, nullptr);
  Record(own, Key(free));
  runner.Step(180);
  StopRecording();
  // 180 frames are three seconds, room for about six hits at the half-second limit. The lower
  // bound also keeps the loop below from passing on an empty list.
  EXPECT_GE(own.targets.size(), 3u);
  for (size_t i = 1; i < own.times.size(); ++i)
    EXPECT_GE(own.times[i] - own.times[i - 1], kv::KvObAttackDisk::kInvincibleSec - 1e-3f) << "hit " << i;
}

TEST_F(ObjectAttackTest, OneStrikeHitsTheHeroFirstThenTheEnemyAndEachBleedsInItsPlace) {
  const KvVec at = hero()->pos();
  // A tenth of a unit apart, so that one radar covers both and a single strike has to choose an
  // order.
  kv::KvEnemy* enemy = EnemyAt(at.Add({0.1f, 0}));
  ASSERT_NE(enemy, nullptr);
  BlindHero();
  kv::KvObjectActor* probe = Trap(702, at.Add({0, 8}));
  kv::KvObjectActor* disk = Trap(702, Under(probe, at));
  ASSERT_NE(disk, nullptr);
  ASSERT_TRUE(disk->radar()->IsInRadar(*hero()));
  ASSERT_TRUE(disk->radar()->IsInRadar(*enemy));
  const float heroHp = HeroHp();
  bool heroHitFirst = false;
  HitLog hits;
  Record(hits, Key(disk));
  // The order is read from the hero's health at the moment the attack on the enemy is announced:
  // if it has already dropped, the hero was hit first. The flag's address serves as the
  // subscription's owner, so it can be removed without touching the recording.
  world()->eventBus().onAttack.Add(&heroHitFirst, [&](kv::KvDamageSet*) { heroHitFirst = HeroHp() < heroHp; });
  ASSERT_TRUE(Blood().empty());

  // Read again right before the strike, since placing the two traps has run several frames since
  // the first reading.
  const KvVec heroAt = hero()->pos();
  disk->PlayAction(Action(KvUnitActionType::Attack1));
  world()->eventBus().onAttack.RemoveAll(&heroHitFirst);
  StopRecording();
  EXPECT_LT(HeroHp(), heroHp);
  // The hero's own hit does not show up in this record; its lost health above stands for it.
  EXPECT_EQ(hits.targets, (std::vector<kv::KvUnitKey>{enemy->key()}));
  EXPECT_TRUE(heroHitFirst) << "the hero was hit before the enemy";

  const std::vector<KvVec> blood = Blood();
  ASSERT_EQ(blood.size(), 2u);
  // Spurts come in the order of the effect objects, the hero's first, matching the order of the
  // hits.
  EXPECT_LT(blood[0].Subtract(heroAt).Len(), 1e-3f) << "the hero bleeds where it stands";
  EXPECT_LT(blood[1].Subtract(disk->obj->pos()).Len(), 1e-3f) << "an enemy's blood shows at the trap";
}

TEST_F(ObjectAttackTest, TheAttackLineTakesTheBoostOfTheAreasEnemyLevel) {
  // A floor whose own level boosts the attack, so falling back to it shows in the line.
  ASSERT_TRUE(EnterFloor({1, 2}));
  kv::KvObject* disk = Place(703, hero()->pos().Add({4, 4}));
  ASSERT_NE(disk, nullptr);
  ASSERT_NE(disk->ruleAttack, nullptr);
  auto* rules = kv::BeanContainer::GetBean<kv::RuleService>();
  const kv::KvAreaKey key = world()->area()->key();
  struct Case {
    int profileLevel, level;
  };
  // The test swaps the profile of the live area, so the original is kept here and put back at the
  // end.
  auto saved = world()->area()->profile;
  // A fallback level of at least 2 is needed for the first case to show a boost.
  ASSERT_GE(key.level, 2);
  for (const Case c : {Case{0, key.level}, Case{3, 3}, Case{5, 5}}) {
    SCOPED_TRACE(c.profileLevel);
    // The disk is placed once and the profile changes under it, so the level has to be looked up
    // on every call and not remembered from placing.
    world()->area()->profile = std::make_shared<LevelProfile>(c.profileLevel);
    EXPECT_EQ(kv::KvObAttackFactory::EnemyLevel(*disk), c.level);
    const kv::KvStat stat = kv::KvObAttackFactory::AttackStat(*disk);
    // The base attack grows by the boost as a fraction: an attack of 10 with a boost of 0.5 gives
    // 15. Minimum and maximum are equal, so a trap's damage line has no spread.
    const float expected = disk->ruleAttack->attack * (1 + rules->enemyLevels.Find(c.level)->attackBoost);
    EXPECT_FLOAT_EQ(stat.minV, expected);
    EXPECT_FLOAT_EQ(stat.maxV, expected);
    EXPECT_EQ(stat.type, disk->ruleAttack->attackType);
    EXPECT_EQ(stat.cc, disk->ruleAttack->cc);
  }
  world()->area()->profile = saved;
}

TEST_F(ObjectAttackTest, TheFactoryMakesTheAttackOfTheCode) {
  struct Case {
    int code;
    bool spikes, disk;
  };
  // 701 alone gets the clip-driven attack and 702 to 705 share the disk's. For 251 and 221 the
  // factory returns null, which callers must expect.
  for (const Case c : {Case{701, true, false}, Case{702, false, true}, Case{703, false, true}, Case{704, false, true},
                       Case{705, false, true}, Case{251, false, false}, Case{221, false, false}}) {
    SCOPED_TRACE(c.code);
    kv::KvObject* o = Place(c.code, hero()->pos().Add({5, 5}));
    ASSERT_NE(o, nullptr);
    std::unique_ptr<kv::KvIWpAttack> attack = kv::KvObAttackFactory::NewAttack(*o);
    EXPECT_EQ(dynamic_cast<kv::KvObAttack701*>(attack.get()) != nullptr, c.spikes);
    EXPECT_EQ(dynamic_cast<kv::KvObAttackDisk*>(attack.get()) != nullptr, c.disk);
    EXPECT_EQ(attack != nullptr, c.spikes || c.disk);
  }
}

}  // namespace
}  // namespace objtest
