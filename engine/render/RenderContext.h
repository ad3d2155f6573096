// The renderer of the current application, and notice of its end (when every SDL_Texture made for
// it is freed with it), for the render module's caches.
#pragma once
#include <functional>
#include <vector>

struct SDL_Renderer;

namespace engine {

struct RenderContext {
  // The current application's renderer, or null (no application, or one without a renderer).
  static SDL_Renderer* Renderer();
  // Called once the application's renderer has gone away.
  static std::vector<std::function<void()>>& ShutdownCallbacks();
};

// The height of what the renderer draws into (its target texture, else its output), in pixels.
int RenderTargetHeight(SDL_Renderer* r);
int RenderTargetWidth(SDL_Renderer* r);

}  // namespace engine
