/*
 * Turns a string into positioned, coloured runs grouped into lines. ParseRichText first cuts the
 * text into coloured segments, then LayoutText decodes them into words and hands each one to a
 * Builder, which measures it, picks its line and merges neighbours of equal colour into runs. A
 * newline is not placed at once but held as a flag on the next word, which is what makes blank and
 * trailing lines come out right. Finish closes the last line and must come after the last Add.
 */
#include "engine/ui/TextLayout.h"

#include <cctype>

#include "engine/ui/FontCache.h"

namespace engine {

namespace {

// Decodes one UTF-8 code point at i (advancing i); invalid bytes decode as U+FFFD, one byte each.
char32_t Decode(const std::string& s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length; 0 marks a stray continuation byte or an invalid
  // lead. The bytes E3 81 82 give length 3 and decode to 0x3042.
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 2) {
      // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh and
      // callers' loops still move forward.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += len;
  return cp;
}

bool IsCombining(char32_t c) {
  // Besides accents this covers Thai vowel signs, Hangul medial vowels and finals, the zero-width
  // joiner and variation selectors, none of which may start a line on its own.
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
         (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1160 && c <= 0x11FF) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || c == 0x200D ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x3099 && c <= 0x309A);
}

// Scripts written without spaces between words, where a line may break between any two characters.
bool IsBreakAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

// 0x3000 also lies in the break-anywhere range, so LayoutText has to test for spaces first.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// A stretch of one word in a single colour. A word has several when a tag changes colour inside
// it.
struct Fragment {
  std::string text;
  std::optional<Color> color;
  float width = 0;
};

struct Word {
  std::vector<Fragment> fragments;
  std::string space;  // the spaces before it
  bool newline = false;
  float width = 0;
  float spaceWidth = 0;
};

struct Placed {
  Fragment fragment;
  float x = 0;
  std::string spaceBefore;  // kept when runs merge
};

class Builder {
public:
  Builder(int size, float wrap) : size_(size), wrap_(wrap) {}

  // Adds to w.width, so each word must arrive with a width of 0.
  void Add(Word& w) {
    for (auto& p : w.fragments) {
      p.width = static_cast<float>(FontCache::Measure(size_, p.text));
      w.width += p.width;
    }
    w.spaceWidth = static_cast<float>(FontCache::Measure(size_, w.space));
    if (w.newline) Break(true);
    // Spaces at the start of a line count only after a real newline, where they act as
    // indentation; after a wrap they vanish.
    float x = lineEmpty_ ? (lineStartedByNewline_ ? w.spaceWidth : 0) : cursor_ + w.spaceWidth;
    // With wrap 100, cursor 80, a space of 5 and a word of 30, the end would be 115, so the word
    // moves to a new line at x 0.
    if (wrap_ > 0 && !lineEmpty_ && x + w.width > wrap_ + 0.01f) {
      Break(false);
      x = 0;
    }
    // Still too wide for what is left of the line, so it is cut up. This can also hit an indented
    // word: 90 wide after an indent of 20 does not fit in 100.
    if (wrap_ > 0 && w.width > wrap_ - x + 0.01f) {
      Split(w, x);
      return;
    }
    Place(w, x);
  }

  TextLayout Finish(float lineHeight) {
    // Flushes even when nothing is placed, so a text ending in a newline gets its final empty
    // line. The result is moved out, which makes a Builder good for one layout.
    Flush();
    out_.lineHeight = lineHeight;
    for (auto& l : out_.lines) out_.width = std::max(out_.width, l.width);
    return std::move(out_);
  }

private:
  void Place(const Word& w, float x) {
    bool first = true;
    for (auto& p : w.fragments) {
      // Only the first fragment carries the space, and only when something precedes it on the
      // line. The gap itself is already part of x.
      placed_.push_back({p, x, first && !lineEmpty_ ? w.space : std::string{}});
      x += p.width;
      first = false;
      lineEmpty_ = false;
    }
    cursor_ = x;
    if (w.fragments.empty() && w.newline) lineEmpty_ = true;
  }

