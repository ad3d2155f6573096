// The settings file: any text gives settings (the defaults when unreadable) that save and load back
// unchanged.
#include <fstream>

#include "FuzzSupport.h"
#include "engine/assets/Resources.h"
#include "foundation/setting/SettingService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  auto dir = kvfuzz::FreshFolder("settings");
  engine::Paths::SetPersistentDataPath(dir);
  std::ofstream(kv::SettingService::LocalSettingPath(), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  kv::SettingService settings;
  settings.Load();
  KV_FUZZ_CHECK(settings.value().pref.has_value());
  kv::Setting loaded = settings.value();
  settings.Save();

  kv::SettingService again;
  again.Load();
  KV_FUZZ_CHECK(again.value() == loaded);
  return 0;
}
