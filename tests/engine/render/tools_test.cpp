// The build-time generators: same input, same bytes; malformed input, a clear error and no output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL_image.h>

#include "engine/testing/HeadlessRunner.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, so two missing files would compare equal; callers check for content where that matters.
std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Quotes each path so that spaces survive the shell, and sends the tool's error stream to the log,
// replacing what an earlier run left there. The result is the raw status of std::system, so
// compare it only with zero.
int RunTool(const std::string& tool, const fs::path& in, const fs::path& out, const fs::path& log) {
  std::string cmd = "\"" + tool + "\" \"" + in.string() + "\" \"" + out.string() + "\" 2> \"" + log.string() + "\"";
  return std::system(cmd.c_str());
}

class ToolsTest : public ::testing::Test {
protected:
  void SetUp() override { dir = engine::testing::MakeTempDir("tools"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(ToolsTest, PixelArtIsDeterministicAndMatchesTheBuild) {
  fs::path src = fs::path(GAME_ART_SOURCE) / "Hero.txt";
  ASSERT_EQ(RunTool(GAME_PIXELART_TOOL, src, dir / "a", dir / "log"), 0);
  // The second run writes to its own directory, so the two results exist side by side and neither
  // can be mistaken for the other.
  ASSERT_EQ(RunTool(GAME_PIXELART_TOOL, src, dir / "b", dir / "log"), 0);
  std::string png = Read(dir / "a/Hero.png");
  EXPECT_FALSE(png.empty());
  EXPECT_EQ(png, Read(dir / "b/Hero.png"));
  EXPECT_EQ(Read(dir / "a/Hero.sheet.json"), Read(dir / "b/Hero.sheet.json"));
  // The resources made by the build must hold the same bytes, so a stale generated image fails
  // here.
  EXPECT_EQ(png, Read(fs::path(GAME_GENERATED_RESOURCES) / "Art/Hero.png"));
}

TEST_F(ToolsTest, PixelArtRejectsMalformedTextWithTheLine) {
  struct Case {
    const char* text;
    // A fragment to be found in the log. Line numbers count from 1: in the first case kx is the
    // fifth line of the text.
    const char* message;
  } cases[] = {
      {"palette\nk 000000\nsprite a\nkk\nkx\n", ":5: colour not in palette: x"},
      {"palette\nk 000000\nsprite a\nkk\nk\n", ":5: row width differs in sprite a"},
      {"palette\nk 000000\nsprite a\nk\nclip Idle fps 4\nframes a b\n", "names a missing sprite b"},
      {"palette\nk 000000\nsprite a\nk\nclip Idle fps 4\nframes a\nevent 3 OnAnimEvent fire\n", "event frame out of range"},
      {"palette\nk 0000\n", ":2: palette line"},
      {"sprite a\n\n", "sprite without pixels: a"},
      {"glow 3\n", ":1: unknown directive glow"},
      {"include bad7.txt\n", "included in itself"},
      {"include nowhere.txt\n", "nowhere.txt: cannot read"},
      {"palette\nk 000000\nsprite a\nk\ncopy b c\n", ":5: copy of a missing sprite c"},
      {"palette\nk 000000\nsprite a\nk\ncopy b a kk k\n", "one length"},
      {"palette\nk 000000\nsprite a\nk\ncopy b a k x\n", "colour not in palette: x"},
  };
  // The number becomes part of the file name, and the case that includes bad7.txt relies on being
  // the eighth entry: it is then written as bad7.txt and includes itself. Adding or removing a
  // case before it breaks that.
  int i = 0;
  for (auto& c : cases) {
    fs::path in = dir / ("bad" + std::to_string(i++) + ".txt");
    std::ofstream(in) << c.text;
    EXPECT_NE(RunTool(GAME_PIXELART_TOOL, in, dir / "out", dir / "log"), 0) << c.text;
    EXPECT_NE(Read(dir / "log").find(c.message), std::string::npos) << Read(dir / "log");
    // A failed run must not leave an image behind, not even a partial one.
    EXPECT_FALSE(fs::exists(dir / "out" / (in.stem().string() + ".png"))) << c.text;
  }
}

// The first pixel of a named sprite in a generated sheet, as 0xAARRGGBB.
uint32_t SpritePixel(const fs::path& png, const std::string& json, const std::string& name, int dx = 0) {
  // A plain text search, which depends on the exact spacing the tool writes and on x and y
  // following the name.
  size_t at = json.find("\"name\": \"" + name + "\"");
  // The small return values 1 and 2 mark a missing sprite and an unreadable image. They cannot
  // equal the opaque colours the tests expect.
  if (at == std::string::npos) return 1;
  // The + 5 steps over the key, its quotes, the colon and the space, leaving stoi at the digits.
  int x = std::stoi(json.substr(json.find("\"x\": ", at) + 5)), y = std::stoi(json.substr(json.find("\"y\": ", at) + 5));
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  if (!raw) return 2;
  // Converted so that each pixel is one 32-bit ARGB value, whatever format the PNG was loaded in.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  // Rows are pitch bytes apart, which can be more than the width, so the index uses pitch / 4
  // pixels a row.
  uint32_t v = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x + dx];
  SDL_FreeSurface(s);
  return v;
}

TEST_F(ToolsTest, PixelArtVariantsIncludeABaseAndRecolourIt) {
  // Sprite a is one row, k then g. Sprite b copies it with g replaced by k, so its second pixel is
  // 102030.
  std::ofstream(dir / "_base.txt") << "palette\nk 102030\ng 00ff00\nsprite a\nkg\n"
                                      "copy b a g k\nclip Idle fps 4\nframes a b\n";
  std::ofstream(dir / "Base.txt") << "include _base.txt\n";
  // The palette entry comes after the include, yet it must recolour the sprite defined inside it:
  // the second pixel of a turns from 00ff00 to ff0000.
  std::ofstream(dir / "Red.txt") << "include _base.txt\npalette\ng ff0000\n";
  ASSERT_EQ(RunTool(GAME_PIXELART_TOOL, dir / "Base.txt", dir / "out", dir / "log"), 0) << Read(dir / "log");
  ASSERT_EQ(RunTool(GAME_PIXELART_TOOL, dir / "Red.txt", dir / "out", dir / "log"), 0) << Read(dir / "log");
  const std::string base = Read(dir / "out/Base.sheet.json"), red = Read(dir / "out/Red.sheet.json");
  EXPECT_NE(base.find("\"frames\": [\"a\", \"b\"]"), std::string::npos) << base;
  EXPECT_EQ(base, red);  // same layout and clips, other colours
  EXPECT_EQ(SpritePixel(dir / "out/Base.png", base, "a", 1), 0xFF00FF00u);
  EXPECT_EQ(SpritePixel(dir / "out/Red.png", red, "a", 1), 0xFFFF0000u);
  // The copy swapped green for the outline colour, so it stays dark in both.
  EXPECT_EQ(SpritePixel(dir / "out/Base.png", base, "b", 1), 0xFF102030u);
  EXPECT_EQ(SpritePixel(dir / "out/Red.png", red, "b", 1), 0xFF102030u);
}

TEST_F(ToolsTest, SynthesiserWritesTheSameWaveEveryTimeAndRejectsBadNotes) {
  fs::path fx = fs::path(GAME_SOUND_SOURCE) / "swing.sfx", tune = fs::path(GAME_SOUND_SOURCE) / "Bgm/village.mus";
  ASSERT_EQ(RunTool(GAME_SFXSYNTH_TOOL, fx, dir / "a.wav", dir / "log"), 0);
  ASSERT_EQ(RunTool(GAME_SFXSYNTH_TOOL, fx, dir / "b.wav", dir / "log"), 0);
  std::string a = Read(dir / "a.wav");
  EXPECT_EQ(a, Read(dir / "b.wav"));
  // Must hold before the subtraction below, which would wrap around for a shorter file.
  ASSERT_GT(a.size(), 44u);
  EXPECT_EQ(a.substr(0, 4), "RIFF");
  // The canonical WAV header takes 44 bytes. 0.15 * 22050 is 3307.5, cut to 3307 samples, so 6614
  // bytes of sound follow.
  EXPECT_EQ(a.size() - 44, static_cast<size_t>(0.15 * 22050) * 2);  // 0.15 s of 16-bit mono
  ASSERT_EQ(RunTool(GAME_SFXSYNTH_TOOL, tune, dir / "t.wav", dir / "log"), 0);
  EXPECT_EQ(Read(dir / "t.wav"), Read(fs::path(GAME_GENERATED_RESOURCES) / "Sound/Bgm/village.wav"));

  // The notes are on the third line. C4 is valid, so the message has to name H9 alone.
  std::ofstream(dir / "bad.mus") << "tempo 100\nvoice square 0.3\nnotes C4 H9\n";
  EXPECT_NE(RunTool(GAME_SFXSYNTH_TOOL, dir / "bad.mus", dir / "bad.wav", dir / "log"), 0);
  EXPECT_NE(Read(dir / "log").find(":3: bad note H9"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "bad.wav"));
}

}  // namespace
