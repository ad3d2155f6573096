/*
 * Converts AlertBoxType to and from its name through one table indexed by enum value, so the
 * table's order must follow the enum.
 */
#include "ui/alert/AlertBoxTypes.h"

namespace kv {

namespace {
constexpr const char* kNames[] = {"Ok", "OkCancel", "YesNo", "Retry", "Update"};
}

std::optional<AlertBoxType> ParseAlertBoxType(std::string_view name) {
  for (int i = 0; i < 5; ++i)
    if (name == kNames[i]) return static_cast<AlertBoxType>(i);
  return std::nullopt;
}

const char* AlertBoxTypeName(AlertBoxType type) {
  int i = static_cast<int>(type);
  // The range check keeps a value cast from a stray integer from reading past the table.
  return i >= 0 && i < 5 ? kNames[i] : "Ok";
}

}  // namespace kv
