// Texture: pixels kept on the CPU (ARGB8888) plus the SDL_Texture of the current application's
// renderer, made on first use and made again when the application (and so the renderer) changes.
// Loaded by resource path through Resources::LoadImage and cached by path, or made from a surface.
// Also gives the derived textures the sprite materials need: a white silhouette (for the added tint)
// and one-pixel outline rings per source rectangle.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
public:
  // Cached by path for the life of the application; null (and the resource miss logged) when absent.
  static std::shared_ptr<Texture> Load(std::string_view path);
  // A copy of the surface's pixels; the caller keeps ownership of the surface. Null for a null surface.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
  // Forgets the path cache (textures still held elsewhere keep working).
  static void ClearCache();

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // The pixels, ARGB8888, owned by the texture.
  SDL_Surface* surface() const { return surface_; }

  // The texture for the current application's renderer (null without one). Nearest-neighbour, alpha blended.
  SDL_Texture* sdl() const;
  // White where the texture is opaque, keeping its alpha.
  SDL_Texture* silhouette() const;
  // White on the transparent texels next to opaque ones (4-neighbours) of the rectangle (texture
  // pixels, y down), one texel of margin added on each side: size (w + 2) x (h + 2).
  SDL_Texture* outline(int x, int y, int w, int h) const;

  // Call after changing surface() pixels so the GPU copies are made again.
  void Invalidate();

private:
  Texture() = default;
  void Sync() const;
  SDL_Texture* Make(SDL_Surface* s) const;

  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  std::string name_;
  mutable uint64_t generation_ = 0;
  mutable SDL_Texture* tex_ = nullptr;
  mutable SDL_Texture* silhouette_ = nullptr;
  mutable std::map<std::tuple<int, int, int, int>, SDL_Texture*> outlines_;
};

// Increases each time the application's renderer goes away; textures of an older one are stale.
uint64_t RenderGeneration();
// Increases each time a texture frees SDL textures, whose addresses SDL may then hand out again.
uint64_t TextureReleases();

}  // namespace engine
