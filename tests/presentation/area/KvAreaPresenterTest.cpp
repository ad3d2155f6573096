// The area presenter on the game's own beans and authored profiles: the area the world boots in is
// painted by Boot, its walls collide in that frame and its floor can be walked; an area change repaints
// one frame after the new area starts, and a tear-down clears the layers and the navigation.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "areagen/paint/KvAreaPainter.h"
#include "areagen/world/GameWorldFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Tilemap.h"
#include "presentation/area/KvAreaPresenter.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenterBase.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

class AreaPresenterTest : public testing::GameWorldTest {
protected:
  // The clear show rings its bell through the sound service.
  std::vector<std::string> GameBeans() const override { return {"GoPooler", "SoundService", "KvAreaGenerator"}; }
  void SetUp() override {
    runner = std::make_unique<engine::testing::HeadlessRunner>();
    ASSERT_TRUE(runner->ok());
    GameWorldTest::SetUp();
  }
  void TearDown() override {
    GameWorldTest::TearDown();
    runner.reset();
  }
  // Frames of the engine and ticks of the world together, as the world machine would run them.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world().OnTick(testing::kFrame, testing::kFrame);
      machine->ticks.Advance(testing::kFrame);
      runner->Step();
    }
  }
  // A floor cell of the current area that is no wall, and a wall cell.
  std::pair<KvVecInt, KvVecInt> FloorAndWall(const KvAreaPresenter& p) const {
    const KvBluePrint& bp = service->world->area()->dao->bp;
    std::optional<KvVecInt> floor, wall;
    for (int y = 0; y < bp.height; ++y) {
      for (int x = 0; x < bp.width; ++x) {
        const bool solid = p.colliders[1]->grid().At(x, y) != engine::CellCollider::None;
        if (solid && !wall) wall = KvVecInt{x, y};
        // Deep inside a room: the cell and its neighbours are floor without colliders.
        bool open = bp.map[y][x].type == BpTileType::Room && !solid;
        for (int d = -1; d <= 1 && open; ++d) open = p.colliders[1]->grid().At(x + d, y) == engine::CellCollider::None;
        if (open && !floor) floor = KvVecInt{x, y};
      }
    }
    EXPECT_TRUE(floor && wall);
    return {floor.value_or(KvVecInt{}), wall.value_or(KvVecInt{})};
  }
  // Moves to an area and runs the world until it starts there; the next engine frame is its ready step.
  bool MoveTo(const KvAreaKey& key) {
    bool started = false;
    world().eventBus().onAreaStart.Add(this, [&](const KvAreaKey&, const KvAreaKey& to, KvUnit* const&) {
      started = started || to == key;
    });
    world().ChangeArea({key, KvAreaEntranceMethod::Gate});
    for (int i = 0; i < 60; ++i) {
      world().OnTick(testing::kFrame, testing::kFrame);
      machine->ticks.Advance(testing::kFrame);
      if (started) break;
      runner->Step();
    }
    world().eventBus().RemoveAll(this);
    return started && world().activeArea() == key;
  }
  std::unique_ptr<engine::testing::HeadlessRunner> runner;
};

// Counts the adverts asked for and plays them out at once.
struct AdsRecorder : KvIAdsService {
  int shown = 0;
  std::vector<WorldState> statesWhilePlaying;
  World* world = nullptr;
  // A popup paused the world before the advert came.
  bool pausedFirst = false;
  engine::Task<bool> ShowInterstitial(std::function<void()> onPlay, std::function<void()> onClose) override {
    ++shown;
    if (pausedFirst) world->SetState(WorldState::Pause);
    if (onPlay) onPlay();
    statesWhilePlaying.push_back(world->state());
    if (onClose) onClose();
    co_return true;
  }
};

