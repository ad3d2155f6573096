/*
 * Turns tab-separated rows into a table of key, language and text, and answers lookups and filled
 * templates from it. Loading runs from Initialize through LoadAllBundle and LoadTsv to AddString,
 * the one step that adds texts to bundleSet, so its rules on case, line breaks and empty cells
 * hold for each loaded text. Reading goes through Get; Format settles Korean particles with
 * PreprocessJosa before FormatText fills the placeholders. The language is asked for on each call
 * rather than kept here. The static code conversions at the end share one language table and touch
 * no service state.
 */
#include "foundation/strings/StringBundleService.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "foundation/core/Log.h"
#include "foundation/json/Csv.h"
#include "foundation/setting/SettingService.h"

namespace kv {

KV_BEAN(StringBundleService)

namespace {

const char* const kDefaultLangs[] = {"en", "ko", "ja", "ru", "es", "fr", "zh-hant", "de", "id", "th", "vi", "pt"};

// Works byte by byte; the cast to unsigned char is needed because tolower on a negative char is
// undefined. AddString and Get both pass keys through here, which is what makes them match
// whatever their case.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct LanguageRow {
  SystemLanguage language;
  const char* code;
  const char* name;
  SystemLanguage system;  // what the code maps back to
};

using L = SystemLanguage;
// Searched from the top, by code or by enum value, and the first match wins. The last column lets
// a code map back to a different language: "it" gives English. Unknown has no row, so it ends in
// the caller's fallback.
const LanguageRow kLanguages[] = {
    {L::Afrikaans, "af", "Afrikaans", L::Afrikaans},
    {L::Arabic, "ar", "Arabic", L::Arabic},
    {L::Basque, "eu", "Basque", L::Basque},
    {L::Belarusian, "be", "Belarusian", L::Belarusian},
    {L::Bulgarian, "bg", "Bulgarian", L::Bulgarian},
    {L::Catalan, "ca", "Catalan", L::Catalan},
    {L::Chinese, "zh", "Chinese(Simplified)", L::Chinese},
    {L::Czech, "cs", "Czech", L::Czech},
    {L::Danish, "da", "Danish", L::Danish},
    {L::Dutch, "nl", "Dutch", L::Dutch},
    {L::English, "en", "English", L::English},
    {L::Estonian, "et", "Estonian", L::Estonian},
    {L::Faroese, "fo", "Faroese", L::Faroese},
    {L::Finnish, "fi", "Finnish", L::Finnish},
    {L::French, "fr", "French", L::French},
    {L::German, "de", "German", L::German},
    {L::Greek, "el", "Greek", L::Greek},
    {L::Hebrew, "he", "Hebrew", L::Hebrew},
    {L::Hungarian, "hu", "Hungarian", L::Hungarian},
    {L::Icelandic, "is", "Icelandic", L::Icelandic},
    {L::Indonesian, "id", "Indonesian", L::Indonesian},
    {L::Italian, "it", "Italian", L::English},
    {L::Japanese, "ja", "Japanese", L::Japanese},
    {L::Korean, "ko", "Korean", L::Korean},
    {L::Latvian, "lv", "Latvian", L::Latvian},
    {L::Lithuanian, "lt", "Lithuanian", L::Lithuanian},
    {L::Norwegian, "no", "Norwegian", L::Norwegian},
    {L::Polish, "pl", "Polish", L::Polish},
    {L::Portuguese, "pt", "Portuguese", L::Portuguese},
    {L::Romanian, "ro", "Romanian", L::Romanian},
    {L::Russian, "ru", "Russian", L::Russian},
    {L::SerboCroatian, "hr", "SerboCroatian", L::SerboCroatian},
    {L::Slovak, "sk", "Slovak", L::Slovak},
    {L::Slovenian, "sl", "Slovenian", L::Slovenian},
    {L::Spanish, "es", "Spanish", L::Spanish},
    {L::Swedish, "sv", "Swedish", L::Swedish},
    {L::Thai, "th", "Thai", L::Thai},
    {L::Turkish, "tr", "Turkish", L::Turkish},
    {L::Ukrainian, "uk", "Ukrainian", L::Ukrainian},
    {L::Vietnamese, "vi", "Vietnamese", L::Vietnamese},
    {L::ChineseSimplified, "zh-hans", "Chinese(Simplified)", L::ChineseSimplified},
    {L::ChineseTraditional, "zh-hant", "Chinese(Traditional)", L::ChineseTraditional},
};

// The last UTF-8 character's code point (0 for the empty text).
char32_t LastCodePoint(std::string_view s) {
  if (s.empty()) return 0;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte of the last character.
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte tells how many bytes follow, and the shifted mask keeps its payload bits. For
  // U+AC15 the bytes are EA B0 95: extra is 2, EA & 0x0F gives 0xA, then 0x2B0, then 0xAC15. The
  // size check in the loop keeps a cut-off character from being read past its end.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
  for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

}  // namespace

StringBundleService::StringBundleService() : supportLangs(std::begin(kDefaultLangs), std::end(kDefaultLangs)) {}

// The first run drops whatever was added before it and reloads; later runs change nothing. isReady
// is set even when no bundle was found, so a failed load is not tried again.
engine::Task<bool> StringBundleService::Initialize() {
  if (!isReady) {
    supportLangs = std::set<std::string>(std::begin(kDefaultLangs), std::end(kDefaultLangs));
    bundleSet.clear();
    LoadAllBundle("StringBundles");
    isReady = true;
  }
  co_return true;
}

std::string StringBundleService::language() const {
  if (auto* s = settingService.get()) return s->value().language;
  return "en";
}

// A language without the key is skipped, and since AddString stores no empty text, an empty cell
// falls through to the next language as well.
std::string StringBundleService::Get(std::string_view key) const {
  std::string k = Lower(key);
  auto it = bundleSet.find(k);
  if (it == bundleSet.end()) return k;
  const auto& texts = it->second;
  for (const std::string& lang : {language(), std::string("en"), std::string("ko")}) {
    if (auto t = texts.find(lang); t != texts.end()) return t->second;
  }
  return k;
}

std::string StringBundleService::Format(std::string_view format, const std::vector<FormatArg>& values) const {
  try {
    // Particles must be settled first: FormatText would copy "[이|가]" into the result as plain
    // text. Both steps sit inside the try because either can throw on a bad index.
    if (language() == "ko") return FormatText(PreprocessJosa(format, values), values);
    return FormatText(format, values);
  } catch (const std::exception& e) {
    log::error(e.what(), ": ", format);
    return {};
  }
}

// Outside Korean the value comes back unchanged. In Korean the particle is itself a bundle text,
// so without that entry the key "korean.ee" or "korean.ga" is what gets appended.
std::string StringBundleService::GetWithEeGaValue(const std::string& v) const {
  if (language() != "ko") return v;
  return v + Get(GetJong(v) > 0 ? "korean.ee" : "korean.ga");
}

std::string StringBundleService::GetWithEulReulValue(const std::string& v) const {
  if (language() != "ko") return v;
  return v + Get(GetJong(v) > 0 ? "korean.eul" : "korean.reul");
}

std::string StringBundleService::GetWithRoEuroValue(const std::string& v) const {
  if (language() != "ko") return v;
  // Final consonant 8 (ㄹ) takes the same particle as no final consonant. "물" is U+BB3C, 3900 past
  // U+AC00, and 3900 % 28 is 8, so it gets "korean.ro".
  int jong = GetJong(v);
  return v + Get(jong <= 0 || jong == 8 ? "korean.ro" : "korean.euro");
}

// Hangul syllables start at U+AC00 in blocks of 28, one per final consonant with 0 for none. "강"
// is U+AC15, so 21 % 28 gives 21; "1" lies below the block and gives a negative remainder, which
// callers treat as no final consonant.
int StringBundleService::GetJong(std::string_view text) {
  if (text.empty()) return 0;
  return (static_cast<int>(LastCodePoint(text)) - 0xAC00) % 28;
}

// Collects the groups from left to right. js and je are the byte offsets of "[" and "]", not of
// the placeholder: "{0}[이|가]" gives no 0, js 3 and je 11, as each Hangul syllable takes three
// bytes.
std::vector<KoreanJosa> StringBundleService::ParseJosa(std::string_view f) {
  std::vector<KoreanJosa> found;
  size_t p = 0;
  while (true) {
    size_t open = f.find('{', p);
    if (open == std::string_view::npos) break;
    size_t close = f.find('}', open + 1);
    if (close == std::string_view::npos) break;
    p = close + 1;
    std::string_view inner = f.substr(open + 1, close - open - 1);
    int n = 0;
    auto r = std::from_chars(inner.data(), inner.data() + inner.size(), n);
    // Only a bare number counts, so a placeholder with a width or format, such as "{0:N0}", never
    // starts a group. p already stands past the "}", so each continue moves on.
    if (inner.empty() || r.ec != std::errc() || r.ptr != inner.data() + inner.size()) continue;
    if (p >= f.size() || f[p] != '[') continue;
    size_t bar = f.find('|', p);
    if (bar == std::string_view::npos) continue;
    size_t end = f.find(']', bar);
    if (end == std::string_view::npos) continue;
    found.push_back({n, static_cast<int>(p), static_cast<int>(end), std::string(f.substr(p + 1, bar - p - 1)),
                     std::string(f.substr(bar + 1, end - bar - 1))});
    p = end;
  }
  return found;
}

// Replaces each bracket group with one of its two particles and leaves the placeholder for
// FormatText. With the value "물", "{0}[이|가]" becomes "{0}이". The choice rests on the value's plain
// text, before any format is applied.
std::string StringBundleService::PreprocessJosa(std::string_view format, const std::vector<FormatArg>& values) {
  auto groups = ParseJosa(format);
  if (groups.empty()) return std::string(format);
  std::string out;
  size_t from = 0;
  for (const auto& g : groups) {
    if (g.no < 0 || static_cast<size_t>(g.no) >= values.size()) {
      throw std::invalid_argument("Index was out of range of the values");
    }
    // Copies from the end of the previous group up to "[", which includes the placeholder. This
    // needs the groups in rising order, as ParseJosa returns them.
    out.append(format.substr(from, static_cast<size_t>(g.js) - from));
    out += GetJong(values[static_cast<size_t>(g.no)].ToString()) > 0 ? g.withJong : g.withoutJong;
    from = static_cast<size_t>(g.je) + 1;
  }
  out.append(format.substr(from));
  return out;
}

// A null value is skipped silently, while a null key with a value is logged. Adding the same key
// and language again replaces the earlier text.
void StringBundleService::AddString(const std::string* key, std::string_view lang, const std::string* value) {
  if (!value) return;
  if (!key) {
    log::error("null key:", *value);
    return;
  }
  std::string text = *value;
  // A backslash and n in a cell stand for a line break.
  std::string broken;
  broken.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      broken += '\n';
      ++i;
    } else {
      broken += text[i];
    }
  }
  text = std::move(broken);
  // Leaving before bundleSet is touched keeps empty cells from creating an entry or adding to
  // supportLangs.
  if (text.empty()) return;
  auto& texts = bundleSet[Lower(*key)];
  supportLangs.emplace(lang);
  texts[std::string(lang)] = std::move(text);
}

