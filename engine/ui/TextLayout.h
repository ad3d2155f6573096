// Text layout in canvas units: rich-text colour tags, word wrapping and measurement.
//
// Tags: <color=#rrggbb> or <color=#rrggbbaa> ... </color>, nestable; anything else that looks like a tag is
// kept as text. Lines break at '\n', and when wrapping, at spaces and around CJK ideographs and kana;
// a word wider than the line (Thai, long numbers) breaks between characters, never inside a combining
// sequence.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
  std::string text;
  std::optional<Color> color;  // from a tag; none: the text's own colour
  float x = 0;                 // from the line's start
  float width = 0;
};

struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float lineHeight = 0;
  float width = 0;   // the widest line
  float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

struct TextSegment {
  std::string text;
  std::optional<Color> color;
};

// Splits rich text into coloured segments (tags removed). With rich off, one plain segment.
std::vector<TextSegment> ParseRichText(const std::string& text, bool rich);
// Parses "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHexColor(const std::string& s);
// Text with the tags removed.
std::string StripRichText(const std::string& text);

// wrapWidth <= 0: no wrapping. Font size in canvas units (pixels of a font rendered at that size).
TextLayout LayoutText(const std::string& text, int fontSize, float wrapWidth, bool rich, float lineSpacing = 1);

}  // namespace engine
