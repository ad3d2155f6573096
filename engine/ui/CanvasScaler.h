// Canvas scaler: fits the canvas to the screen so that at least minWidth x minHeight canvas units are
// visible, and sizes a main layer (target) to the part of the screen the interface uses, moved down
// below a screen cut-out (notch) when the cut-out would cover it.
//
//   scale (canvas units per pixel) = max(minWidth / w, minHeight / h); origin size = scale x screen;
//   crop size = (min(maxWidth, origin.x), min(height limit, origin.y)), the height limit being maxHeight,
//   or with overMax the larger of maxHeight and origin.y - 2 safeOverMax; canvas scale factor = 1 / scale;
//   the target is centred with the crop size; with d = max(minHeight, minWidth h / w) and c the tallest
//   cut-out in canvas units, excess = crop.y - (d - c); when positive the target loses that height at its top.
//
// Cut-outs come from Application::safeArea() (the insets above and below it). Recomputed whenever the
// screen size or the safe area changes, before layout.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"

namespace engine {

struct LayoutFitParams {
  float minWidth = 720, maxWidth = 720, minHeight = 1280, maxHeight = 1400;
  bool overMax = false;
  float safeOverMax = 40;
};

struct LayoutFit {
  float scale = 0;           // canvas units per screen pixel
  Vec2 originSize;           // the whole screen in canvas units
  Vec2 cropSize;             // the part the interface uses
  float designHeight = 0;
  Vec2 targetSize;           // main layer size after the cut-out adjustment
  Vec2 targetPosition;       // its anchored position (centred anchors)
};

// Screen size in pixels; cutoutPixels is the tallest cut-out (0 without one). Empty fit for a 0 screen.
LayoutFit ComputeLayoutFit(const LayoutFitParams& p, Vec2 screenPixels, float cutoutPixels);
// The tallest cut-out implied by a safe area on a screen: the larger of the insets above and below it.
float CutoutHeight(Rect safeArea, Vec2 screenPixels);

class CanvasScaler : public UiComponent {
public:
  LayoutFitParams params;
  Weak<RectTransform> target;  // the main layer; optional

  void Refresh();
  const LayoutFit& fit() const { return fit_; }
  // Each computes first when nothing was computed yet.
  Vec2 GetCropSize();
  Vec2 GetOriginSize();
  float GetScale();

protected:
  void Awake() override { Refresh(); }
  void LateUpdate() override;

private:
  LayoutFit fit_{};
  Vec2 lastScreen_{};
  Rect lastSafe_{};
};

}  // namespace engine
