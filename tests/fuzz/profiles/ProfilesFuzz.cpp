// Area and room profile files: any text loads (or is refused with a logged error) without raising; a
// profile that loads writes back to text that loads to the same text; a generated layout's options
// from the file sketch without a crash.
#include "FuzzSupport.h"
#include "areagen/block/BlockProfileLoader.h"
#include "areagen/profile/KvAreaProfile.h"
#include "areagen/sketch/BluePrintSketcher.h"

namespace {

template <class TProfile>
const TProfile* LoadRoundTrip(std::string_view text, std::unique_ptr<TProfile>& keep) {
  keep = kv::BlockProfileLoader::LoadFromText<TProfile>(text, "fuzz");
  if (!keep) return nullptr;
  const std::string written = kv::BlockProfileLoader::ToText(*keep);
  auto again = kv::BlockProfileLoader::LoadFromText<TProfile>(written, "fuzz");
  KV_FUZZ_CHECK(again);
  KV_FUZZ_CHECK(kv::BlockProfileLoader::ToText(*again) == written);
  return keep.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  const auto text = kvfuzz::Text(data, size);
  std::unique_ptr<kv::KvRoomProfile> room;
  LoadRoundTrip(text, room);
  std::unique_ptr<kv::KvAreaProfile> keep;
  const kv::KvAreaProfile* area = LoadRoundTrip(text, keep);
  if (!area) return 0;
  if (const auto* sketch = area->GetBlock<kv::KvApBpSketchCave>()) {
    kv::BpSketchOption option = sketch->GetOption();
    // Sizes a designer could write, with a fixed seed so one input is one layout.
    if (option.roomCount > 64 || option.roomSize > 32 || option.smoothing > 16 || option.mapPadding > 64 ||
        option.emptyRoomRate > 4 || option.emptyRoomRate < -1) {
      return 0;
    }
    option.seed = option.seed != 0 ? option.seed : 1;
    auto bp = kv::BluePrintSketcher().Build(option);
    if (bp) KV_FUZZ_CHECK(bp->map.size() == static_cast<size_t>(bp->height));
  }
  return 0;
}
