/*
 * Loads sprites and sprite sheets and draws single sprites straight through SDL. SpriteSheet::Load
 * finds the texture, lets SheetLoader cut it up by the JSON description beside it, or falls back
 * to one sprite for the whole picture, and caches the result by path until shutdown or ClearCache.
 * Both LoadSprite forms go through that cache. DrawSprite and DrawSpriteSliced take rectangles
 * with y up and turn them into SDL's y down, using the height of the current render target.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"

namespace engine {

int RenderTargetHeight(SDL_Renderer* r) {
  int w = 0, h = 0;
  // While a target texture is set, its size counts and not the window's. The draw functions below
  // flip y with this height, so it has to match what is being drawn into.
  if (SDL_Texture* t = SDL_GetRenderTarget(r)) {
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  } else {
    SDL_GetRendererOutputSize(r, &w, &h);
  }
  return h;
}

int RenderTargetWidth(SDL_Renderer* r) {
  int w = 0, h = 0;
  if (SDL_Texture* t = SDL_GetRenderTarget(r)) {
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  } else {
    SDL_GetRendererOutputSize(r, &w, &h);
  }
  return w;
}

Rect Sprite::uv() const {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
  float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // A 16 by 16 rect at (32, 0) in a 64 by 64 texture gives (0.5, 0, 0.25, 0.25).
  return {rect.x / tw, rect.y / th, rect.width / tw, rect.height / th};
}

SpritePtr Sprite::White() {
  static const SpritePtr white = [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return SpritePtr{};
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    auto t = Texture::FromSurface(s, "White");
    SDL_FreeSurface(s);
    // 4 pixels at 4 pixels per unit make a square of one world unit, centred on its pivot.
    return Whole(std::move(t), {0.5f, 0.5f}, 4);
  }();
  return white;
}

SpritePtr Sprite::Whole(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  // "art/hero" becomes "hero". Without a slash find_last_of returns npos, and npos + 1 wraps to 0,
  // which keeps the whole name. The texture is moved away only after this, its last use.
  s->name = texture->name().substr(texture->name().find_last_of('/') + 1);
  s->texture = std::move(texture);
  return s;
}

namespace {

struct SheetCache {
  std::unordered_map<std::string, std::shared_ptr<SpriteSheet>> sheets;
  bool hooked = false;
};

SheetCache& Sheets() {
  static SheetCache c;
  if (!c.hooked) {
    c.hooked = true;
    // The sheets hold textures of the renderer that has gone, so none of them may be handed out to
    // the next application.
    RenderContext::ShutdownCallbacks().push_back([] { Sheets().sheets.clear(); });
  }
  return c;
}

}  // namespace

struct SheetLoader {
  // Expects sheet.texture_ to be set. On false the sheet holds no sprites, which lets Load add the
  // whole picture as the only one.
  static bool Read(SpriteSheet& sheet, std::string_view path, const std::string& text) {
    std::string error;
    auto parsed = ParseJson(text, error);
    nlohmann::json j = parsed ? std::move(*parsed) : nlohmann::json();
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
      Debug::LogError("Sprite sheet description malformed: " + std::string(path) + (error.empty() ? "" : ": " + error));
      return false;
    }
    // at() and get() throw on a missing key or a wrong type, so one such entry rejects the whole
    // description.
    try {
      float ppu = j.value("ppu", 16.f);
      if (!(ppu > 0)) ppu = 16;
      const auto& tex = sheet.texture_;
      for (const auto& e : j["sprites"]) {
        auto s = std::make_shared<Sprite>();
        s->texture = tex;
        s->name = e.at("name").get<std::string>();
        s->rect = {e.at("x").get<float>(), e.at("y").get<float>(), e.at("w").get<float>(), e.at("h").get<float>()};
        // A rect that is empty or leaves the texture costs only its own sprite: it is logged and
        // skipped, and the sprites after it move down one index.
        if (s->rect.width <= 0 || s->rect.height <= 0 || s->rect.x < 0 || s->rect.y < 0 ||
            s->rect.x + s->rect.width > static_cast<float>(tex->width()) ||
            s->rect.y + s->rect.height > static_cast<float>(tex->height())) {
          Debug::LogError("Sprite outside its sheet: " + std::string(path) + ":" + s->name);
          continue;
        }
        s->pixelsPerUnit = e.value("ppu", ppu);
        if (e.contains("pivot")) s->pivot = {e["pivot"].at(0).get<float>(), e["pivot"].at(1).get<float>()};
        if (e.contains("border")) {
          const auto& b = e["border"];
          s->border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
        }
        sheet.Add(std::move(s));
      }
    } catch (const std::exception& ex) {
      Debug::LogError("Sprite sheet description malformed: " + std::string(path) + " (" + ex.what() + ")");
      // byName_ holds indexes into sprites_, so the two are emptied together.
      sheet.sprites_.clear();
      sheet.byName_.clear();
      return false;
    }
    return true;
  }
};

std::shared_ptr<SpriteSheet> SpriteSheet::Load(std::string_view path) {
  auto& c = Sheets();
  if (auto it = c.sheets.find(std::string(path)); it != c.sheets.end()) return it->second;
  auto tex = Texture::Load(path);
  // Nothing is cached for a missing texture, so a later call tries to load it again.
  if (!tex) return nullptr;
  auto sheet = std::make_shared<SpriteSheet>();
  // Set before Read, which hands the texture to each sprite and checks the rects against its size.
  sheet->texture_ = tex;
  bool described = false;
  if (auto file = Resources::Resolve(std::string(path) + ".sheet", {".json"})) {
    auto text = Resources::LoadText(std::string(path) + ".sheet");
    described = text && SheetLoader::Read(*sheet, path, *text);
  }
  if (!described) sheet->Add(Sprite::Whole(tex));
  c.sheets.emplace(std::string(path), sheet);
  return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Grid(std::shared_ptr<Texture> texture, int cellW, int cellH,
                                               std::string_view prefix, Vec2 pivot, float pixelsPerUnit) {
  if (!texture || cellW <= 0 || cellH <= 0) return nullptr;
  auto sheet = std::make_shared<SpriteSheet>();
  sheet->texture_ = texture;
  // Integer division leaves out partial cells: a 100 by 64 texture in cells of 32 gives 3 columns
  // and 2 rows. Names count row by row, so column 2 of row 1 ends in "_5". The sheet is not put in
  // the cache.
  int cols = texture->width() / cellW, rows = texture->height() / cellH;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      auto s = std::make_shared<Sprite>();
      s->texture = texture;
      s->rect = {static_cast<float>(x * cellW), static_cast<float>(y * cellH), static_cast<float>(cellW),
                 static_cast<float>(cellH)};
      s->pivot = pivot;
      s->pixelsPerUnit = pixelsPerUnit;
      s->name = std::string(prefix) + "_" + std::to_string(y * cols + x);
      sheet->Add(std::move(s));
    }
  }
  return sheet;
}

void SpriteSheet::ClearCache() { Sheets().sheets.clear(); }

SpritePtr SpriteSheet::Get(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : sprites_[it->second];
}

void SpriteSheet::Add(SpritePtr sprite) {
  if (!sprite) return;
  // Runs before the push, while size() is still the index this sprite will get, and before the
  // pointer is moved from. A repeated name stays reachable by index.
  byName_.emplace(sprite->name, sprites_.size());  // the first of a repeated name wins
  sprites_.push_back(std::move(sprite));
}

SpritePtr LoadSprite(std::string_view path) {
  // "units:hero" asks for the sprite "hero" of the sheet "units", split at the first colon; a path
  // without one gives the sheet's first sprite.
  if (auto colon = path.find(':'); colon != std::string_view::npos)
    return LoadSprite(path.substr(0, colon), path.substr(colon + 1));
  auto sheet = SpriteSheet::Load(path);
  return sheet ? sheet->At(0) : nullptr;
}

SpritePtr LoadSprite(std::string_view sheetPath, std::string_view name) {
  auto sheet = SpriteSheet::Load(sheetPath);
  return sheet ? sheet->Get(name) : nullptr;
}

namespace {

// SDL keeps these values on the texture, so they are set again for each sprite drawn, or the last
// sprite's tint would carry over.
void ApplyMods(SDL_Texture* t, const SpriteDrawOptions& o) {
  SDL_SetTextureColorMod(t, o.color.R8(), o.color.G8(), o.color.B8());
  SDL_SetTextureAlphaMod(t, Color::ToByte(o.color.a * o.alpha));
}

}  // namespace

bool DrawSprite(SDL_Renderer* r, const Sprite& sprite, Rect dst, const SpriteDrawOptions& o) {
  if (!r || !sprite.texture) return false;
  SDL_Texture* t = sprite.texture->sdl();
  if (!t) return false;
  // Turns a negative size into the same area without mirroring: x 10 with width -4 becomes x 6
  // with width 4.
  if (dst.width < 0) { dst.x += dst.width; dst.width = -dst.width; }
  if (dst.height < 0) { dst.y += dst.height; dst.height = -dst.height; }
  float H = static_cast<float>(RenderTargetHeight(r));
  // SDL wants the top edge measured downward: with H 600, a sprite at y 100 and 50 high starts at
  // 450.
  SDL_FRect d{dst.x, H - dst.y - dst.height, dst.width, dst.height};
  SDL_Rect src{static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.y), static_cast<int>(sprite.rect.width),
               static_cast<int>(sprite.rect.height)};
  ApplyMods(t, o);
  int flip = SDL_FLIP_NONE;
  if (static_cast<int>(o.flip) & static_cast<int>(Flip::X)) flip |= SDL_FLIP_HORIZONTAL;
  if (static_cast<int>(o.flip) & static_cast<int>(Flip::Y)) flip |= SDL_FLIP_VERTICAL;
  Vec2 c = o.center.value_or(sprite.pivot);
  if (!o.center) {  // a flipped sprite turns about its mirrored pivot
    if (flip & SDL_FLIP_HORIZONTAL) c.x = 1 - c.x;
    if (flip & SDL_FLIP_VERTICAL) c.y = 1 - c.y;
  }
  // The centre is a fraction of the size with y up, so a pivot of (0.5, 0) lands at the middle of
  // the bottom edge, at d.h.
  SDL_FPoint centre{c.x * d.w, (1 - c.y) * d.h};
  // SDL turns clockwise for positive angles; the minus makes a positive rotation counterclockwise.
  return SDL_RenderCopyExF(r, t, &src, &d, -o.rotation, &centre, static_cast<SDL_RendererFlip>(flip)) == 0;
}

bool DrawSpriteSliced(SDL_Renderer* r, const Sprite& sprite, Rect dst, float borderScale,
                      const SpriteDrawOptions& o) {
  if (sprite.border.empty()) {
    SpriteDrawOptions plain = o;
    // The nine-part path draws at angle 0, so rotation is dropped here too and both paths act
    // alike.
    plain.rotation = 0;
    return DrawSprite(r, sprite, dst, plain);
  }
  if (!r || !sprite.texture) return false;
  SDL_Texture* t = sprite.texture->sdl();
  if (!t) return false;
  const auto& b = sprite.border;
  const Rect& s = sprite.rect;
  // Source columns and rows (y down: the top border comes first).
  float sx[4] = {s.x, s.x + b.left, s.x + s.width - b.right, s.x + s.width};
  float sy[4] = {s.y, s.y + b.top, s.y + s.height - b.bottom, s.y + s.height};
  float H = static_cast<float>(RenderTargetHeight(r));
  float L = b.left * borderScale, R = b.right * borderScale, T = b.top * borderScale, B = b.bottom * borderScale;
  // A destination smaller than its borders shrinks them in proportion.
  if (L + R > dst.width && L + R > 0) { float k = dst.width / (L + R); L *= k; R *= k; }
  // Borders of 10 and 30 in a height of 20 give k 0.5 and become 5 and 15, so the middle row has
  // no height and is skipped below.
  if (T + B > dst.height && T + B > 0) { float k = dst.height / (T + B); T *= k; B *= k; }
  float top = H - dst.y - dst.height;
  float dx[4] = {dst.x, dst.x + L, dst.x + dst.width - R, dst.x + dst.width};
  float dy[4] = {top, top + T, top + dst.height - B, top + dst.height};
  ApplyMods(t, o);
  int flip = SDL_FLIP_NONE;
  if (static_cast<int>(o.flip) & static_cast<int>(Flip::X)) flip |= SDL_FLIP_HORIZONTAL;
  if (static_cast<int>(o.flip) & static_cast<int>(Flip::Y)) flip |= SDL_FLIP_VERTICAL;
  bool ok = true;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SDL_Rect src{static_cast<int>(sx[col]), static_cast<int>(sy[row]), static_cast<int>(sx[col + 1] - sx[col]),
                   static_cast<int>(sy[row + 1] - sy[row])};
      // Flipping mirrors the placement of the nine parts as well as their pixels.
      SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // Mirrors the part about the middle of dst: with dst.x 0 and width 100, a left part 10 wide
      // at 0 moves to 90.
      if (flip & SDL_FLIP_HORIZONTAL) d.x = 2 * dst.x + dst.width - d.x - d.w;
      if (flip & SDL_FLIP_VERTICAL) d.y = 2 * top + dst.height - d.y - d.h;
      // A side without a border gives an empty column or row; skipping it does not count as a
      // failure.
      if (src.w <= 0 || src.h <= 0 || d.w <= 0 || d.h <= 0) continue;
      // ok stands last so that the copy still runs after an earlier part has failed.
      ok = SDL_RenderCopyExF(r, t, &src, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0 && ok;
    }
  }
  return ok;
}

}  // namespace engine
