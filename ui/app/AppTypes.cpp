/*
 * Names the scenes, parses and compares three-part version numbers, and looks up feature switches
 * in the configuration. Version splits its text by dots, checks each part through ParseDecimal and
 * compares from major down to patch.
 */
#include "ui/app/AppTypes.h"

#include <algorithm>
#include <stdexcept>

namespace kv {

const char* SceneName(SceneType type) {
  switch (type) {
    case SceneType::Intro: return "Intro";
    case SceneType::Lobby: return "Lobby";
    case SceneType::Dungeon: return "Dungeon";
    case SceneType::World: return "World";
    case SceneType::Test: return "Test";
    case SceneType::ActRoomEdit: return "ActRoomEdit";
  }
  return "Intro";
}

namespace {
int ParseDecimal(const std::string& part) {
  size_t used = 0;
  int value = std::stoi(part, &used, 10);  // throws invalid_argument / out_of_range
  // stoi stops at the first character it cannot use: "12a" consumes 2 of 3 characters and is
  // refused here. An empty part already throws inside stoi.
  if (used != part.size()) throw std::invalid_argument("not a number: " + part);
  return value;
}
}  // namespace

Version::Version(const std::string& text, int saveFileVersion) : saveFileVersion_(saveFileVersion) { From(text); }

void Version::From(const std::string& text) {
  // Starting with one empty part makes "1..3" count as three parts, the middle one empty, so it
  // throws, while "1.2" has two and is ignored.
  std::vector<std::string> parts{""};
  for (char c : text) {
    if (c == '.') parts.emplace_back();
    else parts.back() += c;
  }
  if (parts.size() != 3) return;
  // All three are parsed before any is stored, so a bad part leaves the old version whole.
  int a = ParseDecimal(parts[0]), b = ParseDecimal(parts[1]), c = ParseDecimal(parts[2]);
  major = a;
  minor = b;
  patch = c;
}

std::string Version::ToString() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

// The first differing number decides, so 2.0.0 is greater than 1.9.9. The save file version takes
// no part.
bool Version::IsGreaterThan(const Version& o) const {
  if (major != o.major) return major > o.major;
  if (minor != o.minor) return minor > o.minor;
  return patch > o.patch;
}

bool Version::IsLessThan(const Version& o) const {
  if (major != o.major) return major < o.major;
  if (minor != o.minor) return minor < o.minor;
  return patch < o.patch;
}

bool Config::IsFeatureOn(const std::string& feature) const {
  if (!features) return false;
  return std::find(features->begin(), features->end(), feature) != features->end();
}

}  // namespace kv
