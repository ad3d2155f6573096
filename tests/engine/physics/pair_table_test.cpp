#include "engine/physics/PairTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>

using engine::PairTable;

namespace {

// Removal shifts later members of a probe run back; a wrong shift loses keys that sit past the
// hole or past the table's end. Checked against a reference map through growth and heavy churn.
TEST(PairTableTest, ChurnAgreesWithAReferenceMap) {
  PairTable table;
  std::unordered_map<uint64_t, uint32_t> ref;
  std::mt19937 gen(3);
  // Few distinct keys so that inserts, finds and erases keep meeting the same runs.
  std::uniform_int_distribution<uint32_t> serial(1, 40);
  for (int i = 0; i < 200000; ++i) {
    uint32_t a = serial(gen), b = serial(gen);
    uint64_t key = (uint64_t{std::min(a, b)} << 32) | std::max(a, b);
    if (!ref.count(key)) {
      table.Insert(key, static_cast<uint32_t>(i));
      ref[key] = static_cast<uint32_t>(i);
    } else if (gen() % 3 != 0) {
      table.Erase(key);
      ref.erase(key);
    }
    ASSERT_EQ(table.size(), ref.size());
    if (i % 997 == 0)
      for (uint32_t x = 1; x <= 40; ++x)
        for (uint32_t y = x; y <= 40; ++y) {
          uint64_t k = (uint64_t{x} << 32) | y;
          auto it = ref.find(k);
          ASSERT_EQ(table.Find(k), it == ref.end() ? PairTable::kNone : it->second) << x << "," << y;
        }
  }
}

TEST(PairTableTest, ClearEmptiesWithoutLosingLaterInserts) {
  PairTable table;
  EXPECT_EQ(table.Find(1), PairTable::kNone);  // never grown
  table.Erase(5);
  for (uint64_t k = 1; k <= 100; ++k) table.Insert(k << 32 | 7, static_cast<uint32_t>(k));
  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.Find(uint64_t{3} << 32 | 7), PairTable::kNone);
  table.Insert(uint64_t{3} << 32 | 7, 9);
  EXPECT_EQ(table.Find(uint64_t{3} << 32 | 7), 9u);
}

}  // namespace
