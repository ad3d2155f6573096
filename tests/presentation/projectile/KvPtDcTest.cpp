/*
 * Checks projectile decorators in two ways. PatternTest sets up a line that is never fired and
 * asks a sub-shot decorator directly for its start and aim points. DecoratedLineTest builds pooled
 * lines with decorators, fires them and steps frames, comparing times and positions with a flight
 * speed of 6 units a second. Sub-projectiles there are recorders that append to the static list
 * behind Shots(), which must be cleared before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/LogCapture.h"
#include "presentation/projectile/KvProjectileLine.h"
#include "presentation/projectile/KvPtDcExplode.h"
#include "presentation/projectile/KvPtDcGroup.h"
#include "presentation/projectile/KvPtDcLook.h"
#include "presentation/projectile/KvPtDcMotion.h"
#include "presentation/projectile/KvPtDcSub.h"
#include "presentation/radar/KvUnitRadar.h"
#include "ProjectileFixture.h"

namespace prjtest {
namespace {

constexpr float kRadToDeg = 57.29578f;

// Degrees counter-clockwise from the x axis, between -180 and 180. Directions near 180 can come
// out with either sign, so comparisons there have to wrap.
float AngleOf(Vec3 from, Vec3 to) { return std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg; }
float Dist(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A sub-projectile that only records when and where it was fired.
struct Shot {
  float time;
  Vec3 from, to;
  float boost;
};
std::vector<Shot>& Shots() {
  static std::vector<Shot> shots;
  return shots;
}
class RecordingProjectile : public kv::KvProjectile {
public:
  // The base class fires first, then the call is logged with the current game time. The boost is
  // the one in the attack handed over, which shows what the parent passed on.
  void Fire(kv::KvUnit* o, const kv::KvAttack& a, Vec3 f, Vec3 t) override {
    KvProjectile::Fire(o, a, f, t);
    Shots().push_back({static_cast<float>(engine::Time::time()), f, t, a.attackBoost});
  }

protected:
  // Does not call the base Awake; it runs ReadyServices alone, and only once the app reports
  // ready, which the fixture's constructor has arranged by then.
  void Awake() override {
    if (kv::App::ready()) ReadyServices();
  }
};

// Pattern tests: a projectile standing still with a heading, and a decorator beside it.
class PatternTest : public ProjectileTest {
protected:
  // Fire is never called on this line, so the heading and both end points are written by hand. The
  // decorator sits on the same object, and the default end points lie 4 units apart.
  template <class Dc>
  Dc* Beside(Vec3 heading, Vec3 from = {0, 0, 0}, Vec3 to = {4, 0, 0}) {
    GameObject* go = GameObject::Create("prj", &stage->transform());
    prj = go->AddComponent<kv::KvProjectileLine>();
    prj->direction = heading;
    prj->from = from;
    prj->to = to;
    return go->AddComponent<Dc>();
  }
  // BeginPattern must come first, as it hands the decorator its parent; the shots are then asked
  // for in index order, up to the decorator's own count.
  template <class Dc>
  std::vector<kv::KvSubShot> Pattern(Dc* dc, Vec3 anchor = {}) {
    dc->BeginPattern(*prj);
    std::vector<kv::KvSubShot> out;
    for (int i = 0; i < dc->subPrjCount; ++i) out.push_back(dc->Shot(i, anchor));
    return out;
  }
  kv::KvProjectileLine* prj = nullptr;
};

TEST_F(PatternTest, ArcSpreadsItsShotsEvenlyOverItsAngle) {
  auto* arc = Beside<kv::KvPtDcSubArc>({1, 0, 0});
  arc->subPrjCount = 3;
  arc->arcAngle = 90;
  const auto shots = Pattern(arc);
  // Three shots with one on each edge leave two gaps of 90 / 2 = 45 degrees, centred on the
  // heading of 0.
  const float want[] = {-45, 0, 45};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(AngleOf({}, shots[i].aim), want[i], 1e-3) << i;
    // Shots start a quarter unit out from the anchor, not on it.
    EXPECT_NEAR(Dist({}, shots[i].start), 0.25f, 1e-5);
    EXPECT_NEAR(Dist({}, shots[i].aim), 4, 1e-5);  // the parent's distance from `from` to `to`
  }
}

TEST_F(PatternTest, CircleTurnsClockwiseAFullRing) {
  auto* ring = Beside<kv::KvPtDcSubCircle>({1, 0, 0});
  // The count is left at its default, which has to be four for the loop below. An anchor away from
  // the origin shows that the ring is centred on the anchor rather than on the parent.
  const auto shots = Pattern(ring, {1, 1, 0});
  const float want[] = {0, -90, 180, 90};  // 0, -90, -180, -270
  for (size_t i = 0; i < 4; ++i) {
    const float a = AngleOf({1, 1, 0}, shots[i].aim);
    // The third shot may measure as -180 where 180 is wanted; the remainder turns that difference
    // of -360 into 0.
    EXPECT_NEAR(std::remainder(a - want[i], 360.f), 0, 1e-3) << i;
  }
}

TEST_F(PatternTest, SerialLandsARowFromTheAnchor) {
  auto* row = Beside<kv::KvPtDcSubSerial>({0, 1, 0});
  const auto shots = Pattern(row, {2, 0, 0});
  // Half a unit from the anchor, then one unit more per shot, along the upward heading.
  const float want[] = {0.5f, 1.5f, 2.5f, 3.5f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(shots[i].aim.x, 2, 1e-5);
    EXPECT_NEAR(shots[i].aim.y, want[i], 1e-5);
    EXPECT_FLOAT_EQ(shots[i].start.x, 2);
  }
}

TEST_F(PatternTest, ScatterStaysWithinHalfItsArcFiveUnitsOut) {
  auto* scatter = Beside<kv::KvPtDcSubScatter>({0, 1, 0});
  // The directions vary from shot to shot, so a large count tests the bounds better than a few
  // shots would.
  scatter->subPrjCount = 40;
  for (const kv::KvSubShot& s : Pattern(scatter)) {
    EXPECT_LE(std::fabs(AngleOf({}, s.aim) - 90), 22.5f + 1e-3);
    // The distance is 5 although the parent's end points are 4 apart, so it does not follow the
    // parent's range.
    EXPECT_NEAR(Dist({}, s.aim), 5, 1e-4);
  }
}

TEST_F(PatternTest, MachineGunSpraysDistinctPointsAroundTheTarget) {
  auto* gun = Beside<kv::KvPtDcSubMachineGun>({1, 0, 0}, {0, 0, 0}, {5, 5, 0});
  gun->subPrjCount = 48;
  const auto shots = Pattern(gun);
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_LE(Dist({5, 5, 0}, shots[i].aim), 1 + 1e-5);
    EXPECT_GT(Dist({5, 5, 0}, shots[i].aim), 0);
    // Compares each point with the ones before it, which covers every pair once: 48 * 47 / 2 =
    // 1128 pairs.
    for (size_t j = 0; j < i; ++j) EXPECT_GT(Dist(shots[i].aim, shots[j].aim), 1e-4);
  }
}

TEST(ArcShapeTest, ParabolaAndSinkingSlopes) {
  float a = 0, b = 0;
  // The curve is y = -0.25x² + x: it leaves the ground at slope 1, peaks at height 1 when x is 2
  // and is back at 0 when x is 4.
  kv::KvPtDcParabola::Coefficients(0, 30, 4, a, b);
  EXPECT_NEAR(a, -0.25f, 1e-5);
  EXPECT_NEAR(b, 1, 1e-5);
  EXPECT_NEAR(a * 4 * 4 + b * 4, 0, 1e-5);  // back on the ground at the end
  // (0.4 - 1) / 6 = -0.1 per unit flown, so a shot starting at height 1 reaches the ground after
  // 10 units.
  EXPECT_NEAR(kv::KvPtDcYAxis::Slope(1, 0.4f, 6), -0.1f, 1e-6);
}

// Decorators on flying lines.
class DecoratedLineTest : public ProjectileTest {
protected:
  kv::GoTemplate* Recorder() {
    return Template("sub", [](GameObject* root) { root->AddComponent<RecordingProjectile>(); });
  }
  // A line of life `life` at speed 6 with a core child; decorate(root, line) adds decorators.
  kv::GoTemplate* DecoratedLine(std::function<void(GameObject*, kv::KvProjectileLine*)> decorate, float life = 3) {
    return Template("line", [decorate, life](GameObject* root) {
      root->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
      root->AddComponent<engine::CircleCollider2D>(0.1f)->setIsTrigger(true);
      GameObject* core = GameObject::Create("Core", &root->transform());
      // Gives the fade-out test a sprite whose alpha it can read.
      core->AddComponent<engine::SpriteRenderer>();
      auto* line = root->AddComponent<kv::KvProjectileLine>();
      line->_target = kv::KvUnitType::Enemy;
      line->_life = life;
      line->_core = &core->transform();
      // Called after the defaults are in place, so a test can override them, as the explosion test
      // does with the target.
      decorate(root, line);
    });
  }
  kv::KvProjectileLine* Fly(kv::GoTemplate* t, Vec3 to = {4, 0, 0}) {
    auto* line = Take<kv::KvProjectileLine>(t);
    // Taken just before the firing, so that a recorded shot time minus this value is the time
    // since launch.
    start = static_cast<float>(engine::Time::time());
    line->Fire(Hero(), Blow(), {0, 0, 0}, to);
    return line;
  }
  void SetUp() override { Shots().clear(); }
  float start = 0;
};

TEST_F(DecoratedLineTest, ArcBurstFiresAShotEveryThirdOfASecondAfterReadyTime) {
  kv::GoTemplate* sub = Recorder();
  auto* t = DecoratedLine([sub](GameObject* root, kv::KvProjectileLine*) {
    auto* arc = root->AddComponent<kv::KvPtDcSubArc>();
    arc->subPrjCount = 3;
    arc->arcAngle = 90;
    arc->subPrjPrefab = sub->gameObject().GetComponent<kv::KvProjectile>();
  });
  Fly(t);
  Step(Frames(1.5f));
  ASSERT_EQ(Shots().size(), 3u);
  // Expected at about 0.5, 0.83 and 1.17 s. The tolerance of one and a half frames covers the
  // rounding of each due time to a frame.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(Shots()[i].time - start, 0.5f + static_cast<float>(i) / 3, 1.5f * kFrame) << i;
  // The parent has flown on: each shot starts from where it stood then.
  EXPECT_GT(Shots()[2].from.x, Shots()[0].from.x + 1);
}

TEST_F(DecoratedLineTest, RingOfFireTypeBootRepeatsEveryIntervalWhileTheParentFlies) {
  kv::GoTemplate* sub = Recorder();
  auto* t = DecoratedLine([sub](GameObject* root, kv::KvProjectileLine*) {
    root->AddComponent<kv::KvPtDcSubCircle>()->subPrjPrefab = sub->gameObject().GetComponent<kv::KvProjectile>();
  }, 2.5f);
  Fly(t);
  Step(Frames(3));
  // Rings start at 0.5 and 2.0 s; the second is cut by the end of the flight at 2.5 s.
  ASSERT_GE(Shots().size(), 6u);
  // The second ring fires at 2.0 and 2.25 s, which makes six shots. Its third is due at 2.5 s,
  // just as the flight ends, so it may or may not come.
  ASSERT_LE(Shots().size(), 7u);
  EXPECT_NEAR(Shots()[1].time - Shots()[0].time, 0.25f, 1.5f * kFrame);
  // Index 4 is the first shot of the second ring, one full interval after the first shot of the
  // first.
  EXPECT_NEAR(Shots()[4].time - Shots()[0].time, 1.5f, 1.5f * kFrame);
}

TEST_F(DecoratedLineTest, BurstOfFireTypeDeadOutlivesItsParent) {
  kv::GoTemplate* sub = Recorder();
  auto* t = DecoratedLine([sub](GameObject* root, kv::KvProjectileLine*) {
    auto* ring = root->AddComponent<kv::KvPtDcSubCircle>();
    ring->_fireType = kv::KvPtDcSubProjectileFireType::Dead;
    ring->subPrjPrefab = sub->gameObject().GetComponent<kv::KvProjectile>();
  }, 0.5f);
  kv::KvProjectileLine* line = Fly(t);
  // The life of 0.5 s has run out by now, yet no shot has been fired. All four must therefore come
  // after the parent has gone back to the pool.
  Step(Frames(0.6f));
  EXPECT_TRUE(line->isInPool);
  EXPECT_TRUE(Shots().empty());
  Step(Frames(1.5f));
  EXPECT_EQ(Shots().size(), 4u);
}

TEST_F(DecoratedLineTest, SubShotsCarryTheParentsAttackWithoutChangingIt) {
  kv::GoTemplate* sub = Recorder();
  auto* t = DecoratedLine([sub](GameObject* root, kv::KvProjectileLine*) {
    auto* row = root->AddComponent<kv::KvPtDcSubSerial>();
    row->subPrjCount = 2;
    row->readyTime = 0.1f;
    row->subPrjPrefab = sub->gameObject().GetComponent<kv::KvProjectile>();
  });
  kv::KvProjectileLine* line = Fly(t);
  // Set after Fire but before the first shot is due. Blow() starts with a boost of 1, so a
  // recorded 0.5 proves that the attack is read from the parent when the shot is fired.
  line->attack.attackBoost = 0.5f;  // as a pierce would leave it
  Step(Frames(1.2f));
  ASSERT_EQ(Shots().size(), 2u);
  EXPECT_FLOAT_EQ(Shots()[0].boost, 0.5f);
}

TEST_F(DecoratedLineTest, ArcWithOneShotLogsAndFiresNothing) {
  kv::GoTemplate* sub = Recorder();
  auto* t = DecoratedLine([sub](GameObject* root, kv::KvProjectileLine*) {
    auto* arc = root->AddComponent<kv::KvPtDcSubArc>();
    arc->subPrjCount = 1;
    arc->subPrjPrefab = sub->gameObject().GetComponent<kv::KvProjectile>();
  });
  // Must exist before the firing, so that an error logged at any point from there on is caught.
  engine::testing::LogCapture log;
  Fly(t);
  // Well past the ready time of 0.5 s at which a valid arc would have begun.
  Step(Frames(1.5f));
  EXPECT_TRUE(log.Contains("KvPtDcSubArc need more than 2 sub projectile", engine::LogType::Error));
  EXPECT_TRUE(Shots().empty());
}

TEST_F(DecoratedLineTest, ParabolaLiftsTheCoreAndLandsItAtTheEnd) {
  kv::KvPtDcParabola* arc = nullptr;
  auto* t = DecoratedLine([&arc](GameObject* root, kv::KvProjectileLine* line) {
    auto* dc = root->AddComponent<kv::KvPtDcParabola>();
    dc->core = line->_core;
  });
  kv::KvProjectileLine* line = Fly(t);
  arc = line->gameObject().GetComponent<kv::KvPtDcParabola>();
  EXPECT_NEAR(arc->a, -0.25f, 1e-5);
  float top = 0;
  // The flight of 4 units lasts 40 frames and the loop stops after 39, while the line is still
  // flying. At x = 3.9 the curve gives a height of about 0.1, hence the tolerance of 0.12 below.
  for (int i = 0; i < Frames(4.f / 6.f) - 1; ++i) {
    Step();
    top = std::max(top, line->_core->localPosition().y);
  }
  EXPECT_NEAR(top, 1, 0.02f);
  EXPECT_NEAR(line->_core->localPosition().y, 0, 0.12f);
}

TEST_F(DecoratedLineTest, SinkingShotHitsTheGroundOnceAfterTenUnits) {
  auto* t = DecoratedLine([](GameObject* root, kv::KvProjectileLine* line) {
    line->_core->setLocalPosition({0, 1, 0});
    root->AddComponent<kv::KvPtDcYAxis>()->core = line->_core;
  });
  kv::KvProjectileLine* line = Fly(t, {6, 0, 0});
  // 10 units at speed 6 take 5/3 s; the ground ends the flight as a wall would (0.05 s later).
  const int frames = [&] {
    // The cap of 200 frames ends the search if the line never comes back; the -1 then fails the
    // time check. A shot that missed the ground would last its full life of 3 s and fail it too.
    for (int i = 1; i < 200; ++i) {
      Step();
      if (line->isInPool) return i;
    }
    return -1;
  }();
  EXPECT_NEAR(frames * kFrame, 10.f / 6 + 0.05f, 2.5f * kFrame);
  // Ground contact counts as a single hit, even though the line stays out for another 0.05 s after
  // it.
  EXPECT_EQ(line->hitCount, 1);
}

TEST_F(DecoratedLineTest, FadeOutEndsWithTheLife) {
  auto* t = DecoratedLine([](GameObject* root, kv::KvProjectileLine*) {
    root->AddComponent<kv::KvPtDcFadeOut>()->duration = 0.5f;
  });
  kv::KvProjectileLine* line = Fly(t);
  auto* sprite = line->_core->gameObject().GetComponent<engine::SpriteRenderer>();
  // With a life of 3 s and a fade of 0.5 s, the fade begins at 2.5 s, so the sprite is still
  // opaque here. At 2.75 s it is about half way through.
  Step(Frames(2.45f));
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
  Step(Frames(0.3f));
  EXPECT_LT(sprite->color.a, 0.9f);
  EXPECT_GT(sprite->color.a, 0.f);
}

TEST_F(DecoratedLineTest, WaveSwingsSideToSideOncePerInterval) {
  auto* t = DecoratedLine([](GameObject* root, kv::KvProjectileLine* line) {
    root->AddComponent<kv::KvPtDcWave>()->anchor = line->_core;
  });
  kv::KvProjectileLine* line = Fly(t);
  Step(Frames(0.25f));
  EXPECT_NEAR(line->_core->localPosition().y, 1, 0.02f);  // a quarter turn: full swing to the left
  EXPECT_NEAR(line->_core->localPosition().x, 0, 1e-5);
  // Now at 0.75 s, three quarters of a turn, where the swing is at its far right.
  Step(Frames(0.5f));
  EXPECT_NEAR(line->_core->localPosition().y, -1, 0.02f);
}

TEST_F(DecoratedLineTest, ParallelAndRandomPassTheHooksOn) {
  // Counts the calls it receives, so the sums below show how many decorators each wrapper reached.
  struct Counting : kv::KvPtDcDecorator {
    int boots = 0, deads = 0;
    void Boot(kv::KvProjectile&) override { ++boots; }
    void OnDead() override { ++deads; }
  };
  GameObject* go = GameObject::Create("dc", &stage->transform());
  auto* a = go->AddComponent<Counting>();
  auto* b = go->AddComponent<Counting>();
  auto* parallel = go->AddComponent<kv::KvPtDcParallel>();
  parallel->subDecorators = {a, b};
  auto* random = go->AddComponent<kv::KvPtDcRandom>();
  random->candidates = {a, b};
  kv::KvProjectile* prj = go->AddComponent<kv::KvProjectileLine>();
  parallel->Boot(*prj);
  parallel->OnDead();
  random->Boot(*prj);
  random->OnDead();
  // The parallel wrapper reaches both decorators and the random one reaches a single candidate: 2
  // + 1 = 3.
  EXPECT_EQ(a->boots + b->boots, 3);
  EXPECT_EQ(a->deads + b->deads, 3);
  // The chosen candidate was booted twice, once by each wrapper; the other only once.
  EXPECT_EQ(random->active == a ? a->boots : b->boots, 2);
}

TEST_F(DecoratedLineTest, ExplosionDamagesOnlyEnemiesInItsRadarForAHeroShot) {
  kv::KvEnemy* near = Enemy({4, 0.5f});
  kv::KvEnemy* far = Enemy({8, 0});
  kv::KvNpc* npc = Npc({4, -0.5f});
  Body(near);
  Body(far);
  Body(npc);
  // One frame for the new bodies to take their place in the physics world before the shot flies.
  Step();
  auto* t = DecoratedLine([](GameObject* root, kv::KvProjectileLine* line) {
    // Ends the flight at the aim point, so the blast goes off at (4, 0). With a radius of 1.5 it
    // reaches the enemy half a unit away but not the one 4 units away.
    line->_flyOnlyToTarget = true;
    GameObject* blast = GameObject::Create("Blast", &root->transform());
    blast->AddComponent<engine::CircleCollider2D>(1.5f)->setIsTrigger(true);
    auto* explode = root->AddComponent<kv::KvPtDcExplode>();
    explode->radar = blast->AddComponent<kv::KvUnitRadar>();
    explode->power = 0.5f;
    // Replaces the Enemy target set by DecoratedLine, so that any loss of the near enemy comes
    // from the blast.
    line->_target = kv::KvUnitType::Object;  // the flight itself hits nobody
  });
  kv::KvProjectileLine* line = Fly(t, {4, 0, 0});
  Step(Frames(1));
  EXPECT_TRUE(line->isInPool);
  EXPECT_FLOAT_EQ(Lost(near), 100);
  EXPECT_FLOAT_EQ(Lost(far), 0);
}

}  // namespace
}  // namespace prjtest
