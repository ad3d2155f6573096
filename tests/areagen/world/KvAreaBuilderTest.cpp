// The area builder on small profiles of the test's own: the same layout seed over the same game state
// gives the same furnishing, rooms are decorated by fundamentals, optionals and normals in that
// order, and the handlers' choices follow the profile.
#include <gtest/gtest.h>

#include "GameWorldFixture.h"
#include "areagen/build/KvAreaBuilder.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

// The area the first two tests build as it stands. The fixed seed and room count give the same
// seven-room layout each time. The last two fundamentals are there to fail: the order None entry
// finds no room, and the second TStart asks for the Start room that the first entry already took.
// The optionals' equal minCount and maxCount pin the chest rooms to one.
constexpr const char* kArea = R"({"areaType": "Dungeon", "type": "Dynamic", "autoRug": true,
 "baseObstacle": {"obstacles": [{"code": 271, "rarity": 1}], "minCount": 1, "maxCount": 1},
 "baseBarrel": {"barrels": [{"code": 201, "rewards": [{"type": 1, "code": 13, "amount": 2}]}], "minCount": 0, "maxCount": 1},
 "blocks": [
  {"class": "KvApBpSketchCave", "option": {"roomCount": 7, "roomSize": 7, "seed": 77}},
  {"class": "KvApPainters", "profiles": [{"profile": "World/Act/Paint/A", "score": 50}, {"profile": "World/Act/Paint/B", "score": 50}]},
  {"class": "KvApRoomFundamentals", "rooms": [
    {"profile": "World/Act/Room/TStart", "order": "Start", "index": 0},
    {"profile": "World/Act/Room/TEnd", "order": "End", "index": 0},
    {"profile": "World/Act/Room/TEnd", "order": "None", "index": 0},
    {"profile": "World/Act/Room/TStart", "order": "Start", "index": 0}]},
  {"class": "KvApRoomOptionals", "rooms": [{"profile": "World/Act/Room/TChest"}], "minCount": 1, "maxCount": 1},
  {"class": "KvApRoomNormals", "rooms": [{"profile": "World/Act/Room/TNormal", "rarity": 3}, {"profile": "World/Act/Room/TMine", "rarity": 1}]},
  {"class": "KvApRoomNormals", "rooms": [{"profile": "World/Act/Room/TStart"}]},
  {"class": "KvApWeather", "weathers": [{"type": "Rain", "cost": 1}, {"type": "Snow", "cost": 1}]}]})";

constexpr const char* kStart = R"({"blocks": [{"class": "KvRpGateUpStair", "isLocked": true},
  {"class": "KvRpEnemies", "enemies": [{"code": 100, "pos": {"x": 2, "y": 2}}]}]})";
constexpr const char* kEnd = R"({"hasTorch": false, "blocks": [{"class": "KvRpGateDownStair", "pos": {"x": 3, "y": 3}},
  {"class": "KvRpBoss", "bosses": [{"code": 135, "pos": {"x": 1, "y": 1}}]}]})";
// The chests are tried in list order. The first needs material 999, which the test expects to be
// missing, so 253 is placed and the third is never reached. The third shares code 251 with the
// first but has no condition, so a count of zero for 251 proves both the failed condition and the
// early stop.
constexpr const char* kChest = R"({"hasBaseResource": false, "blocks": [{"class": "KvRpChests", "selectOne": true, "chests": [
  {"code": 251, "pos": {"x": 1, "y": 1}, "conditions": [{"type": "HasMaterial", "v1": 999}],
   "rewards": [{"type": 1, "code": 13, "amount": 1}], "rewardMin": 1, "rewardMax": 1},
  {"code": 253, "pos": {"x": 3, "y": 3}, "locked": 424, "receiveAll": true,
   "rewards": [{"type": 1, "code": 424, "amount": 1}, {"type": 1, "code": 21, "amount": 2}]},
  {"code": 251, "pos": {"x": 4, "y": 4}}]}]})";
// The dice and random blocks make choices of their own, so two builds match only if those choices
// repeat along with the layout. Both random objects name the same cell.
constexpr const char* kNormal = R"({"blocks": [
  {"class": "KvRpDiceObject", "rate": 99, "target": {"code": 272, "pos": {"x": 2, "y": 3}}},
  {"class": "KvRpEnemies", "enemies": [{"code": 100, "pos": {"x": 3, "y": 3}}, {"code": 110, "pos": {"x": 4, "y": 2}}]},
  {"class": "KvRpRandomObject", "objects": [{"code": 701, "pos": {"x": 1, "y": 4}}, {"code": 702, "pos": {"x": 1, "y": 4}}]}]})";
constexpr const char* kMine = R"({"blocks": [{"class": "KvRpResources", "resourceSet": {"minCount": 2, "maxCount": 3}}]})";

// Has to agree with the Act7_1 profile path written in SetUp.
const KvAreaKey kKey{7, 1};

