#include <gtest/gtest.h>

#include "online/env/Environment.h"

namespace {

using kv::Environment;

Environment Merged(const std::string& base, const std::string& overlay) {
  Environment env = *Environment::Parse(base, "base");
  env.Merge(Environment::Parse(overlay, "overlay"));
  return env;
}

TEST(EnvironmentTest, OverlayRules) {
  // A non-empty overlay id replaces, an empty one keeps the base's.
  Environment keep = Merged("admobAndroid: {rewardUnitId: A, interstitialUnitId: I}\ntestDevices: [X]\n",
                            "admobAndroid: {rewardUnitId: '', interstitialUnitId: J}\n");
  EXPECT_EQ(keep.admob()->rewardUnitId, "A");
  EXPECT_EQ(keep.admob()->interstitialUnitId, "J");
  EXPECT_EQ(keep.admob()->bannerUnitId, std::nullopt);

  // Lists are appended, duplicates kept.
  EXPECT_EQ(Merged("testDevices: [X]\n", "testDevices: [X, Y]\n").testDevices, (std::vector<std::string>{"X", "X", "Y"}));

  // A mapping the base lacks is taken whole; the iOS ids merge the same way.
  Environment taken = Merged("testDevices: []\n", "admobAndroid: {rewardUnitId: R}\nadmobIOS: {bannerUnitId: B}\n");
  ASSERT_TRUE(taken.admobAndroid);
  EXPECT_EQ(taken.admobAndroid->rewardUnitId, "R");
  EXPECT_EQ(taken.admobIOS->bannerUnitId, "B");

  // An overlay bringing the first device list starts the list instead of failing start-up.
  EXPECT_EQ(Merged("admobAndroid: {rewardUnitId: R}\n", "testDevices: [Y]\n").testDevices,
            (std::vector<std::string>{"Y"}));

  // No overlay: the base stands alone.
  EXPECT_EQ(Merged("testDevices: [X]\n", "").testDevices, (std::vector<std::string>{"X"}));
}

TEST(EnvironmentTest, ReadingIsStrict) {
  EXPECT_EQ(Environment::Parse("", "empty"), std::nullopt);
  for (const char* bad : {"admobAndroid: {rewardUnitId: R}\nbannerUnitId: B\n", "admobAndroid: {rewardId: R}\n",
                          "testDevices: X\n", "admobAndroid: [1]\n", "- a\n- b\n", "admobAndroid: {rewardUnitId: [R]}\n",
                          "testDevices: [[X]]\n", "a: [unclosed\n"}) {
    EXPECT_THROW(Environment::Parse(bad, "Env/Env"), kv::EnvironmentError) << bad;
  }
  try {
    Environment::Parse("admobAndroid: {}\nextra: 1\n", "Env/Env");
  } catch (const kv::EnvironmentError& e) {
    EXPECT_STREQ(e.what(), "Env/Env: unknown key \"extra\"");
  }
}

}  // namespace
