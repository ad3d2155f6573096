// The render bench's frame written straight on SDL2, to measure the engine against: the same
// generated sheets, the same placements (the same seeded draws), outline rings, added tints, a
// culled floor, a per-frame sort by height and a light map of 20 point lights, with no game
// objects, components, renderers or batches. Sheets are read with SDL_image and nlohmann-json.
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"

namespace bare {

// The pivot is a fraction of the frame's size, measured from its left and bottom edges; Draw
// places that point on the unit's position or the cell's centre.
struct SheetFrame {
  SDL_Rect src;
  float pivotX, pivotY;
};

struct Clip {
  std::vector<int> frames;  // indices into the sheet's frames
  double fps = 8;
};

// frames and rings run in parallel under one index, which byName and the clips also use. tex and
// silhouette have the same layout, so a frame's src fits both.
struct Sheet {
  SDL_Texture* tex = nullptr;
  SDL_Texture* silhouette = nullptr;
  float ppu = 16;
  std::vector<SheetFrame> frames;
  std::map<std::string, int> byName;
  std::map<std::string, Clip> clips;
  std::vector<SDL_Texture*> rings;  // the outline ring of each frame, black
};

// Needs a 32-bit surface and coordinates inside it. The pitch counts bytes, so the row offset is
// added before the cast to texels.
inline uint32_t& Px(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

inline SDL_Texture* Upload(SDL_Renderer* r, SDL_Surface* s, SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_SetTextureBlendMode(t, blend);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

// White on transparent texels next to opaque ones, one texel of margin around the rectangle.
inline SDL_Texture* Ring(SDL_Renderer* r, SDL_Surface* px, const SDL_Rect& q) {
  // The margin leaves room for outline texels outside the frame: a 16 x 16 frame gives an 18 x 18
  // ring.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, q.w + 2, q.h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
  auto opaque = [&](int x, int y) {
    // Bounded by the frame and not by the sheet, so a neighbouring sprite's texels never count as
    // opaque.
    return x >= 0 && y >= 0 && x < q.w && y < q.h && (Px(px, q.x + x, q.y + y) >> 24) != 0;
  };
  for (int y = 0; y < q.h + 2; ++y)
    for (int x = 0; x < q.w + 2; ++x) {
      // Shifts out the margin: ring texel (0, 0) is frame texel (-1, -1).
      int sx = x - 1, sy = y - 1;
      // Only the four side neighbours count; a texel touching the sprite at a corner alone stays
      // clear.
      bool ring = !opaque(sx, sy) &&
                  (opaque(sx - 1, sy) || opaque(sx + 1, sy) || opaque(sx, sy - 1) || opaque(sx, sy + 1));
      Px(s, x, y) = ring ? 0xFFFFFFFFu : 0u;
    }
  SDL_Texture* t = Upload(r, s);
  SDL_FreeSurface(s);
  return t;
}

// Returns false when the image or its description is absent or unreadable. A clip that names an
// unlisted sprite throws from byName.at instead.
inline bool LoadSheet(SDL_Renderer* r, const std::string& path, Sheet& out) {
  auto png = engine::Resources::Resolve(path, {".png"});
  auto desc = engine::Resources::Resolve(path + ".sheet", {".json"});
  if (!png || !desc) return false;
  SDL_Surface* loaded = IMG_Load(png->string().c_str());
  if (!loaded) return false;
  SDL_Surface* px = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  auto text = engine::Resources::LoadText(path + ".sheet");
  // With exceptions off, bad JSON yields a discarded value, which the is_object test below turns
  // away.
  auto j = nlohmann::json::parse(text ? *text : std::string("{}"), nullptr, false);
  if (!px || !j.is_object()) return false;
  out.ppu = j.value("ppu", 16.f);
  for (auto& e : j["sprites"]) {
    SheetFrame f{{e["x"].get<int>(), e["y"].get<int>(), e["w"].get<int>(), e["h"].get<int>()}, 0.5f, 0.5f};
    if (e.contains("pivot")) f = {f.src, e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
    // On a duplicate name the first index stays, while the frame is still appended.
    out.byName.emplace(e["name"].get<std::string>(), static_cast<int>(out.frames.size()));
    out.frames.push_back(f);
  }
  if (j.contains("clips"))
    for (auto& c : j["clips"]) {
      Clip clip;
      clip.fps = c.value("fps", 8.0);
      for (auto& f : c["frames"]) clip.frames.push_back(out.byName.at(f.get<std::string>()));
      out.clips.emplace(c["name"].get<std::string>(), std::move(clip));
    }
  // Has to come before the whitening loop, which overwrites the colours of px in place.
  out.tex = Upload(r, px);
  for (auto& f : out.frames) {
    out.rings.push_back(Ring(r, px, f.src));
    SDL_SetTextureColorMod(out.rings.back(), 0, 0, 0);
  }
  // The OR sets red, green and blue to full and leaves alpha alone, so the silhouette keeps the
  // sprite's shape in plain white.
  for (int y = 0; y < px->h; ++y)
    for (int x = 0; x < px->w; ++x) Px(px, x, y) |= 0x00FFFFFFu;
  out.silhouette = Upload(r, px, SDL_BLENDMODE_ADD);
  SDL_SetTextureColorMod(out.silhouette, 128, 128, 128);  // every tint of the scene is 0.5 grey
  SDL_FreeSurface(px);
  return true;
}

// sheet and clip point into the World that owns the unit, so a World must stay where it is once
// Build has filled it.
struct Unit {
  float x, y;
  bool flip, outline, tint;
  const Sheet* sheet;
  const Clip* clip;
  double time;
  // Index into the sheet's frames, not the clip's; it stays 0 until the first Step.
  int frame = 0;
};

// cx and cy are the camera's centre and size is half the view's height, all in world units.
struct World {
  SDL_Renderer* r = nullptr;
  int w = 0, h = 0;
  float cx = 32, cy = 32, size = 9.75f;
  Sheet tiles, sheets[3];
  int floorA = 0, floorB = 0;
  std::vector<uint8_t> floor;  // 0: floor_0, 1: floor_1, row-major from the bottom row
  int floorSize = 0;
  std::vector<Unit> units;
  struct Light {
    float x, y, size;
    uint8_t r, g, b;
  };
  std::vector<Light> lights;
  SDL_Texture* falloff = nullptr;
  SDL_Texture* map = nullptr;
  uint8_t ambient[3] = {0, 0, 0};
  std::vector<std::pair<float, int>> order;  // (height, unit) of the visible units
  int drawCalls = 0, drawn = 0;
};

// Clamps first, so out-of-range input cannot wrap. 0.5 gives 127.5, which rounds to 128.
inline uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The same placements and seeded draws as the engine's scene builder.
inline bool Build(World& w, SDL_Renderer* r, float cameraSize, int sprites, int lights, int floorSize) {
  // Expects a fresh World: sheets' frames, units and lights are appended without clearing.
  w.r = r;
  SDL_GetRendererOutputSize(r, &w.w, &w.h);
  w.size = cameraSize;
  w.cx = w.cy = static_cast<float>(floorSize) / 2.f;
  const char* paths[] = {"Art/Hero", "Art/Slime", "Art/Bat"};
  if (!LoadSheet(r, "Art/Tiles", w.tiles)) return false;
  for (int i = 0; i < 3; ++i)
    if (!LoadSheet(r, paths[i], w.sheets[i])) return false;
  w.floorA = w.tiles.byName.at("floor_0");
  w.floorB = w.tiles.byName.at("floor_1");
  w.floorSize = floorSize;
  w.floor.resize(static_cast<size_t>(floorSize) * floorSize);
  // Marks one cell in five of a full pattern: (1, 1) gives 10 % 5 = 0 and so floor_1, while (1, 0)
  // gives 7 % 5 = 2 and floor_0.
  for (int y = 0; y < floorSize; ++y)
    for (int x = 0; x < floorSize; ++x) w.floor[static_cast<size_t>(y) * floorSize + x] = (x * 7 + y * 3) % 5 ? 0 : 1;
  // The fixed seed repeats the scene only if the draws keep their order: x, y and start time for
  // each unit, then x and y for each light.
  engine::Random::InitState(7);
  for (int i = 0; i < sprites; ++i) {
    Unit u{};
    u.x = engine::Random::Range(0.f, 64.f);
    u.y = engine::Random::Range(0.f, 64.f);
    u.flip = i % 2;
    u.outline = i % 10 == 0;
    u.tint = i % 25 == 0;
    u.sheet = &w.sheets[i % 3];
    u.clip = &u.sheet->clips.at(i % 4 ? "Idle" : "Walk");
    // Starts each unit at a random point within one loop of its clip, so they do not animate in
    // step.
    u.time = static_cast<double>(engine::Random::value()) * (static_cast<double>(u.clip->frames.size()) / u.clip->fps);
    w.units.push_back(u);
  }
  for (int i = 0; i < lights; ++i) {
    float x = engine::Random::Range(0.f, 64.f), y = engine::Random::Range(0.f, 64.f);
    w.lights.push_back({x, y, 3, 255, Byte(0.8f), Byte(0.5f)});
  }
  w.ambient[0] = Byte(0.2f);
  w.ambient[1] = Byte(0.2f);
  w.ambient[2] = Byte(0.35f);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // Texel centres map to -1..1 across the texture: x = 0 gives about -0.992 and x = 127 about
      // 0.992.
      float dx = (static_cast<float>(x) + 0.5f) / 64.f - 1, dy = (static_cast<float>(y) + 0.5f) / 64.f - 1;
      float f = std::max(0.f, 1 - std::sqrt(dx * dx + dy * dy));
      // Smoothstep flattens both ends of the linear fall: 0.5 stays 0.5, but 0.25 drops to about
      // 0.156.
      f = f * f * (3 - 2 * f);
      auto v = static_cast<uint32_t>(std::lround(f * 255));
      Px(s, x, y) = 0xFF000000u | (v << 16) | (v << 8) | v;
    }
  w.falloff = Upload(r, s, SDL_BLENDMODE_ADD);
  SDL_FreeSurface(s);
  w.map = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w.w, w.h);
  // Modulation multiplies the finished picture by the map: white keeps a pixel, darker values dim
  // it.
  SDL_SetTextureBlendMode(w.map, SDL_BLENDMODE_MOD);
  return w.map != nullptr;
}

// Advances every unit's clip by dt and picks its frame.
inline void Step(World& w, double dt) {
  for (auto& u : w.units) {
    u.time += dt;
    // A clip needs at least one frame, as n is the divisor below.
    auto n = static_cast<long>(u.clip->frames.size());
    // The small addend keeps a time that falls a rounding error short of a frame boundary from
    // showing the previous frame. At 8 fps, 0.625 s gives 5, which in a four-frame clip is entry
    // 1.
    long i = static_cast<long>(std::floor(u.time * u.clip->fps + 1e-4));
    u.frame = u.clip->frames[static_cast<size_t>(((i % n) + n) % n)];
  }
}

// Clears, draws the visible floor cells (top rows first), the visible units sorted by height (higher
// behind; ties in placement order) with their rings and tints, then lays the light map over.
inline void Draw(World& w) {
  SDL_Renderer* r = w.r;
  w.drawCalls = 0;
  const float W = static_cast<float>(w.w), H = static_cast<float>(w.h);
  // Screen pixels per world unit: a height of 780 with size 9.75 gives 780 / 19.5 = 40.
  const float ppu = H / (2 * w.size), hw = W / ppu * 0.5f;
  const float vx0 = w.cx - hw, vx1 = w.cx + hw, vy0 = w.cy - w.size, vy1 = w.cy + w.size;
  auto sx = [&](float x) { return W * 0.5f + (x - w.cx) * ppu; };
  // World y grows upwards and screen y downwards, hence the minus; rectangles therefore start from
  // their top edge, bottom + height.
  auto sy = [&](float y) { return H * 0.5f - (y - w.cy) * ppu; };
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);

  const int n = w.floorSize;
  // One extra cell on each side covers tiles reaching over their cell, and the clamp keeps indices
  // inside the floor.
  int x0 = std::max(static_cast<int>(std::floor(vx0)) - 1, 0), x1 = std::min(static_cast<int>(std::floor(vx1)) + 1, n - 1);
  int y0 = std::max(static_cast<int>(std::floor(vy0)) - 1, 0), y1 = std::min(static_cast<int>(std::floor(vy1)) + 1, n - 1);
  for (int y = y1; y >= y0; --y)
    for (int x = x0; x <= x1; ++x) {
      const SheetFrame& f = w.tiles.frames[w.floor[static_cast<size_t>(y) * n + x] ? w.floorB : w.floorA];
      float tw = static_cast<float>(f.src.w) / w.tiles.ppu, th = static_cast<float>(f.src.h) / w.tiles.ppu;
      float left = static_cast<float>(x) + 0.5f - f.pivotX * tw, bottom = static_cast<float>(y) + 0.5f - f.pivotY * th;
      SDL_FRect dst{sx(left), sy(bottom + th), tw * ppu, th * ppu};
      SDL_RenderCopyF(r, w.tiles.tex, &f.src, &dst);
      ++w.drawCalls;
    }

  w.order.clear();
  for (int i = 0; i < static_cast<int>(w.units.size()); ++i) {
    const Unit& u = w.units[static_cast<size_t>(i)];
    const SheetFrame& f = u.sheet->frames[static_cast<size_t>(u.frame)];
    float uw = static_cast<float>(f.src.w) / u.sheet->ppu, uh = static_cast<float>(f.src.h) / u.sheet->ppu;
    // Flipping mirrors the pivot too. With pivotX 0.25 and width 2, the left edge is x - 0.5
    // unflipped and x - 1.5 flipped.
    float left = u.flip ? u.x - (1 - f.pivotX) * uw : u.x - f.pivotX * uw, bottom = u.y - f.pivotY * uh;
    // One texel of slack, the width of the outline ring, so a unit is kept while only its ring is
    // in view.
    float e = 1 / u.sheet->ppu;
    if (left - e <= vx1 && left + uw + e >= vx0 && bottom - e <= vy1 && bottom + uh + e >= vy0) w.order.emplace_back(u.y, i);
  }
  std::sort(w.order.begin(), w.order.end(),
            [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  for (auto& [height, i] : w.order) {
    const Unit& u = w.units[static_cast<size_t>(i)];
    const SheetFrame& f = u.sheet->frames[static_cast<size_t>(u.frame)];
    float uw = static_cast<float>(f.src.w) / u.sheet->ppu, uh = static_cast<float>(f.src.h) / u.sheet->ppu;
    float left = u.flip ? u.x - (1 - f.pivotX) * uw : u.x - f.pivotX * uw, bottom = u.y - f.pivotY * uh;
    SDL_FRect dst{sx(left), sy(bottom + uh), uw * ppu, uh * ppu};
    auto flip = u.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (u.outline) {
      // The ring's one-texel margin in screen pixels: at 40 pixels per unit and a 16 ppu sheet,
      // 2.5.
      float m = ppu / u.sheet->ppu;
      SDL_FRect ring{dst.x - m, dst.y - m, dst.w + 2 * m, dst.h + 2 * m};
      SDL_RenderCopyExF(r, u.sheet->rings[static_cast<size_t>(u.frame)], nullptr, &ring, 0, nullptr, flip);
      ++w.drawCalls;
    }
    SDL_RenderCopyExF(r, u.sheet->tex, &f.src, &dst, 0, nullptr, flip);
    ++w.drawCalls;
    if (u.tint) {
      SDL_RenderCopyExF(r, u.sheet->silhouette, &f.src, &dst, 0, nullptr, flip);
      ++w.drawCalls;
    }
  }
  w.drawn = static_cast<int>(w.order.size()) + 1;  // and the floor

  // The light passes from here on are not added to drawCalls.
  SDL_SetRenderTarget(r, w.map);
  SDL_SetRenderDrawColor(r, w.ambient[0], w.ambient[1], w.ambient[2], 255);
  SDL_RenderClear(r);
  for (auto& l : w.lights) {
    if (l.x + l.size < vx0 || l.x - l.size > vx1 || l.y + l.size < vy0 || l.y - l.size > vy1) continue;
    // All lights share one falloff texture, so its colour is set again before each copy.
    SDL_SetTextureColorMod(w.falloff, l.r, l.g, l.b);
    float R = l.size * ppu;
    SDL_FRect dst{sx(l.x) - R, sy(l.y) - R, 2 * R, 2 * R};
    SDL_RenderCopyF(r, w.falloff, nullptr, &dst);
  }
  // The window must be the target again before the map is copied onto it.
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderCopy(r, w.map, nullptr, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace bare
