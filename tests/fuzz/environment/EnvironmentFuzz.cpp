// The environment settings: any text either reads as an Environment or fails with EnvironmentError
// (never another error, never a crash), and merging what was read over itself only grows the lists.
#include "FuzzSupport.h"
#include "online/env/Environment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  std::string text(kvfuzz::Text(data, size));
  std::optional<kv::Environment> env;
  try {
    env = kv::Environment::Parse(text, "fuzz");
  } catch (const kv::EnvironmentError&) {
    return 0;
  }
  if (!env) return 0;
  kv::Environment merged = *env;
  merged.Merge(env);
  const size_t before = env->testDevices ? env->testDevices->size() : 0;
  const size_t after = merged.testDevices ? merged.testDevices->size() : 0;
  KV_FUZZ_CHECK(after == 2 * before);
  KV_FUZZ_CHECK(merged.admobAndroid.has_value() == env->admobAndroid.has_value());
  return 0;
}