  // A word wider than the line: character clusters, as many as fit per line.
  void Split(const Word& w, float x) {
    // The first cluster is placed even if it is wider than the line; otherwise a very narrow box
    // would produce an extra empty line. With wrap 50 and clusters of 20, two go on each line,
    // since 40 + 20 exceeds 50.
    bool firstOnLine = true;
    std::string spaceBefore = lineEmpty_ ? std::string{} : w.space;
    for (auto& p : w.fragments) {
      size_t i = 0;
      while (i < p.text.size()) {
        size_t start = i;
        Decode(p.text, i);
        while (i < p.text.size()) {
          size_t j = i;
          if (!IsCombining(Decode(p.text, j))) break;
          i = j;
        }
        std::string cluster = p.text.substr(start, i - start);
        float cw = static_cast<float>(FontCache::Measure(size_, cluster));
        if (!firstOnLine && x + cw > wrap_ + 0.01f) {
          Break(false);
          x = 0;
          spaceBefore.clear();
        }
        if (!placed_.empty() && !lineEmpty_ && placed_.back().fragment.color == p.color &&
            placed_.back().x + placed_.back().fragment.width == x) {
          placed_.back().fragment.text += cluster;
          placed_.back().fragment.width += cw;
        } else {
          placed_.push_back({Fragment{cluster, p.color, cw}, x, spaceBefore});
        }
        spaceBefore.clear();
        x += cw;
        lineEmpty_ = false;
        firstOnLine = false;
      }
    }
    cursor_ = x;
  }

  void Break(bool byNewline) {
    // Flush comes first because it closes the old line; the flag then describes the new one.
    Flush();
    lineStartedByNewline_ = byNewline;
  }

  void Flush() {
    TextLine line;
    for (auto& p : placed_) {
      if (!line.runs.empty()) {
        TextRun& last = line.runs.back();
        if (last.color == p.fragment.color) {
          // The space goes back into the text so that one run can be drawn as a whole. A run at x
          // 0 joined by a piece at x 45 of width 30 becomes 75 wide. Where colours differ, the gap
          // survives through x alone.
          last.text += p.spaceBefore + p.fragment.text;
          last.width = p.x + p.fragment.width - last.x;
          continue;
        }
      }
      line.runs.push_back({p.fragment.text, p.fragment.color, p.x, p.fragment.width});
    }
    if (!line.runs.empty()) line.width = line.runs.back().x + line.runs.back().width;
    out_.lines.push_back(std::move(line));
    placed_.clear();
    lineEmpty_ = true;
    cursor_ = 0;
  }

