/*
 * Converts unit keys to and from their text form, the type's name, a dash and the number, so
 * ToString and From must change together.
 */
#include "model/unit/KvUnitType.h"

#include <charconv>
#include <stdexcept>

#include "foundation/util/EnumUtil.h"

namespace kv {

std::string KvUnitKey::ToString() const { return EnumName(type) + "-" + std::to_string(no); }

KvUnitKey KvUnitKey::From(std::string_view text) {
  auto dash = text.find('-');
  if (dash == std::string_view::npos) {
    throw std::invalid_argument("Not a unit key: '" + std::string(text) + "'");
  }
  KvUnitType type = EnumUtil::To<KvUnitType>(text.substr(0, dash));
  std::string_view digits = text.substr(dash + 1);
  int no = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), no);
  // from_chars may stop early without an error, so end must also reach the last character: "12x"
  // is refused.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    throw std::invalid_argument("Not a unit number: '" + std::string(text) + "'");
  }
  return {type, no};
}

}  // namespace kv
