/*
 * Splits a text into words with one word of look-ahead. The constructor reads the first word; each
 * Next call copies currentWord, reads its successor and only then parses the copy, so a throw
 * leaves the scanner on the following word.
 */
#include "foundation/scene/util/Scanner.h"

#include <cctype>
#include <stdexcept>

namespace kv {

namespace {
// The cast matters: isspace is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

template <class T, class Parse>
T ParseWhole(const std::optional<std::string>& word, Parse parse) {
  if (!word) throw std::invalid_argument("no word left");
  size_t used = 0;
  T v = parse(*word, &used);
  // stoi and stod accept a numeric prefix: "12ab" gives 12 with used = 2 of 4 characters, and is
  // refused here.
  if (used != word->size()) throw std::invalid_argument("not a number: " + *word);
  return v;
}
}  // namespace

Scanner::Scanner(std::string_view source) : source_(source) { ReadWord(); }

void Scanner::ReadWord() {
  std::string word;
  while (pos_ < source_.size() && !IsSpace(source_[pos_])) word += source_[pos_++];
  while (pos_ < source_.size() && IsSpace(source_[pos_])) ++pos_;
  if (word.empty()) {
    currentWord.reset();
  } else {
    currentWord = std::move(word);
  }
}

int Scanner::NextInt() {
  std::optional<std::string> word = currentWord;
  ReadWord();
  return ParseWhole<int>(word, [](const std::string& s, size_t* used) { return std::stoi(s, used); });
}

double Scanner::NextDouble() {
  std::optional<std::string> word = currentWord;
  ReadWord();
  return ParseWhole<double>(word, [](const std::string& s, size_t* used) { return std::stod(s, used); });
}

}  // namespace kv
