/*
 * Runs an Application under test control and feeds its input script. The constructor fills in the
 * options before Init; after that Step and RunUntil advance frames, and the touch and key helpers
 * all pass through Schedule, which turns relative frame numbers into absolute ones. Events
 * therefore take effect only as later frames are stepped. Folders from MakeTempDir are also noted
 * in a process-wide list that is emptied from disk at normal exit.
 */
#include "engine/testing/HeadlessRunner.h"

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <vector>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace engine::testing {

namespace fs = std::filesystem;

namespace {

// Every folder a test program made goes when the program ends, so test runs leave nothing behind.
struct TempDirs {
  std::mutex mutex;
  std::vector<fs::path> made;
  ~TempDirs() {
    std::error_code ec;
    for (const fs::path& dir : made) fs::remove_all(dir, ec);
  }
};

TempDirs& Made() {
  // A function-local static is built on first use, and its destructor does the clean-up at exit.
  static TempDirs dirs;
  return dirs;
}

}  // namespace

fs::path MakeTempDir(const std::string& tag) {
  static std::atomic<int> counter{0};
  // The process id separates programs running in parallel and the counter separates calls within
  // one, as in pv-data-4242-0 and pv-data-4242-1.
  fs::path dir = fs::temp_directory_path() /
                 ("pv-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::error_code ec;
  // A process id can come round again, so a leftover folder of the same name is emptied first. The
  // error_code overloads report failure without throwing.
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  TempDirs& dirs = Made();
  std::lock_guard lock(dirs.mutex);
  dirs.made.push_back(dir);
  return dir;
}

HeadlessRunner::HeadlessRunner(AppOptions options) {
  options.headless = true;
  if (!options.seed) options.seed = 1;
  if (options.dataDir.empty()) {
    options.dataDir = MakeTempDir("data").string();
    ownsDataDir_ = true;
  }
  dataDir_ = options.dataDir;
  ok_ = app_.Init(options);
}

HeadlessRunner::~HeadlessRunner() {
  // The application stops before its data folder is removed; a folder the caller supplied stays on
  // disk.
  app_.Shutdown();
  Paths::Reset();
  if (ownsDataDir_) {
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
}

void HeadlessRunner::Step(int frames) {
  for (int i = 0; i < frames; ++i) app_.Step();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // When the application stops early, pred gets a last check on the final state. With maxFrames
    // 0 it is not called at all.
    if (!app_.Step()) return pred();
    if (pred()) return true;
  }
  return false;
}

void HeadlessRunner::Schedule(ScriptEvent e) {
  // The event is taken by value, so the caller's copy keeps its relative frame. At frame count 10,
  // frame 0 becomes 11.
  e.frame += Time::frameCount() + 1;
  app_.inputScript().Add(std::move(e));
}

void HeadlessRunner::Tap(Vec2 screen, int holdFrames, int finger) {
  Schedule({0, ScriptEvent::Kind::Down, finger, screen});
  // At least one frame lies between down and up, even for holdFrames 0.
  Schedule({std::max(1, holdFrames), ScriptEvent::Kind::Up, finger, screen});
}

void HeadlessRunner::Drag(Vec2 from, Vec2 to, int frames, int finger) {
  frames = std::max(1, frames);
  Schedule({0, ScriptEvent::Kind::Down, finger, from});
  for (int i = 1; i <= frames; ++i) {
    // With frames 4, the moves fall on frames 1 to 4 at t = 0.25, 0.5, 0.75 and 1, so the finger
    // reaches the end before the up on frame 5.
    float t = static_cast<float>(i) / frames;
    Schedule({i, ScriptEvent::Kind::Move, finger, from + (to - from) * t});
  }
  Schedule({frames + 1, ScriptEvent::Kind::Up, finger, to});
}

void HeadlessRunner::PressKey(int key) {
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Key;
  e.key = key;
  Schedule(e);
}

bool HeadlessRunner::SavePng(const std::string& path) { return app_.CaptureScreenshot(path); }

SDL_Surface* HeadlessRunner::Capture() { return app_.CaptureSurface(); }

Color HeadlessRunner::PixelAt(SDL_Surface* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::Clear();
  // The pitch counts bytes and may include padding, so the row is found in bytes before the pixels
  // are read as 32-bit values.
  auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
  uint32_t px = reinterpret_cast<uint32_t*>(row)[x];
  // Expects 32-bit pixels with alpha in the top byte, then red, green, blue: 0xFF102030 gives red
  // 16, green 32, blue 48, alpha 255.
  return Color::FromBytes((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF, (px >> 24) & 0xFF);
}

}  // namespace engine::testing
