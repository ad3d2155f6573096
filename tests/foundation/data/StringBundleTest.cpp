/*
 * Exercises StringBundleService: loading tab-separated tables, looking keys up with language
 * fallbacks, choosing Korean particles, formatting numbers and reading bundle files from resource
 * roots. The StringsTest fixture links a SettingService to the bundle service, so changing the
 * language in the settings steers the next lookup. A failed Format shows up as an empty string
 * plus a log message, which LogCapture collects.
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

const char* kHeader = "key\tko\ten\tja\tru\tfr\tzh-hant\tes\tde\tth\tid\tvi\tpt\n";

class StringsTest : public ::testing::Test {
protected:
  // Wires the field by hand, with no bean container. settings is declared before sb, so it is
  // built first and destroyed last, and the pointer holds for sb's whole life.
  StringsTest() { sb.settingService.Set(&settings); }
  void Lang(const std::string& code) { settings.value().language = code; }
  SettingService settings;
  StringBundleService sb;
};

TEST_F(StringsTest, LookupFallsBackToEnglishThenKoreanThenTheKey) {
  sb.LoadTsv(std::string("# comment\n") + kHeader +
             "bd.name.3\t집\tHouse\t家\tДом\tMaison\t房子\tCasa\tHaus\tบ้าน\tRumah\tNhà\tCasa\n"
             "only.ko\t한국어\n"
             "two.lines\t\tA\\nB\n"
             "digits\t\t007\n"
             "  \n");
  struct Case {
    const char* lang;
    const char* key;
    const char* text;
  };
  // Italian has no column and takes the English House; only.ko has neither French nor English and
  // ends at Korean. An unknown key comes back in lower case.
  const Case cases[] = {
      {"fr", "Bd.Name.3", "Maison"}, {"zh-hant", "bd.name.3", "房子"}, {"it", "bd.name.3", "House"},
      {"fr", "only.ko", "한국어"},   {"en", "two.lines", "A\nB"},     {"en", "digits", "007"},
      {"en", "No.Such.Key", "no.such.key"},
  };
  for (const auto& c : cases) {
    Lang(c.lang);
    EXPECT_EQ(sb.Get(c.key), c.text) << c.lang << " " << c.key;
  }
  EXPECT_EQ(sb.Get("# comment"), "# comment");
  EXPECT_TRUE(sb.supportLangs.count("zh-hant"));
}

TEST_F(StringsTest, LaterRowsAndBundlesWinAndEmptyCellsAddNothing) {
  sb.LoadTsv(std::string(kHeader) + "k\t가\tfirst\n");
  sb.LoadTsv(std::string("en\tkey\n") + "second\tK\n");  // column order is free
  sb.LoadTsv(std::string(kHeader) + "k\t\t\n");
  Lang("en");
  // K was matched as k, so the second table replaced "first"; the empty cells of the third left
  // "second" alone.
  EXPECT_EQ(sb.Get("k"), "second");
  Lang("ko");
  EXPECT_EQ(sb.Get("k"), "가");
}

TEST_F(StringsTest, KoreanParticles) {
  Lang("ko");
  sb.LoadTsv(std::string(kHeader) + "korean.ro\t로\nkorean.euro\t으로\nkorean.ee\t이\nkorean.ga\t가\n"
                                    "korean.eul\t을\nkorean.reul\t를\nname\t검\n");
  const std::pair<const char*, const char*> cases[] = {{"검", "검이 왔다"}, {"나", "나가 왔다"}, {"Tom", "Tom가 왔다"}};
  // A final consonant picks 이 (검) and an open syllable 가 (나); Tom is not Hangul and takes 가 as
  // well.
  for (const auto& [value, text] : cases) EXPECT_EQ(sb.Format("{0}[이|가] 왔다", {value}), text);
  // Each group follows the placeholder right before it: {1} is 검 and takes 을, {0} is 나 and takes
  // 가.
  EXPECT_EQ(sb.Format("{1}[을|를] {0}[이|가]", {"나", "검"}), "검을 나가");
  // 길 ends in ㄹ, which takes 로 just as a vowel does; the ㅁ of 검 takes 으로.
  EXPECT_EQ(sb.GetWithRoEuroValue("길"), "길로");
  EXPECT_EQ(sb.GetWithRoEuroValue("검"), "검으로");
  EXPECT_EQ(sb.GetWithRoEuroValue("나"), "나로");
  EXPECT_EQ(sb.GetWithEulReulValue("검"), "검을");
  // This call takes a key and looks it up, unlike the ones above, which take the value itself.
  EXPECT_EQ(sb.GetWithEeGa("name"), "검이");
  Lang("en");
  EXPECT_EQ(sb.GetWithEeGa("name"), sb.Get("name"));
  EXPECT_EQ(sb.Format("{0}[이|가]", {"검"}), "검[이|가]");  // groups stay outside Korean
  EXPECT_EQ(StringBundleService::GetJong(""), 0);
  EXPECT_LT(StringBundleService::GetJong("a"), 0);
}

TEST_F(StringsTest, FormattingAndItsErrors) {
  Lang("en");
  EXPECT_EQ(sb.Format("{0} of {1}", {3, "x"}), "3 of x");
  // Halves round away from zero: 2.25 under 0.# gives 2.3, where half-to-even would give 2.2. A
  // negative width pads on the right, a positive one on the left.
  EXPECT_EQ(sb.Format("{0:N0}|{0:N1}|{1:F2}|{2:D3}|{1:0.#}|{0,-6}|{0,6}|", {12345, 2.25, 7}),
            "12,345|12,345.0|2.25|007|2.3|12345 | 12345|");
  // As a double, 2.675 is stored slightly below that value, yet F2 must give 2.68. P0 multiplies
  // 0.125 by 100 and rounds 12.5 to 13.
  EXPECT_EQ(sb.Format("{{0}} {0:0.##}% {1:F2} {2:P0}", {0.5f, 2.675, 0.125}), "{0} 0.5% 2.68 13 %");
  kvtest::LogCapture errors;
  EXPECT_EQ(sb.Format("{1}", {1}), "");
  EXPECT_EQ(sb.Format("{x}", {1}), "");
  EXPECT_EQ(sb.Format("a}", {}), "");
  Lang("ko");
  EXPECT_EQ(sb.Format("{3}[이|가]", {1}), "");
  // One message for each of the four failed calls, the Korean one with a particle group included.
  EXPECT_EQ(errors.messages.size(), 4u);
  EXPECT_NE(errors.messages[0].find(": {1}"), std::string::npos);
}

TEST(StringLanguages, DeviceLanguageTables) {
  EXPECT_EQ(StringBundleService::ToLanguageCode(SystemLanguage::Italian), "it");
  EXPECT_EQ(StringBundleService::ToLanguageCode(SystemLanguage::Unknown), "en");
  EXPECT_EQ(StringBundleService::ToLanguageCode(SystemLanguage::ChineseTraditional), "zh-hant");
  EXPECT_EQ(StringBundleService::ToSystemLanguage("it"), SystemLanguage::English);
  EXPECT_EQ(StringBundleService::ToSystemLanguage("ko"), SystemLanguage::Korean);
  EXPECT_EQ(StringBundleService::GetTextFor("zh"), "Chinese(Simplified)");
  EXPECT_EQ(StringBundleService::GetTextFor("xx"), "Unknown");
  setenv("GAME_LANGUAGE", "ko", 1);
  EXPECT_EQ(StringBundleService::GetLanguageCode(), "ko");
  // A code without a supported language falls back to en.
  setenv("GAME_LANGUAGE", "tlh", 1);
  EXPECT_EQ(StringBundleService::GetLanguageCode(), "en");
  // The environment belongs to the whole process, so the variable must not outlive this test.
  unsetenv("GAME_LANGUAGE");
}

TEST(StringBundles, InitializeLoadsTheFolderOnce) {
  auto root = engine::testing::MakeTempDir("kv-bundles");
  std::filesystem::create_directories(root / "StringBundles");
  std::ofstream(root / "StringBundles" / "a.txt") << kHeader << "hello\t안녕\tHello\n";
  std::ofstream(root / "StringBundles" / "b.txt") << kHeader << "hello\t\tHi\n";
  // The roots are shared by the whole process; the old ones are kept here and put back at the end.
  auto roots = engine::Resources::Roots();
  engine::Resources::SetRoots({root});
  StringBundleService sb;
  EXPECT_TRUE(sb.Initialize().Result());
  EXPECT_EQ(sb.Get("hello"), "Hi");
  std::ofstream(root / "StringBundles" / "b.txt") << kHeader << "hello\t\tChanged\n";
  EXPECT_TRUE(sb.Initialize().Result());
  // The second Initialize answers true without taking up the rewritten file.
  EXPECT_EQ(sb.Get("hello"), "Hi");

  kvtest::LogCapture errors;
  engine::Resources::SetRoots({root / "none"});
  // Drops what the earlier root loaded, so the next service depends on the empty root alone.
  engine::Resources::ClearCache();
  StringBundleService empty;
  EXPECT_TRUE(empty.Initialize().Result());
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"Can not load string bundle."}));
  EXPECT_EQ(empty.Get("Hello"), "hello");
  engine::Resources::SetRoots(roots);
}

}  // namespace
}  // namespace kv
