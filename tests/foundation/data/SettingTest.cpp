/*
 * Runs SettingService against a real file named setting in a temporary folder and looks at both
 * the loaded value and the text written. The fixture points the persistent data path at that
 * folder before each test and resets it afterwards. Most tests write a file or change a value,
 * then compare the service's state with a Setting built by hand.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/setting/SettingService.h"
#include "foundation/strings/StringBundleService.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

class SettingTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = engine::testing::MakeTempDir("kv-setting");
    engine::Paths::SetPersistentDataPath(dir);
  }
  void TearDown() override { engine::Paths::Reset(); }
  // The temporary stream closes at the end of the statement, so the text is in the file before a
  // service reads it.
  void WriteFile(const std::string& text) { std::ofstream(dir / "setting") << text; }
  std::string ReadFile() {
    std::ifstream in(dir / "setting");
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool Init(SettingService& s) {
    auto t = s.Initialize();
    // Result is asked for only once the task has completed; a task still pending counts as a
    // failure.
    return t.IsCompleted() && t.Result();
  }
  std::filesystem::path dir;
};

TEST_F(SettingTest, NoFileGivesDefaultsWithDeviceLanguage) {
  SettingService s;
  EXPECT_TRUE(Init(s));
  Setting fresh;
  EXPECT_EQ(s.value(), fresh);
  // Together with the comparison above, this means a default Setting already carries the device
  // language.
  EXPECT_EQ(s.value().language, StringBundleService::GetLanguageCode());
  s.value().language = "en";
  s.Save();
  EXPECT_EQ(ReadFile(),
            R"({"language":"en","graphicQuality":2,"resolution":1,"bgm":true,"soundFx":true,"localNotification":true,)"
            R"("heroAura":true,"landscape":false,"shadowEffect":true,"padOpacity":50,"vibrationIntensity":100,)"
            R"("pref":{"termsAgreed":false}})");
}

TEST_F(SettingTest, PartialFileKeepsOtherDefaults) {
  struct Case {
    const char* file;
    bool bgm;
    int padOpacity;
  };
  const Case cases[] = {
      {R"({"bgm":false})", false, 50},
      {R"({"BGM":"false","padOpacity":"30","pref":null,"unknown":[1]})", false, 30},
      {R"({"pref":{}})", true, 50},
  };
  for (const auto& c : cases) {
    WriteFile(c.file);
    SettingService s;
    EXPECT_TRUE(Init(s));
    Setting expected;
    expected.bgm = c.bgm;
    expected.padOpacity = c.padOpacity;
    EXPECT_EQ(s.value(), expected) << c.file;
    // Holds for the second file too, where "pref" is null: the default record stays in place.
    EXPECT_TRUE(s.value().pref.has_value());
  }
}

TEST_F(SettingTest, CorruptFileGivesDefaultsAndAnError) {
  for (const char* bad : {"{\"bgm\":", "[1,2]", "{\"padOpacity\":\"lots\"}", "\x01\x02"}) {
    WriteFile(bad);
    kvtest::LogCapture errors;
    SettingService s;
    EXPECT_TRUE(Init(s));
    EXPECT_EQ(s.value(), Setting{}) << bad;
    // Damage costs one message per file, while Initialize still answers true.
    EXPECT_EQ(errors.messages.size(), 1u) << bad;
  }
}

TEST_F(SettingTest, SyncSavesThenNotifiesAndInitializeDropsSubscribers) {
  SettingService s;
  Init(s);
  s.isDev = true;
  std::vector<int> calls;
  s.AddSettingUpdate([&](Setting& v) {
    calls.push_back(1);
    EXPECT_FALSE(v.bgm);
    EXPECT_NE(ReadFile().find("\"bgm\":false"), std::string::npos);  // saved before the call
  });
  int second = s.AddSettingUpdate([&](Setting&) { calls.push_back(2); });
  s.value().bgm = false;
  s.Sync();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  s.RemoveSettingUpdate(second);
  s.Sync();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
  Init(s);
  EXPECT_FALSE(s.isDev);
  EXPECT_FALSE(s.value().bgm);  // read back from the file
  s.Sync();
  // The second Init dropped the remaining subscriber, so this Sync leaves the count at 3.
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace kv
