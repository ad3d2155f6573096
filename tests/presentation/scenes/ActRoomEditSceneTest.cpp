// The act and room preview headless, opened on its own: it starts the beans, loads the templates,
// builds a dungeon floor (and the village with its lands), paints and lights it, shows a body per unit,
// runs the light an hour a second and tours the rooms.
// KEEP_SHOTS=<folder> keeps the frames as PNG files to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "areagen/paint/KvAreaPainter.h"
#include "engine/core/Scene.h"
#include "engine/render/Tilemap.h"
#include "model/area/KvArea.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/light/LightFixture.h"
#include "presentation/preview/KvActRoomEditor.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/weather/KvWeatherPresenter.h"
#include "ui/app/App.h"

namespace lighttest {
namespace {

class ActRoomEditSceneTest : public ::testing::Test {
protected:
  ActRoomEditSceneTest() : runner(worldtest::Options()) {
    kv::App::ResetForTests();
    kv::UIPresenterBase::sceneHistory().clear();
    kv::BeanContainer::Reset(LightBeans());
    kv::RegisterShellScenes();
    kv::RegisterWorldScene();
    kv::RegisterActRoomEditScene();
  }
  ~ActRoomEditSceneTest() override {
    engine::SceneManager::LoadSceneNow("Empty");
    kv::App::ResetForTests();
    kv::BeanContainer::Reset();
    engine::Time::setTimeScale(1);
  }
  kv::KvActRoomEditor* Open(int act, int level, int center) {
    engine::SceneManager::LoadSceneNow(kv::KvActRoomEditor::kSceneName);
    std::vector<kv::KvActRoomEditor*> found;
    for (engine::Scene* s : engine::SceneManager::LoadedScenes())
      for (const auto& go : s->roots()) go->GetComponentsInChildren(found, true);
    if (found.empty()) return nullptr;
    kv::KvActRoomEditor* editor = found.front();
    editor->_act = act;
    editor->_level = level;
    editor->_center = center;
    if (!runner.RunUntil([&] { return editor->started(); }, 600)) return nullptr;
    return editor;
  }
  SDL_Surface* Shot(const std::string& name) {
    SDL_Surface* shot = runner.Capture();
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
    return shot;
  }
  engine::testing::HeadlessRunner runner;
};

TEST_F(ActRoomEditSceneTest, BuildsPaintsLightsShowsUnitsAndToursTheRoomsOfAFloor) {
  kv::KvActRoomEditor* editor = Open(1, 1, 99);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(kv::App::ready());
  ASSERT_NE(editor->area, nullptr);
  const kv::KvBluePrint& bp = editor->area->dao->bp;
  ASSERT_GT(bp.rooms.size(), 1u);
  EXPECT_GT(editor->_painter->floor->tileCount(), 50u) << "painted";
  EXPECT_GT(editor->_painter->wall->tileCount(), 10u);
  EXPECT_FALSE(editor->cores.empty()) << "a body per unit";
  const size_t units = editor->buildResult.objects.size() + editor->buildResult.enemies.size() +
                       editor->buildResult.resources.size() + editor->buildResult.npcs.size() +
                       editor->buildResult.buildings.size();
  EXPECT_EQ(editor->cores.size(), units) << "every unit has a template";
  // A centre past the last room shows the last room.
  const kv::BpRoom& last = bp.rooms.back();
  const engine::Vec3 cam = editor->_cam->transform().localPosition();
  EXPECT_FLOAT_EQ(cam.x, last.rect.xMin + last.rect.width * 0.5f);
  EXPECT_FLOAT_EQ(cam.y, last.rect.yMin + last.rect.height * 0.5f);
  runner.Step(30);
  SDL_Surface* first = Shot("preview_floor_start");
  SDL_FreeSurface(first);

  // The light runs an hour a second from 10; after 2 s the tour leaves for the second room, 2 s later it
  // is there.
  const int hourBefore = editor->hour();
  runner.Step(60 * 4 + 10);
  EXPECT_GE(editor->hour() - hourBefore, 4);
  const kv::BpRoom& second = bp.rooms[1];
  const engine::Vec3 now = editor->_cam->transform().localPosition();
  EXPECT_NEAR(now.x, second.rect.xMin + second.rect.width * 0.5f, 0.05f);
  EXPECT_NEAR(now.y, second.rect.yMin + second.rect.height * 0.5f, 0.05f);
  EXPECT_EQ(editor->camTarget, 1);
  SDL_Surface* toured = Shot("preview_floor_room2");
  SDL_FreeSurface(toured);

  // A refresh replaces the build; the previous bodies went back to the pool.
  const size_t before = editor->cores.size();
  editor->OnClickRefresh();
  runner.Step(2);
  EXPECT_EQ(editor->cores.size() > 0, before > 0);
}

TEST_F(ActRoomEditSceneTest, TheVillageShowsWithItsLandsMerged) {
  kv::KvActRoomEditor* editor = Open(0, 1, 0);
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->area, nullptr);
  // The main part alone has codes only where the main room lies; the lands add more land.
  const kv::KvBluePrint& bp = editor->area->dao->bp;
  int coded = 0;
  for (const auto& row : bp.map)
    for (const kv::BpTile& t : row)
      if (t.code != 0) ++coded;
  EXPECT_GT(coded, 400 + 500) << "main land and its parts";
  EXPECT_FALSE(editor->cores.empty());
  editor->autoCam = false;
  runner.Step(60);
  SDL_Surface* shot = Shot("preview_village");
  SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace lighttest
