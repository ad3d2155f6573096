// The world pass: one draw pass (order 0) of the current application that draws what the main
// camera sees: clear, sorted renderers in batches, the light map, the colour adjustments.
#pragma once
struct SDL_Renderer;

namespace engine {

struct RenderStats {
  int renderers = 0, drawCalls = 0, quads = 0;
};

class RenderPipeline {
public:
  static constexpr int kWorldPassOrder = 0;
  // Adds the world pass to the current application once (cameras and renderers call it).
  static void EnsureInstalled();
  // Draws the world now (the pass body).
  static void DrawWorld(SDL_Renderer* r);
  static const RenderStats& lastFrame();
  // Upright sprites as blits (the default on the software renderer) or everything as geometry.
  static void ForceGeometry(bool on);
};

}  // namespace engine
