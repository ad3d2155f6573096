// Reads white-space separated words from a text, one number at a time. A text that begins with
// white space yields no word at all (the first word read is empty).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kv {

class Scanner {
public:
  explicit Scanner(std::string_view source);

  // Parses the current word, then moves on (also when the parse fails, which throws).
  int NextInt();
  double NextDouble();
  bool HasNext() const { return currentWord.has_value(); }

  std::optional<std::string> currentWord;

private:
  void ReadWord();
  std::string source_;
  size_t pos_ = 0;
};

}  // namespace kv
