// JSON records: any text is read as a record or refused with a reason, leaving the target as it was;
// a record read writes text that reads back to the same text, and that streamed text is the dump of the
// record's tree. The one-pass parse gives the library's value or its error. The first byte picks the
// record class.
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/setting/Setting.h"
#include "model/hero/KvHeroDAO.h"
#include "model/player/KvPlayerDAO.h"
#include "model/save/Slot.h"

namespace kvfuzz {

KV_ENUM(Shade, uint8_t, None = 0, Light = 1, Dark = 7)

// One member of every kind the reader converts.
struct Inner {
  int16_t small = 0;
  std::optional<double> maybe;
  KV_RECORD(Inner, small, maybe)
};
struct AllKinds {
  int8_t i8 = 0;
  uint16_t u16 = 0;
  int i = 0;
  int64_t i64 = 0;
  uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  Shade shade = Shade::None;
  std::string text;
  std::optional<int> maybe;
  std::unique_ptr<Inner> owned;
  std::vector<Inner> list;
  std::set<int> keys;
  std::map<int, std::string> byNumber;
  std::map<Shade, int> byShade;
  std::map<std::string, std::vector<float>> byName;
  kv::Json raw;
  KV_RECORD(AllKinds, i8, u16, i, i64, u64, f, d, b, shade, text, maybe, owned, list, keys, byNumber, byShade, byName,
            raw)
};

void SameParse(std::string_view text) {
  std::string error;
  auto mine = engine::ParseJson<kv::Json>(text, error);
  if (!mine && error.find("nested deeper") != std::string::npos) return;
  try {
    kv::Json library = kv::Json::parse(text);
    KV_FUZZ_CHECK(mine && *mine == library);
  } catch (const nlohmann::json::exception& e) {
    KV_FUZZ_CHECK(!mine && error == std::string("Invalid JSON text: ") + e.what());
  }
}

template <class T>
void RoundTrip(std::string_view text) {
  SameParse(text);
  T target{};
  const std::string untouched = kv::ToJsonText(target);
  std::string error;
  if (!kv::FromJsonText(text, target, error)) {
    KV_FUZZ_CHECK(!error.empty());
    KV_FUZZ_CHECK(kv::ToJsonText(target) == untouched);
    return;
  }
  std::string written = kv::ToJsonText(target);
  KV_FUZZ_CHECK(written == kv::ToJson(target).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  T again{};
  KV_FUZZ_CHECK(kv::FromJsonText(written, again, error));
  KV_FUZZ_CHECK(kv::ToJsonText(again) == written);
}

}  // namespace kvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  if (size == 0) return 0;
  std::string_view text = kvfuzz::Text(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0: kvfuzz::RoundTrip<kvfuzz::AllKinds>(text); break;
    case 1: kvfuzz::RoundTrip<kv::Setting>(text); break;
    case 2: kvfuzz::RoundTrip<kv::KvHeroDAO>(text); break;
    case 3: kvfuzz::RoundTrip<kv::KvPlayerDAO>(text); break;
    default: kvfuzz::RoundTrip<kv::Slots>(text); break;
  }
  return 0;
}
