// The preference file: any text gives a store (empty when unreadable) that answers, takes a change
// and reads it back after a reload.
#include <fstream>

#include "FuzzSupport.h"
#include "engine/assets/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  auto dir = kvfuzz::FreshFolder("prefs");
  std::ofstream(dir / "prefs.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Paths::SetPersistentDataPath(dir);  // forgets the last input's values

  using engine::PlayerPrefs;
  for (const char* key : {"a", "i", "s", "lang", ""}) {
    (void)PlayerPrefs::GetInt(key, 7);
    (void)PlayerPrefs::GetString(key, "x");
    (void)PlayerPrefs::HasKey(key);
  }
  std::string kept = PlayerPrefs::GetString("s", "none");
  PlayerPrefs::SetInt("fuzz.i", 42);
  PlayerPrefs::Reload();
  KV_FUZZ_CHECK(PlayerPrefs::GetInt("fuzz.i") == 42);
  KV_FUZZ_CHECK(PlayerPrefs::GetString("s", "none") == kept);
  return 0;
}
