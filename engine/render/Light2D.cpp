/*
 * Enabled lights and shadow boxes list themselves here, and each ComposeLights call turns the
 * lists into one light map. Global lights are folded into the clear colour, visible point lights
 * are added as tinted discs, and the finished map is multiplied over whichever target was current.
 * A light with boxes near it goes through a scratch target first, so its shadows darken only its
 * own disc. Both targets are kept between calls and dropped on shutdown, on a new render
 * generation or when their size no longer fits.
 */
#include "engine/render/Light2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Declared early because the shutdown callback in Lights() empties both lists.
std::vector<LightCollider2D*>& Colliders();

std::vector<Light2D*>& Lights() {
  static std::vector<Light2D*> l;
  static bool hooked = false;
  if (!hooked) {
    // Set before the callback is stored, so the callback's own call to Lights() does not register
    // another one.
    hooked = true;
    // Whatever was left enabled goes with the application's scenes.
    RenderContext::ShutdownCallbacks().push_back([] {
      Lights().clear();
      Colliders().clear();
    });
  }
  return l;
}
std::vector<LightCollider2D*>& Colliders() {
  static std::vector<LightCollider2D*> l;
  return l;
}

template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
  // A light listed twice would be added twice to the map, so repeated enabling must leave one
  // entry. The list does not own the pointer.
  if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}

// Radial falloff, premultiplied (strength in rgb, alpha opaque) so it can be added.
std::shared_ptr<Texture> Falloff(float inner) {
  static std::map<int, std::shared_ptr<Texture>> cache;
  // Rounding to sixteenths limits the cache to 16 textures: 0.3 gives 4.8, so key 5 and an inner
  // radius of 0.3125. The cap at 15 also keeps 1 - in at or above 1/16, so the ramp below never
  // divides by zero.
  int key = std::clamp(static_cast<int>(std::lround(inner * 16)), 0, 15);
  // A reference into the cache: a failed creation leaves the entry null, and the next call tries
  // again.
  auto& t = cache[key];
  if (t) return t;
  constexpr int N = 128;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, N, N, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  float in = static_cast<float>(key) / 16.f;
  for (int y = 0; y < N; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < N; ++x) {
      float dx = (static_cast<float>(x) + 0.5f) / (N / 2.f) - 1, dy = (static_cast<float>(y) + 0.5f) / (N / 2.f) - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // With in = 0.5 and d = 0.625 the ramp gives 0.75, which the smoothing turns into 0.84 and
      // the byte 215. Corners beyond the circle get 0, so adding the square leaves them unchanged.
      float f = d <= in ? 1.f : d >= 1 ? 0.f : 1 - (d - in) / (1 - in);
      f = f * f * (3 - 2 * f);  // smooth edge
      auto v = static_cast<uint32_t>(std::lround(f * 255));
      row[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
    }
  }
  t = Texture::FromSurface(s, "LightFalloff");
  SDL_FreeSurface(s);
  return t;
}

struct Targets {
  SDL_Texture* map = nullptr;
  SDL_Texture* scratch = nullptr;
  int w = 0, h = 0, scratchSize = 0;
  // The RenderGeneration() value the two textures belong to.
  uint64_t generation = 0;
  bool hooked = false;
};

Targets& T() {
  static Targets t;
  if (!t.hooked) {
    t.hooked = true;
    // The renderer frees its textures when it goes; forget ours without freeing them twice.
    RenderContext::ShutdownCallbacks().push_back([] {
      T().map = T().scratch = nullptr;
      T().w = T().h = T().scratchSize = 0;
    });
  }
  return t;
}

SDL_Texture* Target(SDL_Renderer* r, SDL_Texture*& slot, int w, int h) {
  // The size counts only while the slot is empty; to resize, the caller must destroy the texture
  // and null the slot first.
  if (slot) return slot;
  slot = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!slot) Debug::LogError(std::string("Light map not made: ") + SDL_GetError());
  return slot;
}

Vec2 Far(Vec2 light, Vec2 p, float dist) {
  Vec2 d = (p - light).Normalized();
  return p + d * dist;
}

}  // namespace

const std::vector<Light2D*>& Light2D::all() { return Lights(); }
void Light2D::OnEnable() { AddOnce(Lights(), this); }
void Light2D::OnDisable() { std::erase(Lights(), this); }
Color Light2D::strength() const {
  float k = color.a * intensity;
  return {color.r * k, color.g * k, color.b * k, 1};
}

const std::vector<LightCollider2D*>& LightCollider2D::all() { return Colliders(); }
void LightCollider2D::OnEnable() { AddOnce(Colliders(), this); }
void LightCollider2D::OnDisable() { std::erase(Colliders(), this); }

