/*
 * Feeds JSON text to the configuration parser and checks the values it yields, or the refusal and
 * error text for input it rejects. Those tests work on the parser's own result, while the last one
 * loads into the state held by App and reads it back from there.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/app/App.h"
#include "ui/app/AppConfig.h"

namespace {

TEST(AppConfigTest, ReadsEveryMemberAndLeavesAbsentOnesEmpty) {
  auto c = kv::AppConfig::Parse(R"({"minVersion": {"android": "1.2.0"},
      "maintenance": {"on": true, "messages": [{"lang": "en", "title": "Soon", "body": "Back at noon"}]},
      "downloadUrl": {"android": "https://store.example/app"}, "features": ["cloud"],
      "connections": {"apiServer": "https://api.example"}, "unknown": 1})");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->minVersion.android, "1.2.0");
  EXPECT_EQ(c->minVersion.ios, "");
  EXPECT_TRUE(c->maintenance.on);
  ASSERT_EQ(c->maintenance.messages.size(), 1u);
  EXPECT_EQ(c->maintenance.messages[0].body, "Back at noon");
  EXPECT_EQ(c->GetDownloadUrl(), "https://store.example/app");
  EXPECT_TRUE(c->IsFeatureOn("cloud"));
  EXPECT_EQ(c->connections.apiServer, "https://api.example");
  EXPECT_EQ(c->url.homepage, "");

  auto bare = kv::AppConfig::Parse("{}");
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->features.has_value()) << "no list: every feature is off";
}

TEST(AppConfigTest, MalformedTextIsRefusedWithItsReason) {
  // Wrong types are refused as well as broken syntax: a list at the top, a string for an object, a
  // number for a string, a string for a list.
  for (const char* text : {"", "not json", "[1, 2]", R"({"downloadUrl": "https://x"})",
                           R"({"downloadUrl": {"android": 5}})", R"({"features": "cloud"})"}) {
    std::string error;
    EXPECT_FALSE(kv::AppConfig::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(AppConfigTest, NestingPastTheLimitIsRefused) {
  // The brackets sit under an unknown member, so the depth limit covers values that are otherwise
  // ignored.
  std::string deep = R"({"url":{"homepage":"h"},"unknown":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  std::string error;
  EXPECT_FALSE(kv::AppConfig::Parse(deep, &error));
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

TEST(AppConfigTest, TheGamesConfigurationLoadsWithAStoreAddress) {
  // App's state is static: reset before loading and again afterwards for later tests.
  kv::App::ResetForTests();
  ASSERT_TRUE(kv::AppConfig::Load());
  EXPECT_EQ(kv::App::config().GetDownloadUrl().rfind("https://", 0), 0u);
  kv::App::ResetForTests();
}

}  // namespace