TEST_F(AreaPresenterTest, TheBootAreaIsPaintedCollidesAndCanBeWalked) {
  kvtest::LogCapture errors;
  service->Boot(false);
  KvAreaPresenter* presenter = BuildAreaPresenter();
  presenter->Boot(world());
  const KvBluePrint& bp = world().area()->dao->bp;
  // Every floor cell of the tutorial is painted, and walls stand where the painter put them.
  int floor = 0, painted = 0;
  for (int y = 0; y < bp.height; ++y)
    for (int x = 0; x < bp.width; ++x) {
      if (bp.map[y][x].type != BpTileType::Room) continue;
      ++floor;
      painted += presenter->painter->floor->HasTile({x, y, 0});
    }
  EXPECT_GT(floor, 0);
  EXPECT_EQ(painted, floor);
  ASSERT_EQ(presenter->colliders.size(), 2u);
  EXPECT_FALSE(presenter->colliders[1]->rects().empty()) << "the walls collide in the frame they are painted";
  ASSERT_EQ(presenter->navMeshes.size(), 2u);
  EXPECT_TRUE(presenter->navMeshes[0]->hasData());

  auto [open, wall] = FloorAndWall(*presenter);
  const engine::Vec2 from{open.x + 0.5f, open.y + 0.5f};
  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath(from, {open.x + 0.5f, open.y + 1.5f}, -1, path));
  EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
  engine::NavMeshPath blocked;
  const engine::Vec2 wallCentre{wall.x + 0.5f, wall.y + 0.5f};
  engine::NavMesh::CalculatePath(from, wallCentre, -1, blocked);
  // A path toward a wall ends on the floor before it, never inside the wall cell.
  if (!blocked.corners.empty()) {
    const engine::Vec2 end = blocked.corners.back();
    EXPECT_FALSE(end.x > wall.x + 0.05f && end.x < wall.x + 0.95f && end.y > wall.y + 0.05f && end.y < wall.y + 0.95f)
        << "a wall cell is not walked into";
  }
  for (const std::string& e : errors.messages) ADD_FAILURE() << e;

  // Looked at from the hero: the frame shows the painted floor, not the clear colour.
  auto* go = engine::GameObject::Create("Camera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->orthographicSize = 10;
  camera->backgroundColor = engine::Color::Black();
  const KvVec hero = world().hero()->pos();
  go->transform().setLocalPosition({hero.x, hero.y, 0});
  runner->Step();
  SDL_Surface* frame = runner->Capture();
  ASSERT_NE(frame, nullptr);
  if (const char* out = std::getenv("AREA_PNG")) runner->SavePng(out);
  auto centre = engine::testing::HeadlessRunner::PixelAt(frame, frame->w / 2, frame->h / 2);
  EXPECT_GT(centre.R8() + centre.G8() + centre.B8(), 60) << "the hero stands on painted floor";
  SDL_FreeSurface(frame);
}

TEST_F(AreaPresenterTest, AnAreaChangeRepaintsTheFrameAfterTheStartAndTearDownClears) {
  service->Boot(false);
  KvAreaPresenter* presenter = BuildAreaPresenter();
  presenter->Boot(world());
  // The presenter subscribed first, so by this handler's turn its tear-down has run.
  size_t tilesAtTearDown = 1;
  bool navAtTearDown = true;
  world().eventBus().onAreaTearDown.Add(this, [&](const KvAreaKey&) {
    tilesAtTearDown = presenter->painter->floor->tileCount() + presenter->painter->wall->tileCount();
    navAtTearDown = presenter->navMeshes[0]->hasData();
  });
  world().ChangeArea({KvAreaKey::village, KvAreaEntranceMethod::Gate});
  for (int i = 0; i < 30 && world().activeArea() != KvAreaKey::village; ++i) Frames(1);
  world().eventBus().RemoveAll(this);
  ASSERT_EQ(world().activeArea(), KvAreaKey::village);
  EXPECT_EQ(tilesAtTearDown, 0u) << "the tear-down cleared the layers";
  EXPECT_FALSE(navAtTearDown) << "and took the navigation away";
  Frames(2);
  const KvBluePrint& bp = world().area()->dao->bp;
  int painted = 0;
  for (int y = 0; y < bp.height; ++y)
    for (int x = 0; x < bp.width; ++x) painted += presenter->painter->floor->HasTile({x, y, 0});
  EXPECT_GT(painted, 100) << "the village is painted";
  EXPECT_TRUE(presenter->navMeshes[0]->hasData());
  EXPECT_EQ(presenter->GetBucketFor(KvUnitType::Enemy), presenter->enemyBucket);
  EXPECT_EQ(presenter->GetBucketFor(static_cast<KvUnitType>(3)), nullptr);
}

TEST_F(AreaPresenterTest, ZoomFollowsTheResolutionAndShakeTheVibrationSetting) {
  service->Boot(false);
  KvAreaPresenter* presenter = BuildAreaPresenter();
  presenter->Boot(world());
  auto* settings = BeanContainer::GetBean<SettingService>();
  const float zoom = presenter->GetCurrentZoom();
  struct Row {
    SettingResolution resolution;
    float factor;
  };
  for (Row row : {Row{SettingResolution::Normal, 1.0f}, Row{static_cast<SettingResolution>(1), 1.0f},
                  Row{SettingResolution::Wide, 0.9f}, Row{SettingResolution::Wider, 0.8f}}) {
    settings->value().resolution = row.resolution;
    EXPECT_FLOAT_EQ(presenter->currentZoom(), zoom * row.factor) << static_cast<int>(row.resolution);
  }
  for (int intensity : {0, 100, 50}) {
    settings->value().vibrationIntensity = intensity;
    settings->Sync();
    EXPECT_FLOAT_EQ(presenter->shakeIntensity(), static_cast<float>(intensity) / 100) << intensity;
  }
}

TEST_F(AreaPresenterTest, HourChangesAreHandledOnceHoweverOftenThePresenterBoots) {
  service->Boot(false);
  KvAreaPresenter* presenter = BuildAreaPresenter();
  presenter->Boot(world());
  const size_t handlers = world().eventBus().onTimeChange.size();
  presenter->Boot(world());
  EXPECT_EQ(world().eventBus().onTimeChange.size(), handlers);
  int lit = 0;
  presenter->lightBox->onLightColor.Add(this, [&](const engine::Color&, const float& easing) {
    ++lit;
    EXPECT_EQ(easing, KvAreaLightBox::kEaseSeconds) << "hour changes ease";
  });
  world().eventBus().onTimeChange.Fire();
  EXPECT_EQ(lit, 1);
  presenter->lightBox->onLightColor.RemoveAll(this);
}

