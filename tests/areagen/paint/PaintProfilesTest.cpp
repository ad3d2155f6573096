// The authored paint profiles load whole, name only tiles that exist, and cover every cell code and
// group their areas produce.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "areagen/block/BlockProfileLoader.h"
#include "areagen/paint/KvPaintProfile.h"
#include "areagen/paint/KvTile.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

// Loads the authored paint profiles and checks that their blocks parse, that the tiles they name
// can be fetched, and that the default paint has an entry for each listed pair of code and group.
// The remaining tests need no painting either: they check the block order of the village, tiles
// fetched by name, block defaults, refused block classes and repeated codes. Errors are gathered
// from two sources, the load report and the captured log, because a tile is looked up only after
// its profile has loaded.
struct AuthoredProfile {
  const char* path;
  // (code, group) pairs the areas that use the profile produce.
  std::vector<std::pair<int, int>> cells;
};

// When an area that uses a profile starts to produce a new pair of code and group, add the pair
// here; the coverage check knows only what this table lists.
const AuthoredProfile kProfiles[] = {
    {"World/Act/Paint/Village", {{1, 0}, {3, 0}, {4, 0}, {0, 1}}},
    {"World/Act/Paint/Cave", {{1, 0}, {2, 0}, {3, 0}, {0, 1}}},
    {"World/Act/Paint/CaveCliff", {{1, 0}, {2, 0}, {0, 1}, {0, 11}, {0, 12}}},
    {"World/Act/Paint/Boss", {{1, 0}, {3, 0}, {0, 1}}},
};

// A failed ASSERT returns from this helper only, which protects the dereference below it while the
// caller goes on to check its other tiles.
void ExpectRuleTile(const BlockRuleTileRef& ref, const std::string& where) {
  auto rule = KvTileAssets::GetRuleTile(ref);
  ASSERT_NE(rule, nullptr) << where << ": " << ref.name;
  EXPECT_FALSE(rule->rules.empty()) << ref.name;
  for (const auto& r : rule->rules) EXPECT_FALSE(r.sprites.empty()) << ref.name << " has a rule without sprites";
}

void ExpectTile(const BlockTileRef& ref, const std::string& where) {
  EXPECT_NE(KvTileAssets::GetTile(ref), nullptr) << where << ": " << ref.name;
}

TEST(PaintProfiles, LoadWholeWithOneLightAndTilesThatExist) {
  for (const AuthoredProfile& p : kProfiles) {
    SCOPED_TRACE(p.path);
    kvtest::LogCapture errors;
    BlockLoadReport report;
    auto profile = BlockProfileLoader::Load<KvPaintProfile>(p.path, &report);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(report.skippedBlocks.empty());
    // A report can fail Clean with no error text, for instance through a skipped block, so the
    // message tests for an empty list before it takes the first entry.
    EXPECT_TRUE(report.Clean()) << (report.errors.empty() ? "" : report.errors[0]);
    EXPECT_EQ(profile->GetBlocks<KvPpLight>().size(), 1u);
    EXPECT_FALSE(profile->GetBlocks<KvPpEdgePaint>().empty()) << "a wall rule tile";

    // Filled from default paint blocks alone. Rock, the pair (0, 1), therefore needs an entry
    // there even though a wall rule tile is required as well. Several tiles for one pair count
    // once.
    std::set<std::pair<int, int>> covered;
    for (const auto* b : profile->GetBlocks<KvPpDefaultPaint>()) {
      for (const KvApTile& t : b->tiles.value()) {
        covered.insert({t.code, t.group});
        ExpectTile(t.tile, "default");
      }
    }
    for (const auto* b : profile->GetBlocks<KvPpEdgePaint>()) {
      ExpectRuleTile(b->tile.value(), "edge");
      // The base and the empty tile are optional and looked up only when named; the rule tile
      // above is required.
      if (!b->baseTile.value().IsEmpty()) ExpectTile(b->baseTile.value(), "edge base");
      if (!b->emptyTile.value().IsEmpty()) ExpectTile(b->emptyTile.value(), "edge empty");
    }
    for (const auto* b : profile->GetBlocks<KvPpSeaPaint>()) {
      ExpectRuleTile(b->deep.value(), "deep");
      for (const KvSeaEdgeTile& e : b->edges.value()) ExpectRuleTile(e.tile, "shore");
    }
    for (const auto* b : profile->GetBlocks<KvPpDeckPaint>()) {
      for (const KvApSimpleTile& t : b->tiles.value().tiles) ExpectTile(t.tile, "deck");
    }
    for (const auto* b : profile->GetBlocks<KvPpBillboardPaint>()) {
      for (const KvApSimpleTile& t : b->tiles.value()) ExpectTile(t.tile, "billboard");
    }
    for (const auto& cell : p.cells) {
      EXPECT_TRUE(covered.count(cell)) << "no tile for code " << cell.first << " group " << cell.second;
    }
    // The streamed message is evaluated only when the check fails, so messages[0] is never read
    // from an empty list.
    EXPECT_TRUE(errors.messages.empty()) << errors.messages[0];
  }
}

