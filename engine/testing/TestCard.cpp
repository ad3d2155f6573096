/*
 * Draws a moving test pattern from a draw pass that lasts while the component is enabled. OnEnable
 * adds the pass and opens the font if none is held; OnDisable removes the pass but keeps the font
 * for the next enable, and OnDestroy closes it.
 */
#include "engine/testing/TestCard.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

void TestCard::RegisterScene() {
  SceneManager::Register(kSceneName, [](Scene&) { GameObject::Create("TestCard")->AddComponent<TestCard>(); });
}

void TestCard::OnEnable() {
  auto* app = Application::Current();
  if (!app) return;
  // The callback captures this, so OnDisable has to remove the pass before the component goes
  // away. An id of 0 means no pass is held.
  pass_ = app->AddDrawPass(0, [this](SDL_Renderer* r) { Draw(r); });
  if (!font_ && TTF_WasInit()) {
    font_ = TTF_OpenFont(GAME_FONT_PATH, 16);
    // A missing font costs only the caption; the bars and the square are still drawn.
    if (!font_) Debug::LogWarning(std::string("Test card font not opened: ") + TTF_GetError());
  }
}

void TestCard::OnDisable() {
  if (auto* app = Application::Current(); app && pass_) app->RemoveDrawPass(pass_);
  pass_ = 0;
}

void TestCard::OnDestroy() {
  // A font must not be closed once SDL_ttf has shut down, so in that case the pointer is just
  // dropped.
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
  font_ = nullptr;
}

void TestCard::Draw(SDL_Renderer* r) {
  ++drawn_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  static const SDL_Color bars[] = {{192, 192, 192, 255}, {192, 192, 0, 255}, {0, 192, 192, 255}, {0, 192, 0, 255},
                                   {192, 0, 192, 255},   {192, 0, 0, 255},   {0, 0, 192, 255}};
  int n = static_cast<int>(std::size(bars));
  for (int i = 0; i < n; ++i) {
    // Each width is the difference of two rounded edges, so the bars meet without gaps and fill
    // the whole width. At w = 100, bar 2 spans 28 to 42 and bar 3 spans 42 to 57, one pixel wider.
    SDL_Rect rc{i * w / n, 0, (i + 1) * w / n - i * w / n, h / 2};
    SDL_SetRenderDrawColor(r, bars[i].r, bars[i].g, bars[i].b, 255);
    SDL_RenderFillRect(r, &rc);
  }
  // A square crossing the lower half, one pixel per frame, proves the frames advance.
  int side = w / 8;
  // At w = 800 the side is 100 and x runs from 0 to 699, then starts again at 0.
  int x = static_cast<int>(Time::frameCount() % (w - side));
  SDL_Rect sq{x, h * 3 / 4 - side / 2, side, side};
  SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
  SDL_RenderFillRect(r, &sq);
  if (font_) {
    std::string text = caption + "  #" + std::to_string(Time::frameCount());
    // The text holds the frame number, so its surface and texture are made anew and released on
    // each draw.
    SDL_Surface* s = TTF_RenderUTF8_Solid(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
      SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
      SDL_Rect dst{8, h / 2 + 8, s->w, s->h};
      SDL_RenderCopy(r, t, nullptr, &dst);
      SDL_DestroyTexture(t);
      SDL_FreeSurface(s);
    }
  }
}

}  // namespace engine
