/*
 * Registers scene builders by name, loads them whole, additively or queued, and checks which
 * objects and scenes remain. Each builder creates one root with a name of its own, so
 * GameObject::Find tells whether that scene's contents are present. SceneManager is reached
 * through static calls, so the fixture registers the builders again before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/testing/HeadlessRunner.h"
#include "LogCapture.h"

using namespace engine;

namespace {

class SceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    SceneManager::Register("A", [](Scene&) { GameObject::Create("a-root"); });
    SceneManager::Register("B", [](Scene&) { GameObject::Create("b-root"); });
    SceneManager::Register("Factory", [](Scene&) { GameObject::Create("template"); });
  }
  engine::testing::HeadlessRunner runner;
};

TEST_F(SceneTest, WholeLoadReplacesAndAdditiveLoadAddsBeside) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
  auto* keep = GameObject::Create("keeper");
  // Takes the object out of the fate of scene "A", so the later whole load of "B" leaves it alive.
  SceneManager::DontDestroyOnLoad(keep);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Factory", LoadSceneMode::Additive));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
  EXPECT_NE(GameObject::Find("a-root"), nullptr);
  EXPECT_NE(GameObject::Find("template"), nullptr);

  // The default mode replaces every loaded scene, so the additive "Factory" goes along with "A".
  ASSERT_TRUE(SceneManager::LoadSceneNow("B"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
  EXPECT_EQ(GameObject::Find("a-root"), nullptr);
  EXPECT_EQ(GameObject::Find("template"), nullptr);
  EXPECT_NE(GameObject::Find("b-root"), nullptr);
  EXPECT_EQ(GameObject::Find("keeper"), keep);
  // The kept object still lives somewhere, but its place is not counted as a loaded scene.
  EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
}

TEST_F(SceneTest, QueuedLoadHappensAtFrameEndAndCallbacksSeeMode) {
  std::vector<std::string> events;
  SceneManager::AddUnloadedCallback([&](const std::string& n) { events.push_back("unloaded " + n); });
  SceneManager::AddLoadedCallback([&](Scene& s, LoadSceneMode m) {
    events.push_back("loaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
  });
  SceneManager::LoadSceneNow("A");
  // Only queues the load: "a-root" is still found and the task is open until the Step ends the
  // frame.
  auto task = SceneManager::LoadScene("B");
  EXPECT_NE(GameObject::Find("a-root"), nullptr);
  EXPECT_FALSE(task.IsCompleted());
  runner.Step();
  EXPECT_TRUE(task.IsCompleted());
  SceneManager::LoadSceneNow("Factory", LoadSceneMode::Additive);
  // The old scene is reported unloaded before the new one is reported loaded; the first load of
  // "A" reports no unload, and neither does the additive one.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded A single", "unloaded A", "loaded B single",
                                              "loaded Factory additive"}));
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithAnError) {
  enginetest::LogCapture logs;
  SceneManager::LoadSceneNow("A");
  EXPECT_FALSE(SceneManager::LoadSceneNow("Nowhere"));
  EXPECT_TRUE(logs.Contains("Nowhere", LogType::Error));
  // A refused load must not have unloaded anything on its way to failing.
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
}

TEST_F(SceneTest, ObjectsCreatedWhileBuildingBelongToThatScene) {
  SceneManager::LoadSceneNow("A");
  SceneManager::Register("C", [](Scene& s) {
    auto* g = GameObject::Create("c-root");
    // Runs during the load, while "A" is still the active scene, so new objects must go to the
    // scene being built and not to the active one.
    EXPECT_EQ(g->scene(), &s);
  });
  SceneManager::LoadSceneNow("C", LoadSceneMode::Additive);
  EXPECT_EQ(GameObject::Find("c-root")->scene()->name(), "C");
  SceneManager::UnloadScene("C");
  EXPECT_EQ(GameObject::Find("c-root"), nullptr);
  EXPECT_NE(GameObject::Find("a-root"), nullptr);
}

}  // namespace
