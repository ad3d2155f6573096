// Image addresses to textures: "https://" addresses are downloaded, "res://" addresses read from the
// game's resources. Decoded textures stay in a small memory cache; downloaded bytes also go to a file
// cache under the persistent data folder, described by a meta file, so an image fetched within the
// last day is not fetched again after a restart.
//
// The cache only touches files named by a GUID directly inside its own folder: a meta entry naming
// anything else is dropped and its "file" never read or deleted. Plain "http://" is not fetched.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/render/Texture.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/json/JsonRecord.h"

namespace kv {

struct ImageFileCacheMeta {
  std::string url;
  std::string file;
  int64_t time = 0;
  KV_RECORD(ImageFileCacheMeta, url, file, time)
};

struct CachedImage {
  std::string url;
  std::shared_ptr<engine::Texture> texture;
};

class ImageLoaderService : public Bean {
  KV_BEAN_CLASS(ImageLoaderService)

public:
  int maxMemoryCacheCount = 50;
  int maxFileCacheCount = 128;
  int cacheLife = 86400;
  std::string dbFilePath;
  std::string cacheRoot;
  std::map<std::string, ImageFileCacheMeta> fileCacheMeta;
  std::deque<CachedImage> cache;
  bool isReady = false;

  // Unix seconds; the wall clock unless replaced (tests).
  std::function<int64_t()> clock;
  // Download time-out; extra trusted certificates (tests).
  int downloadTimeoutMs = 10000;
  std::string caFile;

  engine::Task<bool> Initialize();
  engine::Task<std::shared_ptr<engine::Texture>> LoadTexture(std::string url);

  void LoadMeta();
  void SaveMeta();
  std::shared_ptr<engine::Texture> FindInCache(const std::string& url) const;
  std::shared_ptr<engine::Texture> FindInFileCache(const std::string& url);
  void CacheInMemory(const std::string& url, std::shared_ptr<engine::Texture> texture);
  void CacheInFile(const std::string& url, const std::vector<uint8_t>& bytes);
  void PackFileCache();
  static std::optional<std::vector<uint8_t>> LoadImageFromResource(const std::string& path);
  engine::Task<std::optional<std::vector<uint8_t>>> LoadImageFromWeb(std::string url);

  int64_t UnixTimeNow() const;
  static bool IsSuccess(long status) { return (status >= 200 && status <= 299) || status == 304; }
  // 32 hexadecimal digits in groups 8-4-4-4-12.
  static std::string NewGuid();
  static bool IsGuid(const std::string& name);
  // PNG or JPEG bytes to a texture; null when they are not an image.
  static std::shared_ptr<engine::Texture> Decode(const std::vector<uint8_t>& bytes, const std::string& name);

private:
  void SetPaths();
};

}  // namespace kv
