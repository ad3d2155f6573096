/*
 * Keeps image pixels on the CPU and builds SDL textures from them on demand, for whichever
 * renderer the current application has. A shared context holds the path cache and a generation
 * number that moves when the renderer goes away or the application changes. Each texture remembers
 * the generation its SDL textures belong to; sdl, silhouette and outline call Sync first, which
 * drops pointers from an older one. The CPU copy outlives the renderer, so a texture still held
 * elsewhere can be uploaded again.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

// generation starts at 1 while a texture's own generation_ starts at 0, so a new texture never
// matches before its first Sync.
struct Context {
  uint64_t generation = 1;
  uint64_t releases = 0;
  Application* app = nullptr;
  bool alive = false;
  std::unordered_map<std::string, std::shared_ptr<Texture>> cache;
};

Context& Ctx() {
  static Context c;
  return c;
}

// Lives in one of the application's hooks: the application drops its hooks when it shuts down, after
// the renderer (and with it every SDL_Texture) is gone, so this is where our copies become stale.
struct RendererGuard {
  ~RendererGuard() {
    auto& c = Ctx();
    // This must come before the cache is cleared. Clearing may run texture destructors, and
    // Invalidate then has to see a stale generation and alive false, or it would destroy SDL
    // textures that went with the renderer.
    ++c.generation;
    c.alive = false;
    c.app = nullptr;
    c.cache.clear();
    for (auto& fn : RenderContext::ShutdownCallbacks()) fn();
  }
};

}  // namespace

std::vector<std::function<void()>>& RenderContext::ShutdownCallbacks() {
  static std::vector<std::function<void()>> callbacks;
  return callbacks;
}

// The first call under an application registers a hook that does nothing when run; its capture
// owns the guard, whose destructor does the clean-up. Later calls find the context alive for the
// same application and add no second hook. Without an application or renderer the context is left
// untouched.
SDL_Renderer* RenderContext::Renderer() {
  auto* app = Application::Current();
  if (!app || !app->renderer()) return nullptr;
  auto& c = Ctx();
  if (!c.alive || c.app != app) {
    if (c.app != app) ++c.generation;
    c.app = app;
    c.alive = true;
    auto guard = std::make_shared<RendererGuard>();
    app->AddEarlyUpdateHook(-1000000, [guard] {});
  }
  return app->renderer();
}

// Asking for the renderer first lets a change of application move the number before it is read.
uint64_t RenderGeneration() {
  RenderContext::Renderer();
  return Ctx().generation;
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  RenderContext::Renderer();  // ties the cache to the application's life
  auto& c = Ctx();
  if (auto it = c.cache.find(std::string(path)); it != c.cache.end()) return it->second;
  SDL_Surface* s = Resources::LoadImage(path);
  if (!s) return nullptr;
  auto t = FromSurface(s, std::string(path));
  // Failures are not cached, so a later call with the same path tries again.
  if (t) c.cache.emplace(std::string(path), t);
  return t;
}

// The conversion to ARGB8888 fixes the layout that Px, silhouette and outline rely on, whatever
// format the surface came in.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!copy) {
    Debug::LogError("Texture not made: " + name + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  std::shared_ptr<Texture> t(new Texture());
  t->surface_ = copy;
  t->width_ = copy->w;
  t->height_ = copy->h;
  t->name_ = std::move(name);
  return t;
}

void Texture::ClearCache() { Ctx().cache.clear(); }

Texture::~Texture() {
  Invalidate();
  if (surface_) SDL_FreeSurface(surface_);
}

uint64_t TextureReleases() { return Ctx().releases; }

// Drops the SDL textures but keeps the pixels, so the next sdl, silhouette or outline call builds
// them again. They are destroyed only if they belong to the renderer still alive.
void Texture::Invalidate() {
  if (tex_ || silhouette_ || !outlines_.empty()) ++Ctx().releases;
  // Textures of a renderer that is gone were freed with it.
  if (generation_ == Ctx().generation && Ctx().alive) {
    if (tex_) SDL_DestroyTexture(tex_);
    if (silhouette_) SDL_DestroyTexture(silhouette_);
    for (auto& [k, t] : outlines_) SDL_DestroyTexture(t);
  }
  tex_ = nullptr;
  silhouette_ = nullptr;
  outlines_.clear();
}

void Texture::Sync() const {
  uint64_t g = RenderGeneration();
  if (g != generation_) {
    // Pointers are dropped without SDL_DestroyTexture, because destroying an SDL renderer frees
    // its textures.
    tex_ = nullptr;
    silhouette_ = nullptr;
    outlines_.clear();
    generation_ = g;
  }
}

SDL_Texture* Texture::Make(SDL_Surface* s) const {
  SDL_Renderer* r = RenderContext::Renderer();
  if (!r || !s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (!t) {
    Debug::LogError("Texture not uploaded: " + name_ + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

SDL_Texture* Texture::sdl() const {
  Sync();
  // A failed upload leaves tex_ null, so the next call tries again.
  if (!tex_) tex_ = Make(surface_);
  return tex_;
}

namespace {

// The pitch is in bytes and can exceed the width times 4, so the row is found in bytes before
// indexing 32-bit pixels. Only valid for 32-bit surfaces.
inline uint32_t& Px(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

}  // namespace

SDL_Texture* Texture::silhouette() const {
  Sync();
  if (silhouette_ || !surface_) return silhouette_;
  // Works on a copy, so surface_ keeps its colours. The OR sets red, green and blue and leaves
  // alpha: 0x80102030 becomes 0x80FFFFFF.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return nullptr;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) Px(s, x, y) |= 0x00FFFFFFu;
  silhouette_ = Make(s);
  SDL_FreeSurface(s);
  return silhouette_;
}

SDL_Texture* Texture::outline(int x0, int y0, int w, int h) const {
  Sync();
  if (!surface_ || w <= 0 || h <= 0) return nullptr;
  auto key = std::make_tuple(x0, y0, w, h);
  if (auto it = outlines_.find(key); it != outlines_.end()) return it->second;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w + 2, h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // Texels outside the rectangle count as transparent, so neighbouring sprites on a sheet don't
  // affect the ring; so do those outside the texture. Any alpha above zero counts as opaque.
  auto opaque = [&](int sx, int sy) {  // sx, sy relative to the rectangle
    if (sx < 0 || sy < 0 || sx >= w || sy >= h) return false;
    int tx = x0 + sx, ty = y0 + sy;
    if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) return false;
    return (Px(surface_, tx, ty) >> 24) != 0;
  };
  for (int y = 0; y < h + 2; ++y) {
    for (int x = 0; x < w + 2; ++x) {
      // The output is shifted by the one-texel margin. A single opaque texel gives a 3 x 3 image
      // with white at the middle of each side, and a clear centre and corners.
      int sx = x - 1, sy = y - 1;
      bool ring = !opaque(sx, sy) &&
                  (opaque(sx - 1, sy) || opaque(sx + 1, sy) || opaque(sx, sy - 1) || opaque(sx, sy + 1));
      Px(s, x, y) = ring ? 0xFFFFFFFFu : 0u;
    }
  }
  SDL_Texture* t = Make(s);
  SDL_FreeSurface(s);
  if (t) outlines_.emplace(key, t);
  return t;
}

}  // namespace engine
