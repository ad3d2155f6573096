// Fonts by pixel size (one font file, Unifont by default) and a bounded cache of rendered text textures.
// Text is rendered white and tinted when drawn, so one texture serves every colour.
#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
  // The font at a pixel size (1..512), opened on first use; null (logged once) when it cannot be opened.
  static TTF_Font* Get(int pixelSize);
  // A white texture of one line of text, cached by (size, text); null for empty text or on failure.
  static SDL_Texture* LineTexture(SDL_Renderer* r, int pixelSize, const std::string& utf8, int* w, int* h);
  // Width in pixels of a text at a size (0 when the font is missing).
  static int Measure(int pixelSize, const std::string& utf8);
  static int LineSkip(int pixelSize);
  static int Ascent(int pixelSize);
  // Frees every font and texture (before the renderer or the font library goes away).
  static void Clear();
  static void SetFontPath(std::string path);
  static const std::string& fontPath();
  static size_t textureCount();
  static constexpr size_t kMaxTextures = 4096;
};

}  // namespace engine
