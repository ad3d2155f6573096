/*
 * Chooses the data folder and keeps the preferences as one JSON object stored there. Both are set
 * up on first use: the path from the environment, the values from prefs.json. Each change to a
 * value rewrites the whole file through Save. Changing or resetting the path drops the loaded
 * values, so the next access reads from the folder then in force.
 */
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct PathState {
  fs::path path;
  bool set = false;
};
PathState& P() {
  static PathState p;
  return p;
}

// An empty variable counts as unset. GAME_DATA_DIR is used as it stands, the others get a
// subfolder: HOME=/home/u gives /home/u/.local/share/pixel-village.
fs::path DefaultDataPath() {
  if (const char* env = std::getenv("GAME_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pixel-village";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/pixel-village";
  return fs::temp_directory_path() / "pixel-village";
}

struct PrefState {
  nlohmann::json values = nlohmann::json::object();
  bool loaded = false;
};
PrefState& Prefs() {
  static PrefState p;
  return p;
}

fs::path PrefsFile() { return Paths::PersistentDataPath() / "prefs.json"; }

nlohmann::json& Values() {
  auto& p = Prefs();
  if (!p.loaded) {
    // Set before reading, so a missing or corrupt file is tried once and not on every access.
    p.loaded = true;
    p.values = nlohmann::json::object();
    std::ifstream in(PrefsFile(), std::ios::binary);
    if (in) {
      std::ostringstream text;
      text << in.rdbuf();
      std::string error;
      auto parsed = ParseJson(text.str(), error);
      // Valid JSON that is no object, such as [1, 2], is refused too, as the setters index by key.
      // The file on disk stays until the next Save replaces it.
      if (parsed && parsed->is_object()) {
        p.values = std::move(*parsed);
      } else {
        if (parsed) error = "not an object";
        Debug::LogError("Preferences file is corrupt; starting with defaults: " + PrefsFile().string() + ": " + error);
      }
    }
  }
  return p.values;
}

// Temporary file then rename, so a kill during the write leaves the old file whole.
void Save() {
  fs::path file = PrefsFile();
  // In the same folder as the target, so the rename stays within one file system.
  fs::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      Debug::LogError("Preferences not written: " + tmp.string());
      return;
    }
    // Replace, not raise, on text that is not UTF-8 (a value set from a device name, say).
    out << Values().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Pushes out buffered bytes so that a failure such as a full disk shows in the stream before
    // the old file is replaced.
    out.flush();
    if (!out) {
      Debug::LogError("Preferences not written: " + tmp.string());
      return;
    }
  }
  // The stream is closed by now, as the block above has ended. If the rename fails, the new values
  // still hold in memory.
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) Debug::LogError("Preferences not written: " + ec.message());
}
}  // namespace

void Paths::SetPersistentDataPath(fs::path p) {
  P().path = std::move(p);
  P().set = true;
  std::error_code ec;
  fs::create_directories(P().path, ec);
  PlayerPrefs::Reload();
}

// The reference is to shared state: a later SetPersistentDataPath or Reset changes what it shows.
const fs::path& Paths::PersistentDataPath() {
  auto& p = P();
  if (!p.set) {
    p.path = DefaultDataPath();
    p.set = true;
    std::error_code ec;
    fs::create_directories(p.path, ec);
    if (ec) Debug::LogError("Data folder not created: " + p.path.string() + ": " + ec.message());
  }
  return p.path;
}

// The next use works out the default from the environment again.
void Paths::Reset() {
  P() = {};
  PlayerPrefs::Reload();
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  auto& v = Values();
  auto it = v.find(std::string(key));
  if (it == v.end() || !it->is_number_integer()) return fallback;
  // A hand-edited number outside int keeps the fallback rather than wrapping around.
  if (it->is_number_unsigned()) {
    auto u = it->get<uint64_t>();
    return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : fallback;
  }
  auto i = it->get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i) : fallback;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Values()[std::string(key)] = value;
  Save();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  auto& v = Values();
  auto it = v.find(std::string(key));
  return it != v.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Values()[std::string(key)] = std::string(value);
  Save();
}

// True whatever the value's type: for a key holding a string, GetInt still returns its fallback.
bool PlayerPrefs::HasKey(std::string_view key) { return Values().contains(std::string(key)); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  Values().erase(std::string(key));
  Save();
}

void PlayerPrefs::DeleteAll() {
  Values() = nlohmann::json::object();
  Save();
}

// Only forgets the values in memory; the next access reads the file again.
void PlayerPrefs::Reload() { Prefs() = {}; }

}  // namespace engine