void ComposeLights(SDL_Renderer* r, const CameraView& view) {
  if (!Lighting2D::enabled) return;
  Color base = Lighting2D::ambientColor;
  static std::vector<Light2D*> points;
  // The static list keeps its capacity but also the last call's pointers, so it must be emptied
  // before use.
  points.clear();
  for (auto* l : Lights()) {
    if (!l->isActiveAndEnabled()) continue;
    if (l->lightType == Light2D::LightType::Global) {
      Color s = l->strength();
      // Global lights multiply, so their order does not matter: ambient 0.5 under a light of 0.8
      // gives 0.4.
      base = {base.r * s.r, base.g * s.g, base.b * s.b, 1};
    } else if (l->size > 0 && l->intensity > 0 && l->color.a > 0) {
      Vec3 p = l->transform().position();
      if (view.Overlaps({p.x - l->size, p.y - l->size, 2 * l->size, 2 * l->size})) points.push_back(l);
    }
  }
  // Multiplying by pure white changes nothing, so the whole pass is skipped.
  if (points.empty() && base.R8() == 255 && base.G8() == 255 && base.B8() == 255) return;

  auto& t = T();
  uint64_t gen = RenderGeneration();
  int w = static_cast<int>(view.width), h = static_cast<int>(view.height);
  // Handles of an earlier generation are forgotten, not destroyed. This must precede the size
  // check, which destroys whatever map it finds.
  if (t.generation != gen) {
    t.map = t.scratch = nullptr;
    t.scratchSize = 0;
    t.generation = gen;
  }
  if (t.map && (t.w != w || t.h != h)) {
    SDL_DestroyTexture(t.map);
    t.map = nullptr;
  }
  t.w = w;
  t.h = h;
  SDL_Texture* map = Target(r, t.map, w, h);
  if (!map) return;
  // The final copy must land on the caller's target, so it is remembered before the map replaces
  // it.
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, map);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, base.R8(), base.G8(), base.B8(), 255);
  SDL_RenderClear(r);

  for (auto* l : points) {
    Vec3 p = l->transform().position();
    auto tex = Falloff(l->size > 0 ? std::clamp(l->innerRadius / l->size, 0.f, 1.f) : 0.f);
    SDL_Texture* ft = tex ? tex->sdl() : nullptr;
    if (!ft) continue;
    Color s = l->strength();
    Vec2 c = view.ToScreen({p.x, p.y});
    float R = l->size * view.pixelsPerUnit;
    SDL_FRect dst{c.x - R, c.y - R, 2 * R, 2 * R};
    // Lights with the same key share this texture, so the tint is set again for each light.
    SDL_SetTextureColorMod(ft, s.R8(), s.G8(), s.B8());
    SDL_SetTextureAlphaMod(ft, 255);

    // Occluders within reach of this light.
    std::vector<std::array<Vec2, 4>> boxes;
    if (l->castsShadows) {
      for (auto* oc : Colliders()) {
        if (!oc->isActiveAndEnabled()) continue;
        auto& tf = oc->transform();
        Vec2 hs = oc->boxSize * 0.5f;
        std::array<Vec2, 4> q;
        // The corners run around the box, so i and i + 1 share an edge; the shadow loop relies on
        // that.
        Vec2 local[4] = {{-hs.x, -hs.y}, {hs.x, -hs.y}, {hs.x, hs.y}, {-hs.x, hs.y}};
        bool near = false;
        for (int i = 0; i < 4; ++i) {
          Vec3 wp = tf.TransformPoint(Vec3(local[i] + oc->offset));
          q[i] = view.ToScreen({wp.x, wp.y});
          if ((q[i] - c).Length() < R * 1.5f) near = true;
        }
        if (near) boxes.push_back(q);
      }
    }
    if (boxes.empty()) {
      SDL_SetTextureBlendMode(ft, SDL_BLENDMODE_ADD);
      SDL_RenderCopyF(r, ft, nullptr, &dst);
      continue;
    }
    // Shadowed light: drawn alone into a scratch target, the shadows cut out, then added.
    int size = std::clamp(static_cast<int>(std::ceil(2 * R)), 1, 2048);
    // The scratch target only grows, and smaller lights use its top left part.
    if (t.scratch && t.scratchSize < size) {
      SDL_DestroyTexture(t.scratch);
      t.scratch = nullptr;
    }
    if (!t.scratch) t.scratchSize = std::max(size, 64);
    SDL_Texture* scratch = Target(r, t.scratch, t.scratchSize, t.scratchSize);
    if (!scratch) continue;
    SDL_SetRenderTarget(r, scratch);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_FRect local{0, 0, 2 * R, 2 * R};
    // Blending is off so the disc replaces the cleared black in its square.
    SDL_SetTextureBlendMode(ft, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(r, ft, nullptr, &local);
    Vec2 origin{c.x - R, c.y - R};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    SDL_Color black{0, 0, 0, 255};
    for (auto& q : boxes) {
      for (int i = 0; i < 4; ++i) {
        Vec2 a = q[i] - origin, b = q[(i + 1) % 4] - origin, L = c - origin;
        // Each box edge is stretched away from the light into a black quad. The far ends lie at
        // least 4R from the light, while the corners of its square are only about 1.41R away, so
        // they fall outside it.
        Vec2 fa = Far(L, a, 4 * R), fb = Far(L, b, 4 * R);
        int n = static_cast<int>(v.size());
        for (Vec2 pt : {a, b, fb, fa}) v.push_back({{pt.x, pt.y}, black, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(n + k);
      }
    }
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    // The next light may draw directly, so the map has to be the target again.
    SDL_SetRenderTarget(r, map);
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_ADD);
    // Only this light's part is copied, pixel for pixel. Black adds nothing, so shadowed areas
    // keep what other lights put there.
    SDL_Rect srcRect{0, 0, size, size};
    SDL_FRect dstRect{origin.x, origin.y, static_cast<float>(size), static_cast<float>(size)};
    SDL_RenderCopyF(r, scratch, &srcRect, &dstRect);
  }

  SDL_SetRenderTarget(r, previous);
  // MOD multiplies the channels: a map value of 128 over a scene value of 200 leaves about 100.
  SDL_SetTextureBlendMode(map, SDL_BLENDMODE_MOD);
  SDL_RenderCopy(r, map, nullptr, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
