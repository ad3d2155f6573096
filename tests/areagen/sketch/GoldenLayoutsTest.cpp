// Seeded layouts pinned by their text: any change to the sketcher's draws, rules or order shows here
// as a diff of golden_layouts.txt. After an intended change, rewrite the file with
// scripts/golden-layouts and review the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "areagen/sketch/BluePrintSketcher.h"
#include "LayoutText.h"

using namespace kv;

namespace {

struct OptionSet {
  const char* name;
  BpSketchOption option;
};

std::vector<OptionSet> Sets() {
  BpSketchOption cave;
  BpSketchOption rooms;
  rooms.mapType = BpMapType::Room;
  rooms.roomCount = 10;
  rooms.roomSize = 7;
  rooms.roomDistance = 1.6f;
  rooms.mapPadding = 5;
  BpSketchOption large;
  large.roomCount = 25;
  large.roomSize = 9;
  large.addingLineRate = 0.3f;
  large.extendRoom = true;
  large.mapPadding = 4;
  return {{"cave", cave}, {"rooms", rooms}, {"large", large}};
}

constexpr int kSeeds[] = {1, 2, 3, 17, 256, 9001, -77};

std::string Catalog() {
  std::ostringstream out;
  for (const OptionSet& set : Sets()) {
    for (int seed : kSeeds) {
      BpSketchOption o = set.option;
      o.seed = seed;
      auto bp = BluePrintSketcher().Build(o);
      out << "== " << set.name << " seed " << seed << "\n";
      out << (bp ? kvtest::LayoutText(*bp) : std::string("no layout\n"));
    }
  }
  return out.str();
}

std::filesystem::path CatalogPath() { return std::filesystem::path(GAME_TESTS_DIR) / "areagen/sketch/golden_layouts.txt"; }

}  // namespace

TEST(GoldenLayouts, SeedsGiveTheCatalogsLayouts) {
  const std::string now = Catalog();
  if (std::getenv("GOLDEN_REWRITE")) {
    std::ofstream(CatalogPath(), std::ios::binary) << now;
    GTEST_SKIP() << "rewrote " << CatalogPath();
  }
  std::ifstream in(CatalogPath(), std::ios::binary);
  ASSERT_TRUE(in) << "missing " << CatalogPath() << ": run scripts/golden-layouts";
  std::stringstream saved;
  saved << in.rdbuf();
  if (saved.str() == now) return;
  // Name the first layout and line that differ, not 200 KB of text.
  std::istringstream a(saved.str()), b(now);
  std::string la, lb, layout;
  for (int line = 1;; ++line) {
    bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
    if (gb && lb.rfind("== ", 0) == 0) layout = lb;
    if (!ga && !gb) break;
    if (!ga || !gb || la != lb) {
      FAIL() << "layouts changed at line " << line << " (" << layout << ")\n  saved: " << la << "\n  now:   " << lb
             << "\nrun scripts/golden-layouts if the change is intended";
    }
  }
}

TEST(GoldenLayouts, TheCatalogRepeatsWithinAProcess) { EXPECT_EQ(Catalog(), Catalog()); }
