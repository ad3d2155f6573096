/*
 * Computes how the interface fits the screen and applies the result. ComputeLayoutFit and
 * CutoutHeight are pure calculations; Refresh feeds them the application's current values, then
 * writes to the Canvas on the same object and to the optional target. LateUpdate repeats this when
 * the screen or safe area differs from the stored one.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"

namespace engine {

LayoutFit ComputeLayoutFit(const LayoutFitParams& p, Vec2 screen, float cutoutPixels) {
  LayoutFit f;
  if (screen.x <= 0 || screen.y <= 0) return f;
  // With the default parameters, a 1080 x 2100 screen gives max(0.667, 0.61) = 0.667, an origin
  // size of 720 x 1400 and the same crop size.
  f.scale = std::max(p.minWidth / screen.x, p.minHeight / screen.y);
  f.originSize = screen * f.scale;
  // With overMax, an origin height of 1600 and a margin of 40 raise the limit from 1400 to 1520.
  float heightLimit = p.overMax ? std::max(p.maxHeight, f.originSize.y - 2 * p.safeOverMax) : p.maxHeight;
  f.cropSize = {std::min(p.maxWidth, f.originSize.x), std::min(heightLimit, f.originSize.y)};
  f.designHeight = std::max(p.minHeight, p.minWidth * screen.y / screen.x);
  // The cut-out is measured in pixels; the comparison is in canvas units.
  float c = cutoutPixels > 0 ? cutoutPixels * f.scale : 0;
  // On that 1080 x 2100 screen a 90-pixel cut-out is 60 units, so the excess is 1400 - (1400 - 60)
  // = 60.
  float excess = f.cropSize.y - (f.designHeight - c);
  f.targetSize = f.cropSize;
  f.targetPosition = {};
  if (excess > 0) {
    f.targetSize = {f.cropSize.x, f.cropSize.y - excess};
    // The target is centred, so moving it down by half the lost height keeps its bottom edge in
    // place: height 1340, y -30.
    f.targetPosition = {0, -excess / 2};
  }
  return f;
}

float CutoutHeight(Rect safe, Vec2 screen) {
  // An inset is never negative, even if the safe area reaches past the screen.
  float below = std::max(0.f, safe.y);
  float above = std::max(0.f, screen.y - (safe.y + safe.height));
  return std::max(below, above);
}

void CanvasScaler::Refresh() {
  Application* app = Application::Current();
  if (!app) return;
  Vec2 screen = app->screenSize();
  // Leaves the previous fit in place; an empty fit has scale 0, which the division below can't
  // take.
  if (screen.x <= 0 || screen.y <= 0) return;
  lastScreen_ = screen;
  lastSafe_ = app->safeArea();
  fit_ = ComputeLayoutFit(params, screen, CutoutHeight(lastSafe_, screen));
  if (auto* canvas = GetComponent<Canvas>()) canvas->scaleFactor = 1.f / fit_.scale;
  if (RectTransform* t = target.Get()) {
    t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
    t->sizeDelta = fit_.targetSize;
    t->anchoredPosition = fit_.targetPosition;
  }
}

void CanvasScaler::LateUpdate() {
  Application* app = Application::Current();
  if (app && (app->screenSize() != lastScreen_ || !(app->safeArea() == lastSafe_))) Refresh();
}

Vec2 CanvasScaler::GetCropSize() {
  if (fit_.cropSize.x <= 0) Refresh();
  return fit_.cropSize;
}

Vec2 CanvasScaler::GetOriginSize() {
  if (fit_.originSize.x <= 0) Refresh();
  return fit_.originSize;
}

float CanvasScaler::GetScale() {
  if (fit_.scale <= 0) Refresh();
  return fit_.scale;
}

}  // namespace engine
