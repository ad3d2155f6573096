/*
 * Draws the world for the main camera: visible renderers become sorted items, each is drawn
 * through one RenderBatch, then the lights are composed and the colour adjustments applied.
 * EnsureInstalled registers DrawWorld with the current application, and S() holds what outlives a
 * pass. A pass writes ranks back into the renderers so that the next one starts nearly sorted. At
 * shutdown the callback forgets the application and the texture, so a later EnsureInstalled
 * registers again.
 */
#include "engine/render/RenderPipeline.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The draw order as integer keys compared in turn: sorting layer and order in layer, render queue and
// depth (further first), enable sequence, then the material's place on its renderer.
struct Item {
  uint64_t layerOrder, queueDepth, seq;
  uint32_t materialIndex;
  Renderer* renderer;
  const Material* material;
  // Renderer::OnEnable takes a new sequence number each time, so items of different renderers do
  // not tie; materialIndex separates those of one renderer.
  bool operator<(const Item& o) const {
    if (layerOrder != o.layerOrder) return layerOrder < o.layerOrder;
    if (queueDepth != o.queueDepth) return queueDepth < o.queueDepth;
    if (seq != o.seq) return seq < o.seq;
    return materialIndex < o.materialIndex;
  }
};

// Flipping the sign bit keeps the order of ints under unsigned comparison: -1 gives 0x7FFFFFFF, 0
// gives 0x80000000 and 1 gives 0x80000001.
uint32_t OrderedBits(int v) { return static_cast<uint32_t>(v) ^ 0x80000000u; }

// Increasing as the depth decreases; equal depths (0 and -0 too) give equal keys.
uint32_t FurtherFirst(float depth) {
  // -0 equals 0 but has its sign bit set; without this line its key would be 0x80000000 against
  // 0x7FFFFFFF for 0, and the enable sequence would not decide between them.
  if (depth == 0) depth = 0;
  auto u = std::bit_cast<uint32_t>(depth);
  // The bits of negative floats grow as the value falls, so they are inverted; the others are
  // moved above them. Depth 2 ends as 0x3FFFFFFF and depth 1 as 0x407FFFFF, so 2 is drawn first.
  uint32_t ascending = (u & 0x80000000u) ? ~u : (u | 0x80000000u);
  return ~ascending;
}

// Insertion sort while the input is nearly in order (as last frame's order usually is); a full sort
// once that costs too many moves.
void SortItems(std::vector<Item>& v) {
  size_t budget = 8 * v.size() + 64;
  for (size_t i = 1; i < v.size(); ++i) {
    if (!(v[i] < v[i - 1])) continue;
    Item x = v[i];
    size_t j = i;
    for (; j > 0 && x < v[j - 1]; --j) v[j] = v[j - 1];
    v[j] = x;
    // Each insertion pays for its moves; 100 items have a budget of 864. By now x is back in its
    // slot, so std::sort gets the complete set.
    if ((budget -= std::min(budget, i - j)) == 0) {
      std::sort(v.begin(), v.end());
      return;
    }
  }
}

struct State {
  Application* app = nullptr;
  uint64_t pass = 0;
  std::vector<Item> items, placed;  // placed: slots by last pass's rank
  int passId = 0;
  bool hooked = false;
  bool forceGeometry = false;
  RenderStats stats;
  std::vector<uint8_t> pixels;
  SDL_Texture* post = nullptr;
  int postW = 0, postH = 0;
};

State& S() {
  static State s;
  if (!s.hooked) {
    s.hooked = true;
    RenderContext::ShutdownCallbacks().push_back([] {
      S().app = nullptr;
      // The texture is freed with its renderer, so the pointer is dropped without a destroy call.
      S().post = nullptr;
      RenderWorld::Clear();
    });
  }
  return s;
}

uint8_t Clamp8(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Exposure, contrast and saturation need the pixels; the colour filter is a MOD fill.
void ApplyAdjustments(SDL_Renderer* r, const ColorAdjustments& a, int w, int h) {
  if (a.neutral()) return;
  auto& s = S();
  bool perPixel = a.postExposure != 0 || a.contrast != 0 || a.saturation != 0;
  if (perPixel) {
    s.pixels.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s.pixels.data(), w * 4) != 0) return;
    // An exposure of 1 doubles the light, a contrast of -100 gives factor 0 and so mid grey
    // everywhere, and a saturation of -100 leaves only the luminance.
    float exposure = std::pow(2.f, a.postExposure);
    float contrast = (a.contrast + 100.f) / 100.f;
    float sat = std::clamp((a.saturation + 100.f) / 100.f, 0.f, 2.f);
    auto* px = reinterpret_cast<uint32_t*>(s.pixels.data());
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
      uint32_t p = px[i];
      float R = static_cast<float>((p >> 16) & 255) / 255.f, G = static_cast<float>((p >> 8) & 255) / 255.f,
            B = static_cast<float>(p & 255) / 255.f;
      R *= exposure; G *= exposure; B *= exposure;
      R = (R - 0.5f) * contrast + 0.5f; G = (G - 0.5f) * contrast + 0.5f; B = (B - 0.5f) * contrast + 0.5f;
      float lum = 0.2126f * R + 0.7152f * G + 0.0722f * B;
      R = lum + (R - lum) * sat; G = lum + (G - lum) * sat; B = lum + (B - lum) * sat;
      px[i] = 0xFF000000u | (uint32_t{Clamp8(R * 255)} << 16) | (uint32_t{Clamp8(G * 255)} << 8) | Clamp8(B * 255);
    }
    if (s.post && (s.postW != w || s.postH != h)) {
      SDL_DestroyTexture(s.post);
      s.post = nullptr;
    }
    if (!s.post) {
      s.post = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      s.postW = w;
      s.postH = h;
    }
    if (s.post) {
      SDL_UpdateTexture(s.post, nullptr, s.pixels.data(), w * 4);
      SDL_SetTextureBlendMode(s.post, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(r, s.post, nullptr, nullptr);
    }
  }
  if (!(a.colorFilter == Color::White())) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(r, a.colorFilter.R8(), a.colorFilter.G8(), a.colorFilter.B8(), 255);
    SDL_RenderFillRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  }
}

}  // namespace