  int size_;
  float wrap_;
  TextLayout out_;
  std::vector<Placed> placed_;
  bool lineEmpty_ = true;
  bool lineStartedByNewline_ = true;
  float cursor_ = 0;
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<Color> ParseHexColor(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  uint8_t v[4] = {0, 0, 0, 255};
  // Seven characters fill v[0] to v[2] and leave alpha at 255; nine fill alpha too. "#ff8000"
  // gives 255, 128, 0, 255.
  for (size_t k = 0; k * 2 + 1 < s.size(); ++k) {
    int hi = Hex(s[1 + k * 2]), lo = Hex(s[2 + k * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    v[k] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color::FromBytes(v[0], v[1], v[2], v[3]);
}

namespace {

// A tag's colour: "#rrggbb", "#rrggbbaa" or one of the few names game texts write.
std::optional<Color> ParseTagColor(const std::string& s) {
  if (!s.empty() && s[0] == '#') return ParseHexColor(s);
  static const std::pair<const char*, Color> names[] = {
      {"red", Color::FromBytes(255, 0, 0)},     {"green", Color::FromBytes(0, 128, 0)},
      {"blue", Color::FromBytes(0, 0, 255)},    {"white", Color::FromBytes(255, 255, 255)},
      {"black", Color::FromBytes(0, 0, 0)},     {"yellow", Color::FromBytes(255, 235, 4)},
  };
  for (const auto& [name, color] : names)
    if (s == name) return color;
  return std::nullopt;
}

}  // namespace

// Nested tags work as a stack whose top colours the text being collected. A tag that is not
// understood adds just its '<' and scanning goes on behind it, so in "a<b<color=red>" the inner
// tag is still found.
std::vector<TextSegment> ParseRichText(const std::string& text, bool rich) {
  std::vector<TextSegment> out;
  if (!rich) {
    out.push_back({text, std::nullopt});
    return out;
  }
  std::vector<Color> stack;
  std::string cur;
  auto flush = [&] {
    if (cur.empty()) return;
    out.push_back({cur, stack.empty() ? std::nullopt : std::optional<Color>(stack.back())});
    cur.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        if (tag.rfind("color=", 0) == 0) {
          std::string value = tag.substr(6);
          // The length check keeps a lone quote character from being taken as both the opening and
          // the closing one.
          if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
          if (auto c = ParseTagColor(value)) {
            // Text collected so far belongs to the old colour, so it must be flushed before the
            // stack changes, here and when a tag closes.
            flush();
            stack.push_back(*c);
            i = close + 1;
            continue;
          }
        } else if (tag == "/color" && !stack.empty()) {
          flush();
          stack.pop_back();
          i = close + 1;
          continue;
        }
      }
    }
    cur += text[i++];
  }
  flush();
  return out;
}

std::string StripRichText(const std::string& text) {
  std::string out;
  for (auto& s : ParseRichText(text, true)) out += s.text;
  return out;
}

TextLayout LayoutText(const std::string& text, int fontSize, float wrapWidth, bool rich, float lineSpacing) {
  // Empty text has no lines and so no height, but still reports a line height.
  if (text.empty()) return {{}, static_cast<float>(FontCache::LineSkip(fontSize)) * lineSpacing, 0};
  Builder b(fontSize, wrapWidth);
  Word word;
  bool pendingNewline = false;
  // Hands over the word collected so far, or a bare newline. Spaces alone are not emitted, so
  // trailing ones on the last line add no width.
  auto emit = [&] {
    if (word.fragments.empty() && !pendingNewline) return;
    word.newline = pendingNewline;
    pendingNewline = false;
    b.Add(word);
    word = Word{};
  };
  // The current word outlives the segment, so a colour change in mid-word does not create a place
  // to break.
  for (auto& seg : ParseRichText(text, rich)) {
    size_t i = 0;
    while (i < seg.text.size()) {
      size_t start = i;
      char32_t cp = Decode(seg.text, i);
      std::string ch = seg.text.substr(start, i - start);
      if (cp == '\r') continue;
      if (cp == '\n') {
        if (!word.fragments.empty()) emit();
        // For "a\n\nb" the second newline finds the first still pending and emits an empty word
        // for it, which gives three lines.
        if (pendingNewline) emit();  // an empty line
        pendingNewline = true;
        // Spaces left before a newline would otherwise become the next line's indentation.
        word.space.clear();
        continue;
      }
      if (IsSpace(cp)) {
        if (!word.fragments.empty()) emit();
        word.space += ch;
        continue;
      }
      bool anywhere = IsBreakAnywhere(cp);
      if (anywhere && !word.fragments.empty()) emit();
      if (word.fragments.empty() || word.fragments.back().color != seg.color) word.fragments.push_back({"", seg.color});
      word.fragments.back().text += ch;
      if (anywhere) {
        // Keep following combining marks with the character.
        while (i < seg.text.size()) {
          size_t j = i;
          if (!IsCombining(Decode(seg.text, j))) break;
          word.fragments.back().text += seg.text.substr(i, j - i);
          i = j;
        }
        emit();
      }
    }
  }
  emit();
  float lineHeight = static_cast<float>(FontCache::LineSkip(fontSize)) * lineSpacing;
  TextLayout out = b.Finish(lineHeight);
  return out;
}

}  // namespace engine
