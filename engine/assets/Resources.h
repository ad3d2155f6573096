// Resources by path without extension ("Rules/Enemy", "Sound/Bgm/Village"), looked up in the resource
// roots in order (generated files from the build first, then the authored resources/ folder), cached.
// A miss is logged once per path as "Resource not found: <path>"; Try* calls stay silent.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace engine {

class GameObject;
class Transform;

class Resources {
public:
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static void AddRoot(std::filesystem::path root, bool first = true);
  static const std::vector<std::filesystem::path>& Roots();

  // The file for a resource path, trying each extension in turn (an exact file name counts too).
  static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                      std::initializer_list<std::string_view> extensions);
  static std::optional<std::filesystem::path> ResolveText(std::string_view path);

  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::string> TryLoadText(std::string_view path);
  static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
  // Resource paths (without extension) of the files directly in a folder, sorted, over all roots.
  static std::vector<std::string> ListFolder(std::string_view folder);
  // Decoded image (owned by the cache), or null.
  static SDL_Surface* LoadImage(std::string_view path);

  static void ClearCache();
};

// Templates (prefabs): functions registered under a resource path that build a game object.
class Templates {
public:
  using Factory = std::function<GameObject*(Transform* parent)>;
  static void Register(std::string path, Factory factory);
  static bool Has(std::string_view path);
  // Builds the template; logs "Template not found: <path>" and returns null for an unknown path.
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  static void Clear();
};

// The application's persistent data folder: set by option, else $GAME_DATA_DIR, else the user's
// XDG data folder. Created on first use.
class Paths {
public:
  static void SetPersistentDataPath(std::filesystem::path p);
  static const std::filesystem::path& PersistentDataPath();
  static void Reset();
};

// A persistent integer and string preference store, a JSON file in the data folder, written at every set.
class PlayerPrefs {
public:
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Forgets the loaded values; the next read loads the file again (a new data folder, tests).
  static void Reload();
};

}  // namespace engine
