/*
 * Pins down the walking order of SlotSet: entries keep their slots, a removal leaves a gap, and
 * later additions fill gaps before the end grows. The first test replays scripted steps from a
 * table; the second looks at return values and at clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/SlotSet.h"

namespace kv {
namespace {

// Each step adds (+x) or removes (-x) one letter; the set must then walk in the expected order.
TEST(SlotSetTest, WalksInInsertionOrderAndRefillsTheMostRecentlyFreedSlotFirst) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::string order;
  };
  // In the third case b frees slot 1, then d frees slot 3; x takes slot 3 and y slot 1, which
  // walks as a, y, c, x.
  const Case cases[] = {
      {"insertion order", {"+c", "+a", "+b"}, "cab"},
      {"a removal leaves a gap that the next entry fills", {"+a", "+b", "+c", "-b", "+d"}, "adc"},
      {"the latest gap is filled first", {"+a", "+b", "+c", "+d", "-b", "-d", "+x", "+y"}, "aycx"},
      {"more entries than gaps go to the end", {"+a", "+b", "-a", "+x", "+y"}, "xby"},
      {"adding a present entry keeps its slot", {"+a", "+b", "+c", "+a"}, "abc"},
      {"removing an absent entry frees nothing", {"+a", "+b", "-z", "+c"}, "abc"},
      {"an entry added back takes its own old slot", {"+a", "+b", "+c", "-a", "+a"}, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlotSet<char> set;
    for (const std::string& step : c.steps) {
      if (step[0] == '+') {
        set.add(step[1]);
      } else {
        set.erase(step[1]);
      }
    }
    const std::vector<char> values = set.values();
    EXPECT_EQ(std::string(values.begin(), values.end()), c.order);
    EXPECT_EQ(set.size(), c.order.size());
    for (char v : c.order) EXPECT_TRUE(set.contains(v)) << v;
  }
}

TEST(SlotSetTest, AddAndEraseSayWhetherTheyChangedTheSetAndClearForgetsTheGaps) {
  SlotSet<int> set;
  EXPECT_TRUE(set.empty());
  EXPECT_TRUE(set.add(1));
  // 1 is already present, so add changes nothing and answers false.
  EXPECT_FALSE(set.add(1));
  EXPECT_TRUE(set.add(2));
  EXPECT_TRUE(set.add(3));
  // Leaves the first slot free, so that clear has a gap to forget.
  EXPECT_TRUE(set.erase(1));
  EXPECT_FALSE(set.erase(1));
  EXPECT_FALSE(set.contains(1));
  set.clear();
  EXPECT_TRUE(set.empty());
  // After a clear no old gap is refilled: the order starts afresh.
  set.add(7);
  set.add(8);
  EXPECT_EQ(set.values(), (std::vector<int>{7, 8}));
}

}  // namespace
}  // namespace kv
