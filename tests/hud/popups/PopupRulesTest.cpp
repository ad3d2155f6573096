// The rules of the dungeon popups that need no scene: the run's ordinal, the chooser's height, the
// portal description's fit and the level a skill candidate offers.
#include <gtest/gtest.h>

#include "hud/popups/dungeon/KvuDungeonPopups.h"
#include "hud/popups/dungeon/KvuMenuPopup.h"
#include "hud/popups/skill/KvuSkillPopups.h"

namespace {

// Calls static helpers of the popup classes with plain numbers, so no popup is created and no
// frame is run. Each helper turns one input, such as a row count or a run number, into what the
// popup shows, and the tables put their cases on both sides of the points where the result
// changes.
TEST(StartDungeonText, EnglishOrdinalsAndPlainNumbersElsewhere) {
  struct Case {
    int n;
    const char* language;
    const char* want;
  };
  // The last two digits decide before the last one does: 11 to 13 and 111 to 112 take "th", while
  // 21, 101 and 122 follow their final digit. Outside English the number stays bare.
  const Case cases[] = {
      {1, "en", "1st"},   {2, "en", "2nd"},    {3, "en", "3rd"},    {4, "en", "4th"},    {11, "en", "11th"},
      {12, "en", "12th"}, {13, "en", "13th"},  {21, "en", "21st"},  {22, "en", "22nd"},  {23, "en", "23rd"},
      {100, "en", "100th"}, {101, "en", "101st"}, {111, "en", "111th"}, {112, "en", "112th"}, {122, "en", "122nd"},
      {1, "ko", "1"},     {22, "ja", "22"},    {3, "de", "3"},
  };
  for (const Case& c : cases) EXPECT_EQ(kv::KvuStartDungeonPopup::RunArgument(c.n, c.language), c.want) << c.n << " " << c.language;
}

TEST(MenuPopupLayout, HeightFollowsTheRowsUntilTheScreenCapsIt) {
  struct Case {
    size_t rows;
    float visible;
    float height;
    float content;
    bool scrolls;
  };
  // The wanted height is rows * 85 + 25 and the content is rows * 85 - 15. The cap is the visible
  // height less 80. For 20 rows on 1560 the popup wants 1725, is cut to 1480 and scrolls over 1685
  // of content. No rows give a content height of -15, without clamping.
  const Case cases[] = {
      {0, 1560, 25, -15, false},
      {1, 1560, 110, 70, false},
      {3, 1560, 280, 240, false},
      {5, 1560, 450, 410, false},
      // 17 rows: 1445 + 25 = 1470 < 1480, still fits.
      {17, 1560, 1470, 1430, false},
      // Exactly at the limit scrolls (the list does not fit with its margin).
      {3, 360, 280, 240, true},
      {20, 1560, 1480, 1685, true},
      {30, 1280, 1200, 2535, true},
  };
  for (const Case& c : cases) {
    const auto layout = kv::KvuMenuPopup::LayoutFor(c.rows, c.visible);
    EXPECT_FLOAT_EQ(layout.height, c.height) << c.rows << " rows on " << c.visible;
    EXPECT_FLOAT_EQ(layout.contentHeight, c.content) << c.rows << " rows on " << c.visible;
    EXPECT_EQ(layout.scrolls, c.scrolls) << c.rows << " rows on " << c.visible;
  }
}

TEST(PortalPopupLayout, ShortDescriptionsKeepTheMinimumHeight) {
  EXPECT_FLOAT_EQ(kv::KvuPortalPopup::HeightFor(0), 460);
  // 120 + 340 reaches the minimum of 460 exactly; 300 + 340 = 640 goes beyond it.
  EXPECT_FLOAT_EQ(kv::KvuPortalPopup::HeightFor(120), 460);
  EXPECT_FLOAT_EQ(kv::KvuPortalPopup::HeightFor(300), 640);
}

TEST(NewSkillPopup, OffersTheNextLevelOfAKnownSkillAndLevelOneOfANewOne) {
  std::map<int, kv::KvSkillKey> attached;
  // Skill 3 is held at level 2, so level 3 is offered; a code absent from the map starts at 1.
  attached[3] = kv::KvSkillKey::Build(3, 2);
  EXPECT_EQ(kv::KvuNewSkillPopup::OfferedLevel(attached, 3), 3);
  EXPECT_EQ(kv::KvuNewSkillPopup::OfferedLevel(attached, 4), 1);
  EXPECT_EQ(kv::KvuNewSkillPopup::OfferedLevel({}, 3), 1);
}

}  // namespace
