/*
 * Checks small pieces of the app shell through direct calls, with no running frames: version
 * parsing and ordering, the length limit on exception messages, feature lookup, store address
 * checks, and the tables for logo titles and resolution scales. Each test builds its own values,
 * and most walk a table of inputs or the edges of a limit.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ui/alert/CommonAlertBox.h"
#include "ui/app/App.h"
#include "ui/scenes/GameLogo.h"
#include "ui/scenes/SceneSwitcher.h"

namespace {

using kv::Version;

TEST(VersionTest, ParsesThreePartsAndLeavesOtherCountsUnchanged) {
  struct Case {
    const char* text;
    int major, minor, patch;
  } cases[] = {{"1.4.12", 1, 4, 12}, {"1.4", 0, 0, 0}, {"1.2.3.4", 0, 0, 0}, {"", 0, 0, 0}, {"0.0.7", 0, 0, 7}};
  for (const Case& c : cases) {
    Version v(c.text, 1);
    EXPECT_EQ(v.major, c.major) << c.text;
    EXPECT_EQ(v.minor, c.minor) << c.text;
    EXPECT_EQ(v.patch, c.patch) << c.text;
    EXPECT_EQ(v.saveFileVersion(), 1);
  }
  EXPECT_EQ(Version("1.4.12", 1).ToString(), "1.4.12");
  // A wrong number of parts leaves zeros, but three parts with one that is not a number throw.
  EXPECT_THROW(Version("1.x.3", 1), std::invalid_argument);
}

TEST(VersionTest, ComparesStrictlyFieldByField) {
  Version a(1, 4, 12), b(1, 5, 0), c(1, 4, 12);
  EXPECT_TRUE(b.IsGreaterThan(a));
  EXPECT_TRUE(a.IsLessThan(b));
  EXPECT_FALSE(a.IsGreaterThan(c));
  EXPECT_FALSE(a.IsLessThan(c));
  EXPECT_TRUE(Version(2, 0, 0).IsGreaterThan(Version(1, 9, 9)));
}

TEST(AppTest, ExceptionMessagesAreCutTo512Characters) {
  // The joining newline counts: 300 + 1 + 211 is exactly 512, while the next line's 513 loses one
  // character.
  EXPECT_EQ(kv::App::ExceptionMessage(std::string(300, 'a'), std::string(211, 'b')).size(), 512u);
  EXPECT_EQ(kv::App::ExceptionMessage(std::string(300, 'a'), std::string(212, 'b')).size(), 512u);
  std::string cut = kv::App::ExceptionMessage(std::string(400, 'a'), std::string(200, 'b'));
  EXPECT_EQ(cut.size(), 512u);
  // The cut comes off the end: index 400 is the newline after the 400 a's, so the first text
  // survives whole.
  EXPECT_EQ(cut.substr(398, 4), "aa\nb");
  EXPECT_EQ(kv::App::ExceptionMessage("x", "y"), "x\ny");
}

TEST(AppTest, ConfigFeaturesAndStoreAddresses) {
  kv::Config config;
  EXPECT_FALSE(config.IsFeatureOn("a"));
  config.features = std::vector<std::string>{"ads", "Cloud"};
  EXPECT_TRUE(config.IsFeatureOn("ads"));
  // Feature names match by exact case, and with no list at all nothing is on.
  EXPECT_FALSE(config.IsFeatureOn("cloud"));

  struct Case {
    const char* url;
    bool opened;
  } cases[] = {{"https://store.example/app", true}, {"http://store.example/app", false}, {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},      {"https://", false},                  {"", false},
               {"https://store.example/\napp", false}};
  // An address needs https, something after the scheme, and no line break within it.
  for (const Case& c : cases) EXPECT_EQ(kv::CommonAlertBox::IsStoreUrl(c.url), c.opened) << c.url;
}

TEST(AppTest, LogoTitleAndResolutionScaleFollowTheirTables) {
  using T = kv::GameLogo::Title;
  EXPECT_EQ(kv::GameLogo::TitleFor("ko"), T::Korean);
  EXPECT_EQ(kv::GameLogo::TitleFor("ja"), T::Japanese);
  EXPECT_EQ(kv::GameLogo::TitleFor("en"), T::Default);
  EXPECT_EQ(kv::GameLogo::TitleFor("zh-hant"), T::Default);
  EXPECT_FLOAT_EQ(kv::SceneSwitcher::ResolutionScaleFor(1), 5.f / 11.f);
  EXPECT_FLOAT_EQ(kv::SceneSwitcher::ResolutionScaleFor(2), 8.f / 11.f);
  EXPECT_FLOAT_EQ(kv::SceneSwitcher::ResolutionScaleFor(0), 1.f);
  EXPECT_FLOAT_EQ(kv::SceneSwitcher::ResolutionScaleFor(3), 1.f);
}

}  // namespace
