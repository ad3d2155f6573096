// The application's phase and scenes, and its version and remote-configuration records.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

enum class Phase { Development = 0, Production = 1 };

// Scenes are loaded by the member's name; the transit scene "Empty" is not one of them.
enum class SceneType { Intro = 0, Lobby = 1, Dungeon = 2, World = 3, Test = 4, ActRoomEdit = 5 };
const char* SceneName(SceneType type);

class Version {
public:
  Version() = default;
  // Throws std::invalid_argument for a part that is not a number.
  Version(const std::string& text, int saveFileVersion);
  Version(int major, int minor, int patch) : major(major), minor(minor), patch(patch) {}

  // Exactly three '.'-separated parts fill the numbers; any other count leaves them unchanged.
  void From(const std::string& text);
  std::string ToString() const;
  bool IsGreaterThan(const Version& other) const;
  bool IsLessThan(const Version& other) const;
  int saveFileVersion() const { return saveFileVersion_; }

  int major = 0, minor = 0, patch = 0;

private:
  int saveFileVersion_ = 0;
};

struct ConfigMinVersion {
  std::string ios, android;
};
struct ConfigDownloadUrl {
  std::string ios, android;
};
struct ConfigUrl {
  std::string homepage;
};
struct ConfigConnection {
  std::string apiServer;
};
struct ConfigNoticeContent {
  std::string lang, title, body;
};
struct ConfigMaintenance {
  bool on = false;
  std::vector<ConfigNoticeContent> messages;
};

struct Config {
  ConfigMinVersion minVersion;
  ConfigMaintenance maintenance;
  ConfigDownloadUrl downloadUrl;
  ConfigUrl url;
  std::optional<std::vector<std::string>> features;
  ConfigConnection connections;

  std::string GetDownloadUrl() const { return downloadUrl.android; }
  bool IsFeatureOn(const std::string& feature) const;
};

// The body of a failed answer of the game server.
struct ErrorResponse {
  std::string message;
  int64_t timestamp = 0;
};

}  // namespace kv
