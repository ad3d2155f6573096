/*
 * Covers the byte writer and reader, the file helpers and the record serializer built for files on
 * disk. The byte tests compare against literal bytes, so the stored format cannot shift unnoticed,
 * and the file tests work in a temporary folder and often write or read with plain streams to see
 * what really lies on disk. Missing files answer empty or none, while failed writes and unreadable
 * records also log an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/testing/HeadlessRunner.h"
#include "foundation/files/ByteBuffer.h"
#include "foundation/files/LocalSerializer.h"
#include "foundation/files/PersistenceUtil.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Reads the raw bytes without the helpers under test; a file that cannot be opened gives an empty
// string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// New capacity is the bytes needed plus twice the current length: 1 + 2 * 0 = 1 for the first
// byte, then 2 + 2 * 1 = 4. ToBytes returns the three bytes written, not the spare one.
TEST(ByteWriter, GrowsByNeedPlusTwiceTheLength) {
  ByteWriter w(0);
  w.PutByte(7);
  EXPECT_EQ(w.Capacity(), 1);
  w.PutUShortLe(0x0102);
  EXPECT_EQ(w.Capacity(), 4);
  EXPECT_EQ(w.ToBytes(), (std::vector<uint8_t>{7, 0x02, 0x01}));
}

TEST(ByteWriter, EncodingsAndReaderRoundTrip) {
  ByteWriter w(2);
  w.PutULongLe(0x0102030405060708ull);
  w.PutUIntLe(0xA0B0C0D0u);
  w.PutBool(true);
  w.PutVariableUInt(0);
  // Seven bits per byte, lowest first, with the top bit meaning that more follow: 300 leaves 0x2C,
  // stored as 0xAC, and then 2.
  w.PutVariableUInt(300);
  w.PutString("");
  // The length in front counts bytes, not letters: three for the Korean syllable and one for a, so
  // 4.
  w.PutString("검a");
  auto bytes = w.ToBytes();
  std::vector<uint8_t> expected = {8, 7, 6, 5, 4, 3, 2, 1, 0xD0, 0xC0, 0xB0, 0xA0, 1, 0, 0xAC, 0x02, 0,
                                   4, 0xEA, 0xB2, 0x80, 'a'};
  EXPECT_EQ(bytes, expected);

  ByteReader r(bytes);
  EXPECT_EQ(r.ReadULongLe(), 0x0102030405060708ull);
  EXPECT_EQ(r.ReadUIntLe(), 0xA0B0C0D0u);
  EXPECT_EQ(r.ReadByte(), 1);
  // The anchor is the read position. Moving it to the last byte lets one read succeed and the next
  // run off the end.
  r.anchor = static_cast<int>(bytes.size()) - 1;
  EXPECT_EQ(r.ReadByte(), 'a');
  EXPECT_THROW(r.ReadByte(), std::out_of_range);
  EXPECT_THROW(ByteReader({1, 2, 3}).ReadUIntLe(), std::out_of_range);

  // A writer made from existing bytes appends after them.
  ByteWriter more(std::vector<uint8_t>{9});
  more.PutByte(1);
  EXPECT_EQ(more.ToBytes(), (std::vector<uint8_t>{9, 1}));
}

// Gives each test a folder from MakeTempDir; P turns a name into a path inside it.
class FilesTest : public ::testing::Test {
protected:
  fs::path dir = engine::testing::MakeTempDir("kv-files");
  std::string P(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(FilesTest, TextRoundTripDropsByteOrderMark) {
  ASSERT_TRUE(PersistenceUtil::SaveTextFile(P("t"), "héllo\n"));
  EXPECT_EQ(PersistenceUtil::LoadTextFile(P("t")), "héllo\n");
  // The mark is written by a plain stream, so the bytes on disk are certain.
  std::ofstream(P("bom"), std::ios::binary) << "\xEF\xBB\xBFx";
  EXPECT_EQ(PersistenceUtil::LoadTextFile(P("bom")), "x");
  EXPECT_FALSE(fs::exists(P("t.tmp")));
}

TEST_F(FilesTest, FailuresAnswerEmptyOrFalseAndLogErrorsOnlyForWrites) {
  kvtest::LogCapture errors;
  EXPECT_EQ(PersistenceUtil::LoadTextFile(P("missing")), "");
  EXPECT_FALSE(PersistenceUtil::ReadBinaryFile(P("missing")));
  EXPECT_TRUE(errors.messages.empty());
  EXPECT_FALSE(PersistenceUtil::SaveTextFile(P("no/such/folder/x"), "x"));
  EXPECT_FALSE(PersistenceUtil::WriteBinaryFile(P("no/such/folder/x"), {1}));
  EXPECT_EQ(errors.messages.size(), 2u);
  // Deleting a file that is already gone counts as success, but a missing parent folder does not.
  EXPECT_TRUE(PersistenceUtil::DeleteFile(P("missing")));
  EXPECT_FALSE(PersistenceUtil::DeleteFile(P("no/such/folder/x")));
}

TEST_F(FilesTest, InterruptedWriteLeavesThePreviousFileWhole) {
  ASSERT_TRUE(PersistenceUtil::SaveTextFile(P("slots"), "old"));
  // A write killed before its rename leaves only the temporary file behind.
  std::ofstream(P("slots.tmp"), std::ios::binary) << "ne";
  EXPECT_EQ(PersistenceUtil::LoadTextFile(P("slots")), "old");
  // The stale temporary file must not get in the way of the next save.
  ASSERT_TRUE(PersistenceUtil::SaveTextFile(P("slots"), "new"));
  EXPECT_EQ(Slurp(P("slots")), "new");
}

TEST_F(FilesTest, BinaryFilesAndFolders) {
  // 0 and 10 would show a helper that stops at a zero byte or converts line ends.
  ASSERT_TRUE(PersistenceUtil::WriteBinaryFile(P("b"), {0, 255, 10}));
  EXPECT_EQ(PersistenceUtil::ReadBinaryFile(P("b")), (std::vector<uint8_t>{0, 255, 10}));
  PersistenceUtil::CreateFolder(P("x/y"));
  EXPECT_TRUE(fs::is_directory(P("x/y")));
  std::ofstream(P("x/y/f")) << "1";
  PersistenceUtil::DeleteFolder(P("x"));
  EXPECT_FALSE(fs::exists(P("x")));
  EXPECT_NO_THROW(PersistenceUtil::DeleteFolder(P("x")));
}

TEST_F(FilesTest, FileListComparesTheExtensionWithItsCase) {
  for (auto n : {"a.json", "b.txt", "c.JSON", "d.json.json"}) std::ofstream(P(n)) << "{}";
  auto names = PersistenceUtil::GetFileList(dir.string(), ".json", false);
  // A directory listing comes in no fixed order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  // Without the full name the extension is removed repeatedly: d.json.json becomes d, not d.json.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "d"}));
  auto full = PersistenceUtil::GetFileList(dir.string(), ".txt", true);
  EXPECT_EQ(full, (std::vector<std::string>{"b.txt"}));
  EXPECT_TRUE(PersistenceUtil::GetFileList(P("none"), ".json", false).empty());
}

struct Rec {
  int a = 1;
  std::string b;
  KV_RECORD(Rec, a, b)
};

TEST_F(FilesTest, LocalSerializerSavesLoadsAndAnswersNone) {
  auto& ls = LocalSerializer::instance();
  Rec r{5, "x"};
  ASSERT_TRUE(ls.Save(P("rec"), r));
  EXPECT_EQ(Slurp(P("rec")), R"({"a":5,"b":"x"})");
  // A null record is refused before the file is touched, so the earlier content is still there
  // below.
  EXPECT_FALSE(ls.Save<Rec>(P("rec"), nullptr));
  EXPECT_EQ(Slurp(P("rec")), R"({"a":5,"b":"x"})");
  auto back = ls.Load<Rec>(P("rec"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->a, 5);
  EXPECT_FALSE(ls.Load<Rec>(P("missing")));
  kvtest::LogCapture errors;
  // Text cut off in the middle of a string is no JSON, while "seven" further down is valid JSON of
  // the wrong kind; each logs one error.
  std::ofstream(P("bad")) << R"({"a":"x)";
  EXPECT_FALSE(ls.Load<Rec>(P("bad")));
  EXPECT_FALSE(ls.Parse<Rec>(R"({"a":"seven"})"));
  EXPECT_EQ(errors.messages.size(), 2u);
}

}  // namespace
}  // namespace kv