// Drops blank lines, parses the rest as one table and adds it row by row. Parsing finishes before
// the first AddString, so a text that fails to parse adds nothing.
void StringBundleService::LoadTsv(std::string_view text, std::string_view source) {
  std::string cleaned;
  size_t pos = 0;
  // The <= lets a last line without a line break through; end is then the text size and pos passes
  // it, which ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = record_detail::Trim(text.substr(pos, end - pos));
    if (!line.empty()) {
      if (!cleaned.empty()) cleaned += '\n';
      cleaned.append(line);
    }
    pos = end + 1;
  }
  std::vector<StringBundle> rows;
  Json json;
  try {
    // Cells stay text, so digits or "TRUE" in a text keep their spelling.
    json = Csv2Json::ToJsonValue(cleaned, '\t', false);
    std::string error;
    if (!FromJson(json, rows, error)) throw std::runtime_error(error);
  } catch (const std::exception& e) {
    log::error("Can not read string bundle ", source, ": ", e.what());
    return;
  }
  for (const auto& row : rows) {
    const std::string* key = &row.key;
    const std::pair<const char*, const std::string*> langs[] = {
        {"ko", &row.ko}, {"en", &row.en}, {"ja", &row.ja}, {"ru", &row.ru}, {"fr", &row.fr}, {"es", &row.es},
        {"zh-hant", &row.zhHant}, {"de", &row.de}, {"id", &row.id}, {"th", &row.th}, {"vi", &row.vi},
        {"pt", &row.pt}};
    for (const auto& [lang, value] : langs) AddString(key, lang, value);
  }
}

