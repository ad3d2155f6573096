/*
 * Starts SDL and the engine's services, drives the frame loop and takes everything down again.
 * Init creates a window with a renderer, or a memory surface when headless, then seeds the random
 * source and loads the input script and first scene. Run repeats Step until the application quits
 * or reaches its frame limit. A step goes in fixed order through clock, input, early hooks, object
 * updates, pre-render hooks and drawing. Hooks, draw passes and listeners take their ids from one
 * counter.
 */
#include "engine/core/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Input.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#ifndef GAME_VERSION
#define GAME_VERSION "0.1.0"
#endif

namespace engine {

namespace {
Application* g_current = nullptr;

void SdlLogToEngine(void*, int, SDL_LogPriority priority, const char* message) {
  // SDL priorities rise with severity, so critical messages also count as errors.
  LogType t = priority >= SDL_LOG_PRIORITY_ERROR ? LogType::Error
              : priority >= SDL_LOG_PRIORITY_WARN ? LogType::Warning
                                                  : LogType::Log;
  Debug::Write(t, std::string("SDL: ") + message);
}
}  // namespace

Application* Application::Current() { return g_current; }

Application::Application() = default;

Application::~Application() { Shutdown(); }

std::string Application::version() { return GAME_VERSION; }

std::string Application::systemLanguage() {
  // A forced language is returned exactly as given, without the lower-casing and Chinese mapping
  // below.
  if (const char* forced = std::getenv("GAME_LANGUAGE"); forced && *forced) return forced;
  std::string code = "en";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      code = locales[0].language;
      // Traditional Chinese is a language of its own in our string bundles.
      if (code == "zh" && locales[0].country) {
        std::string c = locales[0].country;
        // Only these regions switch the code; "zh" with another country, or with none, stays "zh".
        if (c == "TW" || c == "HK" || c == "MO") code = "zh-hant";
      }
    }
    // The caller owns the list SDL returns; the language has been copied by now.
    SDL_free(locales);
  }
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (auto& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return code;
}

