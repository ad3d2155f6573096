// The character-by-character reveal of balloons and the monologue box: the shown part, then the rest
// in fully transparent white, so the text keeps its final layout from the first step. Characters
// are UTF-8 code points, never bytes.
#pragma once
#include <string>
#include <vector>

namespace kv {

// The code points of text, each as its UTF-8 bytes.
std::vector<std::string> SplitCharacters(const std::string& text);
// The first `shown` characters, then the rest wrapped in a transparent colour tag.
std::string RevealText(const std::vector<std::string>& characters, size_t shown);
// Splits at every "\n", empty lines kept.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace kv
