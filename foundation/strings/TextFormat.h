// Composite formatting of templates: {index[,alignment][:format]}, "{{" and "}}" for braces.
// Formats: N, F, D, P, G, E, X with optional precision, and custom patterns of 0 # . , %.
// Raises std::invalid_argument for a malformed placeholder (a width beyond 1000 columns included) or an
// index past the values.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace kv {

class FormatArg {
public:
  FormatArg(std::string v) : value_(std::move(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
  FormatArg(bool v) : value_(std::string(v ? "True" : "False")) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  FormatArg(T v) : value_(static_cast<int64_t>(v)) {}
  template <class T>
    requires std::is_floating_point_v<T>
  FormatArg(T v) : value_(static_cast<double>(v)) {}
  template <class E>
    requires std::is_enum_v<E>
  FormatArg(E v) : value_(static_cast<int64_t>(v)) {}

  // The value as text with no format (shortest round-trip text for decimals).
  std::string ToString() const;
  std::string Format(std::string_view spec) const;

private:
  std::variant<int64_t, double, std::string> value_;
};

std::string FormatText(std::string_view format, const std::vector<FormatArg>& values);

}  // namespace kv
