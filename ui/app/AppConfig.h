// The application's remote configuration, read from the text resource "Config/App" (JSON with the
// members of Config). A missing resource leaves the configuration empty; a malformed one is logged
// and also leaves it empty, so the update button opens nothing rather than a half-read address.
#pragma once
#include <optional>
#include <string>

#include "ui/app/AppTypes.h"

namespace kv {

struct AppConfig {
  static constexpr const char* kResource = "Config/App";

  // Null, with the reason in error, when the text is not a configuration.
  static std::optional<Config> Parse(const std::string& json, std::string* error = nullptr);
  // Fills App::config from the resource; answers whether one was read.
  static bool Load();
};

}  // namespace kv
