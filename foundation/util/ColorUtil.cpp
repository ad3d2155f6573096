/*
 * Turns text and numbers into display values: hex digits into a colour, a colour into a brighter
 * one, a decimal text into a shorter one. The functions keep no state.
 */
#include "foundation/util/ColorUtil.h"

#include <cmath>
#include <stdexcept>

namespace kv {
namespace {
int HexByte(const std::string& hex, size_t at) {
  int v = 0;
  for (size_t i = at; i < at + 2; ++i) {
    char c = hex[i];
    int d = (c >= '0' && c <= '9') ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : -1;
    if (d < 0) throw std::invalid_argument("Not a hexadecimal colour: " + hex);
    v = v * 16 + d;
  }
  return v;
}
}  // namespace

engine::Color ColorUtil::FromHex(const std::string& hex) {
  // Checked first because HexByte reads two characters without a bounds test. Characters after the
  // sixth are ignored.
  if (hex.size() < 6) throw std::out_of_range("A colour needs six hexadecimal digits: " + hex);
  return {HexByte(hex, 0) / 255.f, HexByte(hex, 2) / 255.f, HexByte(hex, 4) / 255.f, 1.f};
}

engine::Color ColorUtil::HdrColor(engine::Color color, float intensity) {
  float f = std::pow(2.f, intensity);
  return {color.r * f, color.g * f, color.b * f, 1.f};
}

std::string StringUtil::TrimFloat(const std::string& value) {
  // Without a point the zeros carry value, so "100" must stay "100", while "0.00" goes to "0." and
  // then "0".
  if (value.size() <= 1 || value.find('.') == std::string::npos) return value;
  size_t end = value.size();
  while (end > 0 && value[end - 1] == '0') --end;
  size_t begin = 0;
  while (begin < end && value[begin] == '.') ++begin;
  while (end > begin && value[end - 1] == '.') --end;
  return value.substr(begin, end - begin);
}

}  // namespace kv
