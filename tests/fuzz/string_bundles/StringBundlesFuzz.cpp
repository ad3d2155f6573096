// String bundles: any table text loads (or is refused, logged) without raising, and every text loaded
// fills as a template, in Korean too, with a bounded result or a logged error.
#include <limits>

#include "FuzzSupport.h"
#include "foundation/strings/StringBundleService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  kv::StringBundleService bundles;
  bundles.LoadTsv(kvfuzz::Text(data, size));
  const std::vector<kv::FormatArg> values = {
      kv::FormatArg(std::numeric_limits<int64_t>::min()), kv::FormatArg(-1), kv::FormatArg(0), kv::FormatArg(1234567),
      kv::FormatArg(2.675), kv::FormatArg(-1e300), kv::FormatArg(std::numeric_limits<double>::quiet_NaN()),
      kv::FormatArg("가"), kv::FormatArg("text")};
  for (const auto& [key, texts] : bundles.bundleSet) {
    if (auto en = texts.find("en"); en != texts.end()) KV_FUZZ_CHECK(bundles.Get(key) == en->second);
    for (const auto& [lang, text] : texts) {
      std::string filled = bundles.Format(text, values);
      // Each placeholder adds at most a value's text padded to the widest column.
      KV_FUZZ_CHECK(filled.size() <= text.size() * 1100 + 1024);
      try {
        (void)kv::FormatText(kv::StringBundleService::PreprocessJosa(text, values), values);
      } catch (const std::invalid_argument&) {
      }
    }
  }
  return 0;
}
