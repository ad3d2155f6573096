/*
 * Checks that kv::EnvironmentService reads its base YAML resource, merges the overlay of the
 * current phase once and faults its start-up task on bad input. Each test writes its files into a
 * temporary resource root that replaces the global ones until the destructor puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "online/env/EnvironmentService.h"
#include "ui/app/App.h"

namespace {

namespace fs = std::filesystem;

// Resources of the test's own in a root searched first.
class EnvironmentServiceTest : public ::testing::Test {
protected:
  EnvironmentServiceTest() {
    kv::App::ResetForTests();
    dir = engine::testing::MakeTempDir("env");
    fs::create_directories(dir / "Env");
    saved = engine::Resources::Roots();
    engine::Resources::SetRoots({dir});
  }
  ~EnvironmentServiceTest() override {
    engine::Resources::SetRoots(saved);
    kv::App::ResetForTests();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / "Env" / (name + ".yaml")) << text;
    // Resources keeps loaded files, so without this a rewritten file could be answered from its
    // old text.
    engine::Resources::ClearCache();
  }
  fs::path dir;
  std::vector<fs::path> saved;
};

TEST_F(EnvironmentServiceTest, ThePhaseOverlayIsMergedOnce) {
  Write("Env", "admobAndroid: {rewardUnitId: base}\ntestDevices: [X]\n");
  Write("Env.Development", "testDevices: [D]\n");
  Write("Env.Production", "admobAndroid: {rewardUnitId: prod}\n");
  kv::App::setPhase(kv::Phase::Production);
  kv::EnvironmentService service;
  EXPECT_TRUE(service.Initialize().Result());
  EXPECT_EQ(service.env.admob()->rewardUnitId, "prod");
  // Only the overlay of the current phase counts: the D from the Development file must not be
  // added to the list.
  EXPECT_EQ(service.env.testDevices, std::vector<std::string>{"X"});
  // Later starts keep what was read.
  Write("Env", "testDevices: [changed]\n");
  EXPECT_TRUE(service.Initialize().Result());
  EXPECT_EQ(service.env.admob()->rewardUnitId, "prod");
}

TEST_F(EnvironmentServiceTest, ABadOrMissingBaseStopsStartUp) {
  kv::EnvironmentService missing;
  auto noBase = missing.Initialize();
  EXPECT_TRUE(noBase.IsFaulted());
  Write("Env", "admobAndroid: {}\n");
  Write("Env.Development", "extra: 1\n");
  kv::EnvironmentService bad;
  // After the reset the phase is Development, so this overlay is merged, and its unknown key
  // faults the task. Result() then rethrows the error.
  auto badOverlay = bad.Initialize();
  ASSERT_TRUE(badOverlay.IsFaulted());
  EXPECT_THROW(badOverlay.Result(), kv::EnvironmentError);
  EXPECT_FALSE(bad.isReady);
}

}  // namespace
