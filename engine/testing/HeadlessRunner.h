// Headless runner for tests and tools: an application without a window that steps frames with a
// fixed time step, takes scripted touches and keys by frame, and captures frames as PNG.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/InputScript.h"

struct SDL_Surface;

namespace engine::testing {

// A fresh, empty folder of its own under the temp folder (ctest runs cases in parallel).
std::filesystem::path MakeTempDir(const std::string& tag);

class HeadlessRunner {
public:
  // Forces headless; a data folder of its own unless one is given; seed 1 unless given.
  explicit HeadlessRunner(AppOptions options = {});
  ~HeadlessRunner();

  bool ok() const { return ok_; }
  Application& app() { return app_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  void Step(int frames = 1);
  // Steps until pred holds (checked after each frame); false if maxFrames passed first.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames);

  // Input relative to the next frame: a tap goes down on the next frame and up holdFrames later.
  void Tap(Vec2 screen, int holdFrames = 1, int finger = 0);
  void Drag(Vec2 from, Vec2 to, int frames, int finger = 0);
  void PressKey(int key);
  void Schedule(ScriptEvent e);  // e.frame counts from the next frame (0 = next)

  bool SavePng(const std::string& path);
  // Caller frees with SDL_FreeSurface.
  SDL_Surface* Capture();
  static Color PixelAt(SDL_Surface* s, int x, int y);  // y from the top, as in the PNG

private:
  Application app_;
  std::filesystem::path dataDir_;
  bool ok_ = false;
  bool ownsDataDir_ = false;
};

}  // namespace engine::testing
