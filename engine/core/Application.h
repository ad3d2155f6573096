// The application loop on SDL2: a portrait window (or a headless off-screen surface), the event pump,
// the frame order, the frame-rate cap, on-demand rendering and PNG capture.
//
// Frame order: time, input, posted main-thread work, Start, Update, routines, LateUpdate,
// pre-render hooks, drawing (every renderFrameInterval-th frame, or while a render demand is held;
// headless: only when a picture is asked for), end of frame (deferred destroys, scene loads).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

struct AppOptions {
  bool headless = false;
  int frames = -1;              // stop after this many frames; -1: until quit
  std::string screenshot;       // PNG written after the last frame
  std::string dataDir;          // persistent data folder; empty: default
  std::optional<uint64_t> seed; // global random seed; default from the clock
  std::string inputScript;      // scripted touches and keys (see InputScript.h)
  std::string firstScene;
  int width = 360, height = 780;  // window or off-screen surface, in pixels (portrait)
  float fixedDelta = 1.f / 60.f;   // headless step
  std::string title = "Pixel Village";
};

class Application {
public:
  static constexpr int kDesignWidth = 720;
  static constexpr int kDesignHeight = 1560;

  static Application* Current();

  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens SDL, the window or surface and the renderer; sets seed and data folder; loads firstScene.
  bool Init(const AppOptions& options);
  // Steps frames until quit or the frame budget; writes the screenshot if asked. Returns the exit code.
  int Run();
  // One frame. Returns false once the application is quitting.
  bool Step();
  void Quit();
  bool quitting() const { return quitting_; }
  void Shutdown();

  const AppOptions& options() const { return options_; }
  bool headless() const { return options_.headless; }
  SDL_Renderer* renderer() const { return renderer_; }
  Vec2 screenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Screen cut-outs: the part of the screen free of notches, in screen pixels (bottom-left origin).
  Rect safeArea() const { return safeArea_; }
  void setSafeArea(Rect r) { safeArea_ = r; }
  static std::string version();
  enum class Orientation { Portrait, Landscape };
  Orientation orientation() const { return height_ >= width_ ? Orientation::Portrait : Orientation::Landscape; }
  // The device's preferred language as a lower-case code ("ko", "en", "zh-hant", ...); "en" when unknown.
  static std::string systemLanguage();
  // Fraction of the screen resolution the game draws at (phones lower it to save power).
  float resolutionScale = 1.f;

  int targetFrameRate = 60;
  int renderFrameInterval = 1;  // draw every n-th frame
  void AcquireRenderDemand() { ++renderDemand_; }
  void ReleaseRenderDemand() { if (renderDemand_ > 0) --renderDemand_; }

  // Draws the current frame now and writes it as PNG.
  bool CaptureScreenshot(const std::string& path);
  // Draws the current frame now and returns a copy (ARGB8888); caller frees with SDL_FreeSurface.
  SDL_Surface* CaptureSurface();

  // Draw passes, lowest order first (world at 0, canvas at 100). Returns an id for RemoveDrawPass.
  int AddDrawPass(int order, std::function<void(SDL_Renderer*)> pass);
  void RemoveDrawPass(int id);
  // Hooks run every frame after LateUpdate, before drawing (layout, animation, physics sync).
  int AddPreRenderHook(int order, std::function<void()> hook);
  // Hooks run every frame before Update (physics steps, audio bookkeeping).
  int AddEarlyUpdateHook(int order, std::function<void()> hook);
  void RemoveHook(int id);

  // Application notifications: pause (true on background, false on foreground) and quit.
  int AddPauseListener(std::function<void(bool paused)> fn);
  int AddQuitListener(std::function<void()> fn);
  void RemoveListener(int id);
  // Sends the pause notification as the platform would (tests, headless scripts).
  void NotifyPause(bool paused);

  // The scripted input applied frame by frame (from --input, or added to by tests).
  class InputScript& inputScript();

  Color clearColor = Color::Black();

private:
  struct Hook {
    int id, order;
    std::function<void()> fn;
  };
  struct Pass {
    int id, order;
    std::function<void(SDL_Renderer*)> fn;
  };
  void PumpEvents();
  void Draw();
  void Present();
  Vec2 ToScreen(float x, float y) const;

  AppOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  Rect safeArea_{};
  bool quitting_ = false;
  bool initialised_ = false;
  int renderDemand_ = 0;
  int64_t framesRun_ = 0;
  uint64_t lastTicks_ = 0;
  int nextId_ = 1;
  std::vector<Hook> early_, preRender_;
  std::vector<Pass> passes_;
  std::vector<std::pair<int, std::function<void(bool)>>> pauseListeners_;
  std::vector<std::pair<int, std::function<void()>>> quitListeners_;
  bool mouseDown_ = false;
  class InputScript* script_ = nullptr;
};

}  // namespace engine
