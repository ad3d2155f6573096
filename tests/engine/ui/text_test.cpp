/*
 * Checks how text is broken into lines, coloured by tags and measured, with exact sums that follow
 * from the font's fixed letter widths. LayoutText turns a string into lines made of runs, Lines
 * joins the runs again so that a case can be written as plain strings, and the Text component is
 * then asked for its own sizes. The font path in FontCache outlives a single test, so the test
 * that changes it has to put it back.
 */
#include "UiFixture.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/TextLayout.h"

namespace uitest {
namespace {

// Unifont at 16 units: Latin, Cyrillic and Thai base letters are 8 wide, Hangul and kanji 16, lines 16.
using TextTest = UiTest;

// Drops colour and position and joins the runs, so a line cut into several runs still compares as
// one string.
std::vector<std::string> Lines(const TextLayout& l) {
  std::vector<std::string> out;
  for (auto& line : l.lines) {
    std::string s;
    for (auto& r : line.runs) s += r.text;
    out.push_back(s);
  }
  return out;
}

// The space or newline at a break belongs to neither line. A width of 96 holds twelve Latin
// letters: "Hello world" takes 88 and the whole text 136, so the break falls at the second space.
TEST_F(TextTest, WrapsAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"words", "Hello world again", 96, {"Hello world", "again"}},
      {"no wrap", "Hello world again", 0, {"Hello world again"}},
      {"hard breaks and empty line", "a\n\nb", 0, {"a", "", "b"}},
      {"kanji break anywhere", "日本語の文章", 48, {"日本語", "の文章"}},
      {"hangul by words", "안녕 하세요", 64, {"안녕", "하세요"}},
      // No spaces in Thai: the run breaks between letters and keeps marks with their letter.
      {"thai", "สวัสดีครับ", 32, {"สวัสดี", "ครับ"}},
      {"long word", "abcdefghij", 32, {"abcd", "efgh", "ij"}},
      {"russian", "Привет мир", 64, {"Привет", "мир"}},
  };
  for (const Case& c : cases) {
    TextLayout l = LayoutText(c.text, 16, c.width, true);
    EXPECT_EQ(Lines(l), c.lines) << c.name;
    // Width 0 means no wrapping, so there is no bound to hold the lines to.
    if (c.width > 0) {
      for (auto& line : l.lines) EXPECT_LE(line.width, c.width) << c.name;
    }
    EXPECT_EQ(l.lineHeight, 16) << c.name;
  }
}

TEST_F(TextTest, RichTextColourTagsColourRunsAndUnknownTagsStayText) {
  TextLayout l = LayoutText("a <color=#FF8000>bc</color> d", 16, 0, true);
  ASSERT_EQ(l.lines.size(), 1u);
  auto& runs = l.lines[0].runs;
  // The runs are "a ", "bc" and " d". Tags take no width, so the total below counts six letters,
  // 48 units.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].text, "bc");
  ASSERT_TRUE(runs[1].color.has_value());
  EXPECT_EQ(runs[1].color->R8(), 255);
  EXPECT_EQ(runs[1].color->G8(), 128);
  EXPECT_EQ(runs[1].color->B8(), 0);
  EXPECT_FALSE(runs[0].color.has_value());
  EXPECT_EQ(runs[1].x, 16);  // "a " before it
  EXPECT_EQ(l.width, 8 * 6);

  // Tags that are not understood must come back letter for letter, such as a colour of five digits
  // or a closing tag with nothing open.
  struct Case {
    std::string in, plain;
  };
  for (const Case& c : {Case{"<b>x</b>", "<b>x</b>"}, Case{"<color=#12345>x</color>", "<color=#12345>x</color>"},
                        Case{"<color=#00ff0080>x</color>", "x"}, Case{"</color>x", "</color>x"},
                        Case{"<color=#000000><color=#ffffff>x</color>y</color>", "xy"}, Case{"a<b", "a<b"}}) {
    EXPECT_EQ(StripRichText(c.in), c.plain) << c.in;
  }
  // The inner colour wins while it is open, and its closing tag returns to the outer one: x is
  // white, y black.
  auto segs = ParseRichText("<color=#000000><color=#ffffff>x</color>y</color>", true);
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_EQ(segs[0].color->R8(), 255);
  EXPECT_EQ(segs[1].color->R8(), 0);
  EXPECT_EQ(ParseHexColor("#00ff0080")->A8(), 128);
  // Single-quoted values and colour names, as the recipe counts write them.
  segs = ParseRichText("x5<color=red>(3)</color><color='#00000088'>(7)</color><color=nope>z</color>", true);
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_EQ(segs[1].text, "(3)");
  EXPECT_EQ(segs[1].color->R8(), 255);
  EXPECT_EQ(segs[2].color->A8(), 0x88);
  EXPECT_FALSE(segs[3].color.has_value()) << "an unknown name stays text";
  // Rich text off: tags are text and count for measurement.
  EXPECT_EQ(LayoutText("<color=#ff0000>x</color>", 16, 0, false).width, 8 * 24);
}

TEST_F(TextTest, PreferredSizesTruncationAndOverflow) {
  RectTransform* rt = Box("T", rootT(), {360, 780}, {64, 40});
  Text* t = rt->gameObject().AddComponent<Text>();
  t->fontSize = 16;
  t->setText("abcd efgh ijkl");
  // The preferred width ignores the box: fourteen letters on one line give 112, although the box
  // is 64 wide.
  EXPECT_EQ(t->preferredWidth(), 8 * 14);
  EXPECT_EQ(t->preferredHeight(), 48);  // three lines at 64 wide
  EXPECT_EQ(t->visibleLineCount(), 2);  // 40 high holds two whole lines
  t->verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(t->visibleLineCount(), 3);
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  // With horizontal overflow the box no longer wraps the text, so one line remains.
  EXPECT_EQ(t->preferredHeight(), 16);
  // Measure wraps at the width it is given even now: 40 holds one word of 32 per line, which makes
  // three lines.
  EXPECT_EQ(t->Measure(40), Vec2(32, 48));
  t->setText("");
  EXPECT_EQ(t->preferredWidth(), 0);
  EXPECT_EQ(t->preferredHeight(), 0);
}

TEST_F(TextTest, MissingFontIsLoggedAndMeasuresNothing) {
  FontCache::SetFontPath("/nonexistent/font.otf");
  EXPECT_EQ(FontCache::Get(16), nullptr);
  EXPECT_EQ(FontCache::Measure(16, "abc"), 0);
  // Restoring the path must also undo the failed lookup: the same size that gave null a moment ago
  // has to open again.
  FontCache::SetFontPath(GAME_FONT_PATH);
  EXPECT_NE(FontCache::Get(16), nullptr);
  EXPECT_EQ(FontCache::Measure(16, "abc"), 24);
}

TEST(FontLifetimeTest, FontsOpenedWithoutACanvasAreReopenedByTheNextApplication) {
  {
    // The inner block destroys the first application before the second is built. The layout after
    // that gets 24 for three letters, which it could not do with a font that had failed to open.
    engine::testing::HeadlessRunner first;
    EXPECT_EQ(LayoutText("ab", 16, 0, false).width, 16);  // opens the font; no canvas holds it
  }
  engine::testing::HeadlessRunner second;
  EXPECT_EQ(LayoutText("abc", 16, 0, false).width, 24);
  EXPECT_NE(FontCache::Get(16), nullptr);
}

}  // namespace
}  // namespace uitest
