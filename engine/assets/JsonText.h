// Parsing JSON text read from files, resources or messages, with a bound on nesting. The JSON library
// copies, compares and writes values recursively, so a hand-edited file nested thousands of levels deep
// would overflow the stack long after it was read; every reader goes through ParseJson instead.
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Far deeper than any file the game writes or ships (a few levels), far shallower than the stack allows.
inline constexpr int kMaxJsonDepth = 512;

// The deepest nesting of arrays and objects, counted outside strings; counting stops just past limit.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// ParseJson for the ordered value type, in one pass: the same value and the same errors, but objects
// are gathered aside and laid down once complete. The library's own ordered parse grows each object's
// member vector in place, and as its members hold const keys every growth deep-copies all the
// members parsed so far, whole lists of records included.
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string& error);

// The text as a JSON value; none, with the reason in error, when it is no JSON or nested too deep.
template <class J = nlohmann::json>
std::optional<J> ParseJson(std::string_view text, std::string& error) {
  if constexpr (std::is_same_v<J, nlohmann::ordered_json>) {
    return ParseOrderedJson(text, error);
  } else {
    if (JsonNestingDepth(text) > kMaxJsonDepth) {
      error = "Invalid JSON text: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return std::nullopt;
    }
    try {
      return J::parse(text);
    } catch (const nlohmann::json::exception& e) {
      error = std::string("Invalid JSON text: ") + e.what();
      return std::nullopt;
    }
  }
}

}  // namespace engine
