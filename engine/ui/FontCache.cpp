/*
 * Opens fonts by pixel size on demand and remembers text widths and rendered lines, all in one
 * process-wide state. Measure and LineTexture look in their own cache first and go to Get for the
 * font on a miss. Line textures belong to a single renderer at a time, while fonts and widths do
 * not depend on it. Cleanup happens either through Clear, while the renderer still exists, or
 * through a guard that the application releases on shutdown.
 */
#include "engine/ui/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#ifndef GAME_FONT_PATH
#define GAME_FONT_PATH ""
#endif

namespace engine {

namespace {

struct Line {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  uint64_t lastUse = 0;
};

// Mixes the size into the text's hash; equal hashes are harmless because the map still compares
// the whole pair.
struct KeyHash {
  size_t operator()(const std::pair<int, std::string>& k) const {
    return std::hash<std::string>()(k.second) * 31u + static_cast<size_t>(k.first);
  }
};

struct State {
  std::string path = GAME_FONT_PATH;
  std::map<int, TTF_Font*> fonts;
  std::unordered_map<std::pair<int, std::string>, Line, KeyHash> lines;
  std::unordered_map<std::pair<int, std::string>, int, KeyHash> widths;
  SDL_Renderer* renderer = nullptr;
  uint64_t useClock = 0;
  bool reportedMissing = false;
};

State& S() {
  static State s;
  return s;
}

// Held by a listener of the application: the application drops its listeners on shutdown after the
// renderer is gone (taking every texture with it) and before the font library stops.
struct AppGuard {
  ~AppGuard();
};
Application* g_guardedApp = nullptr;

// Registers one guard per application. The listener does nothing when called: its captured pointer
// is what keeps the guard alive. With no application yet, the next Get tries again.
void EnsureGuard() {
  Application* app = Application::Current();
  if (!app || app == g_guardedApp) return;
  g_guardedApp = app;
  auto guard = std::make_shared<AppGuard>();
  app->AddPauseListener([guard](bool) {});
}

void DropLines(bool destroy) {
  for (auto& [k, l] : S().lines)
    if (destroy && l.tex) SDL_DestroyTexture(l.tex);
  S().lines.clear();
}

AppGuard::~AppGuard() {
  auto& s = S();
  s.lines.clear();  // their renderer has freed them
  s.renderer = nullptr;
  s.widths.clear();
  if (TTF_WasInit())
    for (auto& [px, f] : s.fonts) TTF_CloseFont(f);
  s.fonts.clear();
  g_guardedApp = nullptr;
}

}  // namespace

void FontCache::SetFontPath(std::string path) {
  // The caches are keyed by size and text, not by path, so entries from the old font would
  // otherwise be served for the new one.
  Clear();
  S().path = std::move(path);
  S().reportedMissing = false;
}

const std::string& FontCache::fontPath() { return S().path; }

// Sizes are clamped, so 0 opens as 1 and 600 as 512. A failure is not cached: each call tries
// again, but only the first failure is logged until SetFontPath resets the flag.
TTF_Font* FontCache::Get(int px) {
  px = std::clamp(px, 1, 512);
  EnsureGuard();
  auto& s = S();
  if (auto it = s.fonts.find(px); it != s.fonts.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (!s.reportedMissing) Debug::LogError(std::string("Font library not started: ") + TTF_GetError());
    s.reportedMissing = true;
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont(s.path.c_str(), px);
  if (!f) {
    if (!s.reportedMissing) Debug::LogError("Font not opened: " + s.path + " (" + TTF_GetError() + ")");
    s.reportedMissing = true;
    return nullptr;
  }
  s.fonts[px] = f;
  return f;
}

int FontCache::Measure(int px, const std::string& utf8) {
  if (utf8.empty()) return 0;
  auto& s = S();
  auto key = std::make_pair(px, utf8);
  if (auto it = s.widths.find(key); it != s.widths.end()) return it->second;
  TTF_Font* f = Get(px);
  int w = 0, h = 0;
  // Failures return 0 without being stored, so a later call can still get the true width.
  if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
  if (s.widths.size() > 65536) s.widths.clear();
  s.widths.emplace(std::move(key), w);
  return w;
}

int FontCache::LineSkip(int px) {
  TTF_Font* f = Get(px);
  // Falling back to the pixel size keeps line spacing usable without a font.
  return f ? TTF_FontLineSkip(f) : px;
}

int FontCache::Ascent(int px) {
  TTF_Font* f = Get(px);
  return f ? TTF_FontAscent(f) : px;
}

// The outputs w and h are written only on success, so check the result before reading them. The
// cache keeps ownership of the texture, which eviction or Clear may destroy.
SDL_Texture* FontCache::LineTexture(SDL_Renderer* r, int px, const std::string& utf8, int* w, int* h) {
  if (utf8.empty() || !r) return nullptr;
  auto& s = S();
  if (s.renderer != r) {
    // Textures of another renderer cannot be used here; that renderer owns (and frees) them.
    DropLines(false);
    s.renderer = r;
  }
  ++s.useClock;
  auto key = std::make_pair(px, utf8);
  if (auto it = s.lines.find(key); it != s.lines.end()) {
    it->second.lastUse = s.useClock;
    *w = it->second.w;
    *h = it->second.h;
    return it->second.tex;
  }
  TTF_Font* f = Get(px);
  if (!f) return nullptr;
  SDL_Surface* surf = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
  // The size is copied out before the surface is freed.
  Line line{tex, surf->w, surf->h, s.useClock};
  SDL_FreeSurface(surf);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  if (s.lines.size() >= kMaxTextures) {
    // Evict the older half.
    std::vector<uint64_t> uses;
    for (auto& [k, l] : s.lines) uses.push_back(l.lastUse);
    std::nth_element(uses.begin(), uses.begin() + static_cast<long>(uses.size() / 2), uses.end());
    // Every call advances the clock, so the use times are distinct. With 4096 entries the cut is
    // the value at index 2048: 2049 textures go, 2047 stay, and the new line makes 2048.
    uint64_t cut = uses[uses.size() / 2];
    for (auto it = s.lines.begin(); it != s.lines.end();) {
      if (it->second.lastUse <= cut) {
        SDL_DestroyTexture(it->second.tex);
        it = s.lines.erase(it);
      } else {
        ++it;
      }
    }
  }
  s.lines.emplace(std::move(key), line);
  *w = line.w;
  *h = line.h;
  return tex;
}

size_t FontCache::textureCount() { return S().lines.size(); }

// Call this while the renderer is alive, since the textures are destroyed through it. Fonts and
// textures handed out earlier become invalid; the font path is kept.
void FontCache::Clear() {
  auto& s = S();
  DropLines(true);
  s.renderer = nullptr;
  s.widths.clear();
  if (TTF_WasInit())
    for (auto& [px, f] : s.fonts) TTF_CloseFont(f);
  s.fonts.clear();
}

}  // namespace engine
