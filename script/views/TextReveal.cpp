/*
 * Cuts dialog text into lines and characters and rebuilds it partly revealed.
 */
#include "script/views/TextReveal.h"

namespace kv {

std::vector<std::string> SplitCharacters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length: 0xE3 >> 4 is 0xE, so three bytes. A stray
    // continuation byte counts as one character.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off at the end keeps the bytes it has.
    if (i + n > text.size()) n = text.size() - i;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string RevealText(const std::vector<std::string>& characters, size_t shown) {
  std::string text;
  size_t i = 0;
  for (; i < shown && i < characters.size(); ++i) text += characters[i];
  text += "<color=#FFFFFF00>";
  for (; i < characters.size(); ++i) text += characters[i];
  text += "</color>";
  return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    // Empty text yields one empty line, and "a\n" yields "a" and "".
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace kv
