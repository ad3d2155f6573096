// Localised texts by lower-case key. Bundles are every text resource under "StringBundles", loaded once
// per process. Lookup: the settings' language, then "en", then "ko", then the key itself in lower case.
// Korean templates may carry particle groups after a placeholder: "{0}[이|가]".
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/setting/SettingService.h"
#include "foundation/strings/StringBundle.h"
#include "foundation/strings/TextFormat.h"

namespace kv {



KV_ENUM(SystemLanguage, int, Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5,
        Chinese = 6, Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
        French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20,
        Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27,
        Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33,
        Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38, Vietnamese = 39,
        ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42)

class StringBundleService : public Bean {
  KV_BEAN_CLASS(StringBundleService)

public:
  StringBundleService();

  engine::Task<bool> Initialize();

  // The settings' language, "en" while there are no settings.
  std::string language() const;

  std::string Get(std::string_view key) const;
  template <class... Values>
  std::string Get(std::string_view key, const Values&... values) const {
    return Format(Get(key), {FormatArg(values)...});
  }
  // The template filled; in Korean its particle groups resolved first. Errors log and give "".
  std::string Format(std::string_view format, const std::vector<FormatArg>& values) const;

  std::string GetWithEeGa(std::string_view key) const { return GetWithEeGaValue(Get(key)); }
  std::string GetWithEulReul(std::string_view key) const { return GetWithEulReulValue(Get(key)); }
  std::string GetWithRoEuro(std::string_view key) const { return GetWithRoEuroValue(Get(key)); }
  std::string GetWithEeGaValue(const std::string& v) const;
  std::string GetWithEulReulValue(const std::string& v) const;
  std::string GetWithRoEuroValue(const std::string& v) const;

  // Final-consonant index of the last character's Hangul syllable (negative or 0: none).
  static int GetJong(std::string_view text);
  static bool HasJong(std::string_view text) { return GetJong(text) > 0; }
  static std::vector<KoreanJosa> ParseJosa(std::string_view format);
  static std::string PreprocessJosa(std::string_view format, const std::vector<FormatArg>& values);

  void AddString(const std::string* key, std::string_view lang, const std::string* value);
  void AddString(std::string_view key, std::string_view lang, std::string_view value) {
    std::string k(key), v(value);
    AddString(&k, lang, &v);
  }
  // source names the text in a logged error.
  void LoadTsv(std::string_view text, std::string_view source = "text");
  void LoadAllBundle(std::string_view path);
  void LoadFromBundle(std::string_view path);

  static std::string GetLanguageCode();
  static std::string ToLanguageCode(SystemLanguage language);
  static std::string GetTextFor(std::string_view code);
  static SystemLanguage ToSystemLanguage(std::string_view code);

  AutoWired<SettingService> settingService{this};
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> bundleSet;
  std::set<std::string> supportLangs;
  int mlRevision = 0;
  bool isReady = false;
};

}  // namespace kv