// Assets load in the order ListFolder gives them, and a later one overrides equal keys. The error
// concerns reading only: a text that was read but failed to parse still counts as found.
void StringBundleService::LoadAllBundle(std::string_view path) {
  auto assets = engine::Resources::ListFolder(path);
  bool any = false;
  for (const auto& asset : assets) {
    if (auto text = engine::Resources::TryLoadText(asset)) {
      any = true;
      LoadTsv(*text, asset);
    }
  }
  if (!any) log::error("Can not load string bundle.");
}

// Adds to the texts already held without clearing them, and can be used whatever isReady says.
void StringBundleService::LoadFromBundle(std::string_view path) {
  auto text = engine::Resources::TryLoadText(path);
  if (!text) {
    log::error("Can not load string bundle ", path);
    return;
  }
  LoadTsv(*text, path);
}

// The device's code must equal a table code exactly; otherwise Unknown leads to "en".
std::string StringBundleService::GetLanguageCode() {
  std::string device = engine::Application::systemLanguage();
  for (const auto& row : kLanguages) {
    if (device == row.code) return ToLanguageCode(row.language);
  }
  return ToLanguageCode(SystemLanguage::Unknown);
}

std::string StringBundleService::ToLanguageCode(SystemLanguage language) {
  for (const auto& row : kLanguages) {
    if (row.language == language) return row.code;
  }
  return "en";
}

std::string StringBundleService::GetTextFor(std::string_view code) {
  for (const auto& row : kLanguages) {
    if (code == row.code) return row.name;
  }
  return "Unknown";
}

SystemLanguage StringBundleService::ToSystemLanguage(std::string_view code) {
  for (const auto& row : kLanguages) {
    if (code == row.code) return row.system;
  }
  return SystemLanguage::English;
}

}  // namespace kv