bool Application::Init(const AppOptions& options) {
  options_ = options;
  // Set before the first scene loads, so code run by that scene can reach Current(); Audio::Open
  // attaches its guard through it.
  g_current = this;
  Scheduler::Main().AdoptCurrentThreadAsMain();
  Time::Reset();
  Input::Reset();
  // Installed before SDL_Init so that messages from SDL's own start-up reach the engine log.
  SDL_LogSetOutputFunction(SdlLogToEngine, nullptr);

  Uint32 flags = SDL_INIT_TIMER | SDL_INIT_EVENTS;
  if (!options_.headless) flags |= SDL_INIT_VIDEO;
  if (SDL_Init(flags) != 0) {
    Debug::LogError(std::string("SDL_Init failed: ") + SDL_GetError());
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  // SDL_ttf counts its inits and Shutdown quits it once, so a library that is already up is not
  // initialised again. A failure is logged but does not stop Init.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) Debug::LogError(std::string("TTF_Init failed: ") + TTF_GetError());

  width_ = std::max(16, options_.width);
  height_ = std::max(16, options_.height);
  if (options_.headless) {
    // Without a window the software renderer draws into this surface, so screenshots work with no
    // video subsystem.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  } else {
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (window_) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    }
  }
  if (!renderer_) {
    Debug::LogError(std::string("No renderer: ") + SDL_GetError());
    return false;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the first scene can
  // create one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  safeArea_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};

  if (!options_.dataDir.empty()) Paths::SetPersistentDataPath(options_.dataDir);
  // Without a given seed the clock supplies one, so runs differ; with one, the random source is
  // also marked as fixed.
  uint64_t seed = options_.seed ? *options_.seed
                                : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(seed);
  Random::SetFixed(options_.seed.has_value());

  if (!options_.inputScript.empty()) {
    std::ifstream in(options_.inputScript);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    // An unreadable file leaves error empty, so the log shows just the path. Either way Init
    // carries on without a script.
    auto parsed = in ? InputScript::Parse(ss.str(), &error) : std::nullopt;
    if (!parsed) {
      Debug::LogError("Input script not used: " + options_.inputScript + (error.empty() ? "" : ": " + error));
    } else {
      script_ = new InputScript(std::move(*parsed));
    }
  }
  // From here on Shutdown has work to do, so when the first scene fails to load, SDL and the
  // renderer are still released.
  initialised_ = true;
  // The first windowed frame measures its delta from this point, so it includes the loading of the
  // first scene.
  lastTicks_ = SDL_GetPerformanceCounter();
  if (!options_.firstScene.empty() && !SceneManager::LoadSceneNow(options_.firstScene)) return false;
  return true;
}

void Application::Shutdown() {
  if (!initialised_) return;
  // Cleared first, so a further call, such as the one from the destructor, returns at once.
  initialised_ = false;
  // Scenes go first, while the renderer, the hooks and SDL still exist for their teardown code.
  SceneManager::Reset();
  delete script_;
  script_ = nullptr;
  Resources::ClearCache();
  // The renderer draws into the surface or window, so it is destroyed before either of them.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  surface_ = nullptr;
  window_ = nullptr;
  // Dropping the early hooks destroys the audio guard, which closes the mixer; this has to happen
  // before SDL_Quit.
  early_.clear();
  preRender_.clear();
  passes_.clear();
  pauseListeners_.clear();
  quitListeners_.clear();
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  if (g_current == this) g_current = nullptr;
}

int Application::Run() {
  while (Step()) {
    // A negative limit means no limit. The check follows the step, so a limit of 0 still runs one
    // frame.
    if (options_.frames >= 0 && framesRun_ >= options_.frames) break;
  }
  int code = 0;
  if (!options_.screenshot.empty() && !CaptureScreenshot(options_.screenshot)) code = 1;
  return code;
}

void Application::Quit() {
  if (quitting_) return;
  // Set before the listeners run, so one that calls Quit itself does not start a second round.
  quitting_ = true;
  // Walks a copy, so a listener may add or remove listeners while it runs.
  for (auto ls = quitListeners_; auto& [id, fn] : ls) fn();
}

// Flips y against the current height: at a height of 720, SDL's y of 20 becomes 700.
Vec2 Application::ToScreen(float x, float y) const {
  // SDL gives top-left pixels; the game reads bottom-left.
  return {x, static_cast<float>(height_) - y};
}

void Application::PumpEvents() {
  if (options_.headless) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: Quit(); break;
      case SDL_APP_WILLENTERBACKGROUND: NotifyPause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: NotifyPause(false); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) NotifyPause(true);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED) NotifyPause(false);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          SDL_GetRendererOutputSize(renderer_, &width_, &height_);
          safeArea_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also sends touches as synthetic mouse events; without this test a tap would arrive
        // both as the mouse and as a finger.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        Input::FeedTouchDown(0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        // Hovering is dropped: the mouse acts as a finger, which moves only while pressed.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        Input::FeedTouchMove(0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = false;
        Input::FeedTouchUp(0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are fractions of the window: x of 0.5 at a width of 800 gives 400.
        Vec2 p = ToScreen(e.tfinger.x * width_, e.tfinger.y * height_);
        // A fingerId of 1003 becomes 4; adding 1 keeps a fingerId of 0 apart from the mouse.
        int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;  // finger 0 is the mouse
        if (e.type == SDL_FINGERDOWN) Input::FeedTouchDown(id, p);
        else if (e.type == SDL_FINGERMOTION) Input::FeedTouchMove(id, p);
        else Input::FeedTouchUp(id, p);
        break;
      }
      case SDL_KEYDOWN:
        // Drops the repeats the system sends for a held key, so one press feeds one key-down.
        if (!e.key.repeat) Input::FeedKeyDown(e.key.keysym.sym);
        break;
      case SDL_KEYUP: Input::FeedKeyUp(e.key.keysym.sym); break;
      case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
      default: break;
    }
  }
}

