/*
 * Fills templates by scanning them once, from left to right. FormatText splits each placeholder
 * into index, alignment and format, and hands the format to FormatArg::Format, which picks a
 * standard letter format or a custom pattern. Fixed does the decimal rounding for N, F, P and
 * custom patterns, and Group adds the thousands separators afterwards. No state is kept between
 * calls, and malformed input leaves by exception, so a caller never receives a half-filled text.
 */
#include "foundation/strings/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kv {

namespace {

// Callers rely on this not returning: several branches have no return or else after it.
[[noreturn]] void Bad() { throw std::invalid_argument("Input string was not in a correct format."); }

// Widths pad short values in columns of a screen; a template asking for more is malformed.
constexpr int kMaxWidth = 1000;

// Rounds the shortest round-trip digits half away from zero, so 2.25 gives 2.3 and 2.675 gives 2.68.
std::string Fixed(double v, int decimals) {
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
  // Large enough for the longest fixed text of a double: about 309 digits before the point, or
  // some 325 characters for the smallest fractions.
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
  std::string digits(buf, res.ptr);
  size_t dot = digits.find('.');
  std::string ip = digits.substr(0, dot), fp = dot == std::string::npos ? "" : digits.substr(dot + 1);
  // Only the first dropped digit decides. It has to be read before resize cuts it off; resize also
  // pads short fractions with zeros.
  bool up = static_cast<int>(fp.size()) > decimals && fp[static_cast<size_t>(decimals)] >= '5';
  fp.resize(static_cast<size_t>(decimals), '0');
  std::string all = ip + fp;
  // Carries through the integer and fraction digits as one string. 9.995 with two decimals keeps
  // "999", which turns into "000"; i ends below 0, a "1" goes in front, and "1000" is split into
  // "10.00".
  if (up) {
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
      if (all[static_cast<size_t>(i)] == '9') {
        all[static_cast<size_t>(i)] = '0';
      } else {
        ++all[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) all.insert(all.begin(), '1');
  }
  std::string out = all.substr(0, all.size() - static_cast<size_t>(decimals));
  if (decimals > 0) {
    out += '.';
    out.append(all, all.size() - static_cast<size_t>(decimals), std::string::npos);
  }
  // A value that rounds to zero loses its sign: -0.001 with two decimals gives "0.00".
  bool zero = out.find_first_not_of("0.") == std::string::npos;
  if (v < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

// Inserts "," every three digits of the integer part.
std::string Group(const std::string& number) {
  size_t start = (number.size() && number[0] == '-') ? 1 : 0;
  size_t dot = number.find('.');
  size_t intEnd = dot == std::string::npos ? number.size() : dot;
  std::string out = number.substr(0, start);
  for (size_t i = start; i < intEnd; ++i) {
    out += number[i];
    // Digits still to come before the point; a comma follows whenever they form whole groups of
    // three. For "1234" three are left after the 1, giving "1,234".
    size_t left = intEnd - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  out += number.substr(intEnd);
  return out;
}

// Splits the pattern into a literal prefix, a body from the first to the last 0 or #, and a
// literal suffix. With "#,##0.00", 1234.5 becomes "1,234.50". A "%" multiplies by 100 and stays as
// literal text, so "0.#%" turns 0.125 into "12.5%".
std::string Custom(double v, std::string_view pattern) {
  bool percent = pattern.find('%') != std::string_view::npos;
  if (percent) v *= 100;
  size_t first = pattern.find_first_of("0#");
  size_t last = pattern.find_last_of("0#");
  if (first == std::string_view::npos) return std::string(pattern);
  std::string prefix(pattern.substr(0, first)), suffix(pattern.substr(last + 1));
  std::string_view body = pattern.substr(first, last - first + 1);
  size_t dot = body.find('.');
  std::string_view intPart = body.substr(0, dot);
  std::string_view fracPart = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
  // Zeros in the integer part set its least number of digits. In the fraction, zeros are required
  // decimals and hashes optional ones, and their sum is the rounding precision.
  int minInt = 0, zeros = 0, hashes = 0;
  for (char c : intPart) minInt += c == '0';
  for (char c : fracPart) {
    if (c == '0') ++zeros;
    if (c == '#') ++hashes;
  }
  bool grouped = intPart.find(',') != std::string_view::npos;
  std::string text = Fixed(std::fabs(v), zeros + hashes);
  // Optional decimals drop their trailing zeros.
  if (hashes > 0) {
    // Trimming stops at the required decimals. "0.0#" with 1.5 starts as "1.50" and ends as "1.5";
    // "0.##" with 2 goes from "2.00" to "2.", and the bare point is then removed.
    size_t d = text.find('.');
    size_t keep = d + 1 + zeros;
    while (text.size() > keep && text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  size_t d = text.find('.');
  std::string ip = text.substr(0, d), fp = d == std::string::npos ? "" : text.substr(d);
  // Without a 0 in the integer part a lone zero is dropped, so "#.##" shows 0.5 as ".5".
  if (ip == "0" && minInt == 0) ip.clear();
  while (static_cast<int>(ip.size()) < minInt) ip.insert(ip.begin(), '0');
  // Grouping comes after the padding so that added zeros are grouped too: "0,000" with 7 gives
  // "0,007".
  if (grouped) ip = Group(ip);
  bool allZero = ip.find_first_not_of("0,") == std::string::npos && fp.find_first_not_of("0.") == std::string::npos;
  std::string out = prefix;
  if (v < 0 && !allZero) out += '-';
  out.append(ip).append(fp).append(suffix);
  return out;
}

}  // namespace

std::string FormatArg::ToString() const {
  if (auto* i = std::get_if<int64_t>(&value_)) return std::to_string(*i);
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  double d = std::get<double>(value_);
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // Ample for the shortest round-trip text of a double, which may use an exponent.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, res.ptr);
}

// A string value ignores the format. A format of one letter with at most two digits is standard,
// and anything else goes to Custom as a pattern.
std::string FormatArg::Format(std::string_view spec) const {
  if (spec.empty() || std::holds_alternative<std::string>(value_)) return ToString();
  bool integral = std::holds_alternative<int64_t>(value_);
  double v = integral ? static_cast<double>(std::get<int64_t>(value_)) : std::get<double>(value_);
  char kind = spec[0];
  std::string_view digits = spec.substr(1);
  bool standard = std::isalpha(static_cast<unsigned char>(kind)) && digits.size() <= 2 &&
                  digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (!standard) return Custom(v, spec);
  // -1 marks a missing precision, so that "N" takes its default of two decimals while "N0" asks
  // for none.
  int precision = -1;
  if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), precision);
  switch (kind) {
    case 'N':
    case 'n':
      return Group(Fixed(v, precision < 0 ? 2 : precision));
    case 'F':
    case 'f':
      return Fixed(v, precision < 0 ? 2 : precision);
    case 'P':
    case 'p':
      // 0.256 gives "25.60 %" with "P" and "26 %" with "P0".
      return Group(Fixed(v * 100, precision < 0 ? 2 : precision)) + " %";
    case 'D':
    case 'd': {
      if (!integral) Bad();
      int64_t i = std::get<int64_t>(value_);
      // The magnitude as unsigned: negating the lowest int64 overflows.
      uint64_t magnitude = i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
      // Zeros are added before the sign, so the precision counts digits only: -42 with "D5" gives
      // "-00042".
      std::string t = std::to_string(magnitude);
      while (static_cast<int>(t.size()) < precision) t.insert(t.begin(), '0');
      if (i < 0) t.insert(t.begin(), '-');
      return t;
    }
    case 'X':
    case 'x': {
      if (!integral) Bad();
      char buf[32];
      // The precision is a least width filled with zeros: 255 with "X4" gives "00FF". Negative
      // values show their 64-bit two's complement, so -1 gives sixteen F's.
      std::snprintf(buf, sizeof buf, kind == 'X' ? "%0*llX" : "%0*llx", precision < 0 ? 0 : precision,
                    static_cast<unsigned long long>(std::get<int64_t>(value_)));
      return buf;
    }
    case 'E':
    case 'e': {
      char buf[64];
      std::snprintf(buf, sizeof buf, kind == 'E' ? "%.*E" : "%.*e", precision < 0 ? 6 : precision, v);
      return buf;
    }
    case 'G':
    case 'g':
      if (precision <= 0) return ToString();
      {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        return buf;
      }
    default:
      Bad();
  }
}

std::string FormatText(std::string_view format, const std::vector<FormatArg>& values) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t i = 0, n = format.size();
  while (i < n) {
    char c = format[i];
    // A closing brace is legal here only when doubled; the one that ends a placeholder is consumed
    // further down.
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Bad();
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) Bad();
    std::string_view item = format.substr(i + 1, close - i - 1);
    std::string_view spec;
    // The format is cut off before the comma is looked for, so the comma in "{0:#,##0}" is not
    // taken for an alignment.
    if (size_t colon = item.find(':'); colon != std::string_view::npos) {
      spec = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int align = 0;
    if (size_t comma = item.find(','); comma != std::string_view::npos) {
      std::string_view a = item.substr(comma + 1);
      while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
      while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
      // The whole text must be a number; checking r.ptr rejects trailing characters, as in
      // "{0,5x}".
      auto r = std::from_chars(a.data(), a.data() + a.size(), align);
      if (a.empty() || r.ec != std::errc() || r.ptr != a.data() + a.size() || align < -kMaxWidth || align > kMaxWidth) {
        Bad();
      }
      item = item.substr(0, comma);
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    int index = -1;
    auto r = std::from_chars(item.data(), item.data() + item.size(), index);
    // An index too large for int leaves index at -1, so the last test rejects it. Leading spaces
    // fail as well, since from_chars does not skip them.
    if (item.empty() || r.ptr != item.data() + item.size() || index < 0) Bad();
    if (static_cast<size_t>(index) >= values.size()) {
      throw std::invalid_argument("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    }
    std::string text = values[static_cast<size_t>(index)].Format(spec);
    size_t width = static_cast<size_t>(align < 0 ? -align : align);
    // A positive alignment pads on the left and a negative one on the right: 42 with "{0,5}" gets
    // three spaces in front. Longer text is never cut.
    if (text.size() < width) {
      if (align > 0) {
        text.insert(0, width - text.size(), ' ');
      } else {
        text.append(width - text.size(), ' ');
      }
    }
    out += text;
    i = close + 1;
  }
  return out;
}

}  // namespace kv
