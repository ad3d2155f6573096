// Every authored area and room profile loads whole: no block skipped, no member refused, every room
// profile it names exists.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "areagen/block/BlockProfileLoader.h"
#include "areagen/profile/KvAreaProfile.h"
#include "engine/assets/Resources.h"
#include "support/LogCapture.h"

using namespace kv;

namespace {

// Reports every load error as a failure of the calling test but lets it go on. The result can be
// null, so callers check it before use.
template <class TProfile>
std::shared_ptr<const TProfile> LoadClean(const std::string& path) {
  BlockLoadReport report;
  auto profile = BlockProfileLoader::Load<TProfile>(path, &report);
  EXPECT_TRUE(profile) << path;
  for (const std::string& e : report.errors) ADD_FAILURE() << e;
  return profile;
}

// Gathers the room names from the static sketch and the three room lists. Repeated names stay in,
// which does no harm as they are only looked up.
std::vector<std::string> RoomNames(const KvAreaProfile& area) {
  std::vector<std::string> names;
  // Null for an area without a static sketch, so such an area contributes only its room lists.
  if (const auto* s = area.GetBlock<KvApBpSketchStatic>())
    for (const auto& ref : s->option.value().profiles) names.push_back(ref.name);
  for (const auto* b : area.GetBlocks<KvApRoomFundamentals>())
    for (const auto& e : b->rooms.value()) names.push_back(e.profile.name);
  for (const auto* b : area.GetBlocks<KvApRoomOptionals>())
    for (const auto& e : b->rooms.value()) names.push_back(e.profile.name);
  for (const auto* b : area.GetBlocks<KvApRoomNormals>())
    for (const auto& e : b->rooms.value()) names.push_back(e.profile.name);
  return names;
}

}  // namespace

TEST(AuthoredProfiles, EveryRoomProfileLoadsWhole) {
  const auto rooms = engine::Resources::ListFolder("World/Act/Room");
  // A short listing ends the test here, before the loop could pass by visiting too few profiles.
  ASSERT_GE(rooms.size(), 15u);
  std::set<std::string> kinds;
  for (const std::string& path : rooms) {
    auto room = LoadClean<KvRoomProfile>(path);
    // LoadClean has already recorded the failure, so the loop just moves on to the next profile.
    if (!room) continue;
    EXPECT_FALSE(room->blocks.empty()) << path;
    // Collected over all rooms: one profile using a kind is enough for the check below.
    for (const auto& b : room->blocks) kinds.insert(std::string(b->GetClass().name));
  }
  // Every room block kind the builder handles is authored somewhere.
  for (const char* kind : {"KvRpRoom", "KvRpTilemap", "KvRpEdgeTile", "KvRpObjects", "KvRpPackObjects", "KvRpDiceObject",
                           "KvRpRandomObject", "KvRpTraps", "KvRpGate", "KvRpGateDownStair", "KvRpGatePortal",
                           "KvRpGateUpStair", "KvRpGateWaypoint", "KvRpBossGateInside", "KvRpBossGateOutside",
                           "KvRpResources", "KvRpResourceCtReward", "KvRpRegenResources", "KvRpEnemies",
                           "KvRpEnemyFormation", "KvRpBoss", "KvRpNpcs", "KvRpBuildings", "KvRpChests", "KvRpSwitch"}) {
    EXPECT_TRUE(kinds.count(kind)) << kind << " is used by no room profile";
  }
}

TEST(AuthoredProfiles, EveryAreaOfTheActTableHasAProfileThatLoadsWholeWithItsRooms) {
  // The size is not checked here, but an empty listing would leave `kinds` empty and fail the
  // checks after the loop.
  const auto areas = engine::Resources::ListFolder("World/Act/Area");
  std::set<std::string> kinds;
  for (const std::string& path : areas) {
    auto area = LoadClean<KvAreaProfile>(path);
    if (!area) continue;
    for (const auto& b : area->blocks) kinds.insert(std::string(b->GetClass().name));
    // A static area needs its own sketch block; every other type needs a cave sketch and painters.
    if (area->type == KvActBuildType::Static) {
      EXPECT_TRUE(area->GetBlock<KvApBpSketchStatic>()) << path;
    } else {
      EXPECT_TRUE(area->GetBlock<KvApBpSketchCave>()) << path;
      EXPECT_TRUE(area->GetBlock<KvApPainters>()) << path;
    }
    for (const std::string& room : RoomNames(*area)) {
      // Only asks whether the name resolves; whether the room profile loads whole is covered by
      // the test above.
      EXPECT_TRUE(engine::Resources::ResolveText(room)) << path << " names a missing room profile " << room;
    }
  }
  for (const char* kind : {"KvApBpSketchStatic", "KvApBpSketchCave", "KvApPainters", "KvApRoomFundamentals",
                           "KvApRoomOptionals", "KvApRoomNormals", "KvApWeather", "KvApLight"}) {
    EXPECT_TRUE(kinds.count(kind)) << kind << " is used by no area profile";
  }
  // One profile per level of every act.
  kvtest::LogCapture quiet;
  // Read as raw text, one act per line, with the act number and its highest level as the first two
  // columns.
  const auto rules = engine::Resources::LoadText("Rules/Act");
  ASSERT_TRUE(rules);
  std::istringstream lines(*rules);
  std::string line;
  int acts = 0;
  while (std::getline(lines, line)) {
    // Skips blank lines, '#' comments and the header, recognised by its leading "act".
    if (line.empty() || line[0] == '#' || line.rfind("act", 0) == 0) continue;
    int act = 0, maxLevel = 0;
    std::istringstream(line) >> act >> maxLevel;
    ++acts;
    const int first = act == 1 ? 0 : 1;  // act 1 starts with the tutorial at level 0
    // The highest level is included: with a maximum of 3, act 1 is checked for levels 0 to 3 and
    // act 2 for 1 to 3.
    for (int level = first; level <= maxLevel; ++level) {
      EXPECT_TRUE(engine::Resources::ResolveText(AreaProfilePath({act, level}))) << AreaProfilePath({act, level});
    }
  }
  // Without this, a table whose lines were all skipped would pass with no level checked.
  EXPECT_GE(acts, 6);
}
