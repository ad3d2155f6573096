/*
 * Parses enumerator lists into name and value tables and supplies the text, number, lookup and
 * error helpers that the reader and writer templates call. The Parse helpers answer false instead
 * of raising, and the caller then lets Fail describe the value. As a failed read unwinds, InPath
 * puts one member name after another in front of that text. The only state is the member table of
 * EnumInfo, which is fixed once constructed.
 */
#include "foundation/json/JsonRecord.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kv {

namespace {

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

EnumInfo::EnumInfo(std::string_view typeName, std::string_view list) : typeName_(typeName) {
  // Follows the C++ rule for enumerators without a value, one more than the one before: "None,
  // Slow = 5, Fast" gives 0, 5 and 6.
  int64_t next = 0;
  size_t pos = 0;
  while (pos < list.size()) {
    size_t comma = list.find(',', pos);
    std::string_view item = record_detail::Trim(list.substr(pos, comma == std::string_view::npos ? list.npos : comma - pos));
    pos = comma == std::string_view::npos ? list.size() : comma + 1;
    if (item.empty()) continue;
    size_t eq = item.find('=');
    std::string_view name = record_detail::Trim(item.substr(0, eq));
    int64_t value = next;
    if (eq != std::string_view::npos) {
      std::string_view literal = record_detail::Trim(item.substr(eq + 1));
      // Integer literals only (decimal, 0x hexadecimal, optional minus), so the text can be read here.
      bool negative = !literal.empty() && literal.front() == '-';
      // The sign goes first so that the 0x prefix is seen behind it: "-0x10" is read as 10 in base
      // 16, then negated to -16.
      if (negative) literal.remove_prefix(1);
      int base = 10;
      if (literal.size() > 2 && literal[0] == '0' && (literal[1] == 'x' || literal[1] == 'X')) {
        literal.remove_prefix(2);
        base = 16;
      }
      while (!literal.empty() && !std::isxdigit(static_cast<unsigned char>(literal.back()))) literal.remove_suffix(1);
      // Read as unsigned so that values with the top bit set fit: 0xFFFFFFFFFFFFFFFF is stored as
      // -1, the same number EnumName gets from its cast to int64_t.
      uint64_t u = 0;
      std::from_chars(literal.data(), literal.data() + literal.size(), u, base);
      value = negative ? -static_cast<int64_t>(u) : static_cast<int64_t>(u);
    }
    while (!name.empty() && !IsIdentChar(name.back())) name.remove_suffix(1);
    members_.push_back({std::string(name), value});
    next = value + 1;
  }
}

// The pointer leads into the member table and is valid as long as this EnumInfo lives.
const std::string* EnumInfo::NameOf(int64_t value) const {
  for (const auto& m : members_) {
    if (m.value == value) return &m.name;
  }
  return nullptr;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
  for (const auto& m : members_) {
    if (m.name == name) return m.value;
  }
  return std::nullopt;
}

namespace record_detail {

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, hence the casts for bytes above
    // 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The result is a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Widening 0.1f directly would print 0.10000000149011612. Infinity and NaN skip the trip through
// text and are only widened.
double FloatForJson(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, res.ptr, d);
  return d;
}

std::string NumberText(const Json& j) {
  // Unsigned is tested first because is_number_integer is true for it too, and a value above the
  // int64_t maximum would come out negative through the second line.
  if (j.is_number_unsigned()) return std::to_string(j.get<uint64_t>());
  if (j.is_number_integer()) return std::to_string(j.get<int64_t>());
  return j.dump();
}

std::string Describe(const Json& j) {
  // The replace handler keeps dump from raising on invalid UTF-8, so describing a bad value can
  // not itself fail that way. Longer texts are cut to 77 characters plus three dots, 80 in all.
  std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 80) text = text.substr(0, 77) + "...";
  return text;
}

bool ParseInteger(std::string_view text, int64_t& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  // "12px" stops at the p: the answer is false, yet out already holds 12. Callers should pass a
  // scratch variable, not the member itself.
  auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

bool ParseUnsigned(std::string_view text, uint64_t& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  // from_chars takes no minus for an unsigned type, so "-1" is refused rather than wrapped round.
  auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

bool ParseFloating(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// out is untouched when the answer is false, so the reader can pass the member directly.
bool ParseBool(std::string_view text, bool& out) {
  if (IEquals(text, "true")) {
    out = true;
    return true;
  }
  if (IEquals(text, "false")) {
    out = false;
    return true;
  }
  return false;
}

void Fail(std::string& error, const Json& j, std::string_view type) {
  error = "Can not read " + Describe(j) + " as " + std::string(type);
}

void InPath(std::string& error, std::string_view member) {
  // Errors read "pref.list[2].code: Can not read ..."; each level prefixes its own member.
  if (error.empty()) return;
  // Built from the inside out: "code" joins the bare message with ": ", "[2]" joins "code: ..."
  // with a dot, and "list" joins "[2].code: ..." with nothing between.
  std::string sep = error.rfind("Can not read", 0) == 0 ? ": " : (error.front() == '[' ? "" : ".");
  error = std::string(member) + sep + error;
}

const Json* FindMember(const Json& object, std::string_view name) {
  // The exact name is looked for in the whole object first, so with the keys "Name" and "name" a
  // search for "name" finds the second, although the first comes earlier.
  auto it = object.find(name);
  if (it != object.end()) return &*it;
  for (auto i = object.begin(); i != object.end(); ++i) {
    if (IEquals(i.key(), name)) return &*i;
  }
  return nullptr;
}

}  // namespace record_detail
}  // namespace kv
