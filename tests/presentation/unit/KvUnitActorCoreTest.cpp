/*
 * Drives the body of a unit frame by frame and checks what KvUnitActorCore makes of it: anchors,
 * animations, clip events, colours, facing, pops and its return to the pool. BuildBody puts the
 * parts together, Awake lets the core collect them, and Boot binds a unit, so parts a test adds
 * must be in place before Awake. SetAnimation then starts the clock in animInfo, which the core
 * reports through onAnimStart and onAnimDone, and Listen records these reports. Frames last 1/32
 * s, which floats hold exactly, so the expected frame counts follow from the clip lengths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "presentation/radar/KvUnitRadar.h"

namespace unittest {

using kv::KvUnitActorCore;
using kv::KvUnitAnimInfo;
using kv::KvUnitFaceSide;
using kv::KvUnitMoveMode;

namespace {

// Sets the flag once the inner routine has ended. If that one has nothing to wait for, the flag is
// already set when StartRoutine returns, which the rows with 0 frames rely on. The flag is a bare
// pointer and must outlive the routine.
engine::Routine AwaitThenMark(engine::Routine inner, bool* done) {
  co_await inner;
  *done = true;
}

// The name of the state the animator really plays. It differs from the unit's state when an
// override is set: Attack1 may show as "Special".
std::string Playing(engine::Animator* a) { return a->GetCurrentAnimatorStateInfo().name; }

// What the listeners saw, copied at the time (the core passes one object it changes in place).
struct Seen {
  KvUnitState state;
  float animLen, playTime;
  bool isDone;
};

}  // namespace

class UnitCoreTest : public UnitTest {
protected:
  // The handlers are added under this fixture as owner, so RemoveAll(this) takes them off again.
  // Tests that go through several bodies do that after each one, so that an earlier body, still in
  // the scene, adds nothing to the records of the next. Earlier records are not cleared here.
  void Listen(KvUnitActorCore* core) {
    core->onAnimStart.Add(this, [this](KvUnitAnimInfo* const& i) {
      infoObjects.push_back(i);
      started.push_back({i->state, i->animLen, i->playTime, i->isDone});
    });
    core->onAnimDone.Add(this, [this](KvUnitAnimInfo* const& i) {
      infoObjects.push_back(i);
      done.push_back({i->state, i->animLen, i->playTime, i->isDone});
    });
    core->onAnimEvent.Add(this, [this](const std::string& key) { keys.push_back(key); });
  }

  std::vector<Seen> started, done;
  // The pointers passed with starts and ends, in order of arrival. They serve to check that it is
  // the same object each time; its values at the time are in started and done.
  std::vector<KvUnitAnimInfo*> infoObjects;
  std::vector<std::string> keys;
};

TEST_F(UnitCoreTest, AnchorsAreDirectChildrenByNameAndTheLaterOfTwoNamesWins) {
  BodyParts b = Awake(BuildBody());
  engine::Transform* r = &b.root->transform();
  KvUnitActorCore* core = b.core;
  // Child order: Projectile2, Body, Skin (with a grandchild Body), Projectile, Body, Shadow, MeleeFx.
  EXPECT_EQ(core->bodyAnchor, r->GetChild(4)) << "the second direct Body; the grandchild is no anchor";
  EXPECT_EQ(core->prjAnchor(), r->GetChild(0)) << "Projectile2 comes first in child order";
  // Both projectile anchors are kept in child order, not in the order of their numbers, and
  // prjAnchor gives the first of them.
  EXPECT_EQ(core->projAnchors, (std::vector<engine::Transform*>{r->GetChild(0), r->GetChild(3)}));
  EXPECT_EQ(core->meleeFxAnchor, r->GetChild(6));
  for (engine::Transform* t : {core->balloonAnchor, core->spawnAnchor, core->mainBody, core->gateAnchor, core->frontAnchor})
    EXPECT_EQ(t, r) << "anchors without a child of their name are the core's own node";

  // Every other name of the table, and names that only look like projectile anchors.
  GameObject* other = GameObject::Create("Other");
  // Inactive while it is put together: the core is added before its children exist, and the lookup
  // by name has to wait until SetActive(true) below.
  other->SetActive(false);
  auto* second = other->AddComponent<KvUnitActorCore>();
  // The position in this list is the child index used in the rows below. The last three names are
  // no projectile anchors, so projAnchors keeps a single entry and prjAnchor falls back to the
  // core's own node.
  const char* names[] = {"Core", "AnchorBalloon", "Spawn", "Gate", "Front", "Projectile9", "projectile", "Projectiles"};
  for (const char* n : names) GameObject::Create(n, &other->transform());
  other->SetActive(true);
  engine::Transform* o = &other->transform();
  struct Row {
    const char* anchor;
    engine::Transform* actual;
    engine::Transform* expected;
  };
  const Row rows[] = {{"mainBody", second->mainBody, o->GetChild(0)},
                      {"balloonAnchor", second->balloonAnchor, o->GetChild(1)},
                      {"spawnAnchor", second->spawnAnchor, o->GetChild(2)},
                      {"gateAnchor", second->gateAnchor, o->GetChild(3)},
                      {"frontAnchor", second->frontAnchor, o->GetChild(4)},
                      {"bodyAnchor", second->bodyAnchor, o},
                      {"prjAnchor", second->prjAnchor(), o}};
  for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected) << row.anchor;
  EXPECT_EQ(second->projAnchors.size(), 1u);
  // Both the anchor and its parent move after the lookup, and the position still follows: x is 10
  // + 2 = 12. The anchor's position is therefore read when asked for, not stored at the start.
  o->GetChild(1)->setLocalPosition({2, 3, 0});
  other->transform().setLocalPosition({10, 0, 0});
  EXPECT_EQ(second->balloonAnchorPosition(), (Vec3{12, 3, 0}));
  EXPECT_EQ(second->gateAnchorPosition(), o->GetChild(3)->position());
}

TEST_F(UnitCoreTest, BodiesThatNeverWalkStandInsteadAndEveryStartIsAnnouncedWithTheSameInfo) {
  struct Row {
    KvUnitMoveMode mode;
    KvUnitState asked, shown;
    float len;
  };
  // The mode matters for Walk only: settled and rooted bodies show Idle and get Idle's length of
  // 0.5 s, while Run stays Run. The normal Walk has length 0 because its clip is empty.
  const Row rows[] = {{KvUnitMoveMode::Normal, KvUnitState::Walk, KvUnitState::Walk, 0.f},
                      {KvUnitMoveMode::Settled, KvUnitState::Walk, KvUnitState::Idle, 0.5f},
                      {KvUnitMoveMode::Rooted, KvUnitState::Walk, KvUnitState::Idle, 0.5f},
                      {KvUnitMoveMode::Settled, KvUnitState::Run, KvUnitState::Run, 1.f},
                      {KvUnitMoveMode::Rooted, KvUnitState::Run, KvUnitState::Run, 1.f}};
  for (const Row& row : rows) {
    const std::string what = kv::EnumName(row.mode) + " " + kv::EnumName(row.asked);
    BodyOptions o;
    o.moveMode = row.mode;
    BodyParts b = Awake(BuildBody(o));
    TestUnit unit;
    b.core->Boot(&unit);
    started.clear();
    infoObjects.clear();
    Listen(b.core);
    // Frames between boot and the first animation. The count of exactly one start below shows that
    // neither these frames nor the boot announces anything.
    runner.Step(3);
    b.core->SetAnimation(row.asked, 0);
    ASSERT_EQ(started.size(), 1u) << what;
    EXPECT_EQ(started[0].state, row.shown) << what;
    EXPECT_FLOAT_EQ(started[0].animLen, row.len) << what;
    EXPECT_EQ(started[0].playTime, 0.f) << what;
    EXPECT_FALSE(started[0].isDone) << what;
    // Compares addresses: the listener gets the core's own animInfo, so whoever wants to keep the
    // values has to copy them.
    EXPECT_EQ(infoObjects[0], &b.core->animInfo) << what;
    EXPECT_EQ(b.core->currentAnim, row.shown) << what;
    EXPECT_EQ(Playing(b.animator), kv::EnumName(row.shown)) << what;
    b.core->onAnimStart.RemoveAll(this);
    b.core->onAnimDone.RemoveAll(this);
    b.core->onAnimEvent.RemoveAll(this);
  }
}

TEST_F(UnitCoreTest, AnimationIsDoneAFrameAfterItsLengthPlusAHundredthAndAHalfAtItsPlaybackSpeed) {
  // Attack1 is 0.5 s long: done once the clock passes 0.55 s of animation time.
  struct Row {
    float speed, timeScale;
    int frame;  // -1: never
  };
  // Each row comes from passing 0.55 s in steps of 1/32 s. At normal speed 17 frames give 0.531
  // and 18 give 0.5625. Double speed needs 9 frames, half the time scale needs 36, and at speed 0
  // the clock stands still, so FramesUntil gives up after 80 frames with -1.
  const Row rows[] = {{1, 1, 18}, {2, 1, 9}, {1, 0.5f, 36}, {0, 1, -1}};
  for (const Row& row : rows) {
    const std::string what = "speed " + std::to_string(row.speed) + " time scale " + std::to_string(row.timeScale);
    BodyParts b = Awake(BuildBody());
    TestUnit unit;
    b.core->Boot(&unit);
    runner.Step();
    done.clear();
    infoObjects.clear();
    Listen(b.core);
    engine::Time::setTimeScale(row.timeScale);
    b.core->SetAnimSpeed(row.speed);
    EXPECT_EQ(b.core->GetAnimSpeed(), row.speed);
    b.core->SetAnimation(KvUnitState::Attack1, 0);
    const int frame = FramesUntil([&] { return !done.empty(); }, 80);
    EXPECT_EQ(frame, row.frame) << what;
    // Another 40 frames, more than twice the 18 a normal run takes, so a second report of the same
    // end would show up in the count.
    runner.Step(40);
    EXPECT_EQ(done.size(), row.frame < 0 ? 0u : 1u) << what << ": reported once";
    if (!done.empty()) {
      EXPECT_EQ(done[0].state, KvUnitState::Attack1);
      EXPECT_TRUE(done[0].isDone);
      EXPECT_GT(done[0].playTime - 0.05f, 0.5f);
      EXPECT_EQ(infoObjects.back(), &b.core->animInfo);
    }
    // The time scale belongs to the whole engine, not to this body, so it is put back before the
    // next row boots its own.
    engine::Time::setTimeScale(1);
    b.core->onAnimStart.RemoveAll(this);
    b.core->onAnimDone.RemoveAll(this);
    b.core->onAnimEvent.RemoveAll(this);
  }
}

TEST_F(UnitCoreTest, AStateWithoutAClipIsDoneOnceMoreThanAHundredthAndAHalfHasRun) {
  BodyParts b = Awake(BuildBody());
  TestUnit unit;
  b.core->Boot(&unit);
  Listen(b.core);
  // Walk's clip is empty, so only the extra 0.05 s has to pass. One frame of 0.03125 s is not
  // enough.
  b.core->SetAnimation(KvUnitState::Walk, 0);
  // 1/32 s frames: 0.0625 s after two frames.
  EXPECT_EQ(FramesUntil([&] { return !done.empty(); }), 2);
}

TEST_F(UnitCoreTest, ANewAnimationBeforeTheEndRestartsTheClockAndTheFirstIsNeverDone) {
  BodyParts b = Awake(BuildBody());
  TestUnit unit;
  b.core->Boot(&unit);
  Listen(b.core);
  b.core->SetAnimation(KvUnitState::Attack1, 0);
  runner.Step(12);
  // 12 frames are 0.375 s, short of the 0.55 s at which Attack1 would be done. The value is exact
  // in binary, so plain equality works.
  EXPECT_EQ(b.core->animInfo.playTime, 12 * kDt);
  b.core->SetAnimation(KvUnitState::Hurt, 0);  // 0.25 s: done past 0.3 s
  EXPECT_EQ(b.core->animInfo.playTime, 0.f);
  // Counted from the switch: 9 frames give 0.281 s and 10 give 0.3125 s. Had the clock of Attack1
  // gone on, its end would have come after 6 frames.
  EXPECT_EQ(FramesUntil([&] { return !done.empty(); }), 10);
  runner.Step(30);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].state, KvUnitState::Hurt);
  EXPECT_EQ(started.size(), 2u);
}

TEST_F(UnitCoreTest, AnOverrideNameRestartsTheCurrentStateAtOnceWaitsForOthersAndBootForgetsIt) {
  BodyParts b = Awake(BuildBody());
  TestUnit unit;
  b.core->Boot(&unit);
  Listen(b.core);
  b.core->SetAnimation(KvUnitState::Attack1, 0);
  runner.Step(5);

  // Overriding the state that is playing counts as a new start: listeners are told again and the
  // clock goes back to 0, though the state is still Attack1.
  b.core->SetAnimOverride(KvUnitState::Attack1, "Special");
  EXPECT_EQ(Playing(b.animator), "Special") << "the current state plays under its new name at once";
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].state, KvUnitState::Attack1);
  EXPECT_FLOAT_EQ(started[1].animLen, 0.5f) << "the length of the clip named after the state, not Special's 0.75";
  EXPECT_EQ(b.core->animInfo.playTime, 0.f);
  EXPECT_FLOAT_EQ(b.core->GetAnimLen(KvUnitState::Attack1), 0.5f);

  b.core->SetAnimOverride(KvUnitState::Hurt, "Special");
  EXPECT_EQ(started.size(), 2u) << "another state's override waits for its next start";
  // Idle is played in between so that the next Hurt is a fresh start, the moment at which its
  // waiting override takes effect.
  b.core->SetAnimation(KvUnitState::Idle, 0);
  EXPECT_EQ(Playing(b.animator), "Idle");
  b.core->SetAnimation(KvUnitState::Hurt, 0);
  EXPECT_EQ(Playing(b.animator), "Special");
  // An override changes what is shown, not how long the state lasts: the length is that of the
  // Hurt clip, 0.25 s, although Special plays.
  EXPECT_FLOAT_EQ(b.core->animInfo.animLen, 0.25f);

  // Booting again, even with the same unit, drops both overrides and sets currentAnim to None, so
  // a reused body starts without the names given to its last use.
  b.core->Boot(&unit);
  EXPECT_EQ(b.core->currentAnim, KvUnitState::None);
  b.core->SetAnimation(KvUnitState::Hurt, 0);
  EXPECT_EQ(Playing(b.animator), "Hurt");
  b.core->SetAnimation(KvUnitState::Attack1, 0);
  EXPECT_EQ(Playing(b.animator), "Attack1");
}

TEST_F(UnitCoreTest, ClipLengthsAndOverridesComeFromTheTemplateClipSetByStateName) {
  BodyParts withClips = Awake(BuildBody());
  BodyOptions bare;
  bare.clips = false;
  BodyParts without = Awake(BuildBody(bare));
  BodyOptions noRelay;
  noRelay.relay = false;
  BodyParts relayless = Awake(BuildBody(noRelay));
  struct Row {
    // A row's length is 0 in three different cases: an empty clip, a state without a clip and a
    // body without a clip set. HasOverrideAnim is false in all three.
    KvUnitActorCore* core;
    KvUnitState state;
    bool overridden;
    float len;
    const char* what;
  };
  const Row rows[] = {
      {withClips.core, KvUnitState::Idle, true, 0.5f, "overridden clip"},
      {withClips.core, KvUnitState::Run, true, 1.f, "overridden clip"},
      {withClips.core, KvUnitState::Walk, false, 0.f, "base clip only, and it is empty"},
      {withClips.core, KvUnitState::Birth, false, 0.f, "no state of that name"},
      {without.core, KvUnitState::Idle, false, 0.f, "no clip set"},
      {relayless.core, KvUnitState::Idle, true, 0.5f, "no relay: the clip set still answers"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.core->HasOverrideAnim(row.state), row.overridden) << row.what;
    EXPECT_FLOAT_EQ(row.core->GetAnimLen(row.state), row.len) << row.what;
  }

  // Without a relay nothing plays and no clock runs.
  Listen(relayless.core);
  // The lengths can be read without a relay, but SetAnimation then announces no start, and 40
  // frames, well past Idle's 0.5 s, bring no end either.
  relayless.core->SetAnimation(KvUnitState::Idle, 0);
  runner.Step(40);
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(done.empty());
}

TEST_F(UnitCoreTest, WaitingForAnAnimationCountsItsLengthTimesRateAtTheUnitsAttackSpeed) {
  struct Row {
    KvUnitState state;
    float rate, boost;
    int frames;  // 0: ends in the frame it starts
  };
  // Frames are length * rate / boost * 32. Attack1 lasts 0.5 s, so 16 frames; half the rate or
  // twice the boost gives 8. Rate 0 and the empty Walk clip leave nothing to wait for.
  const Row rows[] = {
      {KvUnitState::Attack1, 1, 1, 16}, {KvUnitState::Attack1, 0.5f, 1, 8}, {KvUnitState::Attack1, 1, 2, 8},
      {KvUnitState::Attack1, 0, 1, 0},  {KvUnitState::Walk, 1, 1, 0},
  };
  BodyParts b = Awake(BuildBody());
  // The wait runs as a routine on an object of its own, so it does not depend on the body to carry
  // it.
  auto* host = GameObject::Create("Host")->AddComponent<kvtest::Host>();
  TestUnit unit;
  b.core->Boot(&unit);
  // The wait ignores the state machine: neither its speed nor what it plays.
  b.core->SetAnimSpeed(3);
  for (const Row& row : rows) {
    const std::string what = kv::EnumName(row.state) + " rate " + std::to_string(row.rate) + " boost " +
                             std::to_string(row.boost);
    // The attack speed is changed on the unit's block without another Boot, so the wait has to
    // read it afresh for each row.
    unit.block->atkSpdBoost = row.boost;
    bool finished = false;
    host->StartRoutine(AwaitThenMark(b.core->WaitForAnimDone(row.state, row.rate), &finished));
    if (row.frames == 0) {
      EXPECT_TRUE(finished) << what;
      continue;
    }
    EXPECT_FALSE(finished) << what;
    EXPECT_EQ(FramesUntil([&] { return finished; }), row.frames) << what;
  }
}

TEST_F(UnitCoreTest, BootShowsTheNeutralLookAndADeadUnitLiesDeadAtOnceWithoutAStart) {
  BodyParts b = Awake(BuildBody());
  std::vector<std::string> calls;
  auto* deco = b.root->AddComponent<ScaleDecorator>();
  deco->calls = &calls;
  deco->tag = "late";  // added after creation: not one of the core's decorators
  TestUnit alive, dead;
  dead.dead = true;
  Listen(b.core);

  EXPECT_EQ(b.core->litColliders, (std::vector<engine::LightCollider2D*>{b.occluder}));
  EXPECT_TRUE(b.occluder->initialized());
  // Switched off by hand, so that the check after Boot shows that Boot itself switches it on.
  b.occluder->setEnabled(false);
  b.core->Boot(&alive);
  EXPECT_TRUE(b.collider->enabled());
  EXPECT_TRUE(b.occluder->enabled());
  EXPECT_EQ(b.relay->unit, &alive);
  EXPECT_TRUE(calls.empty());
  b.core->SetAnimation(KvUnitState::Attack1, 0);
  runner.Step(4);

  // The same body goes over to a dead unit in the middle of an attack. Boot shows Death directly
  // on the animator, past the clock and the listeners, which is why started stays at 1 and
  // animInfo still names Attack1.
  b.core->Boot(&dead);
  EXPECT_FALSE(b.collider->enabled());
  EXPECT_EQ(Playing(b.animator), "Death");
  EXPECT_EQ(started.size(), 1u) << "no start for the death shown at boot";
  EXPECT_EQ(b.core->animInfo.state, KvUnitState::Attack1) << "the clock keeps the previous animation";
  EXPECT_EQ(b.core->unit, &dead);
  EXPECT_EQ(b.relay->unit, &dead);
  // The neutral look is a black tint and a white colour, and a dead unit gets it too, on each of
  // its sprites.
  for (engine::SpriteRenderer* s : {b.skin, b.shadow}) {
    EXPECT_EQ(s->material()->GetColor("_Tint"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(s->material()->GetColor("_Color"), Color::White());
  }

  // OnBack switches the collider on and shows Idle although the bound unit is still dead.
  b.core->OnBack();
  EXPECT_TRUE(b.collider->enabled());
  EXPECT_EQ(Playing(b.animator), "Idle");
  // The argument decides for the occluder. The collider follows the bound unit instead: with false
  // it goes off for a dead unit and, below, on for a living one.
  b.core->ReadyComponents(false);
  EXPECT_FALSE(b.collider->enabled()) << "dead";
  EXPECT_FALSE(b.occluder->enabled());
  dead.dead = false;
  b.core->ReadyComponents(false);
  EXPECT_TRUE(b.collider->enabled()) << "a bound unit decides";
}

TEST_F(UnitCoreTest, ClipEventsReachTheCoreAsKeysAndSounds) {
  BodyOptions o;
  o.deadSound = "slime";
  BodyParts b = Awake(BuildBody(o));
  TestUnit unit;
  b.core->Boot(&unit);
  Listen(b.core);
  b.core->SetAnimation(KvUnitState::Attack1, 0);
  // The sound at 0.125 s, "fire" at 0.25 s.
  runner.Step(5);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(PlayingVolumes(), (std::vector<float>{1.f}));
  runner.Step(4);
  EXPECT_EQ(keys, (std::vector<std::string>{"fire"}));
  // 29 frames in all are 0.906 s. A looping clip of 0.5 s would have sent "fire" again at 0.75 s.
  runner.Step(20);
  EXPECT_EQ(keys.size(), 1u) << "the clip does not loop";

  kvtest::LogCapture errors;
  b.relay->OnSoundFx("missing");
  EXPECT_TRUE(errors.Contains("can not load effect sound:missing", engine::LogType::Error));

  // The swing must have faded from the list of playing sounds, or its volume of 1 would stand
  // beside that of the death sound.
  runner.Step(20);  // the swing is over
  b.core->OnDead();
  EXPECT_FALSE(b.collider->enabled());
  EXPECT_EQ(PlayingVolumes(), (std::vector<float>{0.5f})) << "Death/slime at half volume";
}

TEST_F(UnitCoreTest, AMeleeOrMiningEffectKeyThatIsNoEffectNameIsLoggedAndPlaysNothing) {
  BodyParts b = Awake(BuildBody());
  TestUnit unit;
  b.core->Boot(&unit);
  kvtest::LogCapture errors;
  b.core->OnMeleeFx("NotAnEffect");
  b.core->OnMiningFx("hit1");  // names are exact: "Hit1" is the member
  EXPECT_TRUE(errors.Contains("NotAnEffect", engine::LogType::Error));
  EXPECT_TRUE(errors.Contains("hit1", engine::LogType::Error));

  // A clip's melee effect reaches the core only when the animator sits on the core's own object.
  for (bool onRoot : {false, true}) {
    BodyOptions o;
    o.animatorOnRoot = onRoot;
    BodyParts body = Awake(BuildBody(o));
    body.core->Boot(&unit);
    // A capture of its own for each pass, so an error logged for one body is not taken for the
    // other's.
    kvtest::LogCapture seen;
    body.core->SetAnimation(KvUnitState::Hurt, 0);
    // 8 frames are 0.25 s, the whole length of Hurt, so its effect event comes up in both passes.
    runner.Step(8);
    EXPECT_EQ(seen.Contains("NoSuchFx", engine::LogType::Error), onRoot) << (onRoot ? "on the root" : "on a child");
  }
}

TEST_F(UnitCoreTest, ColoursPassTheDecoratorsInOrderAndLandOnEachSpritesOwnMaterial) {
  // Two copies of one template whose sprites share a material, as a template's sprites do.
  auto shared = engine::Material::Unit("Shared");
  std::vector<std::string> calls;
  // The decorators go on before Awake, since the core collects them then. The one on the root
  // comes before the one on the child, and colours pass through them in that order.
  auto make = [&] {
    BodyParts b = BuildBody();
    auto* first = b.root->AddComponent<ScaleDecorator>();
    first->factor = 0.5f;
    first->tag = "first";
    first->calls = &calls;
    auto* second = b.skin->gameObject().AddComponent<ScaleDecorator>();
    second->add = 0.25f;
    second->tag = "second";
    second->calls = &calls;
    b.skin->setSharedMaterial(shared);
    b.shadow->setSharedMaterial(shared);
    return Awake(b);
  };
  BodyParts a = make();
  BodyParts other = make();
  ASSERT_EQ(a.core->decorators.size(), 2u);
  ASSERT_EQ(a.core->allSprites, (std::vector<engine::SpriteRenderer*>{a.skin, a.shadow}));
  EXPECT_EQ(a.core->spriteRenderer(), a.skin);

  // For red this is 1 * 0.5 + 0.25 = 0.75. Alpha passes both decorators unchanged and stays 0.9.
  a.core->SetColor({1, 0.8f, 0.4f, 0.9f});
  // first halves, then second adds a quarter: (0.75, 0.65, 0.45); the other order gives 0.625, ...
  const Color color{0.75f, 0.65f, 0.45f, 0.9f};
  a.core->SetTint({0.2f, 0.4f, 0.6f, 1});
  const Color tint{0.35f, 0.45f, 0.55f, 1};
  EXPECT_EQ(calls, (std::vector<std::string>{"first.color", "second.color", "first.tint", "second.tint"}));
  for (engine::SpriteRenderer* s : {a.skin, a.shadow}) {
    // The renderer's own colour follows SetColor, not SetTint, even though the tint was set last.
    for (auto [got, want] : {std::pair{s->material()->GetColor("_Color"), color},
                             std::pair{s->material()->GetColor("_Tint"), tint}, std::pair{s->color, color}}) {
      EXPECT_NEAR(got.r, want.r, 1e-6f);
      EXPECT_NEAR(got.g, want.g, 1e-6f);
      EXPECT_NEAR(got.b, want.b, 1e-6f);
      EXPECT_NEAR(got.a, want.a, 1e-6f);
    }
  }
  EXPECT_NE(a.skin->sharedMaterial(), a.shadow->sharedMaterial()) << "one instance per sprite";

  calls.clear();
  // An outline colour goes to the material as given, and it also replaces the renderer's own
  // colour, as the shadow shows below.
  a.core->SetOutLineColor({1, 0, 0, 1});
  EXPECT_TRUE(calls.empty()) << "outlines skip the decorators";
  EXPECT_EQ(a.skin->material()->GetColor("_OutlineColor"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(a.shadow->color, (Color{1, 0, 0, 1}));

  // Nothing of it reached the other copy or the template's material.
  for (engine::SpriteRenderer* s : {other.skin, other.shadow}) {
    // No colour was set on the other copy, so its sprites still use the template's material; the
    // first copy's sprites got their own.
    EXPECT_EQ(s->sharedMaterial(), shared);
    EXPECT_EQ(s->color, Color::White());
  }
  EXPECT_EQ(shared->GetColor("_Color"), Color::White());
  EXPECT_EQ(shared->GetColor("_Tint"), (Color{0, 0, 0, 1}));
  EXPECT_EQ(shared->GetColor("_OutlineColor"), (Color{0, 0, 0, 0}));
}

TEST_F(UnitCoreTest, BodiesFaceBySideExceptRootedOnes) {
  struct Row {
    KvUnitMoveMode mode;
    KvUnitFaceSide side;
    float scaleX;
  };
  // On bodies that can turn, only Right gives scale 1, so None mirrors just as Left does. Rooted
  // bodies keep scale 1 whatever side is asked for.
  const Row rows[] = {{KvUnitMoveMode::Normal, KvUnitFaceSide::Right, 1},  {KvUnitMoveMode::Normal, KvUnitFaceSide::Left, -1},
                      {KvUnitMoveMode::Normal, KvUnitFaceSide::None, -1},  {KvUnitMoveMode::Settled, KvUnitFaceSide::Left, -1},
                      {KvUnitMoveMode::Rooted, KvUnitFaceSide::Left, 1},   {KvUnitMoveMode::Rooted, KvUnitFaceSide::None, 1}};
  for (const Row& row : rows) {
    BodyOptions o;
    o.moveMode = row.mode;
    BodyParts b = Awake(BuildBody(o));
    // Starts each row from a known side, so the scale checked below is the result of the second
    // call alone.
    b.core->SetSide(KvUnitFaceSide::Right);
    b.core->SetSide(row.side);
    EXPECT_EQ(b.root->transform().localScale(), (Vec3{row.scaleX, 1, 1}))
        << kv::EnumName(row.mode) << " " << kv::EnumName(row.side);
  }
}

TEST_F(UnitCoreTest, APopBouncesThreeTimesLowerAndShorterAndANewPopTakesOverWhereTheBodyIs) {
  BodyParts b = Awake(BuildBody());
  // Steps one frame at a time and notes the height after each, so an index in the result is a
  // frame number.
  auto sample = [&](int frames) {
    std::vector<float> ys;
    for (int i = 0; i < frames; ++i) {
      runner.Step();
      ys.push_back(b.root->transform().localPosition().y);
    }
    return ys;
  };
  b.core->PlayPop(1);
  std::vector<float> ys = sample(90);
  // The peak of each bounce, split where the body touches the ground.
  std::vector<float> peaks;
  float top = 0;
  for (float y : ys) {
    if (y > top) top = y;
    // Comparing with exactly 0 works because a move writes its end value. The test on top keeps a
    // run of frames on the ground from counting as more bounces.
    if (y == 0 && top > 0) {
      peaks.push_back(top);
      top = 0;
    }
  }
  ASSERT_EQ(peaks.size(), 3u);
  // Each bounce reaches half the height of the one before: 1.2, 0.6, 0.3.
  EXPECT_NEAR(peaks[0], 1.2f, 1e-4f);
  EXPECT_NEAR(peaks[1], 0.6f, 1e-4f);
  EXPECT_NEAR(peaks[2], 0.3f, 1e-4f);
  // 1.75 s of moves; each of the six moves writes its end on one more frame.
  const auto landed = static_cast<int>(std::find_if(ys.rbegin(), ys.rend(), [](float y) { return y != 0; }) - ys.rbegin());
  // The frames at rest are counted from the back. With 32 zeros at the end of the 90 samples, the
  // last move took 58 frames, or 1.8125 s. The bounds below allow 55 to 62 frames.
  const int last = static_cast<int>(ys.size()) - landed;  // frames until the last move ends
  EXPECT_GE(last * kDt, 1.75f - kDt);
  EXPECT_LE(last * kDt, 1.75f + 6 * kDt);
  EXPECT_FALSE(b.core->popRoutine.IsRunning());

  b.core->PlayPop(1);
  // 6 frames are 0.19 s, in the middle of the first rise, so the next pop interrupts one that is
  // still running.
  ys = sample(6);
  const float at = ys.back();
  ASSERT_GT(at, 0.5f);
  b.core->PlayPop(1);
  ys = sample(40);
  EXPECT_GE(ys.front(), at) << "the new pop rises from where the body is";
  // The peak within the first 16 frames is 1.2 above the ground, not 1.2 above the point where the
  // new pop took over.
  EXPECT_NEAR(*std::max_element(ys.begin(), ys.begin() + 16), 1.2f, 1e-4f) << "and bounces as high as a new one";
  EXPECT_NE(std::find(ys.begin(), ys.end(), 0.f), ys.end()) << "one pop only: down again within its first bounce";
}

TEST_F(UnitCoreTest, ThePoolTakingTheBodyBackTellsTheDecoratorsAndBootHandsThemTheUnit) {
  std::vector<std::string> calls;
  BodyParts b = BuildBody();
  for (const char* tag : {"a", "b"}) {
    auto* d = b.root->AddComponent<ScaleDecorator>();
    d->tag = tag;
    d->calls = &calls;
  }
  Awake(b);
  TestUnit unit(kv::KvUnitType::Object);
  b.core->Boot(&unit);
  // Boot goes through all decorators once per step: first the neutral tint, then the colour, and
  // the boot call last, so a decorator that changes the look in its boot is not overwritten by the
  // neutral one.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.tint", "b.tint", "a.color", "b.color", "a.boot", "b.boot"}));
  for (auto* d : b.core->decorators) {
    EXPECT_EQ(d->unit, &unit);
    // The unit's type says Object, but that alone is not enough: obj and building stay null for a
    // unit that is not of those classes.
    EXPECT_EQ(d->obj(), nullptr) << "the test unit is no object model";
    EXPECT_EQ(d->building(), nullptr);
  }
  calls.clear();
  // Only the return call reaches the decorators, in their usual order; going into the pool sends
  // no colour or tint through them.
  b.core->OnGoingIntoPool();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.return", "b.return"}));
}

TEST_F(UnitCoreTest, ABodysRadarIsBootedWithItAndItsColliderIsTheFirstInTheHierarchy) {
  BodyParts b = BuildBody();
  GameObject* sensor = GameObject::Create("Radar", &b.root->transform());
  // The radar's circle is a second collider below the same root. The core must find the radar and
  // yet keep the body's own collider as coll2D, the one it switches on and off with the unit's
  // life.
  auto* circle = sensor->AddComponent<engine::CircleCollider2D>();
  circle->setIsTrigger(true);
  auto* radar = sensor->AddComponent<kv::KvUnitRadar>();
  Awake(b);
  EXPECT_EQ(b.core->radar, radar);
  EXPECT_EQ(b.core->coll2D, b.collider) << "the body's own collider, not the radar's circle";
  EXPECT_FALSE(circle->enabled()) << "a radar waits for its boot";
  TestUnit unit;
  // A single Boot of the body is enough: it boots the radar too, which switches on the circle.
  b.core->Boot(&unit);
  EXPECT_TRUE(circle->enabled());
  EXPECT_TRUE(b.collider->enabled());
}

}  // namespace unittest