class AreaBuilderTest : public testing::GameWorldTest {
protected:
  // The base runs first because it saves the resource roots that TearDown restores; AddProfile
  // then puts the test's own root ahead of them.
  void SetUp() override {
    GameWorldTest::SetUp();
    AddProfile("World/Act/Area/Act7_1", kArea);
    AddProfile("World/Act/Room/TStart", kStart);
    AddProfile("World/Act/Room/TEnd", kEnd);
    AddProfile("World/Act/Room/TChest", kChest);
    AddProfile("World/Act/Room/TNormal", kNormal);
    AddProfile("World/Act/Room/TMine", kMine);
  }

  // What a build placed, without the record numbers that differ between two builds.
  static std::string Furnishing(const KvAreaBuildResult& r) {
    // Records are written in the order the build returned them, so the same furnishing in another
    // order also counts as a difference. The value text goes in too, which makes an object's
    // contents part of the comparison and not just its code and place.
    std::string out = "painter " + std::to_string(r.painterIndex) + " weather " + EnumName(r.weather) + "\n";
    for (const BpRoom& room : r.bp.rooms) out += std::to_string(room.no) + ":" + room.deco.value_or("-") + " ";
    out += "\n";
    for (const auto& e : r.enemies) out += "E" + std::to_string(e->code) + "@" + e->pos.ToString() + " l" + std::to_string(e->level) + (e->boss ? " boss" : "") + "\n";
    for (const auto& o : r.objects) out += "O" + std::to_string(o->code) + "@" + o->pos.ToString() + " " + o->value.value_or("") + "\n";
    for (const auto& o : r.resources) out += "R" + std::to_string(o->code) + "@" + o->pos.ToString() + " " + o->value.value_or("") + "\n";
    return out;
  }
};

TEST_F(AreaBuilderTest, OneLayoutSeedGivesOneFurnishing) {
  kvtest::LogCapture errors;
  // Each build gets a fresh builder, so nothing held in a builder can carry over from a to b.
  KvAreaBuildResult a = KvAreaBuilder().Build(kKey, 0);
  KvAreaBuildResult b = KvAreaBuilder().Build(kKey, 0);
  EXPECT_EQ(Furnishing(a), Furnishing(b));
  EXPECT_EQ(a.bp.seed, b.bp.seed);
  EXPECT_FALSE(a.enemies.empty());
  EXPECT_EQ(a.bp.dropMatInfo.size(), 3u);  // 13, 21 and 31 without a building 8
  // Floor of every room cell is code 1 or a rug's 2, and rugs were grown.
  int rug = 0;
  for (const auto& row : a.bp.map) {
    for (const BpTile& t : row) {
      // Tiles whose room number is 0 or less belong to no room and may hold other codes.
      if (t.no > 0) {
        EXPECT_TRUE(t.code == 1 || t.code == 2);
      }
      rug += t.code == 2;
    }
  }
  EXPECT_GE(rug, 16);
  // Every record is in its table for the area.
  for (const auto& e : a.enemies) EXPECT_EQ(e->area, kKey);
}

