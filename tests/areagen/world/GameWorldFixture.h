// The game's own beans around area generation, on the authored tables and profiles, with a world
// that the test ticks frame by frame.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "areagen/block/BlockProfileLoader.h"
#include "areagen/build/KvAreaGenerator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "model/area/KvArea.h"
#include "model/history/WorldDoubles.h"
#include "model/world/World.h"
#include "support/HeadlessWorld.h"

namespace kv::testing {

inline constexpr float kFrame = 1.0f / 60;

class GameWorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Paths::SetPersistentDataPath(engine::testing::MakeTempDir("gameworld"));
    roots = engine::Resources::Roots();
    engine::Resources::ClearCache();
    BlockProfileLoader::ClearCache();
    auto rows = PlayedWorldRows();
    ASSERT_EQ(rows.size(), kPlayedWorldRowCount);
    const std::vector<std::string> game = GameBeans();
    for (const BeanRow& row : GameRows(game)) rows.push_back(row);
    ASSERT_EQ(rows.size(), kPlayedWorldRowCount + game.size());
    rows.push_back(BeanRowOf<kvtest::HeadlessMachine>(BeanKind::Service));
    kvtest::HeadlessMachine::seed = 4242;
    BeanContainer::Reset(rows);
    ASSERT_TRUE(BeanContainer::Initialize().Result());
    service = BeanContainer::GetBean<WorldService>();
    machine = BeanContainer::GetBean<kvtest::HeadlessMachine>();
  }
  // The rows of the game's own bean table added to the played world's.
  virtual std::vector<std::string> GameBeans() const { return {"KvAreaGenerator"}; }
  void TearDown() override {
    if (service) service->world.reset();
    BeanContainer::Reset();
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCache();
    BlockProfileLoader::ClearCache();
    engine::Time::setTimeScale(1);
  }
  World& world() { return *service->world; }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
      world().OnTick(kFrame, kFrame);
      machine->ticks.Advance(kFrame);
    }
  }

  // Writes a profile file into a resource root of the test's own, ahead of the authored ones.
  void AddProfile(const std::string& path, const std::string& json) {
    if (profileRoot.empty()) {
      profileRoot = engine::testing::MakeTempDir("profiles");
      engine::Resources::AddRoot(profileRoot, true);
    }
    auto file = profileRoot / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
    engine::Resources::ClearCache();
    BlockProfileLoader::ClearCache();
  }

  std::vector<std::filesystem::path> roots;
  std::filesystem::path profileRoot;
  WorldService* service = nullptr;
  kvtest::HeadlessMachine* machine = nullptr;
};

}  // namespace kv::testing
