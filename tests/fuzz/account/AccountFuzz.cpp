// The account file: any text loads (kept aside when unreadable) without raising, and what was loaded
// saves to a file that loads to the same artifacts and summaries, with nothing kept aside.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "online/account/AccountService.h"

namespace {

struct Account {
  kv::KvArtifactRepository artifacts;
  kv::KvPlaySummaryRepository summaries;
  kv::AccountService store;
  explicit Account(const std::string& path) {
    store.artifactRepository.Set(&artifacts);
    store.summaryRepository.Set(&summaries);
    store.path = path;
  }
};

bool HasAside(const std::filesystem::path& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().find(".corrupt") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  auto dir = kvfuzz::FreshFolder("account");
  std::string path = (dir / "account").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  Account first(path);
  first.store.LoadAccount();
    first.store.SaveAccount();
  std::string saved = kv::ToJsonText(first.store.account);
  bool asideBefore = HasAside(dir);
  std::filesystem::remove(dir / "account.corrupt");

  Account second(path);
  second.store.LoadAccount();
  KV_FUZZ_CHECK(!HasAside(dir));
  KV_FUZZ_CHECK(second.artifacts.ExportJson() == first.artifacts.ExportJson());
  KV_FUZZ_CHECK(second.summaries.ExportJson() == first.summaries.ExportJson());
  second.store.SaveAccount();
  KV_FUZZ_CHECK(kv::ToJsonText(second.store.account) == saved);
  (void)asideBefore;
  return 0;
}
