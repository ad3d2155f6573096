// Compact JSON text appended in one pass. Every piece comes out byte for byte as nlohmann-json's
// dump(-1, ' ', false, error_handler_t::replace) writes the same value, so a record streamed here reads
// exactly as the tree the record writer would build and dump, without the tree.
#pragma once
#include <nlohmann/json.hpp>

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace kv {

class JsonWriter {
public:
  void Raw(char c) { out_.push_back(c); }
  void Raw(std::string_view text) { out_.append(text); }
  void Null() { Raw("null"); }
  void Bool(bool v) { Raw(v ? std::string_view("true") : std::string_view("false")); }
  template <class I>
    requires std::is_integral_v<I> && (!std::is_same_v<I, bool>)
  void Integer(I v) {
    char buf[24];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  }
  // The library's own shortest form ("1.0", "0.1", "1e+38"); null for not-a-number and infinities.
  void Number(double v);
  // Quoted and escaped as the library does; text with bytes past ASCII goes through the library itself,
  // so invalid UTF-8 is replaced exactly as it replaces it.
  void String(std::string_view text);
  void Value(const nlohmann::ordered_json& value);
  void Value(const nlohmann::json& value);

  void Reserve(size_t bytes) { out_.reserve(bytes); }
  const std::string& text() const { return out_; }
  std::string Take() { return std::move(out_); }

private:
  std::string out_;
};

}  // namespace kv
