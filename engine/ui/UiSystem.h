// The canvas system: keeps the canvases, and once per frame handles pointer events (early update hook),
// lays out every root canvas (pre-render hook, order 100) and draws them (draw pass, order 100).
// It attaches itself to the current Application when the first canvas wakes and detaches, freeing its
// fonts and text textures, when the last canvas or text goes away.
#pragma once
#include <vector>

#include "engine/ui/EventSystem.h"

struct SDL_Renderer;

namespace engine {

class Canvas;

class UiSystem {
public:
  static UiSystem& Get();

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  // Holders of renderer or font resources (canvases, texts) keep the system attached.
  void Retain();
  void Release();

  // Every root canvas; switched-off nested canvases only with includeHidden (they are laid out in the
  // frame they are switched on, before drawing).
  void LayoutAll(bool includeHidden = false);
  void Draw(SDL_Renderer* r);
  std::vector<RaycastResult> RaycastAll(Vec2 screen) const;
  EventSystem& events() { return events_; }

  // Root canvases in drawing order.
  std::vector<Canvas*> RootCanvases() const;
  int lastDrawCalls() const { return lastDrawCalls_; }

private:
  void Attach();
  void Detach();
  std::vector<Canvas*> canvases_;
  int holders_ = 0;
  class Application* app_ = nullptr;
  int earlyHook_ = 0, preRenderHook_ = 0, drawPass_ = 0;
  EventSystem events_;
  int lastDrawCalls_ = 0;
};

}  // namespace engine
