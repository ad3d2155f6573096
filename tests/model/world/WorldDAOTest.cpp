#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "model/save/WorldSaveService.h"

namespace kv {
namespace {

// Worlds go through the save like every other table: read into the repository, written back in
// the same form, and a duplicate number refuses the whole import.
TEST(WorldDAOTest, WorldsRoundTripThroughTheSaveAndTheirTable) {
  auto dir = engine::testing::MakeTempDir("world-dao");
  WorldRepository worlds;
  WorldSaveService save;
  save.path = (dir / "slots").string();
  save.worldRepository.Set(&worlds);

  auto a = std::make_shared<WorldDAO>();
  a->no = 1;
  a->mode = KvGameMode::Hard;
  a->lastPlay = 1700000000123;  // beyond 32 bits
  a->playTime = 12.5f;
  a->realPlayTime = 11.25f;
  a->sleepTime = 300;
  a->version = 1;
  a->activeArea = {2, 3};
  worlds.Create(a);
  auto b = std::make_shared<WorldDAO>();
  b->no = 4;
  worlds.Create(b);

  std::string text = save.Save();
  EXPECT_NE(text.find(R"("worlds":[{"no":1,"mode":1,"lastPlay":1700000000123,"playTime":12.5,"realPlayTime":11.25,)"
                      R"("sleepTime":300.0,"version":1,"activeArea":{"act":2,"level":3}},{"no":4,)"),
            std::string::npos)
      << text;

  save.Clear();
  EXPECT_TRUE(worlds.ReadAll().empty());
  ASSERT_TRUE(save.Import(text));
  ASSERT_EQ(worlds.ReadAll().size(), 2u);
  EXPECT_EQ(worlds.Read(1)->lastPlay, 1700000000123);
  EXPECT_EQ(worlds.Read(1)->activeArea, (KvAreaKey{2, 3}));
  EXPECT_EQ(save.Save(), text);

  std::string twice = text;
  twice.replace(twice.find(R"({"no":4,)"), 8, R"({"no":1,)");
  EXPECT_FALSE(save.Import(twice));
  EXPECT_EQ(worlds.ReadAll().size(), 2u);
}

}  // namespace
}  // namespace kv
