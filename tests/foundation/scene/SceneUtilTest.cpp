/*
 * Covers the scene helpers: delayed calls, tree searches, instantiation, UI and touch helpers,
 * shuffling, the moving average, geometry, text scanning and GoContainer. Tests that need a scene
 * share a fixture with frames of 0.1 s and a host component on which routines run. Time, input,
 * clipboard, templates and the random source are global to the process, so a test that changes one
 * of them often puts it back before it ends. The remaining tests are plain calculations and need
 * no runner.
 */
#include <gtest/gtest.h>

#include "support/FrameFixture.h"

#include <numeric>
#include <stdexcept>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/math/KvRandom.h"
#include "foundation/scene/util/AverageFilter.h"
#include "foundation/scene/util/GoContainer.h"
#include "foundation/scene/util/Geometry.h"
#include "foundation/scene/util/Scanner.h"
#include "foundation/scene/util/SceneObjectExtensions.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Time;
using engine::Vec3;
using X = kv::SceneObjectExtensions;

namespace {

using kvtest::Frames;
using kvtest::Host;

class SceneUtilTest : public ::testing::Test {
protected:
  // Members are built in order of declaration, so the engine exists before host is created, and
  // host exists before this first step runs. Swapping the two members would create an object
  // without an engine.
  SceneUtilTest() : runner(Frames(0.1f)) { runner.Step(); }
  engine::testing::HeadlessRunner runner;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(SceneUtilTest, RunAfterWithNoDelayCallsAtOnceAndStartsNothing) {
  int calls = 0;
  // The action runs inside the call, so the handle that comes back has nothing left to run.
  auto handle = X::RunAfter(host, 0, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(handle.IsRunning());
  // Calling an empty std::function throws, so this passes because the missing action is skipped.
  X::RunAfter(host, -1, {});  // no action: nothing to call
}

TEST_F(SceneUtilTest, DelayedCallFollowsGameTimeOrRealTime) {
  Time::setTimeScale(0.001f);
  runner.Step();
  int64_t scaledAt = -1, realAt = -1;
  const int64_t start = Time::frameCount();
  X::RunAfter(host, 0.5f, [&] { scaledAt = Time::frameCount(); }, true);
  X::RunAfter(host, 0.5f, [&] { realAt = Time::frameCount(); }, false);
  runner.Step(60);
  EXPECT_EQ(realAt, start + 5);  // 0.5 s of real time at 0.1 s frames
  EXPECT_EQ(scaledAt, -1);       // 6 s of real time are 0.006 s of game time
  Time::setTimeScale(1);
  // The time already waited counts: 0.006 s plus six frames of 0.1 s passes 0.5 s.
  runner.Step(6);
  EXPECT_GT(scaledAt, start + 60);
}

TEST_F(SceneUtilTest, DelayedCallDiesWithItsReceiverAndCanBeStopped) {
  int calls = 0;
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  X::RunAfter(other, 0.2f, [&] { ++calls; });
  // Deactivating the object ends the routines running on it, so its call never comes.
  other->gameObject().SetActive(false);
  auto handle = X::RunAfter(host, 0.2f, [&] { ++calls; });
  X::StopRoutineSafe(host, handle);
  // A null receiver must be tolerated, for instance when the host has already gone.
  X::StopRoutineSafe(nullptr, handle);
  // 0.5 s, long enough for both 0.2 s delays to have fired.
  runner.Step(5);
  EXPECT_EQ(calls, 0);
}

TEST_F(SceneUtilTest, NextFrameCall) {
  int64_t at = -1;
  const int64_t now = Time::frameCount();
  X::RunNextFrame(host, [&] { at = Time::frameCount(); });
  // Even the shortest wait is not run inside the call itself.
  EXPECT_EQ(at, -1);
  runner.Step();
  EXPECT_EQ(at, now + 1);
}

TEST_F(SceneUtilTest, FirstDescendantSearchesBreadthFirst) {
  // root
  //   a            <- its branch comes first and hides X two levels down
  //     a1
  //       X (deep)
  //   b
  //     X (shallow)
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* a1 = GameObject::Create("a1", &a->transform());
  GameObject* deep = GameObject::Create("X", &a1->transform());
  GameObject* b = GameObject::Create("b", &root->transform());
  GameObject* shallow = GameObject::Create("X", &b->transform());
  // The component sits on the deep X and not on the shallow one, which matters for the last check.
  deep->AddComponent<Host>();
  EXPECT_EQ(X::FirstDescendant(root, "X"), shallow);
  EXPECT_EQ(X::FirstDescendant(a, "X"), deep);
  EXPECT_EQ(X::FirstDescendant(root, "root"), nullptr);  // the receiver itself is not compared
  // Names are compared with case.
  EXPECT_EQ(X::FirstDescendant(root, "x"), nullptr);
  EXPECT_EQ(X::FirstDescendant(static_cast<GameObject*>(nullptr), "X"), nullptr);
  EXPECT_EQ(X::FirstDescendantComponent<Host>(a, "X"), deep->GetComponent<Host>());
  // The name is settled first: the search stops at the shallow X, which has no Host, and does not
  // go on to the deep one.
  EXPECT_EQ(X::FirstDescendantComponent<Host>(root, "X"), nullptr);
}

TEST_F(SceneUtilTest, InstantiateAndInstantiateUIPlaceTheCopyAtTheParentsOrigin) {
  engine::Templates::Register("UI/Common/Panel", [](engine::Transform* parent) {
    auto* go = GameObject::Create("panel", parent);
    // Odd position and scale, so the checks below show that both are reset on the copy.
    go->transform().setLocalPosition({5, 5, 0});
    go->transform().setLocalScale({3, 3, 3});
    go->AddComponent<Host>();
    return go;
  });
  GameObject* parent = GameObject::Create("parent");
  // InstantiateUI puts "UI/" in front of the path, so "Common/Panel" finds the template registered
  // as "UI/Common/Panel".
  Host* h = X::InstantiateUI<Host>("Common/Panel", parent);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->transform().parent(), &parent->transform());
  EXPECT_EQ(h->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(h->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(X::Instantiate<Host>("Common/Panel", parent), nullptr);  // no "UI/" before it: unknown
  // The template registry is global; a leftover entry would be visible to later tests.
  engine::Templates::Clear();
}

TEST_F(SceneUtilTest, ClearChildrenAndChangeLayersReachTheWholeTree) {
  GameObject* root = GameObject::Create("root");
  GameObject* c1 = GameObject::Create("c1", &root->transform());
  // Two levels below root, so a helper that handled direct children alone would miss it.
  GameObject::Create("c2", &c1->transform());
  GameObject::Create("c3", &root->transform());
  X::ChangeLayers(root, "UI");
  // "UI" is layer number 5, and the receiver itself changes along with its descendants.
  EXPECT_EQ(X::FirstDescendant(root, "c2")->layer(), 5);
  EXPECT_EQ(root->layer(), 5);
  X::ClearChildren(root);
  EXPECT_EQ(root->transform().childCount(), 2u);  // removed at the frame's end
  runner.Step();
  EXPECT_EQ(root->transform().childCount(), 0u);
}

TEST_F(SceneUtilTest, UiHelpers) {
  GameObject* canvas = engine::CreateRootCanvas("canvas", false);
  auto* rect = RectTransform::Create("r", &canvas->transform());
  rect->SetAnchor({0, 0}, {100, 100}, {50, 50});  // pivot at screen (50, 50)
  auto* image = rect->gameObject().AddComponent<engine::Image>();
  image->color = {0.1f, 0.2f, 0.3f, 1};
  // Replaces the alpha and leaves red, green and blue as they were.
  X::SetAlpha(image, 0.5f);
  EXPECT_EQ(image->color, (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
  auto* text = GameObject::Create("t")->AddComponent<engine::Text>();
  X::SetText(text, "hello");
  EXPECT_EQ(text->text(), "hello");
  X::SetText(nullptr, "nobody");
  X::SetAlpha(nullptr, 0);

  // Brings the layout up to date without a frame, so the rectangle has its final place before the
  // conversion.
  engine::Canvas::ForceUpdateCanvases();
  // Measured from the pivot: (60, 45) - (50, 50) = (10, -5).
  engine::Vec2 local = X::ToLocalPosition(rect, {60, 45});
  EXPECT_NEAR(local.x, 10, 1e-3f);
  EXPECT_NEAR(local.y, -5, 1e-3f);

  auto clip = std::make_shared<engine::RecordingClipboard>();
  engine::Clipboard::Set(clip);
  X::CopyToClipboard("copied");
  EXPECT_EQ(clip->content, "copied");
  // Detaches the recording clipboard, which is held globally.
  engine::Clipboard::Set(nullptr);

  GameObject* p = GameObject::Create("p");
  p->transform().setLocalPosition({1, 2, 9});
  GameObject* c = GameObject::Create("c", &p->transform());
  c->transform().setLocalPosition({3, 4, 5});
  // World position: (1, 2) of the parent plus (3, 4) of the child gives (4, 6). A local reading
  // would give (3, 4).
  kv::KvVec v = X::GetPositionVec(&c->transform());
  EXPECT_FLOAT_EQ(v.x, 4);
  EXPECT_FLOAT_EQ(v.y, 6);
}

TEST_F(SceneUtilTest, NullSafeActivation) {
  X::SetActive(static_cast<engine::Component*>(nullptr), false);
  X::SetActive(static_cast<GameObject*>(nullptr), false);
  // Called with a component, it switches the whole game object.
  X::SetActive(host, false);
  EXPECT_FALSE(host->gameObject().activeSelf());
}

// Records the bounds it is asked for and answers 0.
struct RecordingRandom {
  // Keeps the order of the draws, because a seeded shuffle repeats its result only while the
  // number, order and bounds of its draws stay the same.
  std::vector<int> bounds;
  int NextInt(int bound) {
    bounds.push_back(bound);
    return 0;
  }
};

TEST(ShuffleTest, DrawsOncePerPositionFromTheBackDown) {
  RecordingRandom r;
  std::vector<int> one{7};
  X::Shuffle(one, r);
  // A single element has nowhere to go, so no number is drawn and the random stream does not move.
  EXPECT_TRUE(r.bounds.empty());
  std::vector<int> list{0, 1, 2, 3, 4};
  // Swaps the front with positions 4, 3, 2 and 1 in turn: {4,1,2,3,0}, {3,1,2,4,0}, {2,1,3,4,0},
  // {1,2,3,4,0}. Position 0 needs no draw, which is why the bounds end at 2.
  X::Shuffle(list, r);
  EXPECT_EQ(r.bounds, (std::vector<int>{5, 4, 3, 2}));
  // Always drawing 0 swaps the front with n - 1 each round: a known permutation.
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 0}));
}

TEST(ShuffleTest, SameSeedSameOrderAndEveryElementKept) {
  std::vector<int> a(20), b(20);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  kv::KvRandom ra(12345), rb(12345);
  X::Shuffle(a, ra);
  X::Shuffle(b, rb);
  EXPECT_EQ(a, b);
  // Sorting a shuffled copy must give back 0 to 19, which shows that nothing was lost or doubled.
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
  std::vector<int> identity(20);
  std::iota(identity.begin(), identity.end(), 0);
  // Guards against a shuffle that does nothing, which would pass all the checks above.
  EXPECT_NE(a, identity);
}

TEST(ShuffleTest, GlobalSourceIsSeedable) {
  std::vector<int> a{1, 2, 3, 4, 5, 6}, b = a;
  engine::Random::InitState(99);
  X::Shuffle(a);
  // Without this second seeding, the next shuffle would continue the stream where the first one
  // left it.
  engine::Random::InitState(99);
  X::Shuffle(b);
  EXPECT_EQ(a, b);
}

TEST_F(SceneUtilTest, MovingAverageKeepsAWindowOfSamplesAndIgnoresPausedFrames) {
  kv::AverageFilterFloat f(0.25f);  // 0.1 s frames
  const float inputs[] = {1, 2, 3, 4, 5, 6};
  const float expected[] = {1, 1.5f, 2, 3, 4, 5};  // three samples from the fourth call on
  for (int i = 0; i < 6; ++i) {
    // The filter weighs its window by frame time, so every sample needs a frame of its own.
    runner.Step();
    EXPECT_FLOAT_EQ(f.Filter(inputs[i]), expected[i]) << i;
  }
  // The window has dropped the older samples, while inputCount still counts all six.
  EXPECT_EQ(f.GetRaw().size(), 3u);
  EXPECT_EQ(f.inputCount, 6);

  Time::setTimeScale(0.001f);
  runner.Step();
  // The sample is ignored and the last average returned. Taken in, 100 would give (5 + 6 + 100) /
  // 3 = 37.
  EXPECT_FLOAT_EQ(f.Filter(100), 5);
  EXPECT_EQ(f.inputCount, 6);
  Time::setTimeScale(1);

  f.Clear();
  EXPECT_EQ(f.inputCount, 0);
  EXPECT_EQ(f.value(), 0);
  kv::AverageFilterVector3 v(1);
  runner.Step();
  v.Filter({2, 0, 0});
  // Averages each axis on its own: (2 + 4) / 2 = 3 and (0 + 2) / 2 = 1.
  EXPECT_EQ(v.Filter({4, 2, 0}), (Vec3{3, 1, 0}));
}

TEST(GeometryTest, RotationsAndFitIn) {
  const float halfPi = 1.5707964f;
  // A quarter turn shows the sign of each rotation: about z it takes x to y, about x it takes y to
  // z, and about y it takes z to x.
  Vec3 z = kv::Vector3Extension::RotateZ({1, 0, 0}, halfPi);
  EXPECT_NEAR(z.x, 0, 1e-6f);
  EXPECT_NEAR(z.y, 1, 1e-6f);
  Vec3 x = kv::Vector3Extension::RotateX({0, 1, 0}, halfPi);
  EXPECT_NEAR(x.z, 1, 1e-6f);
  Vec3 y = kv::Vector3Extension::RotateY({0, 0, 1}, halfPi);
  EXPECT_NEAR(y.x, 1, 1e-6f);

  engine::Rect r{-1, 2, 4, 3};  // x in [-1, 3], y in [2, 5]
  // Each axis is limited separately: x goes from -5 up to -1 and y from 9 down to 5.
  EXPECT_EQ(kv::RectExtensions::FitIn(r, {-5, 9}), (engine::Vec2{-1, 5}));
  EXPECT_EQ(kv::RectExtensions::FitIn(r, {1, 3}), (engine::Vec2{1, 3}));
}

TEST(TextTest, IndentAndScanner) {
  EXPECT_EQ(X::Indent("a\nb", 0), "a\nb");
  // Four spaces per level, put before every line and not just the first.
  EXPECT_EQ(X::Indent("a\nb", 1), "    a\n    b");

  // Double spaces and the line break count as one separator each. The final x is there to make a
  // number parse fail.
  kv::Scanner s("12  -3.5\n7 x");
  EXPECT_TRUE(s.HasNext());
  EXPECT_EQ(s.NextInt(), 12);
  EXPECT_DOUBLE_EQ(s.NextDouble(), -3.5);
  EXPECT_EQ(s.NextInt(), 7);
  EXPECT_THROW(s.NextInt(), std::invalid_argument);
  EXPECT_FALSE(s.HasNext());  // the failed parse still moved on
  EXPECT_FALSE(kv::Scanner(" 5").HasNext());
}

TEST_F(SceneUtilTest, DesktopTouchQueriesReadTheMouse) {
  // The expectations below hold for the desktop branch, which reads the mouse.
  ASSERT_FALSE(X::isPhonePlayer);
  EXPECT_FALSE(X::HasTouch());
  engine::Input::FeedTouchDown(0, {10, 20});
  engine::Input::FeedTouchDown(1, {30, 40});  // a second finger never counts on desktop
  // Fed events become visible with the next frame.
  runner.Step();
  EXPECT_TRUE(X::HasTouch1Began());
  EXPECT_TRUE(X::HasTouch1());
  EXPECT_FALSE(X::HasTouch2());
  EXPECT_EQ(X::GetTouchPosition1(), (Vec3{10, 20, 0}));
  // "Began" lasts a single frame; after that the held touch is reported as "doing".
  runner.Step();
  EXPECT_FALSE(X::HasTouch1Began());
  EXPECT_TRUE(X::HasTouch1Doing());
  engine::Input::FeedTouchUp(0, {10, 20});
  runner.Step();
  EXPECT_FALSE(X::HasTouch());
}

TEST_F(SceneUtilTest, ContainerRelaysFramesAndSurvivesLoadsWhenAsked) {
  for (const char* name : {"A", "B"}) engine::SceneManager::Register(name, [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow("A");
  int frames = 0, hidden = 0;
  kv::GoContainer* kept = kv::GoContainer::New("Sound", true);
  kv::GoContainer* local = kv::GoContainer::New("Source");
  kept->onFrame = [&] { ++frames; };
  kept->onHide = [&] { ++hidden; };
  runner.Step(3);
  EXPECT_EQ(frames, 3);
  // Weak references are needed because the load may destroy the objects, and a raw pointer could
  // not be tested afterwards.
  auto keptRef = kept->WeakSelf<kv::GoContainer>();
  auto localRef = local->WeakSelf<kv::GoContainer>();
  // A whole-scene load destroys local, while kept was created with the flag that carries it over.
  engine::SceneManager::LoadSceneNow("B");
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(localRef);
  kept->gameObject().SetActive(false);
  EXPECT_EQ(hidden, 1);
}

TEST_F(SceneUtilTest, NativeMessagesArriveAsRecordsAndBadTextIsDropped) {
  kv::GoContainer* native = kv::GoContainer::New("Native", true);
  std::vector<kv::NativeMessage> got;
  native->onNative.Add(this, [&](const kv::NativeMessage& m) { got.push_back(m); });
  // The code arrives as the text "3" and must come out as the number 3.
  native->OnNative(R"({"key":"signIn","value":"ok","code":"3"})");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].key, "signIn");
  EXPECT_EQ(got[0].value, "ok");
  EXPECT_EQ(got[0].code, 3);

  std::vector<std::string> errors;
  int id = engine::Debug::AddCallback([&](const std::string& m, const std::string&, engine::LogType t) {
    if (t == engine::LogType::Error) errors.push_back(m);
  });
  native->OnNative("{not json");
  // Valid JSON, but an array and not an object, so it is logged and dropped like the broken text.
  native->OnNative("[1, 2]");
  engine::Debug::RemoveCallback(id);
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(errors.size(), 2u);
  // The listener writes into a local vector, so it is removed before that vector goes out of
  // scope.
  native->onNative.RemoveAll(this);
}

}  // namespace
