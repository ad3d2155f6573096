// A line-up of bodies, one or two of every kind, drawn headless from their templates at three times
// the art's size (48 screen pixels a world unit) on a floor colour, and checked by pixels: each body
// is drawn where it stands. KEEP_SHOTS=<folder> keeps the frame as a PNG file to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FactoryFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"

namespace factorytest {
namespace {

using engine::Color;
using kv::KvUnitType;

class BodyShotsTest : public FactoryTest {
protected:
  static constexpr int kWidth = 768, kHeight = 240;
  static constexpr float kPixelsPerUnit = 48;
  BodyShotsTest() : FactoryTest(Options(kWidth, kHeight)) { engine::Lighting2D::Reset(); }
  ~BodyShotsTest() override { engine::Lighting2D::Reset(); }
};

TEST_F(BodyShotsTest, ALineUpOfEveryKindIsDrawnWhereEachBodyStands) {
  const Color floor{0.29f, 0.33f, 0.27f, 1};
  auto* eye = engine::GameObject::Create("Camera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->orthographicSize = kHeight / 2.f / kPixelsPerUnit;
  camera->backgroundColor = floor;
  // Units stand on y = -1; objects, resources and buildings are centred on their footprint.
  struct Entry {
    KvUnitType type;
    int code;
    float x, y;
  } lineUp[] = {
      {KvUnitType::Hero, 1, -7, -1},       {KvUnitType::Pet, 1, -6, -1},      {KvUnitType::Npc, 1, -5, -1},
      {KvUnitType::Enemy, 100, -4, -1},    {KvUnitType::Enemy, 505, -3, -1},  {KvUnitType::Enemy, 815, -1.2f, -1},
      {KvUnitType::Object, 251, 0.8f, -0.5f}, {KvUnitType::Object, 231, 2, -0.5f}, {KvUnitType::Resource, 11, 3.2f, -0.5f},
      {KvUnitType::Building, 1, 5.5f, 0},
  };
  std::vector<kv::KvUnitActorCore*> bodies;
  for (const Entry& e : lineUp) {
    kv::KvUnitActorCore* core = Body(e.type, e.code);
    ASSERT_NE(core, nullptr) << kv::EnumName(e.type) << " " << e.code;
    core->transform().setLocalPosition({e.x, e.y, 0});
    bodies.push_back(core);
  }
  runner.Step(3);
  SDL_Surface* shot = runner.Capture();
  ASSERT_NE(shot, nullptr);
  if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/bodies_line_up.png");
  const Color background = engine::testing::HeadlessRunner::PixelAt(shot, 2, 2);
  auto pixel = [&](engine::Vec3 world, int dx, int dy) {
    const engine::Vec2 p = camera->WorldToScreenPoint(world);
    return engine::testing::HeadlessRunner::PixelAt(shot, static_cast<int>(p.x) + dx, kHeight - 1 - static_cast<int>(p.y) + dy);
  };
  for (size_t i = 0; i < bodies.size(); ++i) {
    const std::string who = kv::EnumName(lineUp[i].type) + " " + std::to_string(lineUp[i].code);
    kv::KvUnitActorCore* core = bodies[i];
    // The figure covers its body anchor.
    int near = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) near += pixel(core->bodyAnchor->position(), dx, dy) != background;
    EXPECT_GE(near, 20) << who << " is not drawn at its body";
    // A good part of its sprite's rectangle is drawn.
    const engine::Rect r = core->spriteRenderer()->worldBounds();
    int drawn = 0, total = 0;
    for (float y = r.y + 0.05f; y < r.y + r.height; y += 1 / kPixelsPerUnit)
      for (float x = r.x + 0.05f; x < r.x + r.width; x += 1 / kPixelsPerUnit, ++total)
        drawn += pixel({x, y, 0}, 0, 0) != background;
    EXPECT_GT(drawn, total / 5) << who << ": " << drawn << " of " << total;
  }
  SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace factorytest
