/*
 * Checks how profile text turns into a profile object with its blocks, and how much survives bad
 * input. Malformed text or a wrong outer shape loads nothing, a block that can't be made is
 * skipped, and a member of the wrong type keeps its default while its neighbours load. Problems
 * reach both the caller's report and the error log, and the tests compare the two. The first tests
 * load from text in memory; the later ones use a fixture that writes files under a temporary
 * resource root and loads them by path, which brings in the profile cache. Roots and cache outlive
 * a single test, so the fixture resets them on both sides.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestBlocks.h"
#include "engine/assets/Resources.h"
#include "support/LogCapture.h"

namespace kvtest_block {
namespace {

// Serves only as the name shown in messages, since the text is handed over directly and no file is
// opened. Some expected log lines below spell out "Test/Profile" in full, so a change here has to
// be made there too.
constexpr const char* kPath = "Test/Profile";

std::unique_ptr<TbAreaProfile> Load(const std::string& text, BlockLoadReport* report = nullptr) {
  return BlockProfileLoader::LoadFromText<TbAreaProfile>(text, kPath, report);
}

// Depth 2 gives "[[]]": well-formed JSON whose only notable property is how deep it goes.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BlockProfileLoaderTest, LeftOutMembersKeepTheConstructorsDefaults) {
  BlockLoadReport report;
  auto profile = Load(R"({"blocks": [{"class": "TbSketch", "option": {"roomCount": 8}}]})", &report);
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(report.Clean());
  EXPECT_EQ(profile->zoom, 1.0f);
  EXPECT_TRUE(profile->showMinimap);
  EXPECT_EQ(profile->bgm, "");
  const TbSketch* sketch = profile->GetBlock<TbSketch>();
  ASSERT_NE(sketch, nullptr);
  EXPECT_EQ(sketch->option.value().roomCount, 8);
  // Naming one member of the option leaves its siblings at their defaults, so a nested record is
  // filled in member by member and not replaced.
  EXPECT_EQ(sketch->option.value().mapType, TbMapType::Cave);
  EXPECT_FLOAT_EQ(sketch->option.value().addingLineRate, 0.2f);
  EXPECT_EQ(sketch->seed.value(), 7);
  ASSERT_EQ(sketch->parameters().size(), 2u);
  // The list points at the block's own members, in the order in which the block gives them.
  EXPECT_EQ(sketch->parameters()[0], &sketch->option);
}

TEST(BlockProfileLoaderTest, AcceptsAByteOrderMarkAndWindowsLineEnds) {
  BlockLoadReport report;
  // The three leading bytes are the UTF-8 byte order mark. A hex escape takes in all hex digits
  // after it, so the text must go on with a character such as `{` that isn't one.
  auto profile = Load("\xEF\xBB\xBF{\r\n  \"bgm\": \"Bgm/Cave\",\r\n  \"blocks\": [{\"class\": \"TbSketch\"}]\r\n}\r\n", &report);
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(report.Clean());
  EXPECT_EQ(profile->bgm, "Bgm/Cave");
  EXPECT_NE(profile->GetBlock<TbSketch>(), nullptr);
}

TEST(BlockProfileLoaderTest, ReadsEnumerationsByNameOrNumberAndMembersIgnoringCase) {
  BlockLoadReport report;
  // Besides the odd letter case, this feeds text where a bool and an int are expected: "false" and
  // "3" are converted, not refused. Ignoring case holds for member names; a class name in the
  // wrong case is an unknown class.
  auto profile = Load(R"({"AreaType": "Island", "zoom": 1.2, "bgm": "Bgm/Cave", "showMinimap": "false",
      "blocks": [{"class": "TbSketch", "Option": {"MAPTYPE": "Maze"}, "seed": "3", "notes": 4},
                 {"class": "TbSketch", "option": {"mapType": 1}}]})",
                      &report);
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(report.Clean());
  EXPECT_EQ(profile->areaType, TbMapType::Island);
  EXPECT_FLOAT_EQ(profile->zoom, 1.2f);
  EXPECT_EQ(profile->bgm, "Bgm/Cave");
  EXPECT_FALSE(profile->showMinimap);
  auto sketches = profile->GetBlocks<TbSketch>();
  ASSERT_EQ(sketches.size(), 2u);
  EXPECT_EQ(sketches[0]->option.value().mapType, TbMapType::Maze);
  EXPECT_EQ(sketches[0]->seed.value(), 3);
  EXPECT_EQ(sketches[0]->notes, 4);
  // The number 1 stands for Island, the same value that the profile's own area type gets by name.
  EXPECT_EQ(sketches[1]->option.value().mapType, TbMapType::Island);
}

TEST(BlockProfileLoaderTest, ReadsNestedRecordsListsAndEveryValueKind) {
  BlockLoadReport report;
  // The second painter entry, the second tile entry and the second light leave members out, so the
  // defaults of records inside lists are checked along with the values that are given.
  auto profile = Load(R"({"blocks": [
      {"class": "TbPainters", "profiles": [{"profile": "Paint/Cave", "score": 40}, {"profile": "Paint/Sea"}]},
      {"class": "TbLight", "cam": [0.1, 0.2, 0.3, 1], "exposure": -0.5, "offset": {"x": 1.5, "y": -2},
       "cell": {"x": 3, "y": 4}, "unit": {"type": "Enemy", "no": 12}, "tile": "Floor", "wall": null,
       "tiles": [{"code": 1, "group": 2, "tile": "Grass"}, {"code": 5}]},
      {"class": "TbLight", "cam": {"g": 1}}]})",
                      &report);
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(report.Clean()) << (report.errors.empty() ? "" : report.errors[0]);
  const TbPainters* painters = profile->GetBlock<TbPainters>();
  ASSERT_NE(painters, nullptr);
  ASSERT_EQ(painters->profiles.value().size(), 2u);
  EXPECT_EQ(painters->profiles.value()[0].profile.name, "Paint/Cave");
  EXPECT_EQ(painters->profiles.value()[0].score, 40);
  // The default score of a list entry that names only its profile.
  EXPECT_EQ(painters->profiles.value()[1].score, 100);

  auto lights = profile->GetBlocks<TbLight>();
  ASSERT_EQ(lights.size(), 2u);
  const TbLight& l = *lights[0];
  EXPECT_EQ(l.cam.value(), BlockColor(0.1f, 0.2f, 0.3f, 1));
  EXPECT_FLOAT_EQ(l.exposure.value(), -0.5f);
  EXPECT_EQ(l.offset.value(), KvVec(1.5f, -2));
  EXPECT_EQ(l.cell.value(), KvVecInt(3, 4));
  EXPECT_EQ(l.unit.value(), KvUnitKey(KvUnitType::Enemy, 12));
  EXPECT_TRUE(l.tile == BlockTileRef("Floor"));
  // An explicit null gives an absent tile, which shows as hash 0. It isn't an error, as the clean
  // report above confirms.
  EXPECT_EQ(l.wall.GetHashCode(), 0);
  ASSERT_EQ(l.tiles.value().size(), 2u);
  EXPECT_EQ(l.tiles.value()[0].tile.name, "Grass");
  EXPECT_EQ(l.tiles.value()[0].group, 2);
  EXPECT_TRUE(l.tiles.value()[1].tile.IsEmpty());
  // Left out of the text, so this is the block's own default.
  EXPECT_EQ(l.label.value(), "lamp");
  // A colour object changes only the channels it names.
  EXPECT_EQ(lights[1]->cam.value(), BlockColor(0, 1, 0, 1));
}

TEST(BlockProfileLoaderTest, TheWrittenFormReadsBackToAnEqualProfile) {
  // The values are picked for what could get lost on the way: a negative seed, a null reference,
  // an empty label whose default is "lamp", a block of a derived sketch class and floats such as
  // 0.1 with no exact binary form.
  const std::string text = R"({"areaType": "Maze", "bgm": "Bgm/Cave", "zoom": 0.75, "showMinimap": false,
      "blocks": [
      {"class": "TbSketchCave", "option": {"mapType": "Island", "roomCount": 3, "codes": [4, 5]}, "seed": -2,
       "notes": 9, "smooth": false},
      {"class": "TbPainters", "profiles": [{"profile": "Paint/Cave", "score": 40}, {"profile": null}]},
      {"class": "TbLight", "cam": [0.1, 0.2, 0.3, 1], "exposure": 0.3, "offset": {"x": 1.5, "y": -2},
       "cell": {"x": 3, "y": 4}, "unit": {"type": "Npc", "no": 2}, "tile": "Floor",
       "tiles": [{"code": 1, "group": 2, "tile": "Grass"}], "label": ""},
      {"class": "TbRoomUser", "room": "World/Act/Room/R1"}]})";
  BlockLoadReport report;
  auto first = Load(text, &report);
  ASSERT_NE(first, nullptr);
  // Stops here if the source itself didn't load cleanly, because a value dropped in the first load
  // would be missing from both sides and the comparison would still pass.
  ASSERT_TRUE(report.Clean());
  const std::string written = BlockProfileLoader::ToText(*first);
  auto second = Load(written, &report);
  ASSERT_NE(second, nullptr) << written;
  EXPECT_TRUE(report.Clean());
  // Written text is compared with written text, not with the source, whose spacing and left-out
  // members needn't come back in the same form.
  EXPECT_EQ(BlockProfileLoader::ToText(*second), written);
  EXPECT_EQ(second->GetHashCode(), first->GetHashCode());
  EXPECT_EQ(second->GetComponentListHashCode(), first->GetComponentListHashCode());
  EXPECT_EQ(second->areaType, TbMapType::Maze);
  EXPECT_FALSE(second->showMinimap);
  const TbSketchCave* cave = second->GetBlock<TbSketchCave>();
  ASSERT_NE(cave, nullptr);
  EXPECT_EQ(cave->notes, 9);
  EXPECT_EQ(cave->option.value().codes, (std::vector<int>{4, 5}));
  // Any changed value shows in the hash.
  ASSERT_EQ(second->blocks[2]->GetClass().name, "TbLight");
  // The cast isn't checked at run time, so the class name is asserted first.
  auto& light = static_cast<TbLight&>(*second->blocks[2]);
  // An empty text must be written out; if it were left out as nothing to say, reading would bring
  // back "lamp".
  EXPECT_EQ(light.label.value(), "");
  // From 0.3 to 0.4 in one parameter of one block, which must be enough to change the hash of the
  // whole profile.
  light.exposure.value(0.4f);
  EXPECT_NE(second->GetHashCode(), first->GetHashCode());
}

TEST(BlockProfileLoaderTest, SkipsAndReportsBlocksItCanNotMakeAndKeepsTheOthersInOrder) {
  // Made before the load so that the messages of the load are in it.
  kvtest::LogCapture log;
  BlockLoadReport report;
  // Eleven entries, of which numbers 0, 9 and 10 can be made. The others cover an unknown name, a
  // class of another family, an abstract class, entries that aren't objects, a missing or non-text
  // "class", and a name in the wrong case.
  auto profile = Load(R"({"blocks": [
      {"class": "TbSketch", "seed": 1},
      {"class": "TbNoSuch"},
      {"class": "TbRoom"},
      {"class": "TbAbstract"},
      5,
      null,
      {"option": {}},
      {"class": 3},
      {"class": "tbsketch"},
      {"class": "TbPainters"},
      {"class": "TbSketch", "seed": 2}]})",
                      &report);
  ASSERT_NE(profile, nullptr);
  ASSERT_EQ(profile->blocks.size(), 3u);
  EXPECT_EQ(profile->blocks[0]->GetClass().name, "TbSketch");
  EXPECT_EQ(profile->blocks[1]->GetClass().name, "TbPainters");
  // Entry 10 of the file ends up at position 2 of the profile: skipped entries leave no gaps, and
  // the order is kept.
  EXPECT_EQ(static_cast<const TbSketch&>(*profile->blocks[2]).seed.value(), 2);

  struct Expected {
    // The position in the file's array, not in the loaded list, so that it leads back to the entry
    // in the text.
    size_t index;
    // Stays empty when the entry has no text to name a class, as with `"class": 3`.
    std::string className;
    std::string message;
  };
  const std::vector<Expected> expected = {
      {1, "TbNoSuch", "block 1 (TbNoSuch): unknown class, skipped"},
      {2, "TbRoom", "block 2 (TbRoom): not a TbApBlock, skipped"},
      {3, "TbAbstract", "block 3 (TbAbstract): an abstract class, skipped"},
      {4, "", "block 4: not an object, skipped"},
      {5, "", "block 5: not an object, skipped"},
      {6, "", "block 6: no text \"class\", skipped"},
      {7, "", "block 7: no text \"class\", skipped"},
      {8, "tbsketch", "block 8 (tbsketch): unknown class, skipped"},
  };
  // Has to stop the test on a mismatch, since the loop below indexes the skipped list by the
  // expected count.
  ASSERT_EQ(report.skippedBlocks.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(report.skippedBlocks[i].index, expected[i].index) << i;
    EXPECT_EQ(report.skippedBlocks[i].className, expected[i].className) << i;
    EXPECT_TRUE(log.Contains(std::string("Profile ") + kPath + ": " + expected[i].message, engine::LogType::Error))
        << expected[i].message;
  }
  // One error per skipped block, and none besides.
  EXPECT_EQ(report.errors.size(), expected.size());
}

TEST(BlockProfileLoaderTest, AMemberOfTheWrongTypeKeepsItsDefaultAndTheRestLoads) {
  kvtest::LogCapture log;
  BlockLoadReport report;
  auto profile = Load(R"({"zoom": [2], "bgm": "Bgm/Boss",
      "blocks": [{"class": "TbSketch", "seed": "many", "option": {"roomCount": 9, "codes": "x"}},
                 {"class": "TbPainters", "profiles": [{"profile": 5}]}]})",
                      &report);
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->zoom, 1.0f);
  EXPECT_EQ(profile->bgm, "Bgm/Boss");
  const TbSketch* sketch = profile->GetBlock<TbSketch>();
  ASSERT_NE(sketch, nullptr);
  EXPECT_EQ(sketch->seed.value(), 7);
  EXPECT_EQ(sketch->option.value().roomCount, 12);  // the record is refused whole
  ASSERT_NE(profile->GetBlock<TbPainters>(), nullptr);
  // One bad entry refuses the whole list, so the member falls back to its default, which is empty.
  EXPECT_TRUE(profile->GetBlock<TbPainters>()->profiles.value().empty());
  // Bad members don't cost the block itself: both blocks are still made.
  EXPECT_TRUE(report.skippedBlocks.empty());
  // One each for zoom, seed, option and profiles. The bad codes inside the option don't count a
  // second time; they only lengthen the option's message.
  ASSERT_EQ(report.errors.size(), 4u);
  EXPECT_TRUE(log.Contains("Profile Test/Profile: zoom: ", engine::LogType::Error));
  EXPECT_TRUE(log.Contains("Profile Test/Profile: block 0 (TbSketch): seed: ", engine::LogType::Error));
  EXPECT_TRUE(log.Contains("Profile Test/Profile: block 0 (TbSketch): option: codes: ", engine::LogType::Error));
  // The message leads from the block through the member and the list index down to the value that
  // was refused.
  EXPECT_TRUE(log.Contains("Profile Test/Profile: block 1 (TbPainters): profiles: [0].profile: ", engine::LogType::Error));
}

TEST(BlockProfileLoaderTest, MalformedFilesLoadNothingAndNameThePath) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  // The zero byte row passes its length, 12, because a plain literal would end at that byte; ten
  // characters come before it, hence offset 10. In the first deep row the object and the array add
  // two levels to the 512. The last row is unterminated as well as deep, and the depth message is
  // the one expected.
  const std::vector<Case> cases = {
      {"empty", "", "not JSON"},
      {"unterminated object", R"({"blocks": [)", "not JSON"},
      {"unterminated string", R"({"bgm": "Bgm)", "not JSON"},
      {"trailing text", R"({} {})", "not JSON"},
      {"bad escape", R"({"bgm": "\q"})", "not JSON"},
      {"invalid UTF-8", "{\"bgm\": \"\xff\xfe\"}", "not JSON"},
      {"a zero byte", std::string("{\"bgm\": 1}\0{", 12), "not JSON: a zero byte at offset 10"},
      {"comment", "// profile\n{}", "not JSON"},
      {"array", "[]", "the top level is not an object"},
      {"text", R"("blocks")", "the top level is not an object"},
      {"number", "3", "the top level is not an object"},
      {"null", "null", "the top level is not an object"},
      {"blocks an object", R"({"blocks": {"class": "TbSketch"}})", "\"blocks\" is not an array"},
      {"blocks text", R"({"blocks": "TbSketch"})", "\"blocks\" is not an array"},
      {"too deep", "{\"blocks\": [" + Nested(512) + "]}", "nested deeper than 512 levels"},
      {"too deep unbalanced", std::string(100000, '['), "nested deeper than 512 levels"},
  };
  for (const auto& c : cases) {
    // A new capture and report for each row, so that a message from an earlier row can't satisfy a
    // later one.
    kvtest::LogCapture log;
    BlockLoadReport report;
    EXPECT_EQ(Load(c.text, &report), nullptr) << c.name;
    EXPECT_TRUE(log.Contains(std::string("Profile ") + kPath + ": " + c.message, engine::LogType::Error))
        << c.name << ": " << (log.messages.empty() ? std::string("nothing logged") : log.messages[0]);
    EXPECT_EQ(report.errors.size(), 1u) << c.name;
  }
}

TEST(BlockProfileLoaderTest, NestingIsCountedOutsideTextUpToTheLimit) {
  // 512 levels in all (the top object is one) load; the brackets in text do not count.
  BlockLoadReport report;
  // The object is one level and the brackets 511 more, exactly 512. The 2000 brackets in the text
  // would go far over the limit if they were counted. The escaped quote doesn't end the text, so
  // the brace after it is still text.
  auto deep = Load("{\"unused\": " + Nested(511) + ", \"bgm\": \"" + std::string(2000, '[') + "\\\"{\"}", &report);
  ASSERT_NE(deep, nullptr);
  EXPECT_TRUE(report.Clean());
  EXPECT_EQ(deep->bgm, std::string(2000, '[') + "\"{");
  // One more bracket makes 513 levels, and the whole text is refused.
  EXPECT_EQ(Load("{\"unused\": " + Nested(512) + "}"), nullptr);
  // An entry nested deeply inside a block still only skips that member.
  auto inBlock = Load(R"({"blocks": [{"class": "TbSketch", "seed": )" + Nested(300) + "}]}", &report);
  ASSERT_NE(inBlock, nullptr);
  // The brackets sit inside three outer levels, 303 in all, so the text passes the depth limit. An
  // array is no number, though, and the seed keeps its default.
  EXPECT_EQ(inBlock->GetBlock<TbSketch>()->seed.value(), 7);
}

TEST(BlockProfileLoaderTest, AnyProfileTakesEveryFamilyAndTheFuzzEntrySurvivesGarbage) {
  BlockLoadReport report;
  auto any = BlockProfileLoader::LoadFromText<BlockAnyProfile>(
      R"({"blocks": [{"class": "TbSketch"}, {"class": "TbRoom", "width": 9}]})", "Test/Any", &report);
  ASSERT_NE(any, nullptr);
  EXPECT_TRUE(report.Clean());
  ASSERT_NE(any->GetBlock<TbRoom>(), nullptr);
  // The same room class is skipped as foreign when an area profile loads it.
  EXPECT_EQ(any->GetBlock<TbRoom>()->width.value(), 9);

  kvtest::LogCapture quiet;
  // A mix of text that isn't JSON, including zero bytes and unclosed nesting, and valid JSON with
  // values of the wrong shape or, like 1e300, far outside the range of an int.
  const std::vector<std::string> inputs = {
      "", "{", std::string(3, '\0'), std::string(5000, '{'), R"({"blocks":[{"class":"TbLight","tiles":[[[]]]}]})",
      R"({"blocks":[{"class":"TbSketch","option":{"roomCount":1e300}}]})",
      R"({"blocks":[{"class":"TbLight","cam":[1,2,3]}, {"class":"TbLight","offset":"x"}]})",
  };
  for (const auto& in : inputs) {
    // Pointer and length are passed, so the zero bytes count as input. The result is 0 for good
    // and bad text alike; what matters is that the call returns at all.
    EXPECT_EQ(FuzzProfileText(reinterpret_cast<const uint8_t*>(in.data()), in.size()), 0);
  }
}

// Loading by resource path from a resource root of the test's own.
class BlockProfileResourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Must come before the roots are replaced, or there would be nothing to put back.
    saved_ = engine::Resources::Roots();
    // The process id and the test name keep test processes running side by side out of each
    // other's files.
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("block_profiles_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Opening a file for writing doesn't create its directories, so they have to exist before
    // `Write` is called.
    std::filesystem::create_directories(root_ / "World/Test");
    engine::Resources::SetRoots({root_});
    // Tests reuse paths, and a profile cached earlier would be returned in place of the file
    // written here.
    BlockProfileLoader::ClearCache();
  }
  void TearDown() override {
    // Drops profiles whose files are about to be deleted, so that later tests don't get them by
    // path.
    BlockProfileLoader::ClearCache();
    engine::Resources::SetRoots(saved_);
    std::error_code ec;
    // The overload with an error code doesn't throw, so a failed clean-up doesn't fail the test.
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& path, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the next line loads it. Binary mode keeps the line ends as given.
    std::ofstream(root_ / path, std::ios::binary) << text;
  }

  std::vector<std::filesystem::path> saved_;
  std::filesystem::path root_;
};

TEST_F(BlockProfileResourceTest, LoadsByPathOnceAndSharesTheProfile) {
  Write("World/Test/Cave.json", R"({"areaType": "Maze", "blocks": [{"class": "TbNoSuch"}, {"class": "TbSketch"}]})");
  kvtest::LogCapture log;
  BlockLoadReport report;
  // The path is relative to the root and has no ".json" ending, although the file on disk has one.
  auto first = BlockProfileLoader::Load<TbAreaProfile>("World/Test/Cave", &report);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->areaType, TbMapType::Maze);
  ASSERT_EQ(report.skippedBlocks.size(), 1u);
  EXPECT_TRUE(log.Contains("Profile World/Test/Cave: block 0 (TbNoSuch)", engine::LogType::Error));

  // The second load is the cached profile, with the first load's report and no new messages.
  log.messages.clear();
  log.entries.clear();
  BlockLoadReport again;
  auto second = BlockProfileLoader::Load<TbAreaProfile>("World/Test/Cave", &again);
  // Compares the pointers: it is the same object, not an equal one, so a change made by one holder
  // would be seen by the others.
  EXPECT_EQ(second, first);
  EXPECT_EQ(again.skippedBlocks.size(), 1u);
  EXPECT_TRUE(log.messages.empty());

  // The same file read as another profile class is another profile.
  auto asRooms = BlockProfileLoader::Load<TbRoomProfile>("World/Test/Cave");
  ASSERT_NE(asRooms, nullptr);
  // Neither entry is a room block, so none is kept, while the area profile from the same file
  // holds the sketch. The cache therefore has to tell profiles apart by class as well as by path.
  EXPECT_TRUE(asRooms->blocks.empty());
}

TEST_F(BlockProfileResourceTest, ABlockNamesAProfileOfAnotherFamilyByPath) {
  Write("World/Test/Room.json", R"({"id": 3, "blocks": [{"class": "TbRoom", "width": 2}]})");
  // The second user leaves its room out and serves for the empty reference below.
  Write("World/Test/Area.json", R"({"blocks": [{"class": "TbRoomUser", "room": "World/Test/Room"},
                                                {"class": "TbRoomUser"}]})");
  auto area = BlockProfileLoader::Load<TbAreaProfile>("World/Test/Area");
  ASSERT_NE(area, nullptr);
  auto users = area->GetBlocks<TbRoomUser>();
  ASSERT_EQ(users.size(), 2u);
  // The block carries a reference, and the room profile is fetched from it by a separate call.
  auto room = BlockProfileLoader::LoadRef(users[0]->room.value());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->id, 3);
  ASSERT_NE(room->GetBlock<TbRoom>(), nullptr);
  EXPECT_EQ(room->GetBlock<TbRoom>()->width.value(), 2);
  // Asking again gives the same object, just as loading twice by path does.
  EXPECT_EQ(BlockProfileLoader::LoadRef(users[0]->room.value()), room);
  kvtest::LogCapture log;
  // An empty reference gives null without a log message: naming no profile is allowed, unlike
  // naming one that can't be found.
  EXPECT_EQ(BlockProfileLoader::LoadRef(users[1]->room.value()), nullptr);
  EXPECT_TRUE(log.messages.empty());
}

TEST_F(BlockProfileResourceTest, AMissingOrBrokenResourceLoadsNothingWithAnError) {
  Write("World/Test/Broken.json", R"({"blocks": [)");
  struct Case {
    const char* path;
    std::string message;
  };
  // A file that isn't found and a file that doesn't parse give differently built messages. The
  // second path leads out of the root and is reported as not found, with the path as it was given.
  const std::vector<Case> cases = {
      {"World/Test/Missing", "Profile not found: World/Test/Missing"},
      {"../World/Test/Broken", "Profile not found: ../World/Test/Broken"},
      {"World/Test/Broken", "Profile World/Test/Broken: not JSON"},
  };
  for (const auto& c : cases) {
    kvtest::LogCapture log;
    BlockLoadReport report;
    EXPECT_EQ(BlockProfileLoader::Load<TbAreaProfile>(c.path, &report), nullptr) << c.path;
    EXPECT_TRUE(log.Contains(c.message, engine::LogType::Error)) << c.path;
    // The failure also reaches the report, so a caller can notice it without watching the log.
    EXPECT_FALSE(report.Clean()) << c.path;
  }
}

}  // namespace
}  // namespace kvtest_block
