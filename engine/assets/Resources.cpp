/*
 * Finds resources by extensionless path in an ordered list of root folders and caches loaded text
 * and images until the roots change or ClearCache is called. Loaders look in the cache, then let
 * Resolve search the roots, then read the file. Text is handed out as copies, but images are
 * pointers to surfaces the cache owns.
 */
#include "engine/assets/Resources.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
// The std::less<> comparators let the maps and the set be searched with a string_view, without
// building a string.
struct Cache {
  std::vector<fs::path> roots;
  bool rootsSet = false;
  std::map<std::string, std::string, std::less<>> text;
  std::map<std::string, std::unique_ptr<SDL_Surface, SurfaceDeleter>, std::less<>> images;
  std::set<std::string, std::less<>> missesLogged;
};
Cache& C() {
  static Cache c;
  // Default roots are filled in once, and SetRoots passes through here before replacing them, so
  // even an empty list it sets stays empty.
  if (!c.rootsSet) {
    c.rootsSet = true;
    if (const char* env = std::getenv("GAME_RESOURCES")) c.roots.emplace_back(env);
    c.roots.emplace_back(GAME_GENERATED_RESOURCES);
    c.roots.emplace_back(GAME_SOURCE_RESOURCES);
  }
  return c;
}

void LogMiss(std::string_view path) {
  auto& c = C();
  if (c.missesLogged.contains(path)) return;
  c.missesLogged.emplace(path);
  Debug::LogError("Resource not found: " + std::string(path));
}

// A resource path must stay inside its root.
bool SafePath(std::string_view path) {
  // Joining an absolute path to a root would discard the root. The check below goes by whole
  // components: "a..b" passes, "a/../b" does not.
  if (path.empty() || path.front() == '/') return false;
  fs::path p(path);
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}

// An empty file gives an empty string; none means it could not be opened.
std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

void Resources::SetRoots(std::vector<fs::path> roots) {
  auto& c = C();
  c.roots = std::move(roots);
  // Cached entries may come from roots no longer listed. This also frees the images, so pointers
  // from LoadImage end here.
  ClearCache();
}

void Resources::AddRoot(fs::path root, bool first) {
  auto& c = C();
  if (first) c.roots.insert(c.roots.begin(), std::move(root));
  else c.roots.push_back(std::move(root));
  ClearCache();
}

const std::vector<fs::path>& Resources::Roots() { return C().roots; }

std::optional<fs::path> Resources::Resolve(std::string_view path, std::initializer_list<std::string_view> exts) {
  if (!SafePath(path)) return std::nullopt;
  // Roots are the outer loop: "a.json" in an earlier root wins over "a.txt" in a later one,
  // whatever the order of extensions.
  for (auto& root : C().roots) {
    for (auto ext : exts) {
      fs::path f = root / (std::string(path) + std::string(ext));
      std::error_code ec;
      if (fs::is_regular_file(f, ec)) return f;
    }
  }
  return std::nullopt;
}

std::optional<fs::path> Resources::ResolveText(std::string_view path) { return Resolve(path, {".txt", ".tsv", ".json", ".yaml", ".yml", ".bytes", ""}); }

// A miss is neither logged nor remembered, so a file that appears later is found on the next call.
std::optional<std::string> Resources::TryLoadText(std::string_view path) {
  auto& c = C();
  if (auto it = c.text.find(path); it != c.text.end()) return it->second;
  auto file = ResolveText(path);
  if (!file) return std::nullopt;
  auto text = ReadFile(*file);
  if (text) c.text.emplace(std::string(path), *text);
  return text;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto t = TryLoadText(path);
  if (!t) LogMiss(path);
  return t;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
  auto t = LoadText(path);
  if (!t) return std::nullopt;
  // Goes through the text cache; the bytes arrive unchanged because ReadFile opens in binary mode.
  return std::vector<uint8_t>(t->begin(), t->end());
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
  // The set sorts the names and merges repeats: "a.txt" in one root and "a.json" in another are
  // listed once, as "folder/a".
  std::set<std::string> names;
  if (!SafePath(folder)) return {};
  for (auto& root : C().roots) {
    std::error_code ec;
    fs::path dir = root / std::string(folder);
    if (!fs::is_directory(dir, ec)) continue;
    for (auto& e : fs::directory_iterator(dir, ec)) {
      if (!e.is_regular_file()) continue;
      names.insert(std::string(folder) + "/" + e.path().stem().string());
    }
  }
  return {names.begin(), names.end()};
}

// The caller must not free the surface. An unreadable image is not cached, so each call tries and
// logs it again.
SDL_Surface* Resources::LoadImage(std::string_view path) {
  auto& c = C();
  if (auto it = c.images.find(path); it != c.images.end()) return it->second.get();
  auto file = Resolve(path, {".png", ""});
  if (!file) {
    LogMiss(path);
    return nullptr;
  }
  SDL_Surface* s = IMG_Load(file->string().c_str());
  if (!s) {
    Debug::LogError("Resource not readable: " + std::string(path) + " (" + IMG_GetError() + ")");
    return nullptr;
  }
  auto* raw = s;
  c.images.emplace(std::string(path), std::unique_ptr<SDL_Surface, SurfaceDeleter>(s));
  return raw;
}

void Resources::ClearCache() {
  auto& c = C();
  c.text.clear();
  c.images.clear();
  // A resource still missing is then logged once more.
  c.missesLogged.clear();
}

}  // namespace engine