TEST_F(AreaPresenterTest, BossFloorsAreDrawnEveryFrameUntilTheirTearDown) {
  auto* uiGo = engine::GameObject::Create("UI");
  auto* ui = uiGo->AddComponent<UIPresenterBase>();
  // As the world scene's interface draws: every second frame unless a key asks for more.
  ui->DefaultRenderFrameInterval(2);
  App::setMainUI(ui);
  service->Boot(false);
  KvAreaPresenter* presenter = BuildAreaPresenter();
  presenter->Boot(world());
  ASSERT_TRUE(MoveTo({1, 3}));
  ASSERT_EQ(world().area()->profile->areaType(), KvAreaType::Boss);
  ASSERT_EQ(App::mainUI(), ui);
  EXPECT_FALSE(ui->onDemandRenderings().contains(KvAreaPresenter::kBossRenderKey)) << "added when the area is ready";
  runner->Step();
  EXPECT_TRUE(ui->onDemandRenderings().contains(KvAreaPresenter::kBossRenderKey));
  EXPECT_EQ(runner->app().renderFrameInterval, 1);
  ASSERT_TRUE(MoveTo({2, 3}));
  runner->Step();
  EXPECT_TRUE(ui->onDemandRenderings().contains(KvAreaPresenter::kBossRenderKey)) << "boss after boss holds it again";
  ASSERT_TRUE(MoveTo(KvAreaKey::village));
  EXPECT_FALSE(ui->onDemandRenderings().contains(KvAreaPresenter::kBossRenderKey)) << "the boss floor's tear-down let go";
  runner->Step();
  EXPECT_TRUE(ui->onDemandRenderings().empty());
  EXPECT_EQ(runner->app().renderFrameInterval, 2);
  App::setMainUI(nullptr);
}

TEST_F(AreaPresenterTest, InterstitialsOnlyOnDungeonFloorsAndTheGeneratorIsDrawnOnlyThen) {
  service->Boot(false);
  KvAreaPresenter* presenter = BuildAreaPresenter();
  AdsRecorder ads;
  ads.world = &world();
  presenter->adsServices.Set({&ads});
  presenter->Boot(world());

  // Entering the village, a shelter, a boss floor, an act 1 floor or the gym draws nothing from the
  // world's generator; a dungeon floor of a later act draws one number, unless the deck is unlocked.
  struct Row {
    KvAreaKey to;
    bool draws;
    bool deck = false;
  };
  for (Row row : {Row{KvAreaKey::village, false}, Row{{0, 2}, false}, Row{{1, 3}, false}, Row{{2, 3}, false},
                  Row{{1, 1}, false}, Row{{99, 1}, false}, Row{{2, 1}, true}, Row{{4, 4}, true},
                  Row{{2, 1}, false, true}}) {
    const std::string what = std::to_string(row.to.act) + "_" + std::to_string(row.to.level);
    if (row.deck) world().player()->unlockedSet.insert(KvAreaPresenter::kDeckUnlock);
    ASSERT_TRUE(MoveTo(row.to)) << what;
    const uint64_t seed = world().random().seed();
    runner->Step();  // the ready step alone, without a world tick
    EXPECT_EQ(world().random().seed() != seed, row.draws) << what;
    EXPECT_EQ(presenter->InterstitialAllowed(row.to), row.draws) << what;
    world().player()->unlockedSet.erase(KvAreaPresenter::kDeckUnlock);
    Frames(2);
  }
  // About one dungeon entry in five shows an advert, which pauses the world while it plays.
  ads.shown = 0;
  const int entries = 20;
  for (int i = 0; i < entries; ++i) {
    ASSERT_TRUE(MoveTo(i % 2 ? KvAreaKey{2, 1} : KvAreaKey{2, 2}));
    Frames(5);
  }
  EXPECT_GT(ads.shown, 0);
  EXPECT_LT(ads.shown, entries / 2);
  for (WorldState s : ads.statesWhilePlaying) EXPECT_EQ(s, WorldState::Pause);
  EXPECT_EQ(world().state(), WorldState::Play) << "the closed advert gives the world back";

  // Over a world that was already paused, the closed advert leaves it paused.
  ads.pausedFirst = true;
  const int before = ads.shown;
  for (int i = 0; i < 60 && ads.shown == before; ++i) {
    ASSERT_TRUE(MoveTo(i % 2 ? KvAreaKey{2, 1} : KvAreaKey{2, 2}));
    Frames(5);
  }
  ASSERT_GT(ads.shown, before);
  EXPECT_EQ(world().state(), WorldState::Pause);
  world().SetState(WorldState::Play);
}

}  // namespace
}  // namespace kv