void RenderPipeline::EnsureInstalled() {
  auto* app = Application::Current();
  if (!app || !RenderContext::Renderer()) return;
  auto& s = S();
  if (s.app == app) return;
  s.app = app;
  s.passId = app->AddDrawPass(kWorldPassOrder, [](SDL_Renderer* r) { DrawWorld(r); });
}

const RenderStats& RenderPipeline::lastFrame() { return S().stats; }

void RenderPipeline::ForceGeometry(bool on) { S().forceGeometry = on; }

void RenderPipeline::DrawWorld(SDL_Renderer* r) {
  auto& s = S();
  s.stats = {};
  Camera* cam = Camera::main();
  if (!cam || !r) return;
  int w = RenderTargetWidth(r), h = RenderTargetHeight(r);
  CameraView view = cam->View(static_cast<float>(w), static_cast<float>(h));
  if (cam->clearBackground) {
    const Color& bg = cam->backgroundColor;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, bg.R8(), bg.G8(), bg.B8(), 255);
    SDL_RenderClear(r);
  }
  Vec3 axis = cam->transparencySortAxis;
  // What is seen, laid out in last pass's order (newcomers after it), then sorted.
  auto& items = s.items;
  auto& placed = s.placed;
  // Must come before items is cleared: last pass's item count is the number of ranks that can be
  // claimed.
  placed.assign(items.size(), Item{});
  items.clear();
  uint64_t pass = ++s.pass;
  size_t ranked = 0;
  for (Renderer* rd : RenderWorld::renderers()) {
    if (!rd->isActiveAndEnabled() || !rd->Visible(view)) continue;
    Vec3 p = rd->sortPoint();
    float depth = p.x * axis.x + p.y * axis.y + p.z * axis.z;
    // The layer fills the high half and so outweighs the order: layer 1 with order -5 still sorts
    // after layer 0 with order 1000.
    uint64_t layerOrder = (uint64_t{OrderedBits(rd->sortingLayer)} << 32) | OrderedBits(rd->sortingOrder);
    uint32_t depthKey = FurtherFirst(depth);
    // A rank counts only if it was written in the pass just before; a renderer that was culled or
    // disabled for a pass is a newcomer again. Passes count from 1, so drawPass_ 0 means not drawn
    // yet.
    bool hasRank = rd->drawPass_ != 0 && rd->drawPass_ + 1 == pass;
    uint32_t index = 0;
    for (auto& m : rd->sharedMaterials()) {
      if (m) {
        Item it{layerOrder, (uint64_t{OrderedBits(m->renderQueue)} << 32) | depthKey, rd->enableSequence(), index, rd,
                m.get()};
        if (hasRank && index == 0 && rd->drawRank_ < placed.size() && !placed[rd->drawRank_].renderer) {
          placed[rd->drawRank_] = it;
          ++ranked;
        } else {
          items.push_back(it);
        }
      }
      // A null material still uses up an index, so materialIndex stays the position in the
      // renderer's list.
      ++index;
    }
  }
  if (ranked) {
    size_t newcomers = items.size();
    items.resize(newcomers + ranked);
    // With 2 newcomers and 3 ranked items, slots 0-1 move to 3-4 and the loop below fills 0-2.
    // Moving backward keeps overlapping items from being overwritten first.
    std::move_backward(items.begin(), items.begin() + static_cast<ptrdiff_t>(newcomers), items.end());
    size_t k = 0;
    for (auto& it : placed)
      if (it.renderer) items[k++] = it;
  }
  SortItems(items);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].materialIndex != 0) continue;
    items[i].renderer->drawRank_ = static_cast<uint32_t>(i);
    items[i].renderer->drawPass_ = pass;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  {
    RenderBatch batch(r, software && !s.forceGeometry);
    for (auto& it : items) it.renderer->Render(batch, view, *it.material);
    // Sends the pending geometry now, so that its draw call is in the counts read below.
    batch.Flush();
    s.stats.renderers = static_cast<int>(items.size());
    s.stats.drawCalls = batch.drawCalls;
    s.stats.quads = batch.quads;
  }
  ComposeLights(r, view);
  ApplyAdjustments(r, cam->colorAdjustments, w, h);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
