/*
 * Checks that the sprite pool finds the right icon for a code and reports the ones it lacks. One
 * fixture writes small sheets into a temporary folder and makes it the only resource root, so
 * indices, limits, a missing atlas and reloading can be tested with known names. The other starts
 * the pool through the bean container on the game's own sheets and looks up the codes of the rule
 * tables. Both lean on the log: a failed lookup gives null, and for the getters other than
 * GetEnemy also an error. Resource roots and caches are shared by the whole process, so the first
 * fixture puts them back when it ends.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanRegistry.h"
#include "presentation/effect/KvSpritePooler.h"
#include "support/AuthoredRules.h"
#include "support/LogCapture.h"

namespace {

using kv::KvSpritePooler;
namespace fs = std::filesystem;

// A sheet of one-pixel sprites with these names, at "World/<key>/<key>" under root.
void WriteSheet(const fs::path& root, const std::string& folder, const std::vector<std::string>& names) {
  const fs::path dir = root / "World" / folder;
  fs::create_directories(dir);
  // One white 2 x 2 image serves the whole sheet, and its sprites share the pixel at (0, 0). They
  // differ by name alone, which is what the tests compare.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xffffffffu);
  IMG_SavePNG(s, (dir / (folder + ".png")).string().c_str());
  SDL_FreeSurface(s);
  std::ofstream json(dir / (folder + ".sheet.json"));
  json << "{\"ppu\": 16, \"sprites\": [";
  for (size_t i = 0; i < names.size(); ++i)
    json << (i ? ", " : "") << "{\"name\": \"" << names[i] << "\", \"x\": 0, \"y\": 0, \"w\": 1, \"h\": 1}";
  json << "]}";
}

// Sheets of our own as the only resources: each getter has its sprite at the offset index and a
// decoy at the bare code, so reading the wrong index shows.
class SpritePoolerTest : public ::testing::Test {
 protected:
  SpritePoolerTest()
      : runner(), root(engine::testing::MakeTempDir("spritepooler")), savedRoots(engine::Resources::Roots()) {
    engine::Resources::SetRoots({root});
    // Both caches must be emptied after the roots change, or a sheet loaded earlier under the same
    // path could be served instead of the one written here.
    engine::Resources::ClearCache();
    engine::SpriteSheet::ClearCache();
  }
  ~SpritePoolerTest() override {
    // The roots go back before the caches are emptied, so later tests load from the real folders
    // and find nothing of the temporary sheets.
    engine::Resources::SetRoots(savedRoots);
    engine::Resources::ClearCache();
    engine::SpriteSheet::ClearCache();
  }
  void WriteAll(bool withEnemies) {
    // 13 names, of which 11 are taken: Material_900 lies just past the last index, 899, and
    // Other_17 has the wrong prefix. Low numbers such as Material_2, Material_3 and Material_5 are
    // the decoys for getters that add an offset.
    WriteSheet(root, "Material",
               {"Material_0", "Material_2", "Material_3", "Material_5", "Material_12", "Material_151", "Material_392",
                "Material_510", "Material_511", "Material_725", "Material_899", "Material_900", "Other_17"});
    WriteSheet(root, "Building", {"Building_0", "Building_5", "Building_26", "Building_49"});
    WriteSheet(root, "Waypoint", {"Waypoint_1", "Waypoint_15", "Waypoint_16"});
    if (withEnemies) WriteSheet(root, "Enemy", {"0", "100"});
  }
  KvSpritePooler& Loaded() {
    // Initialize has to finish within the call, since no frame is stepped here. Result() is read
    // only once the task is complete, and EXPECT is used because ASSERT cannot return from a
    // function that gives back a value.
    auto task = pooler.Initialize();
    EXPECT_TRUE(task.IsCompleted() && task.Result());
    return pooler;
  }

  // Declared first, so it is built before the pool and destroyed after it.
  engine::testing::HeadlessRunner runner;
  fs::path root;
  // Copied while the members are built, before the constructor body replaces the roots.
  std::vector<fs::path> savedRoots;
  KvSpritePooler pooler;
};

TEST_F(SpritePoolerTest, EachGetterReadsItsIndexAndNamesTheCodeItWasAskedFor) {
  WriteAll(true);
  KvSpritePooler& p = Loaded();
  using Get = std::function<engine::SpritePtr()>;
  struct Case {
    const char* call;
    Get get;
    // Null here with an error text means a logged miss; null in both means a silent one, as for
    // GetEnemy(101).
    const char* sprite;  // null: missing
    const char* error;
  };
  // GetSkill(5) must give Material_725 (720 + 5) although Material_5 exists, and GetSkill(3) must
  // fail although Material_3 exists. Pickaxes count from 390 and unlocks from 510. Level 2 of
  // building 5 is Building_26, 21 places after its level 1. Errors name the code asked for, not
  // the index read.
  const Case cases[] = {
      {"GetMaterial(12)", [&] { return p.GetMaterial(12); }, "Material_12", nullptr},
      {"GetMaterial(17)", [&] { return p.GetMaterial(17); }, nullptr, "No Material Sprite for 17"},
      {"GetMaterial(900)", [&] { return p.GetMaterial(900); }, nullptr, "No Material Sprite for 900"},
      {"GetItem(151)", [&] { return p.GetItem(151); }, "Material_151", nullptr},
      {"GetItem(152)", [&] { return p.GetItem(152); }, nullptr, "No Item Sprite for 152"},
      {"GetSkill(5)", [&] { return p.GetSkill(5); }, "Material_725", nullptr},
      {"GetSkill(3)", [&] { return p.GetSkill(3); }, nullptr, "No Skill Sprite for 3"},
      {"GetPickaxe(2)", [&] { return p.GetPickaxe(2); }, "Material_392", nullptr},
      {"GetPickaxe(5)", [&] { return p.GetPickaxe(5); }, nullptr, "No Piackaxe Sprite for 5"},
      {"GetUnlock(0)", [&] { return p.GetUnlock(0); }, "Material_510", nullptr},
      {"GetUnlock(1)", [&] { return p.GetUnlock(1); }, "Material_511", nullptr},
      {"GetUnlock(2)", [&] { return p.GetUnlock(2); }, nullptr, "No Unlock Sprite for 2"},
      {"GetBuilding(5, 2)", [&] { return p.GetBuilding(5, 2); }, "Building_26", nullptr},
      {"GetBuilding(5, 1)", [&] { return p.GetBuilding(5, 1); }, "Building_5", nullptr},
      {"GetBuilding(0, 1)", [&] { return p.GetBuilding(0, 1); }, "Building_0", nullptr},
      {"GetBuilding(5, 3)", [&] { return p.GetBuilding(5, 3); }, nullptr, "No Building Sprite for 5"},
      {"GetBuilding(7, 3)", [&] { return p.GetBuilding(7, 3); }, nullptr, "No Building Sprite for 7"},
      {"GetWaypoint(15)", [&] { return p.GetWaypoint(15); }, "Waypoint_15", nullptr},
      {"GetWaypoint(16)", [&] { return p.GetWaypoint(16); }, nullptr, "No Waypoint Sprite for 16"},
      {"GetEnemy(100)", [&] { return p.GetEnemy(100); }, "100", nullptr},
      {"GetEnemy(101)", [&] { return p.GetEnemy(101); }, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so the list holds the messages of this one lookup.
    kvtest::LogCapture errors;
    engine::SpritePtr s = c.get();
    if (c.sprite) {
      ASSERT_NE(s, nullptr) << c.call;
      EXPECT_EQ(s->name, c.sprite) << c.call;
    } else {
      EXPECT_EQ(s, nullptr) << c.call;
    }
    // Compares the whole list: a success must log nothing, a miss exactly its one line. The texts
    // must match in full, so rewording a message in the pool means changing it here too.
    EXPECT_EQ(errors.messages, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{}) << c.call;
  }
  // Only "<key>_<index>" below the sheet's count is taken.
  EXPECT_EQ(p.materials.size(), 11u);
  // Building_49 and Waypoint_16 are past their limits, which leaves 0, 5 and 26 for buildings and
  // 1 and 15 for waypoints.
  EXPECT_EQ(p.buildings.size(), 3u);
  EXPECT_EQ(p.waypoints.size(), 2u);
}

TEST_F(SpritePoolerTest, AMissingEnemyAtlasIsLoggedAndLeavesOnlyEnemyLookupsEmpty) {
  WriteAll(false);
  // Set up before loading, because the error comes from Initialize and not from a later lookup.
  kvtest::LogCapture errors;
  KvSpritePooler& p = Loaded();
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_NE(errors.messages[0].find(KvSpritePooler::kEnemyAtlas), std::string::npos) << errors.messages[0];
  // A missing enemy atlas must not stop the start-up: the pool still reports ready and serves its
  // other sheets.
  EXPECT_TRUE(p.isReady);
  EXPECT_EQ(p.GetEnemy(100), nullptr);
  EXPECT_NE(p.GetMaterial(12), nullptr);
}

TEST_F(SpritePoolerTest, SheetsAreLoadedOnceAndKeptWhenTheyChangeOnDisk) {
  WriteAll(true);
  KvSpritePooler& p = Loaded();
  ASSERT_NE(p.GetMaterial(12), nullptr);
  // Replaces the sheet on disk with one that lacks Material_12 and adds Material_13. With both
  // caches emptied as well, the old sprite can come only from what the pool itself keeps.
  WriteSheet(root, "Material", {"Material_13"});
  engine::Resources::ClearCache();
  engine::SpriteSheet::ClearCache();
  // Initializes the same pool a second time, which must succeed without reading the sheets again.
  Loaded();
  kvtest::LogCapture errors;
  EXPECT_NE(p.GetMaterial(12), nullptr);
  EXPECT_EQ(p.GetMaterial(13), nullptr);
}

// The real sheets against the real tables: a row added without its icon fails here.
class AuthoredIconsTest : public ::testing::Test {
 protected:
  AuthoredIconsTest() {
    // The container gets the pool's row alone, so the test starts no other module of the game.
    kv::BeanContainer::Reset(GameRow());
    auto task = kv::BeanContainer::Initialize();
    // The order matters: Result() is read only from a task that completed without a fault. On
    // failure started stays false, and the tests stop at their first assertion.
    started = task.IsCompleted() && !task.IsFaulted() && task.Result();
    pooler = kv::BeanContainer::GetBean<KvSpritePooler>();
  }
  ~AuthoredIconsTest() override { kv::BeanContainer::Reset(); }
  // The sprite pool's own row of the game's bean table.
  static std::vector<kv::BeanRow> GameRow() {
    std::vector<kv::BeanRow> rows;
    for (const kv::BeanRow& row : kv::GameBeanTable())
      if (row.name == "KvSpritePooler") rows.push_back(row);
    return rows;
  }

  engine::testing::HeadlessRunner runner;
  bool started = false;
  KvSpritePooler* pooler = nullptr;
};

TEST_F(AuthoredIconsTest, ThePoolIsAStartUpModuleOfTheGame) {
  // Fails both when the row is missing from the game's table and when it is there twice.
  ASSERT_EQ(GameRow().size(), 1u);
  EXPECT_EQ(GameRow()[0].kind, kv::BeanKind::Module);
  ASSERT_TRUE(started);
  ASSERT_NE(pooler, nullptr);
  EXPECT_TRUE(pooler->isReady);
}

TEST_F(AuthoredIconsTest, EveryCodeOfTheTablesHasItsIcon) {
  ASSERT_TRUE(started && pooler);
  const auto& authored = kvtest::Authored();
  ASSERT_TRUE(authored.loaded);
  const kv::RuleService& rules = *authored.rules;
  // The sprites returned below are ignored, because a miss shows up as an error in this capture.
  // Enemy codes cannot be checked this way, as GetEnemy logs nothing for an unknown code.
  kvtest::LogCapture errors;
  for (const auto& [code, row] : rules.materials.entries()) pooler->GetMaterial(code);
  for (const auto& [code, row] : rules.items.entries()) pooler->GetItem(code);
  for (const auto& [level, row] : rules.pickaxes.entries()) pooler->GetPickaxe(level);
  for (const auto& [no, row] : rules.unlocks.entries()) pooler->GetUnlock(no);
  for (const auto& [code, row] : rules.skills.entries()) pooler->GetSkill(code);
  for (const auto& [code, row] : rules.buildings.entries()) {
    // Level 1 is looked up even for a building with no further rows. The set merges the levels of
    // both tables, so levels 2 and 3 from one and 1 and 2 from the other give 1, 2 and 3, each
    // asked once.
    std::set<int> levels{1};
    if (const auto* ups = rules.buildingLevelUps.Find(code))
      for (const auto& [level, up] : ups->levelUps) levels.insert(level);
    if (const auto* stats = rules.buildingStatSets.Find(code))
      for (const auto& stat : stats->stats) levels.insert(stat.level);
    for (int level : levels) pooler->GetBuilding(code, level);
  }
  for (const auto& [code, row] : rules.waypoints.entries()) {
    // Act 0, level 15 gives 15 and is looked up; act 1, level 1 gives 101, beyond the pool's
    // range, and is skipped.
    const int area = row.act * 100 + row.level;
    if (area < KvSpritePooler::kWaypointCount) pooler->GetWaypoint(area);
  }
  // Fixed pictures: the locked craft entry, the locked unlock cell, the building without its
  // blueprint, the potion column (451, 452 and the bonus life 453 at code + 10) and the bonus life.
  pooler->GetMaterial(0);
  pooler->GetUnlock(0);
  pooler->GetBuilding(0, 1);
  for (int code : {453, 461, 462, 463}) pooler->GetMaterial(code);
  EXPECT_TRUE(errors.messages.empty()) << ::testing::PrintToString(errors.messages);
}

// Pixels of a sprite of the material sheet, to tell icons apart.
std::vector<uint32_t> Pixels(SDL_Surface* sheet, const engine::Sprite& s) {
  std::vector<uint32_t> out;
  const int x0 = static_cast<int>(s.rect.x), y0 = static_cast<int>(s.rect.y);
  // Works on 4-byte pixels only. The pitch is in bytes and may include padding, so a row starts at
  // y * (pitch / 4) and not at y times the width.
  for (int y = y0; y < y0 + static_cast<int>(s.rect.height); ++y)
    for (int x = x0; x < x0 + static_cast<int>(s.rect.width); ++x)
      out.push_back(static_cast<const uint32_t*>(sheet->pixels)[y * (sheet->pitch / 4) + x]);
  return out;
}

TEST_F(AuthoredIconsTest, IconsOfDifferentThingsDifferAndAreSixteenPixelsSquare) {
  ASSERT_TRUE(started && pooler);
  const kv::RuleService& rules = *kvtest::Authored().rules;
  SDL_Surface* raw = engine::Resources::LoadImage(KvSpritePooler::SheetPath("Material"));
  ASSERT_NE(raw, nullptr);
  // Pixels() needs 32-bit pixels whatever the format of the file. The conversion makes a new
  // surface, which is freed at the end.
  SDL_Surface* sheet = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(sheet, nullptr);
  // Indices on the material sheet, not codes: pickaxe level 2 becomes 392 and skill 5 becomes 725.
  // Being a set, it holds an index reached from two tables once; otherwise that icon would be
  // reported as a copy of itself.
  std::set<int> indices;
  for (const auto& [code, row] : rules.materials.entries()) indices.insert(code);
  for (const auto& [code, row] : rules.items.entries()) indices.insert(code);
  for (const auto& [level, row] : rules.pickaxes.entries()) indices.insert(KvSpritePooler::kPickaxeBase + level);
  for (const auto& [code, row] : rules.skills.entries()) indices.insert(KvSpritePooler::kSkillBase + code);
  indices.insert(0);
  indices.insert(KvSpritePooler::kUnlockBase);
  std::map<std::vector<uint32_t>, int> seen;
  for (int index : indices) {
    auto it = pooler->materials.find(index);
    // Has to be an ASSERT, since the iterator is dereferenced next.
    ASSERT_NE(it, pooler->materials.end()) << index;
    const engine::Sprite& s = *it->second;
    EXPECT_EQ(s.rect.width, 16.f) << index;
    EXPECT_EQ(s.rect.height, 16.f) << index;
    // The pixels are the key, so emplace fails when an earlier icon looks the same, and at then
    // points to that entry, whose index goes into the message.
    auto [at, fresh] = seen.emplace(Pixels(sheet, s), index);
    EXPECT_TRUE(fresh) << "Material_" << index << " looks like Material_" << at->second;
  }
  SDL_FreeSurface(sheet);
}

}  // namespace
