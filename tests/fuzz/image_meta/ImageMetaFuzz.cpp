// The image cache's meta file: any text loads without raising; only entries naming a GUID file are
// kept; nothing outside the cache folder is read or deleted, even when the cache is packed to nothing;
// what was kept saves and loads back to the same entries.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "foundation/files/PersistenceUtil.h"
#include "online/image/ImageLoaderService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietLogs();
  auto dir = kvfuzz::FreshFolder("image_meta");
  std::ofstream(dir / "slots") << "the save";
  std::ofstream(dir / "imageCache.db", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  kv::ImageLoaderService first;
  first.dbFilePath = (dir / "imageCache.db").string();
  first.cacheRoot = (dir / "ImageCache").string() + "/";
  first.LoadMeta();
  for (const auto& [url, meta] : first.fileCacheMeta) KV_FUZZ_CHECK(kv::ImageLoaderService::IsGuid(meta.file));
  first.SaveMeta();

  kv::ImageLoaderService second;
  second.dbFilePath = first.dbFilePath;
  second.cacheRoot = first.cacheRoot;
  second.LoadMeta();
  KV_FUZZ_CHECK(second.fileCacheMeta.size() == first.fileCacheMeta.size());
  second.maxFileCacheCount = 0;
  second.PackFileCache();
  KV_FUZZ_CHECK(second.fileCacheMeta.empty());
  KV_FUZZ_CHECK(kv::PersistenceUtil::LoadTextFile((dir / "slots").string()) == "the save");
  return 0;
}
