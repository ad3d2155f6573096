/*
 * Writes a small PNG into a temporary resource root and asks AtlasPooler for it by bare name, then
 * asks for a name that has no file.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/scene/pool/AtlasPooler.h"

namespace {

TEST(AtlasPoolerTest, LoadsOnceByNameAndRemembersMisses) {
  engine::testing::HeadlessRunner runner;
  auto root = engine::testing::MakeTempDir("atlas");
  std::filesystem::create_directories(root / "Atlas");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(IMG_SavePNG(s, (root / "Atlas" / "Icons.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  // The root list is shared by the whole process. It is saved here and put back at the end, or
  // later tests would search a deleted folder.
  const auto roots = engine::Resources::Roots();
  engine::Resources::AddRoot(root, true);

  kv::AtlasPooler pooler;
  auto icons = pooler.GetAtlas("Icons");
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(pooler.GetAtlas("Icons"), icons);

  EXPECT_EQ(pooler.GetAtlas("Nothing"), nullptr);
  // The miss is stored under its name, which is what stops a second lookup.
  ASSERT_TRUE(pooler.atlasSet.contains("Nothing"));
  // Once remembered, the name is answered from the set, even if a sheet turns up later.
  std::filesystem::copy_file(root / "Atlas" / "Icons.png", root / "Atlas" / "Nothing.png");
  EXPECT_EQ(pooler.GetAtlas("Nothing"), nullptr);

  engine::SpriteSheet::ClearCache();
  engine::Resources::SetRoots(roots);
  std::filesystem::remove_all(root);
}

}  // namespace
