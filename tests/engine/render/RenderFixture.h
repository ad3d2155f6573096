// A small headless application for drawing tests: 160 x 240 pixels and a camera of size 7.5, so one
// world unit is 16 screen pixels and one sprite pixel is one screen pixel.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessRunner.h"

namespace rendertest {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int sum() const { return r + g + b; }
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

class Frame {
public:
  explicit Frame(SDL_Surface* s) : s_(s) {}
  ~Frame() { SDL_FreeSurface(s_); }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  bool ok() const { return s_ != nullptr; }
  int width() const { return s_ ? s_->w : 0; }
  int height() const { return s_ ? s_->h : 0; }
  // x from the left, y from the top.
  Rgb At(int x, int y) const {
    auto c = engine::testing::HeadlessRunner::PixelAt(s_, x, y);
    return {c.R8(), c.G8(), c.B8()};
  }
  double MeanSum() const {
    double t = 0;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) t += At(x, y).sum();
    return t / (width() * height());
  }
  SDL_Surface* surface() const { return s_; }

private:
  SDL_Surface* s_;
};

class RenderTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::AppOptions o;
    o.width = 160;
    o.height = 240;
    runner = std::make_unique<engine::testing::HeadlessRunner>(o);
    ASSERT_TRUE(runner->ok());
    engine::Lighting2D::Reset();
    auto* go = engine::GameObject::Create("Camera");
    camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 7.5f;
    camera->backgroundColor = engine::Color::Black();
    go->transform().setLocalPosition({5, 7.5f, 0});
  }
  void TearDown() override {
    runner.reset();
    engine::Lighting2D::Reset();
    engine::SortingLayers::Reset();
  }
  std::unique_ptr<Frame> Capture() { return std::make_unique<Frame>(runner->Capture()); }
  // Screen pixel (x from the left, y from the top) of a world point with the fixture's camera.
  static int PxX(float wx) { return static_cast<int>(80 + (wx - 5) * 16); }
  static int PxY(float wy) { return static_cast<int>(120 - (wy - 7.5f) * 16); }

  std::unique_ptr<engine::testing::HeadlessRunner> runner;
  engine::Camera* camera = nullptr;
};

// A texture of one colour per pixel, given row by row from the top.
inline std::shared_ptr<engine::Texture> MakeTexture(int w, int h, const std::vector<uint32_t>& argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = argb[y * w + x];
  auto t = engine::Texture::FromSurface(s, "test");
  SDL_FreeSurface(s);
  return t;
}

class Logs {
public:
  Logs() {
    id_ = engine::Debug::AddCallback([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Error) errors.push_back(m);
    });
  }
  ~Logs() { engine::Debug::RemoveCallback(id_); }
  std::vector<std::string> errors;

private:
  int id_;
};

}  // namespace rendertest
