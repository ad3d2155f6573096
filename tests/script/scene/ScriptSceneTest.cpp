// The real world scene headless with the cut-scene layer: the village's arrival script (hero row 105,
// SceneStart 1, Onetime) from a fixture profile made of test commands that stand in for the dialogue
// commands (bars, a balloon over a unit, a menu) and the flow commands themselves.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "areagen/block/BlockProfileLoader.h"
#include "behaviour/hero/HeroFixture.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/world/KvuUIPresenter.h"
#include "presentation/world/WorldScene.h"
#include "script/ScriptScenes.h"
#include "script/presenter/KvScriptPresenter.h"
#include "script/service/KvScriptService.h"
#include "script/views/KvuInteractiveMenu.h"
#include "script/views/KvuMonologue.h"
#include "script/views/KvuScriptCropBox.h"
#include "script/views/KvuTalkBox.h"
#include "script/views/KvuTalkBoxPooler.h"

namespace scripttest {

using namespace kv;

// The block kinds from here to SceneMark are plain data: each names its parameters once as members
// and again in KV_BLOCK, and the work is done by the handler AddTestCommands registers for the
// class. The 840 here stands until something sets another height.
class SceneCrop : public KvScBlock {
public:
  BlockParameter<int> height{840};
  KV_BLOCK(SceneCrop, KvScBlock, height)
};
class SceneTalk : public KvScBlock {
public:
  BlockParameter<KvUnitKey> talker;
  BlockParameter<std::string> text;
  KV_BLOCK(SceneTalk, KvScBlock, talker, text)
};
class SceneMenu : public KvScBlock {
public:
  BlockParameter<std::vector<std::string>> entries;
  KV_BLOCK(SceneMenu, KvScBlock, entries)
};
class SceneMark : public KvScBlock {
public:
  BlockParameter<std::string> name;
  KV_BLOCK(SceneMark, KvScBlock, name)
};

namespace {

// Shared by all tests in the process, so the fixture constructor clears it; otherwise marks of an
// earlier test would still be in the list that a test compares as a whole.
std::vector<std::string> journal;

// The wait is as long as the easing passed to Show, so the script moves on when the bars have had
// their half second. Without a crop box the routine still waits, which keeps the script's timing
// the same.
engine::Routine CropRoutine(KvScriptPresenter* p, int height) {
  if (p->cropBox) p->cropBox->Show(height, 0.5f);
  co_await engine::WaitSeconds{0.5f};
}
// Key and text are taken by value because a coroutine keeps its by-value parameters in its frame;
// a reference into the block could dangle once the routine is suspended.
engine::Routine TalkRoutine(KvScriptPresenter* p, KvUnitKey key, std::string text) {
  KvUnit* unit = p->FindTargetUnit(key);
  // An unknown talker ends the command without an error and the script goes on, so a wrong key in
  // the fixture profile shows up as a balloon that does not appear.
  if (!unit) co_return;
  co_await p->PlaySimpleTalk(unit, text);
}
engine::Routine MenuRoutine(KvScriptPresenter* p, std::vector<std::string> entries) {
  std::vector<KvuInteractiveMenu::Menu> menus;
  // The entry's position becomes its menu number: of two entries the second gets 1, which is the
  // number the test later expects in lastMenuNo.
  for (size_t i = 0; i < entries.size(); ++i) menus.push_back({static_cast<int>(i), entries[i]});
  p->menBox->Display(menus, nullptr);
  co_await p->menBox->WaitForClose();
}
engine::Routine MarkRoutine(std::string name) {
  journal.push_back(name);
  // The co_return is what makes this function a coroutine; it finishes without waiting, so a mark
  // takes no time of its own in the script.
  co_return;
}

// Added after the cut-scene layer: the test commands' handlers, as the command classes will be.
void AddTestCommands(WorldSceneParts& built) {
  // The cast gives null when the world was built without a KvScriptPresenter, and then no handler
  // is registered at all.
  auto* p = dynamic_cast<KvScriptPresenter*>(built.presenter->parts.scriptPresenter);
  if (!p) return;
  // The static_cast relies on a handler being called with blocks of the class it was registered
  // under. The parameter values are read before the routine starts and handed over as copies. The
  // lambdas capture p raw, so they must not outlive the presenter that holds them.
  p->RegisterHandler(SceneCrop::StaticClass(), [p](const KvScBlock& b) {
    return CropRoutine(p, static_cast<const SceneCrop&>(b).height.value());
  });
  p->RegisterHandler(SceneTalk::StaticClass(), [p](const KvScBlock& b) {
    const auto& t = static_cast<const SceneTalk&>(b);
    return TalkRoutine(p, t.talker.value(), t.text.value());
  });
  p->RegisterHandler(SceneMenu::StaticClass(), [p](const KvScBlock& b) {
    return MenuRoutine(p, static_cast<const SceneMenu&>(b).entries.value());
  });
  p->RegisterHandler(SceneMark::StaticClass(), [](const KvScBlock& b) {
    return MarkRoutine(static_cast<const SceneMark&>(b).name.value());
  });
}

// Turns each dashboard call into one line of text, such as "hide KvScriptPresenter 0", so that a
// test can check both the arguments and the order of calls.
class DashboardRecorder : public IKvuDashboard {
public:
  std::vector<std::string> calls;
  void Hide(const std::string& key, float easing) override { calls.push_back("hide " + key + " " + Num(easing)); }
  void Show(const std::string& key, float easing) override { calls.push_back("show " + key + " " + Num(easing)); }
  static std::string Num(float f) {
    char b[16];
    // Two significant digits without trailing zeros: 0 gives "0" and 0.5 gives "0.5", the forms
    // the expected strings use.
    std::snprintf(b, sizeof b, "%.2g", f);
    return b;
  }
};

std::vector<BeanRow> SceneBeans() {
  auto rows = herotest::HeroBeans();
  rows.insert(rows.end() - 1, BeanRowOf<KvScriptService>(BeanKind::Service));  // App stays last
  return rows;
}

class ScriptSceneTest : public lighttest::LightSceneTest {
protected:
  // The constructor runs before SetUp, so the beans, the scene registrations, the extension and
  // the fixture root are in place when the base class sets up the scene.
  ScriptSceneTest() {
    BeanContainer::Reset(SceneBeans());
    RegisterBehaviourScenes();
    RegisterScriptScenes();
    AddWorldSceneExtension({"scripttest", AddTestCommands, nullptr});
    // Saved before AddRoot changes the list, so that the destructor can put back what was there.
    roots = engine::Resources::Roots();
    engine::Resources::AddRoot(std::filesystem::path(GAME_TESTS_DIR) / "script/scene/fixtures");
    // Both caches are emptied after the root is added, so nothing loaded under the earlier roots
    // can answer for a fixture file. The destructor does the same in the other direction.
    engine::Resources::ClearCache();
    BlockProfileLoader::ClearCache();
    journal.clear();
  }
  ~ScriptSceneTest() override {
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCache();
    BlockProfileLoader::ClearCache();
  }
  void SetUp() override {
    LightSceneTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so it has to be checked
    // here before presenter() and world() are dereferenced.
    if (HasFatalFailure()) return;
    presenter()->parts.ui->dashboard = &dashboard;
    KvEventBus& bus = world()->eventBus();
    // The bus knows these listeners by this, which lets TearDown drop them in one call. The counts
    // are kept by row code, and a code not seen yet reads as 0.
    bus.onScriptPlayStart.Add(this, [this](const RuleScript* r) { starts[r->code]++; });
    bus.onScriptPlayDone.Add(this, [this](const RuleScript* r) { dones[r->code]++; });
    bus.onInteractiveMenuDone.Add(this, [this] { ++menuDones; });
  }
  void TearDown() override {
    // Listeners and the dashboard pointer refer to this fixture, so they are detached before the
    // base class tears the scene down. The null checks cover a SetUp that stopped early.
    if (world()) world()->eventBus().RemoveAll(this);
    if (presenter() && presenter()->parts.ui) presenter()->parts.ui->dashboard = nullptr;
    LightSceneTest::TearDown();
  }

