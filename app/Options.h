// Command-line options of the game program.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Application.h"

namespace app {

struct Options {
  engine::AppOptions app;
  bool help = false;
};

// --headless --frames N --screenshot FILE --data-dir DIR --seed S --input FILE --scene NAME --size WxH
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);
const char* Usage();

}  // namespace app
