// Colours from six hexadecimal digits and brightened colours for additive effects.
#pragma once
#include <string>

#include "engine/core/Math.h"

namespace kv {

class ColorUtil {
public:
  // "ff6b6b" -> (1, 0.4196, 0.4196, 1). No "#", no alpha; fewer than six hex digits throws.
  static engine::Color FromHex(const std::string& hex);
  // Red, green and blue times 2^intensity, alpha 1.
  static engine::Color HdrColor(engine::Color color, float intensity);
};

class StringUtil {
public:
  // "12.50" -> "12.5", "3.00" -> "3"; texts without "." are returned unchanged.
  static std::string TrimFloat(const std::string& value);
};

}  // namespace kv
