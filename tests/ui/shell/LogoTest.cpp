/*
 * Loads the Intro scene in the headless app, follows the logo's icon from the start of its spring
 * to full size, then reads two pixels of a captured frame to show that the art is really drawn.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "ui/shell/ShellFixture.h"

namespace shelltest {

TEST_F(ShellTest, LogoShowsItsArtAndSpringsUpToFullSizeAsItFadesIn) {
  engine::SceneManager::LoadSceneNow("Intro");
  runner.Step(1);
  auto* logo = engine::GameObject::Find("Logo")->GetComponent<kv::GameLogo>();
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(logo->icon, nullptr);
  ASSERT_NE(logo->icon->sprite, nullptr) << "the art sheet is built with the game";
  EXPECT_EQ(logo->icon->sprite->name, "icon");

  // The fixture zeroes this static count, so 1 marks this logo's first play.
  ASSERT_TRUE(runner.RunUntil([&] { return kv::GameLogo::playCount() == 1; }, 300));
  EXPECT_LT(logo->icon->transform().localScale().x, 0.8f) << "starts small";
  runner.Step(12);  // 0.2 s
  float mid = logo->icon->transform().localScale().x;
  EXPECT_GT(mid, kv::GameLogo::kSpringFrom);
  runner.Step(30);
  EXPECT_FLOAT_EQ(logo->icon->transform().localScale().x, 1);

  // The cottage's lawn along the icon's foot, under the sun's yellow.
  SDL_Surface* shot = runner.Capture();
  ASSERT_NE(shot, nullptr);
  engine::Color lawn = engine::testing::HeadlessRunner::PixelAt(shot, 180, 387);
  engine::Color sun = engine::testing::HeadlessRunner::PixelAt(shot, 180, 330);
  // The test owns the captured surface, so both pixels are read before it is freed.
  SDL_FreeSurface(shot);
  EXPECT_GT(lawn.g, lawn.r + 0.15f);
  EXPECT_GT(lawn.g, lawn.b + 0.15f);
  EXPECT_GT(sun.r, 0.9f);
  EXPECT_GT(sun.g, 0.7f);
  EXPECT_LT(sun.b, 0.4f);
}

}  // namespace shelltest
