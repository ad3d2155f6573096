// Scripted input: any text parses to events in frame order, or to an error naming its line.
#include "FuzzSupport.h"
#include "engine/core/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  std::string error;
  auto script = engine::InputScript::Parse(std::string(kvfuzz::Text(data, size)), &error);
  if (!script) {
    KV_FUZZ_CHECK(error.rfind("line ", 0) == 0);
    return 0;
  }
  const auto& events = script->events();
  for (size_t i = 1; i < events.size(); ++i) KV_FUZZ_CHECK(events[i - 1].frame <= events[i].frame);
  return 0;
}