bool Application::Step() {
  if (!initialised_ || quitting_) return false;
  float dt;
  if (options_.headless) {
    // The same delta on each step makes headless runs independent of machine speed.
    dt = options_.fixedDelta;
  } else {
    uint64_t now = SDL_GetPerformanceCounter();
    dt = static_cast<float>(static_cast<double>(now - lastTicks_) / SDL_GetPerformanceFrequency());
    lastTicks_ = now;
  }
  uint64_t frameStart = SDL_GetPerformanceCounter();
  Time::BeginFrame(dt);
  PumpEvents();
  // Runs after the event pump and before Input::BeginFrame, so scripted input enters the frame at
  // the same stage as real events.
  if (script_) script_->Apply(Time::frameCount(), *this);
  Input::BeginFrame();
  Scheduler::Main().DrainPosted();
  for (size_t i = 0; i < early_.size(); ++i) early_[i].fn();
  ObjectSystem::RunStarts();
  ObjectSystem::RunUpdate();
  Scheduler::Main().Tick();
  ObjectSystem::RunLateUpdate();
  for (size_t i = 0; i < preRender_.size(); ++i) preRender_[i].fn();

  // Skips only the drawing; updates still run. With an interval of 3, frames 3, 6 and 9 are drawn,
  // unless a positive renderDemand_ asks for all of them.
  bool draw = !options_.headless &&
              (renderDemand_ > 0 || renderFrameInterval <= 1 || Time::frameCount() % renderFrameInterval == 0);
  if (draw) {
    Draw();
    Present();
  }
  ObjectSystem::EndOfFrame();
  ++framesRun_;

  if (!options_.headless && targetFrameRate > 0) {
    double budget = 1.0 / targetFrameRate;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / SDL_GetPerformanceFrequency();
    // The cast cuts off fractions: at 60 frames a second, a frame that took 10 ms leaves 6.67 ms
    // and waits 6.
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  // A quit requested during the frame still lets that frame finish.
  return !quitting_;
}

// Created on demand when no script was loaded; the application owns it and deletes it in Shutdown.
InputScript& Application::inputScript() {
  if (!script_) script_ = new InputScript();
  return *script_;
}

void Application::Draw() {
  // Returns to the window or surface in case a texture was left as the render target.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, clearColor.R8(), clearColor.G8(), clearColor.B8(), 255);
  SDL_RenderClear(renderer_);
  // Passes run from low to high order, so later ones paint over earlier ones.
  for (size_t i = 0; i < passes_.size(); ++i) passes_[i].fn(renderer_);
}

void Application::Present() {
  if (window_) SDL_RenderPresent(renderer_);
}

SDL_Surface* Application::CaptureSurface() {
  if (!renderer_) return nullptr;
  // Draws afresh because a presented frame's back buffer cannot be relied on. The passes therefore
  // run once more without an update. The caller must free the returned surface.
  Draw();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
    Debug::LogError(std::string("Frame not read: ") + SDL_GetError());
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool Application::CaptureScreenshot(const std::string& path) {
  SDL_Surface* s = CaptureSurface();
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Debug::LogError("Screenshot not written: " + path + " (" + IMG_GetError() + ")");
  SDL_FreeSurface(s);
  return ok;
}

int Application::AddDrawPass(int order, std::function<void(SDL_Renderer*)> pass) {
  int id = nextId_++;
  passes_.push_back({id, order, std::move(pass)});
  // The stable sort keeps passes of equal order in the sequence they were added.
  std::stable_sort(passes_.begin(), passes_.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return id;
}

void Application::RemoveDrawPass(int id) {
  std::erase_if(passes_, [id](auto& p) { return p.id == id; });
}

// These hooks run after the late updates on every step, including headless steps and frames that
// are not drawn.
int Application::AddPreRenderHook(int order, std::function<void()> hook) {
  int id = nextId_++;
  preRender_.push_back({id, order, std::move(hook)});
  std::stable_sort(preRender_.begin(), preRender_.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return id;
}

int Application::AddEarlyUpdateHook(int order, std::function<void()> hook) {
  int id = nextId_++;
  early_.push_back({id, order, std::move(hook)});
  std::stable_sort(early_.begin(), early_.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return id;
}

// One call can serve both lists because their ids share a counter and never coincide; an unknown
// id changes nothing.
void Application::RemoveHook(int id) {
  std::erase_if(early_, [id](auto& h) { return h.id == id; });
  std::erase_if(preRender_, [id](auto& h) { return h.id == id; });
}

int Application::AddPauseListener(std::function<void(bool)> fn) {
  int id = nextId_++;
  pauseListeners_.emplace_back(id, std::move(fn));
  return id;
}

int Application::AddQuitListener(std::function<void()> fn) {
  int id = nextId_++;
  quitListeners_.emplace_back(id, std::move(fn));
  return id;
}

void Application::RemoveListener(int id) {
  std::erase_if(pauseListeners_, [id](auto& p) { return p.first == id; });
  std::erase_if(quitListeners_, [id](auto& p) { return p.first == id; });
}

void Application::NotifyPause(bool paused) {
  // No pause state is kept, so listeners can get the same value twice, for example when minimising
  // and entering the background are both reported.
  for (auto ls = pauseListeners_; auto& [id, fn] : ls) fn(paused);
}

}  // namespace engine
