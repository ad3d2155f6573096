// Blueprint map text: any text either reads as a grid or raises std::invalid_argument, and a grid
// that reads writes back to a text that reads to the same grid.
#include <stdexcept>

#include "FuzzSupport.h"
#include "model/area/BpGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  const std::string text(kvfuzz::Text(data, size));
  kv::BpGrid grid;
  try {
    grid = kv::DeserializeMap(text);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  for (const auto& row : grid) KV_FUZZ_CHECK(row.size() == grid.front().size());
  const std::string again = kv::SerializeMap(grid);
  // Fields are masked on read, so a read grid always fits its widths and round-trips.
  KV_FUZZ_CHECK(kv::DeserializeMap(again) == grid);
  return 0;
}
