/*
 * Keeps a list of enabled cameras and maps between world units and screen pixels. Both point
 * conversions and halfExtents go through View, so they agree on one scale and centre.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {

std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> list;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    // Registered once, on first use; the list is emptied at render shutdown.
    RenderContext::ShutdownCallbacks().push_back([] { Cameras().clear(); });
  }
  return list;
}

Vec2 ScreenOf() {
  auto* app = Application::Current();
  return app ? app->screenSize() : Vec2{static_cast<float>(Application::kDesignWidth) / 2,
                                        static_cast<float>(Application::kDesignHeight) / 2};
}

}  // namespace

// The camera enabled earliest wins. Disabling removes it from the list, so enabling it again puts
// it last.
Camera* Camera::main() {
  for (auto* c : Cameras())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

void Camera::OnEnable() {
  if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
  RenderPipeline::EnsureInstalled();
}

void Camera::OnDisable() { std::erase(Cameras(), this); }

CameraView Camera::View(float w, float h) const {
  CameraView v;
  Vec3 p = transform().position();
  v.center = {p.x, p.y};
  // The floor avoids dividing by zero below, and a NaN size fails the comparison and gets it too.
  float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  // orthographicSize is half the visible height: 800 by 600 pixels at size 5 gives 60 pixels per
  // unit and a view 10 units high, about 13.33 wide.
  v.pixelsPerUnit = h / (2 * size);
  v.width = w;
  v.height = h;
  float hw = w / v.pixelsPerUnit * 0.5f;
  v.world = {p.x - hw, p.y - size, 2 * hw, 2 * size};
  return v;
}

CameraView Camera::View() const {
  Vec2 s = ScreenOf();
  return View(s.x, s.y);
}

Vec2 Camera::halfExtents() const {
  CameraView v = View();
  return {v.world.width / 2, v.world.height / 2};
}

// At that scale, centred on the origin, world (1, 2) lands on pixel (460, 420); y grows upwards in
// both spaces.
Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  CameraView v = View();
  return {v.width * 0.5f + (world.x - v.center.x) * v.pixelsPerUnit,
          v.height * 0.5f + (world.y - v.center.y) * v.pixelsPerUnit};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
  CameraView v = View();
  return {v.center.x + (s.x - v.width * 0.5f) / v.pixelsPerUnit, v.center.y + (s.y - v.height * 0.5f) / v.pixelsPerUnit,
          0};
}

}  // namespace engine