  WorldPresenter* presenter() {
    engine::GameObject* go = engine::GameObject::Find("World");
    return go ? go->GetComponent<WorldPresenter>() : nullptr;
  }
  // Needs a living World object, since presenter() is dereferenced unchecked; the result is null
  // when the script presenter is of another type.
  KvScriptPresenter* scripts() { return dynamic_cast<KvScriptPresenter*>(presenter()->parts.scriptPresenter); }
  KvCamera* camera() { return presenter()->parts.mainCam; }
  void Go(KvAreaKey key) {
    // Waits for both the new key and the end of the move, up to 600 frames. The ASSERT leaves Go
    // but not the calling test, which carries on after a failed move.
    world()->ChangeArea({key, KvAreaEntranceMethod::Gate});
    ASSERT_TRUE(runner.RunUntil([&] { return world()->activeArea() == key && !world()->IsMovingArea(); }, 600));
  }
  KvuTalkBox* Balloon() {
    auto& live = scripts()->talkBoxPooler->talkBoxes;
    return live.empty() ? nullptr : *live.begin();
  }
  void Shot(const std::string& name) {
    // Pictures are written just when the KEEP_SHOTS variable names a folder; otherwise this does
    // nothing, so no check may depend on it.
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
  }
  engine::Vec2 CentreOf(engine::RectTransform* rt) {
    engine::Rect r = rt->ScreenBounds();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  std::vector<std::filesystem::path> roots;
  DashboardRecorder dashboard;
  std::map<int, int> starts, dones;
  int menuDones = 0;
};

TEST_F(ScriptSceneTest, VillageArrivalPlaysItsScriptOnce) {
  ASSERT_TRUE(scripts());
  // The script is triggered by entering the village, so a hero who already stands there is first
  // sent elsewhere.
  if (world()->activeArea() == KvAreaKey::village) Go({1, 0});
  ASSERT_EQ(starts[105], 0);
  Go(KvAreaKey::village);

  // The script starts on the area start: the world holds still and the dashboard goes.
  ASSERT_TRUE(runner.RunUntil([&] { return starts[105] == 1; }, 120));
  EXPECT_TRUE(world()->isScriptPlaying());
  EXPECT_TRUE(scripts()->isPlaying());
  ASSERT_FALSE(dashboard.calls.empty());
  EXPECT_EQ(dashboard.calls.front(), "hide KvScriptPresenter 0");
  EXPECT_TRUE(scripts()->cropBox->isShown);

  // The hero's balloon reveals its 33 characters at 30 a second, then waits for a tap.
  ASSERT_TRUE(runner.RunUntil([&] { return Balloon() != nullptr; }, 120));
  KvuTalkBox* box = Balloon();
  int frames = 0;
  // Steps one frame at a time to measure the reveal. The cap of 600 frames ends the loop if the
  // balloon never finishes, and the timing check below then fails.
  while (!box->isDone && frames < 600) {
    runner.Step(1);
    ++frames;
  }
  // 34 / 30 + 0.3 is about 1.43 seconds, or 86 frames at 60 a second; the tolerance of 0.1 lets
  // roughly 80 to 92 frames pass.
  const float expected = (33 + 1) / 30.f + 0.3f;
  EXPECT_NEAR(frames / 60.f, expected, 0.1f);
  // The last two colour digits are the alpha, so the trailing underscore is part of the text but
  // invisible, and it is not among the 33 characters.
  EXPECT_EQ(box->message->text(), "Home at last. The well looks dry. <color=#FFFFFF00>_</color>");
  runner.Step(20);  // the camera's zoom and the bars settle
  Shot("script_balloon");
  // The caller owns the captured surface. The checks up to SDL_FreeSurface are EXPECTs, which do
  // not return, so a failure among them does not leak it.
  SDL_Surface* shot = runner.Capture();
  ASSERT_TRUE(shot);
  // The bars: black at the top and bottom edges, the world between them.
  engine::Color topEdge = engine::testing::HeadlessRunner::PixelAt(shot, 180, 4);
  engine::Color bottomEdge = engine::testing::HeadlessRunner::PixelAt(shot, 180, 775);
  EXPECT_LT(topEdge.r + topEdge.g + topEdge.b, 0.05f);
  EXPECT_LT(bottomEdge.r + bottomEdge.g + bottomEdge.b, 0.05f);
  // The balloon lies within the screen.
  engine::Rect bubble = box->background->rectTransform()->ScreenBounds();
  EXPECT_GE(bubble.x, 0);
  // Half a pixel of slack beyond 360 allows for rounding in the layout.
  EXPECT_LE(bubble.x + bubble.width, 360.5f);
  SDL_FreeSurface(shot);
  EXPECT_TRUE(world()->isScriptPlaying());

  // A tap on the world reads the line.
  runner.Tap({180, 300});
  ASSERT_TRUE(runner.RunUntil([&] { return scripts()->menBox->isOpen; }, 120));
  EXPECT_EQ(Balloon(), nullptr);
  runner.Step(40);
  Shot("script_menu");
  KvuInteractiveMenu* menu = scripts()->menBox;
  ASSERT_EQ(menu->items.size(), 2u);
  // Screen bounds grow upwards, so the larger y is the higher entry. This is the reverse of the
  // rows in a captured picture, where 4 is near the top and 775 near the bottom.
  EXPECT_GT(menu->items[0]->rt->ScreenBounds().y, menu->items[1]->rt->ScreenBounds().y) << "the first entry on top";
  runner.Tap(CentreOf(menu->items[1]->rt));
  ASSERT_TRUE(runner.RunUntil([&] { return dones[105] == 1; }, 120));
  EXPECT_EQ(menu->lastMenuNo, 1);
  EXPECT_EQ(menuDones, 1);
  // The whole list is compared, so a mark from the other branch or a second play would fail here
  // too.
  EXPECT_EQ(journal, std::vector<std::string>{"walk on"}) << "If/EndIf branch on the choice";

  // The end: the world moves again, the dashboard returns, the camera follows the hero, bars go.
  EXPECT_FALSE(world()->isScriptPlaying());
  EXPECT_EQ(dashboard.calls.back(), "show KvScriptPresenter 0.5");
  ASSERT_EQ(camera()->targets.size(), 1u);
  EXPECT_EQ(camera()->targets[0], world()->hero());
  EXPECT_FALSE(scripts()->cropBox->isShown);
  auto* service = BeanContainer::GetBean<KvScriptService>();
  ASSERT_TRUE(service->GetLog(105));
  EXPECT_EQ(service->GetLog(105)->count, 1);

  // A Onetime row: back in the village, nothing plays.
  Go({1, 0});
  Go(KvAreaKey::village);
  // Something that must not happen cannot be waited for, so the test gives a wrong start 60 frames
  // in which to show itself.
  runner.Step(60);
  EXPECT_EQ(starts[105], 1);
  EXPECT_FALSE(world()->isScriptPlaying());
}

// The hero's short monologues: the box at the bottom, read by a tap on the world.
TEST_F(ScriptSceneTest, MonologueShowsAndIsReadByATap) {
  ASSERT_TRUE(scripts());
  runner.Step(30);
  // The scene may have played the village script by now, so the end of the test compares with this
  // value and not with zero.
  const int before = starts[105];
  int opened = 0, closed = 0;
  // The lambdas point at locals of the test body. They are added under this, so the
  // RemoveAll(this) in TearDown drops them with the fixture's own listeners.
  world()->eventBus().onMonologueStart.Add(this, [&] { ++opened; });
  world()->eventBus().onMonologueDone.Add(this, [&] { ++closed; });
  scripts()->PlaySimpleMonolog("The door is locked. Maybe the elder has a key.");
  // Checked without stepping a frame: the start event has to be raised within the
  // PlaySimpleMonolog call itself.
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(scripts()->hasMonologue());
  EXPECT_TRUE(world()->isScriptPlaying());
  KvuMonologue* box = scripts()->monologueBox;
  ASSERT_TRUE(runner.RunUntil([&] { return box->isDone; }, 120));
  runner.Step(2);
  Shot("script_monologue");
  SDL_Surface* shot = runner.Capture();
  ASSERT_TRUE(shot);
  // Light letters on the dark box near the bottom of the screen.
  engine::Rect r = RectOf(*box->message)->ScreenBounds();
  int light = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      // Bounds count from the bottom and picture rows from the top, so y is flipped: 100 becomes
      // row 679.
      engine::Color c = engine::testing::HeadlessRunner::PixelAt(shot, x, 779 - y);
      // Half of the largest possible sum of three channels, so the dark box behind the letters
      // does not count.
      if (c.r + c.g + c.b > 1.5f) ++light;
    }
  SDL_FreeSurface(shot);
  EXPECT_GT(light, 150) << "the line, not only the done mark";
  runner.Tap({180, 400});
  ASSERT_TRUE(runner.RunUntil([&] { return closed == 1; }, 60));
  EXPECT_FALSE(scripts()->hasMonologue());
  EXPECT_FALSE(world()->isScriptPlaying());
  EXPECT_EQ(starts[105], before) << "a monologue is no script";
}

}  // namespace
}  // namespace scripttest