TEST(PaintProfiles, VillageLaysDeckTilesOverWaterAndCarriesASea) {
  auto village = BlockProfileLoader::Load<KvPaintProfile>("World/Act/Paint/Village");
  ASSERT_NE(village, nullptr);
  const auto* deck = village->GetBlock<KvPpDeckPaint>();
  ASSERT_NE(deck, nullptr);
  // Material 14 lays deck code 10.
  EXPECT_TRUE(deck->GetTiles().count(10));
  ASSERT_NE(village->GetBlock<KvPpSeaPaint>(), nullptr);
  // The deck runs after the sea, or the sea would lay water under every deck tile again.
  size_t sea = 0, deckAt = 0;
  // Both blocks are known to exist from the asserts above, so the starting value 0 cannot be
  // mistaken for a missing one. If a class occurs more than once, its last index counts: a sea at
  // 1 and a deck at 3 pass, while a second sea at 4 would fail.
  for (size_t i = 0; i < village->blocks.size(); ++i) {
    if (&village->blocks[i]->GetClass() == &KvPpSeaPaint::StaticClass()) sea = i;
    if (&village->blocks[i]->GetClass() == &KvPpDeckPaint::StaticClass()) deckAt = i;
  }
  EXPECT_LT(sea, deckAt);
}

TEST(PaintProfiles, RoomAndSelectionTilesExist) {
  kvtest::LogCapture errors;
  for (const char* name : {"Tiles/wall_0", "Tiles/sign_0", "Tiles/pillar_0", "Paint/Select/selTile",
                           "Paint/Select/selTileG", "Paint/Select/selTileR"}) {
    EXPECT_NE(KvTileAssets::GetTile(BlockTileRef(name)), nullptr) << name;
  }
  // A lookup that returns a tile but logs an error on the way fails here.
  EXPECT_TRUE(errors.messages.empty());
}

// No profile text is read, so the values seen are those a block has straight after Add.
TEST(PaintProfiles, BlocksStartFromTheirDefaults) {
  KvPaintProfile profile;
  const auto* edge = profile.Add<KvPpEdgePaint>();
  EXPECT_EQ(edge->code.value(), 0);
  EXPECT_EQ(edge->tilemap.value(), KvApTilemap::Wall);
  EXPECT_EQ(edge->baseTilemap.value(), KvApTilemap::Floor);
  EXPECT_TRUE(edge->tile.value().IsEmpty());
  const auto* sea = profile.Add<KvPpSeaPaint>();
  EXPECT_EQ(sea->edgeType.value(), KvSeaEdgeType::Group);
  EXPECT_TRUE(sea->edges.value().empty());
  const auto* light = profile.Add<KvPpLight>();
  EXPECT_EQ(light->cam.value(), (BlockColor{0, 0, 0, 1}));
  // The four lights start opaque white, unlike the camera colour, which starts opaque black.
  for (const auto* c : {&light->lightDawn, &light->lightDay, &light->lightSunset, &light->lightNight}) {
    EXPECT_EQ(c->value(), (BlockColor{1, 1, 1, 1}));
  }
  EXPECT_EQ(light->exposureCompensation.value(), 0.0f);
}

TEST(PaintProfiles, TheFamilyBaseAndBlocksOfOtherFamiliesAreRefused) {
  kvtest::LogCapture errors;
  BlockLoadReport report;
  // Of the three entries, the first names the base class of the family and the second a block of
  // another family. Both are skipped without failing the load, which leaves KvPpLight as the only
  // block.
  auto profile = BlockProfileLoader::LoadFromText<KvPaintProfile>(
      R"({"blocks": [{"class": "KvPpBlock"}, {"class": "KvApPainters"}, {"class": "KvPpLight"}]})", "test", &report);
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(report.skippedBlocks.size(), 2u);
  // The count below is taken after OnEnable, so it covers what enabling leaves in the list and not
  // only what the loader put there.
  profile->OnEnable();
  ASSERT_EQ(profile->blocks.size(), 1u);
  EXPECT_EQ(&profile->blocks[0]->GetClass(), &KvPpLight::StaticClass());
}

// The order of entries matters in opposite ways: for deck code 10, A/b replaces A/a, while for
// billboard code 4, A/c stays and A/d is ignored. Only the stored names are compared, so these
// tiles need not exist.
TEST(PaintProfiles, DeckCodesRepeatedKeepTheLastAndBillboardCodesTheFirst) {
  auto profile = BlockProfileLoader::LoadFromText<KvPaintProfile>(R"({"blocks": [
      {"class": "KvPpDeckPaint", "tiles": {"tiles": [{"code": 10, "tile": "A/a"}, {"code": 10, "tile": "A/b"}]}},
      {"class": "KvPpBillboardPaint", "tiles": [{"code": 4, "tile": "A/c"}, {"code": 4, "tile": "A/d"}]}]})",
                                                                   "test");
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->GetBlock<KvPpDeckPaint>()->GetTiles().at(10).name, "A/b");
  // The billboard map holds whole entries, hence the extra step through tile; the deck map holds
  // the tile references themselves.
  EXPECT_EQ(profile->GetBlock<KvPpBillboardPaint>()->GetTiles().at(4).tile.name, "A/c");
}

}  // namespace
}  // namespace kv
