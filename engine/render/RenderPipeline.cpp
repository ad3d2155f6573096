#include "engine/render/RenderPipeline.h"

#include <SDL.h>

#include <algorithm>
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

struct State {
  Application* app = nullptr;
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
      S().post = nullptr;
      RenderWorld::Clear();
    });
  }
  return s;
}

struct Item {
  int layer, order, queue;
  float depth;
  uint64_t seq;
  Renderer* renderer;
  const Material* material;
};

uint8_t Clamp8(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Exposure, contrast and saturation need the pixels; the colour filter is a MOD fill.
void ApplyAdjustments(SDL_Renderer* r, const ColorAdjustments& a, int w, int h) {
  if (a.neutral()) return;
  auto& s = S();
  bool perPixel = a.postExposure != 0 || a.contrast != 0 || a.saturation != 0;
  if (perPixel) {
    s.pixels.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s.pixels.data(), w * 4) != 0) return;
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
  static std::vector<Item> items;
  items.clear();
  for (Renderer* rd : RenderWorld::renderers()) {
    if (!rd->isActiveAndEnabled() || !rd->Visible(view)) continue;
    Vec3 p = rd->sortPoint();
    float depth = p.x * axis.x + p.y * axis.y + p.z * axis.z;
    for (auto& m : rd->sharedMaterials()) {
      if (!m) continue;
      items.push_back({rd->sortingLayer, rd->sortingOrder, m->renderQueue, depth, rd->enableSequence(), rd, m.get()});
    }
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.seq < b.seq;
  });
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  {
    RenderBatch batch(r, software && !s.forceGeometry);
    for (auto& it : items) it.renderer->Render(batch, view, *it.material);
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
