/*
 * Tests how a unit actor keeps a base look (side, colour, tint, opacity, animation speed) and
 * passes it on to the body core it drives. The fixture wires a TestActor to a built body and a
 * TestUnit, and the tests read results at the far end: the skin material, the body's scale, the
 * animator, and the ColorLog that counts colour requests. Time moves when a test calls
 * runner.Step(), so fades and flashes are checked frame by frame. The last test puts
 * KvCcEffectPresenter in front of the actor and follows crowd control effects along the same path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitFixture.h"
#include "presentation/unit/KvCcEffectPresenter.h"
#include "presentation/unit/KvUnitActor.h"

namespace unittest {

using kv::KvCcEffectType;
using kv::KvUnitFaceSide;

namespace {

// An actor of a moving kind, reduced to what the base needs, with the subclass duties the base leaves
// to it: stopping a running flash before a new one, and the opacity ease.
class TestActor : public kv::KvUnitActor {
public:
  // Borrowed, not owned: the fixture points it at its own TestUnit, while an actor created outside
  // that wiring keeps null and unit() returns it.
  TestUnit* model = nullptr;
  kv::KvVec at;
  engine::RoutineHandle flash;

  kv::KvUnit* unit() const override { return model; }
  kv::KvVec pos() const override { return at; }

  void Hit() {
    // Without the stop, a flash still easing would go on writing tints over the new one's white.
    // The first hit stops a handle that never started anything, so Stop() has to accept that.
    flash.Stop();
    flash = StartRoutine(PlayDamageEffect(WeakSelf<KvUnitActor>()));
  }
  void FadeTo(kv::EaseType ease, float duration, float opacity) {
    StartRoutine(SetOpacity(WeakSelf<KvUnitActor>(), ease, duration, opacity));
  }
};

// Every colour the core asks its decorators about, in order.
class ColorLog : public kv::KvUnitCoreDecorator {
public:
  // Both hooks return the colour as it came, so logging does not change what ends up on the
  // material.
  std::vector<Color> colors, tints;
  Color OnSetColor(Color c) override {
    colors.push_back(c);
    return c;
  }
  Color OnSetTint(Color c) override {
    tints.push_back(c);
    return c;
  }
};

// Eased values pick up float rounding, so the channels are compared within tol instead of exactly;
// the text in what names the failing case.
void ExpectColor(Color got, Color want, const std::string& what, float tol = 1e-5f) {
  EXPECT_NEAR(got.r, want.r, tol) << what;
  EXPECT_NEAR(got.g, want.g, tol) << what;
  EXPECT_NEAR(got.b, want.b, tol) << what;
  EXPECT_NEAR(got.a, want.a, tol) << what;
}

}  // namespace

class UnitActorTest : public UnitTest {
protected:
  UnitActorTest() {
    BodyParts b = BuildBody();
    log = b.root->AddComponent<ColorLog>();
    body = Awake(b);
    GameObject* go = GameObject::Create("Actor");
    actor = go->AddComponent<TestActor>();
    actor->model = &unit;
    actor->core_ = body.core;
    body.root->transform().SetParent(&go->transform(), false);
    body.core->Boot(&unit);
    runner.Step();  // a frame behind us, so eases started between frames take a whole step at once
    // Setup may have sent colours of its own; dropping them lets a test count the requests its own
    // calls cause.
    log->colors.clear();
    log->tints.clear();
  }

  // Reads the skin's material, the end of the path from actor through core, so a test sees what
  // was applied and not just what the actor stores.
  Color coreColor() const { return body.skin->material()->GetColor("_Color"); }
  Color coreTint() const { return body.skin->material()->GetColor("_Tint"); }

  TestUnit unit;
  BodyParts body;
  ColorLog* log = nullptr;
  TestActor* actor = nullptr;
};

TEST_F(UnitActorTest, ANewActorStartsUnbootedAndFacesNoSide) {
  // Created outside the fixture's wiring, with no core and no model, so the values below are the
  // class defaults.
  TestActor* fresh = GameObject::Create("Fresh")->AddComponent<TestActor>();
  EXPECT_EQ(fresh->side, KvUnitFaceSide::None);
  EXPECT_EQ(fresh->baseColor, (Color{0, 0, 0, 0}));
  EXPECT_EQ(fresh->baseTint, (Color{0, 0, 0, 0}));
  EXPECT_EQ(fresh->baseAnimSpeed, 1.f);
  EXPECT_EQ(fresh->baseOpacity, 1.f);
  // Without a core every call is harmless.
  fresh->SetFaceSide(KvUnitFaceSide::Left);
  fresh->SetBaseColor(Color::White(), 0.5f);
  fresh->SetBaseTint(Color::Black());
  fresh->SetBaseAnimSpeed(2);
  // The side is stored in the actor itself, so it can be read back even with no core to turn.
  EXPECT_EQ(fresh->GetFaceSide(), KvUnitFaceSide::Left);
}

TEST_F(UnitActorTest, LookingAtAPointTurnsLeftOrRightAndStraightUpOrDownKeepsTheSide) {
  actor->at = {2, 3};
  struct Row {
    kv::KvVec target;
    KvUnitFaceSide side;
    float scaleX;
  };
  // The rows run in order and build on each other. From x = 2, a target at x = 5 turns right, and
  // {2, 9} has no horizontal distance, so Right stays. 1.5 turns left, and both {2, -4} and the
  // actor's own position {2, 3} then leave Left in place.
  const Row rows[] = {{{5, 3}, KvUnitFaceSide::Right, 1},  {{2, 9}, KvUnitFaceSide::Right, 1},
                      {{1.5f, -4}, KvUnitFaceSide::Left, -1}, {{2, -4}, KvUnitFaceSide::Left, -1},
                      {{2, 3}, KvUnitFaceSide::Left, -1},    {{2.01f, 0}, KvUnitFaceSide::Right, 1}};
  for (const Row& row : rows) {
    actor->LookAt(row.target);
    EXPECT_EQ(actor->GetFaceSide(), row.side) << row.target.ToString();
    // Left is shown by mirroring the body root: x scale -1 for Left, 1 for Right.
    EXPECT_EQ(body.root->transform().localScale().x, row.scaleX) << row.target.ToString();
  }
  // The last row left the actor facing Right, so Left has to come from this call.
  actor->SetForward({-10, 3});
  EXPECT_EQ(actor->GetFaceSide(), KvUnitFaceSide::Left);
}

TEST_F(UnitActorTest, FacingTheSameSideAgainLeavesTheCoreAlone) {
  actor->SetFaceSide(KvUnitFaceSide::Left);
  EXPECT_EQ(body.root->transform().localScale().x, -1.f);
  // Something else turned the body meanwhile: a repeated side must not turn it back.
  body.root->transform().setLocalScale({1, 1, 1});
  actor->SetFaceSide(KvUnitFaceSide::Left);
  EXPECT_EQ(body.root->transform().localScale().x, 1.f);
  // A real change in between makes Left a new side again, so it reaches the core and the scale
  // returns to -1.
  actor->SetFaceSide(KvUnitFaceSide::Right);
  actor->SetFaceSide(KvUnitFaceSide::Left);
  EXPECT_EQ(body.root->transform().localScale().x, -1.f);
}

TEST_F(UnitActorTest, EveryColourReachesTheCoreWithTheBaseOpacityAsItsAlpha) {
  struct Step {
    const char* call;
    void (*apply)(TestActor&);
    Color sent;
  };
  // The steps share one actor, so opacity carries over: after SetOpacity(0.5), green given with
  // alpha 0.2 goes out as {0, 1, 0, 0.5}. The colour's own alpha plays no part in what is sent.
  const Step steps[] = {
      {"SetBaseColor red", [](TestActor& a) { a.SetBaseColor({1, 0, 0, 1}); }, {1, 0, 0, 1}},
      {"SetOpacity 0.5", [](TestActor& a) { a.SetOpacity(0.5f); }, {1, 0, 0, 0.5f}},
      {"SetBaseColor green at 0.2", [](TestActor& a) { a.SetBaseColor({0, 1, 0, 0.2f}); }, {0, 1, 0, 0.5f}},
      {"SetBaseColor blue, opacity 0.25", [](TestActor& a) { a.SetBaseColor({0, 0, 1, 1}, 0.25f); }, {0, 0, 1, 0.25f}},
      {"SetOpacity 1", [](TestActor& a) { a.SetOpacity(1); }, {0, 0, 1, 1}},
  };
  for (const Step& s : steps) {
    log->colors.clear();
    s.apply(*actor);
    // One request per call, also for the overload that changes colour and opacity together;
    // sending the two separately would log two.
    ASSERT_EQ(log->colors.size(), 1u) << s.call;
    EXPECT_EQ(log->colors[0], s.sent) << s.call;
    EXPECT_EQ(coreColor(), s.sent) << s.call;
  }
  EXPECT_EQ(actor->baseColor, (Color{0, 0, 1, 1})) << "the colour is kept as given";

  actor->SetBaseTint({0.1f, 0.2f, 0.3f, 1});
  EXPECT_EQ(coreTint(), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(actor->baseTint, (Color{0.1f, 0.2f, 0.3f, 1}));
  actor->SetBaseAnimSpeed(1.5f);
  EXPECT_EQ(actor->baseAnimSpeed, 1.5f);
  EXPECT_EQ(body.animator->speed, 1.5f);
}

TEST_F(UnitActorTest, AnOpacityEaseRunsFromTheCurrentOpacityToTheTarget) {
  actor->SetBaseColor({1, 0.5f, 0, 1}, 0.8f);
  actor->FadeTo(kv::EaseType::linear, 0.5f, 0);
  std::vector<float> alphas;
  for (int i = 0; i < 20; ++i) {
    runner.Step();
    alphas.push_back(coreColor().a);
  }
  // The 0.5 s ease is sixteen frames long, so the last of the twenty samples repeat 0; a strict
  // less-than would fail there.
  for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
  // Index 6 is the seventh step, but the ease already took one step when it started, hence 8. That
  // is 8/32 = 0.25 s, half of the duration, so the alpha is 0.4.
  EXPECT_NEAR(alphas[6], 0.8f * (1 - 8 * kDt / 0.5f), 1e-5f) << "linear from 0.8";
  EXPECT_EQ(alphas.back(), 0.f);
  EXPECT_EQ(actor->baseOpacity, 0.f);
  ExpectColor(coreColor(), {1, 0.5f, 0, 0}, "colour kept, alpha eased");
}

TEST_F(UnitActorTest, AHitFlashesWhiteHoldsAndEasesBackToTheBaseTintAndASecondHitStartsOver) {
  const Color base{0.1f, 0.2f, 0.3f, 0.6f};
  actor->SetBaseTint(base);
  const Color white{1, 1, 1, 1};
  // Samples the tint after each frame, so tints[n] belongs to (n + 1)/32 s after the call that
  // preceded run().
  auto run = [&](int frames) {
    std::vector<Color> tints;
    for (int i = 0; i < frames; ++i) {
      runner.Step();
      tints.push_back(coreTint());
    }
    return tints;
  };

  actor->Hit();
  // No frame has run since Hit(), so the white must be applied during the call itself.
  EXPECT_EQ(coreTint(), white);
  EXPECT_EQ(actor->baseTint, base) << "the flash never changes the base tint";
  std::vector<Color> tints = run(10);
  // Frames at 1/32 s: white while less than 0.1 s has passed.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tints[static_cast<size_t>(i)], white) << "frame " << i + 1;
  // Easing by the fifth frame, linearly, alpha included; back on the base tint within 0.2 s and a frame.
  const Color& mid = tints[4];
  EXPECT_LT(mid.r, 1.f);
  EXPECT_GT(mid.r, base.r);
  // (value - 1) / (base - 1) is the share of the way from white to base. Halfway, red would be
  // 0.55 and alpha 0.8, both giving 0.5; equal shares show the channels ease together.
  EXPECT_NEAR((mid.g - 1) / (base.g - 1), (mid.r - 1) / (base.r - 1), 1e-4f);
  EXPECT_NEAR((mid.a - 1) / (base.a - 1), (mid.r - 1) / (base.r - 1), 1e-4f);
  ExpectColor(tints[7], base, "0.25 s after the hit");
  EXPECT_FALSE(actor->flash.IsRunning());

  actor->Hit();
  // Five frames are about 0.156 s: past the 0.1 s hold and short of the 0.2 s end, so the next hit
  // interrupts a running ease.
  tints = run(5);
  actor->Hit();  // in the middle of the ease
  EXPECT_EQ(coreTint(), white);
  tints = run(10);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tints[static_cast<size_t>(i)], white) << "restarted: frame " << i + 1;
  ExpectColor(tints[7], base, "0.25 s after the second hit");
}

TEST_F(UnitActorTest, CrowdControlEffectsBecomeTheActorsBaseLookInListOrder) {
  const Color white{1, 1, 1, 1}, neutral{0, 0, 0, 1};
  const Color blood{1, 107 / 255.f, 107 / 255.f, 1};
  struct Row {
    std::vector<KvCcEffectType> effects;
    Color color, tint;
    float opacity;
    const char* what;
  };
  // Colour and tint come from the last effect that sets them, while Ghost touches opacity alone.
  // So {Blood, Ghost} keeps the blood look at 0.5, and {Ghost, Cold} is still at 0.5 after Cold.
  const Row rows[] = {
      {{KvCcEffectType::Cold, KvCcEffectType::Poison}, {0, 1, 0, 1}, {0.5f, 0.7f, 0.5f, 1}, 1, "the later effect wins"},
      {{KvCcEffectType::Poison, KvCcEffectType::Cold}, {0, 0, 1, 1}, {0.3f, 0.5f, 0.9f, 1}, 1, "the later effect wins"},
      {{KvCcEffectType::Ghost}, white, neutral, 0.5f, "ghost fades only"},
      {{KvCcEffectType::Blood, KvCcEffectType::Ghost}, blood, {0.25f, 0, 0, 1}, 0.5f, "blood, faded"},
      {{KvCcEffectType::Ghost, KvCcEffectType::Cold}, {0, 0, 1, 1}, {0.3f, 0.5f, 0.9f, 1}, 0.5f, "cold, faded"},
      {{KvCcEffectType::None, KvCcEffectType::Poison}, {0, 1, 0, 1}, {0.5f, 0.7f, 0.5f, 1}, 1, "None is skipped"},
      {{}, white, neutral, 1, "nothing restores the neutral look"},
  };
  kv::KvCcEffectPresenter presenter;
  unit.block->atkSpdBoost = 1.5f;
  for (const Row& row : rows) {
    // A speed that no row expects, so 1.5 afterwards proves that Display() wrote the animator
    // speed, even for an empty list.
    body.core->SetAnimSpeed(0.25f);
    presenter.Clear();
    presenter.Display(*actor, row.effects);
    ExpectColor(actor->baseColor, row.color, row.what);
    ExpectColor(actor->baseTint, row.tint, row.what);
    EXPECT_EQ(actor->baseOpacity, row.opacity) << row.what;
    ExpectColor(coreColor(), {row.color.r, row.color.g, row.color.b, row.opacity}, row.what);
    ExpectColor(coreTint(), row.tint, row.what);
    EXPECT_EQ(body.animator->speed, 1.5f) << row.what << ": the speed of the attack-speed boost";
  }

  // The colour goes out first with the opacity it had, then again with the new one.
  presenter.Display(*actor, {KvCcEffectType::Cold});
  // Cold left the opacity at 1, so the log, emptied here, shows Ghost resetting the colour at
  // opacity 1 before fading to 0.5.
  log->colors.clear();
  presenter.Display(*actor, {KvCcEffectType::Ghost});
  ASSERT_EQ(log->colors.size(), 2u);
  EXPECT_EQ(log->colors[0], (Color{1, 1, 1, 1}));
  EXPECT_EQ(log->colors[1], (Color{1, 1, 1, 0.5f}));
}

}  // namespace unittest
