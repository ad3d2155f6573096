/*
 * Reads the configuration's JSON text into a Config and publishes it as App::config(). Load
 * fetches the resource and hands it to Parse, where the helpers turn absent members into empty
 * values and wrong types into exceptions. Parse catches these and returns the reason as text, so
 * Load has a single failure path to log.
 */
#include "ui/app/AppConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "foundation/core/Log.h"
#include "ui/app/App.h"

namespace kv {

namespace {

using nlohmann::json;

// A missing or null member gives an empty string; a number or other type makes get throw, which
// fails the whole parse.
std::string Text(const json& o, const char* key) { return o.contains(key) && !o[key].is_null() ? o[key].get<std::string>() : ""; }

const json& Member(const json& o, const char* key) {
  static const json empty = json::object();
  if (!o.contains(key) || o[key].is_null()) return empty;
  if (!o[key].is_object()) throw std::invalid_argument(std::string(key) + " is not an object");
  return o[key];
}

}  // namespace

std::optional<Config> AppConfig::Parse(const std::string& text, std::string* error) {
  try {
    std::string parseError;
    auto parsed = engine::ParseJson(text, parseError);
    if (!parsed) throw std::invalid_argument(parseError);
    const json& root = *parsed;
    if (!root.is_object()) throw std::invalid_argument("the configuration is not an object");
    // Filled locally and returned only when complete, so an exception halfway discards everything
    // read so far.
    Config c;
    const json& minVersion = Member(root, "minVersion");
    c.minVersion = {Text(minVersion, "ios"), Text(minVersion, "android")};
    const json& maintenance = Member(root, "maintenance");
    c.maintenance.on = maintenance.value("on", false);
    if (maintenance.contains("messages") && !maintenance["messages"].is_null()) {
      for (const json& m : maintenance["messages"])
        c.maintenance.messages.push_back({Text(m, "lang"), Text(m, "title"), Text(m, "body")});
    }
    const json& download = Member(root, "downloadUrl");
    c.downloadUrl = {Text(download, "ios"), Text(download, "android")};
    c.url.homepage = Text(Member(root, "url"), "homepage");
    // An absent or null list leaves features unset, while [] gives an empty list; IsFeatureOn
    // answers false for both.
    if (root.contains("features") && !root["features"].is_null()) c.features = root["features"].get<std::vector<std::string>>();
    c.connections.apiServer = Text(Member(root, "connections"), "apiServer");
    return c;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

bool AppConfig::Load() {
  std::optional<std::string> text = engine::Resources::TryLoadText(kResource);
  // This path leaves App::config() as it was, whereas a malformed text below resets it to an empty
  // Config.
  if (!text) {
    log::debug("No application configuration");
    return false;
  }
  std::string error;
  std::optional<Config> config = Parse(*text, &error);
  if (!config) {
    log::error("Bad application configuration ", kResource, ": ", error);
    App::config() = {};
    return false;
  }
  App::config() = std::move(*config);
  return true;
}

}  // namespace kv
