// The authored string bundles: every language present, English complete, templates well formed.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "foundation/strings/StringBundleService.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

// These are the exact keys of the language maps in the bundle, so a spelling such as zh-hant has
// to match the data.
const char* kLangs[] = {"ko", "en", "ja", "ru", "fr", "zh-hant", "es", "de", "th", "id", "vi", "pt"};

// Loads the authored bundles afresh for each test, since the framework builds a new fixture, and
// with it a new service, every time.
class BundleContentTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Resources::ClearCache();
    // The capture must exist before Initialize runs, because a load that succeeds but logs an
    // error also counts as a failure here.
    kvtest::LogCapture errors;
    ASSERT_TRUE(sb.Initialize().Result());
    ASSERT_TRUE(errors.messages.empty()) << errors.messages.front();
  }
  StringBundleService sb;
};

TEST_F(BundleContentTest, EveryKeyHasEveryLanguageAndLanguagesAreTranslated) {
  ASSERT_GT(sb.bundleSet.size(), 300u);
  std::map<std::string, int> sameAsEnglish;
  for (const auto& [key, texts] : sb.bundleSet) {
    if (key.rfind("korean.", 0) == 0) {
      EXPECT_EQ(texts.size(), 1u) << key;  // particles exist in Korean only
      continue;
    }
    for (const char* lang : kLangs) {
      // Stops the test at a missing language, before texts.at would throw for it.
      ASSERT_TRUE(texts.count(lang)) << key << " has no " << lang;
      if (texts.at(lang) == texts.at("en")) ++sameAsEnglish[lang];
    }
  }
  for (const char* lang : kLangs) {
    if (std::string(lang) == "en") continue;
    // Some texts are rightly the same in two languages, so a quarter of the keys is the limit:
    // with 400 keys, 99 equal texts pass and 100 fail.
    EXPECT_LT(sameAsEnglish[lang], static_cast<int>(sb.bundleSet.size()) / 4) << lang << " copies English";
  }
  for (const char* key : {"common.days", "intro.SettingService.failed", "intro.RuleService.failed", "hero.name",
                          "bd.name.20", "mat.name.13", "item.151.name", "skill.57.name", "korean.ee"}) {
    // The bundle holds its keys in lower case, so intro.SettingService.failed is looked up as
    // intro.settingservice.failed.
    std::string lower = key;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(sb.bundleSet.count(lower)) << key;
  }
}

TEST_F(BundleContentTest, TemplatesFormatInEveryLanguage) {
  // Four arguments of mixed kinds, so placeholders 0 to 3 find a value.
  const std::vector<FormatArg> values = {"검", 2, 3.5, "x"};
  kvtest::LogCapture errors;
  for (const char* lang : kLangs) {
    sb.settingService.Set(nullptr);
    SettingService settings;
    settings.value().language = lang;
    sb.settingService.Set(&settings);
    for (const auto& [key, texts] : sb.bundleSet) {
      auto it = texts.find(lang);
      if (it == texts.end()) continue;
      // The formatted text is dropped; what counts is whether an error was logged, which is
      // checked after all languages have run.
      sb.Format(it->second, values);
      // Particle marks belong in Korean texts alone; in another language they would be a leftover
      // from translation.
      if (std::string(lang) != "ko") {
        EXPECT_TRUE(StringBundleService::ParseJosa(it->second).empty()) << lang << " " << key;
      }
    }
    // The service holds a pointer to the local settings, so it is detached before they go out of
    // scope.
    sb.settingService.Set(nullptr);
  }
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

}  // namespace
}  // namespace kv
