#include "engine/physics/SerialList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Entry {
  int serial = 0;
  const char* name = nullptr;
  explicit operator bool() const { return name != nullptr; }
};

std::vector<int> Live(engine::SerialList<Entry>& list) {
  std::vector<int> out;
  for (const Entry& e : list)
    if (e) out.push_back(e.serial);
  return out;
}

TEST(SerialListTest, RemovedEntriesComeBackInTheirPlaceAndCompactKeepsOrder) {
  engine::SerialList<Entry> list;
  for (int s : {1, 2, 3, 5}) list.Place(s).name = "x";
  list.Remove(2);
  list.Remove(2);  // twice is once
  list.Remove(9);  // never there
  EXPECT_EQ(list.Find(2), nullptr);
  EXPECT_EQ(list.live(), 3u);
  list.Place(2).name = "back";  // a pooled object switched on again
  EXPECT_EQ(Live(list), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_STREQ(list.Find(2)->name, "back");
  list.Place(3).name = "again";  // placing a live entry updates it
  EXPECT_EQ(list.live(), 4u);

  list.Remove(1);
  list.Remove(3);
  list.Compact();
  EXPECT_EQ(Live(list), (std::vector<int>{2, 5}));
  list.Place(3).name = "after compaction";  // its hole is gone: inserted in order
  list.Place(7).name = "new";
  EXPECT_EQ(Live(list), (std::vector<int>{2, 3, 5, 7}));
  EXPECT_EQ(list.live(), 4u);
}

}  // namespace
