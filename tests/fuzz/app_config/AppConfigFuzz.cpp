// The application configuration: any text gives a configuration or a reason, never raises.
#include "FuzzSupport.h"
#include "ui/app/AppConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  std::string error;
  auto config = kv::AppConfig::Parse(std::string(kvfuzz::Text(data, size)), &error);
  KV_FUZZ_CHECK(config.has_value() || !error.empty());
  return 0;
}
