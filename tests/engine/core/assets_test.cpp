/*
 * Checks resource lookup, the template registry and the player preferences, using real files in
 * temporary directories. AssetsTest swaps the resource roots for two fresh directories and puts
 * the earlier roots back on teardown. The preference tests point the persistent data path at a
 * directory of their own, write prefs.json through PlayerPrefs or by hand, and call Reload so that
 * later reads reflect the file. LogCapture supplies the log entries, which show why a call
 * returned nothing or a fallback.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessRunner.h"
#include "LogCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // caller reads it.
  std::ofstream(p) << text;
}

class AssetsTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = engine::testing::MakeTempDir("res");
    generated = engine::testing::MakeTempDir("gen");
    saved = Resources::Roots();
    // Order matters: the generated root comes first, and so its copy of Art/hero wins over the
    // authored one.
    Resources::SetRoots({generated, root});
  }
  void TearDown() override {
    Resources::SetRoots(saved);
    fs::remove_all(root);
    fs::remove_all(generated);
  }
  fs::path root, generated;
  std::vector<fs::path> saved;
};

TEST_F(AssetsTest, LoadsByPathWithoutExtensionAndPrefersGeneratedFiles) {
  Write(root / "Rules/Enemy.txt", "code\tname\n1\tslime\n");
  Write(root / "Env/Env.yaml", "a: 1\n");
  Write(root / "Art/hero.txt", "authored");
  Write(generated / "Art/hero.txt", "generated");
  EXPECT_EQ(Resources::LoadText("Rules/Enemy").value(), "code\tname\n1\tslime\n");
  EXPECT_EQ(Resources::LoadText("Env/Env").value(), "a: 1\n");
  EXPECT_EQ(Resources::LoadText("Art/hero").value(), "generated");
}

TEST_F(AssetsTest, MissIsLoggedOnceAndTryIsSilent) {
  enginetest::LogCapture logs;
  EXPECT_FALSE(Resources::TryLoadText("Rules/Nothing"));
  EXPECT_TRUE(logs.entries.empty());
  EXPECT_FALSE(Resources::LoadText("Rules/Nothing"));
  EXPECT_FALSE(Resources::LoadText("Rules/Nothing"));
  int n = 0;
  // Both LoadText calls miss, but the message for this path may appear only once.
  for (auto& e : logs.entries) n += e.message == "Resource not found: Rules/Nothing";
  EXPECT_EQ(n, 1);
  EXPECT_EQ(Resources::LoadImage("Art/none"), nullptr);
}

TEST_F(AssetsTest, PathsCannotLeaveTheRoots) {
  Write(root / "inside.txt", "x");
  // The sibling's name starts with the root's own name, so comparing paths as plain text prefixes
  // would wrongly count it as inside.
  Write(root.parent_path() / (root.filename().string() + "-secret.txt"), "secret");
  for (std::string bad : std::vector<std::string>{"../" + root.filename().string() + "-secret", "/etc/passwd", "a/../../b", ""}) {
    EXPECT_FALSE(Resources::TryLoadText(bad)) << bad;
  }
  EXPECT_TRUE(Resources::TryLoadText("inside"));
  // This file lies beside the root, where TearDown does not remove it.
  fs::remove(root.parent_path() / (root.filename().string() + "-secret.txt"));
}

TEST_F(AssetsTest, ListFolderMergesRootsSorted) {
  Write(root / "StringBundles/b.txt", "");
  Write(root / "StringBundles/a.txt", "");
  Write(generated / "StringBundles/c.txt", "");
  // The generated root is searched first, yet its "c" comes last: the merged list is sorted as a
  // whole, and names lose their extension.
  EXPECT_EQ(Resources::ListFolder("StringBundles"),
            (std::vector<std::string>{"StringBundles/a", "StringBundles/b", "StringBundles/c"}));
}

TEST(TemplatesTest, InstantiatesByPathAndLogsUnknownOnes) {
  engine::testing::HeadlessRunner runner;
  Templates::Register("UI/Common/Toast", [](Transform* parent) { return GameObject::Create("Toast", parent); });
  auto* parent = GameObject::Create("canvas");
  auto* go = Templates::Instantiate("UI/Common/Toast", &parent->transform());
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform().parent(), &parent->transform());
  enginetest::LogCapture logs;
  EXPECT_EQ(Templates::Instantiate("UI/Common/Missing"), nullptr);
  EXPECT_TRUE(logs.Contains("Template not found: UI/Common/Missing", LogType::Error));
  // Registrations are not tied to the runner, so they are dropped here to keep them out of other
  // tests.
  Templates::Clear();
}

TEST(PrefsTest, PersistAcrossReloadAndSurviveACorruptFile) {
  auto dir = engine::testing::MakeTempDir("prefs");
  Paths::SetPersistentDataPath(dir);
  PlayerPrefs::SetInt("SaveFileVersion", 1);
  PlayerPrefs::SetString("lang", "ko");
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("SaveFileVersion"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("lang"), "ko");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("lang", 3), 3);  // wrong type reads as the fallback

  std::ofstream(dir / "prefs.json") << "{not json";
  PlayerPrefs::Reload();
  enginetest::LogCapture logs;
  // The capture began after Reload, so the file is expected to be parsed at this first read.
  // Getting -1 rather than the earlier 1 shows that no old value survives.
  EXPECT_EQ(PlayerPrefs::GetInt("SaveFileVersion", -1), -1);
  EXPECT_TRUE(logs.Contains("corrupt", LogType::Error));
  PlayerPrefs::SetInt("SaveFileVersion", 2);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("SaveFileVersion"), 2);
  Paths::Reset();
  fs::remove_all(dir);
}

// The JSON library recursed when writing or freeing a value nested 100,000 deep: the store starts
// empty instead, names the file, and the next write replaces it.
TEST(PrefsTest, DeeplyNestedOrHugeValuesReadAsTheFallback) {
  auto dir = engine::testing::MakeTempDir("prefs-deep");
  Paths::SetPersistentDataPath(dir);
  // The brackets balance and "lang" is well formed, so depth alone is the reason for refusing the
  // file, and "lang" is lost along with the rest.
  std::string deep = R"({"lang":"ko","x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  std::ofstream(dir / "prefs.json") << deep;
  PlayerPrefs::Reload();
  {
    enginetest::LogCapture logs;
    EXPECT_EQ(PlayerPrefs::GetString("lang", "en"), "en");
    EXPECT_TRUE(logs.Contains((dir / "prefs.json").string(), LogType::Error));
    EXPECT_TRUE(logs.Contains("nested deeper", LogType::Error));
  }
  PlayerPrefs::SetInt("SaveFileVersion", 3);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("SaveFileVersion"), 3);

  // The first two lie just outside a 32-bit int: 4294967296 would wrap to 0 and -2147483649 to
  // 2147483647. The third is the lowest value that fits and must be read as it is.
  std::ofstream(dir / "prefs.json") << R"({"big":4294967296,"low":-2147483649,"ok":-2147483648})";
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("big", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("low", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("ok", 5), -2147483648);
  Paths::Reset();
  fs::remove_all(dir);
}

}  // namespace