TEST_F(AreaBuilderTest, RoomsAreDecoratedInOrderAndOnlyOnce) {
  // Has to be in place before the build, since the messages checked below are logged while it
  // runs.
  kvtest::LogCapture errors;
  KvAreaBuildResult r = KvAreaBuilder().Build(kKey, 0);
  const auto& rooms = r.bp.rooms;
  ASSERT_EQ(rooms.size(), 7u);
  EXPECT_EQ(rooms.front().deco, "TStart");  // Start: the lowest room
  EXPECT_EQ(rooms.back().deco, "TEnd");     // End: the highest
  int chests = 0, starts = 0;
  for (const BpRoom& room : rooms) {
    // Stops the test before the dereferences below if a room is bare. It also shows that the
    // normals fill what is left: of seven rooms, start, end and chest take three, and the other
    // four go to TNormal or TMine.
    ASSERT_TRUE(room.deco) << room.no;
    chests += *room.deco == "TChest";
    starts += *room.deco == "TStart";
  }
  EXPECT_EQ(chests, 1);
  EXPECT_EQ(starts, 1) << "the second normals block decorates nothing";
  // Looks for a part of a message, so text around the expected words doesn't matter.
  auto logged = [&](const std::string& text) {
    return std::any_of(errors.messages.begin(), errors.messages.end(), [&](const auto& m) { return m.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(logged("can not found room for:TEnd"));
  EXPECT_TRUE(logged("room 0 is already decorated by TStart"));
  // The boss of the end room, the locked chest chosen over the one whose condition fails.
  int bosses = 0, locked = 0, plain = 0;
  for (const auto& e : r.enemies) bosses += e->boss;
  for (const auto& o : r.objects) {
    locked += o->code == 253;
    plain += o->code == 251;
  }
  // TEnd holds the one boss and decorates one room, so a second boss would mean the None entry had
  // found a room after all.
  EXPECT_EQ(bosses, 1);
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(plain, 0) << "selectOne stops after the first chest placed";
}

TEST_F(AreaBuilderTest, TargetsAndEnemyLevelsFollowTheAreaAndTheMode) {
  // A bare 3 x 3 floor with obstacles and barrels switched off, since this test only looks at the
  // room's place and the builder's answers.
  const char* room = R"({"hasBaseObstacle": false, "hasBaseBarrel": false, "blocks": [{"class": "KvRpRoom", "cells": {"lines": "1 1 1\n1 1 1\n1 1 1"}}]})";
  AddProfile("World/Act/Room/TSmall", room);
  const char* area = R"({"type": "Static", "blocks": [{"class": "KvApBpSketchStatic", "option": {"width": 20, "height": 20, "profiles": ["World/Act/Room/TSmall"]}}]})";
  struct Case {
    KvAreaKey key;
    KvAreaKey prev;
    int level;  // of enemies at the area's own level, Normal mode
  };
  // The expected levels are the area's level plus an offset that differs by act: 2 in act 3 (11
  // gives 13, 12 gives 14), 1 in act 2 (3 gives 4) and 0 in act 99. Level 11 of act 3 leads back
  // to the village and not to level 10, while level 12 leads back to 11.
  for (const Case& c : {Case{{3, 11}, KvAreaKey::village, 13}, Case{{3, 12}, {3, 11}, 14}, Case{{2, 3}, {2, 2}, 4},
                        Case{{99, 1}, KvAreaKey::village, 1}}) {
    AddProfile(AreaProfilePath(c.key), area);
    // Kept in a variable because the queries below name no area of their own: they answer for the
    // one this builder has just built.
    KvAreaBuilder builder;
    KvAreaBuildResult r = builder.Build(c.key, 0);
    EXPECT_EQ(builder.GetTargetArea({}, KvGateTarget::Prev), c.prev) << c.key.ToString();
    EXPECT_EQ(builder.GetTargetArea({}, KvGateTarget::Next), (KvAreaKey{c.key.act, c.key.level + 1}));
    // An empty key with the Area target falls back to the village; a filled one, as on the next
    // line, is returned unchanged.
    EXPECT_EQ(builder.GetTargetArea({}, KvGateTarget::Area), KvAreaKey::village);
    EXPECT_EQ(builder.GetTargetArea({4, 7}, KvGateTarget::Area), (KvAreaKey{4, 7}));
    EXPECT_EQ(builder.GetEnemyLevel(0), c.level) << c.key.ToString();
    // A given level takes the place of the area's own but keeps the act's offset: for area 3-11
    // that is 13 - 11 + 6 = 8.
    EXPECT_EQ(builder.GetEnemyLevel(6), c.level - c.key.level + 6);
    ASSERT_EQ(r.bp.rooms.size(), 1u);
    EXPECT_EQ(r.bp.rooms[0].rect, RectInt(8, 8, 3, 3));  // centred in the 20 x 20 grid
  }
}

TEST_F(AreaBuilderTest, AMissingRoomProfileLeavesItsRoomBareAndTheAreaBuilds) {
  // Overwrites the TNormal file from SetUp. The unknown block comes first and each later block
  // carries one unknown code, so finding every code in the log shows that the build went on past
  // each failure.
  AddProfile("World/Act/Room/TNormal", R"({"blocks": [{"class": "KvRpNoSuchBlock"},
    {"class": "KvRpEnemies", "enemies": [{"code": 100}, {"code": 98765}]},
    {"class": "KvRpObjects", "objects": [{"code": 98766, "pos": {"x": 2, "y": 2}}]},
    {"class": "KvRpBuildings", "buildings": [{"code": 98767, "pos": {"x": 3, "y": 3}}]},
    {"class": "KvRpNpcs", "npcs": [{"code": 98768, "pos": {"x": 1, "y": 3}}]},
    {"class": "KvRpResourceCtReward", "code": 98769, "pos": {"x": 4, "y": 1}}]})");
  // TGone has no profile file, so the rooms that draw it have nothing to load. The area is stored
  // under 7-2 and leaves the 7-1 profile as it was.
  AddProfile("World/Act/Area/Act7_2", std::string(kArea).replace(std::string(kArea).find("TMine"), 5, "TGone"));
  kvtest::LogCapture errors;
  KvAreaBuildResult r = KvAreaBuilder().Build({7, 2}, 0);
  EXPECT_EQ(r.bp.rooms.size(), 7u);
  auto logged = [&](const std::string& text) {
    return std::any_of(errors.messages.begin(), errors.messages.end(), [&](const auto& m) { return m.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(logged("KvRpNoSuchBlock")) << "the unknown block is named with its file";
  EXPECT_TRUE(logged("World/Act/Room/TNormal"));
  for (const char* code : {"98765", "98766", "98767", "98768", "98769"}) EXPECT_TRUE(logged(code)) << code;
  for (const auto& e : r.enemies) EXPECT_NE(e->code, 98765);
}

}  // namespace
}  // namespace kv
