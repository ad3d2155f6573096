#include "online/image/ImageLoaderService.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/assets/Resources.h"
#include "engine/net/HttpClient.h"
#include "foundation/core/Log.h"
#include "foundation/files/PersistenceUtil.h"

namespace kv {

KV_BEAN(ImageLoaderService)

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string RemoveAll(std::string s, const std::string& part) {
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at)) s.erase(at, part.size());
  return s;
}

}  // namespace

void ImageLoaderService::SetPaths() {
  const std::string root = engine::Paths::PersistentDataPath().string();
  dbFilePath = root + "/imageCache.db";
  cacheRoot = root + "/ImageCache/";
}

engine::Task<bool> ImageLoaderService::Initialize() {
  if (isReady) co_return true;
  cacheLife = 86400;
  maxMemoryCacheCount = 50;
  maxFileCacheCount = 128;
  SetPaths();
  LoadMeta();
  PersistenceUtil::CreateFolder(cacheRoot);
  isReady = true;
  co_return true;
}

int64_t ImageLoaderService::UnixTimeNow() const {
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string ImageLoaderService::NewGuid() {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
    out += hex[rng() & 15];
  }
  return out;
}

bool ImageLoaderService::IsGuid(const std::string& name) {
  if (name.size() != 36) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (name[i] == '-')) return false;
    if (!dash && !std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

std::shared_ptr<engine::Texture> ImageLoaderService::Decode(const std::vector<uint8_t>& bytes, const std::string& name) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* decoded = IMG_Load_RW(rw, 1);
  if (!decoded) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!argb) return nullptr;
  auto texture = engine::Texture::FromSurface(argb, name);
  SDL_FreeSurface(argb);
  return texture;
}

engine::Task<std::shared_ptr<engine::Texture>> ImageLoaderService::LoadTexture(std::string url) {
  // Before Initialize the cache folder is not known yet: never a file relative to the working folder.
  if (cacheRoot.empty()) SetPaths();
  const bool resource = Contains(url, "res://");
  const bool web = !resource && url.rfind("https://", 0) == 0;
  if (!resource && !web) {
    log::info("not a vaild url");
    co_return nullptr;
  }
  if (auto hit = FindInCache(url)) co_return hit;
  if (auto hit = FindInFileCache(url)) {
    CacheInMemory(url, hit);
    co_return hit;
  }
  std::optional<std::vector<uint8_t>> bytes;
  if (resource) {
    bytes = LoadImageFromResource(RemoveAll(url, "res://"));
  } else {
    auto downloaded = co_await LoadImageFromWeb(url);
    bytes = std::move(downloaded);
  }
  if (!bytes || bytes->empty()) {
    log::info("request failed: ", url);
    co_return nullptr;
  }
  std::shared_ptr<engine::Texture> texture = Decode(*bytes, url);
  if (!texture) {
    log::info("can not read image: ", url);
    co_return nullptr;
  }
  CacheInMemory(url, texture);
  if (web) CacheInFile(url, *bytes);
  co_return texture;
}

std::optional<std::vector<uint8_t>> ImageLoaderService::LoadImageFromResource(const std::string& path) {
  // Resource paths stay inside the resource roots.
  if (Contains(path, "..")) return std::nullopt;
  return PersistenceUtil::ReadBinaryResource(path);
}

engine::Task<std::optional<std::vector<uint8_t>>> ImageLoaderService::LoadImageFromWeb(std::string url) {
  engine::HttpRequest request;
  request.url = std::move(url);
  request.timeoutMilliseconds = downloadTimeoutMs;
  request.caFile = caFile;
  engine::HttpResponse response = co_await engine::HttpClient::Send(request);
  if (!response.hasResponse || !IsSuccess(response.status) || response.body.empty()) co_return std::nullopt;
  co_return std::vector<uint8_t>(response.body.begin(), response.body.end());
}

std::shared_ptr<engine::Texture> ImageLoaderService::FindInCache(const std::string& url) const {
  for (const CachedImage& c : cache) {
    if (c.url == url) return c.texture;
  }
  return nullptr;
}

std::shared_ptr<engine::Texture> ImageLoaderService::FindInFileCache(const std::string& url) {
  auto it = fileCacheMeta.find(url);
  if (it == fileCacheMeta.end()) return nullptr;
  if (it->second.time + cacheLife < UnixTimeNow()) return nullptr;
  try {
    auto bytes = PersistenceUtil::ReadBinaryFile(cacheRoot + it->second.file);
    if (!bytes || bytes->empty()) {
      log::error("invalid file!");
      return nullptr;
    }
    auto texture = Decode(*bytes, url);
    if (texture) return texture;
    fileCacheMeta.erase(it);
    log::error("dirty file!");
  } catch (const std::exception& e) {
    log::error(e.what());
  }
  return nullptr;
}

void ImageLoaderService::CacheInMemory(const std::string& url, std::shared_ptr<engine::Texture> texture) {
  if (static_cast<int>(cache.size()) > maxMemoryCacheCount) cache.pop_front();
  if (texture) cache.push_back({url, std::move(texture)});
}

void ImageLoaderService::CacheInFile(const std::string& url, const std::vector<uint8_t>& bytes) {
  ImageFileCacheMeta meta{url, NewGuid(), UnixTimeNow()};
  if (auto it = fileCacheMeta.find(url); it != fileCacheMeta.end()) meta.file = it->second.file;
  fileCacheMeta[url] = meta;
  if (PersistenceUtil::WriteBinaryFile(cacheRoot + meta.file, bytes)) {
    PackFileCache();
    SaveMeta();
  } else {
    log::info("Can not cache image!");
  }
}

void ImageLoaderService::PackFileCache() {
  const int count = static_cast<int>(fileCacheMeta.size());
  if (count < maxFileCacheCount) return;
  std::vector<ImageFileCacheMeta> metas;
  for (auto& [url, m] : fileCacheMeta) metas.push_back(m);
  std::stable_sort(metas.begin(), metas.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  for (int i = 0; i < count - maxFileCacheCount; ++i) {
    if (IsGuid(metas[i].file)) PersistenceUtil::DeleteFile(cacheRoot + metas[i].file);
    fileCacheMeta.erase(metas[i].url);
  }
}

void ImageLoaderService::LoadMeta() {
  if (dbFilePath.empty()) SetPaths();
  fileCacheMeta.clear();
  std::string text = PersistenceUtil::LoadTextFile(dbFilePath);
  if (text.empty()) {
    // No meta file: no cache file can be trusted, and none may be left as an orphan.
    PersistenceUtil::DeleteFolder(cacheRoot);
    return;
  }
  std::vector<ImageFileCacheMeta> metas;
  std::string error;
  if (!FromJsonText(text, metas, error)) {
    PersistenceUtil::DeleteFolder(cacheRoot);
    log::error("The image cache's meta file cannot be read: ", error);
    return;
  }
  for (ImageFileCacheMeta& m : metas) {
    if (!IsGuid(m.file)) {
      log::error("An image cache entry names a file outside the cache; dropped");
      continue;
    }
    fileCacheMeta.try_emplace(m.url, std::move(m));
  }
}

void ImageLoaderService::SaveMeta() {
  std::vector<ImageFileCacheMeta> metas;
  for (auto& [url, m] : fileCacheMeta) metas.push_back(m);
  PersistenceUtil::SaveTextFile(dbFilePath, ToJsonText(metas));
}

}  // namespace kv
