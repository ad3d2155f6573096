// Rect transform: a component that places a game object's rectangle inside its parent's rectangle.
//
// Units are canvas units, y up. Anchors (0..1 of the parent rectangle) give the reference box, the pivot
// (0..1 of the own rectangle) the point that the anchored position moves; size = the anchor box's size
// plus sizeDelta. The Transform's local scale and z rotation apply about the pivot. The canvas writes the
// Transform's local position from the anchored position during layout; set anchoredPosition, not it.
//
// The rectangle's size is always live (computed from the parent chain on demand); the screen mapping is
// computed by the layout pass before drawing, so it reflects the last laid-out frame.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public UiComponent {
public:
  uint8_t uiKind() const override { return kRect; }
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{};

  // The own rectangle relative to the pivot (x, y is the lower-left corner), in local units.
  Rect rect() const;
  Vec2 size() const;
  // Size of the parent's rectangle (the root canvas's for a direct child of it).
  Vec2 parentSize() const;
  RectTransform* parentRect() const;

  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
  }
  // Anchors 0..1 on both axes with zero size delta and position: fills the parent.
  void Stretch();
  // Anchor (and pivot) at one point of the parent, with a fixed size.
  void SetAnchor(Vec2 anchorAndPivot, Vec2 size, Vec2 position = {});

  // Where the pivot lies in the parent's local space (parent rect relative to its own pivot).
  Vec2 PivotInParent() const;

  // Screen mapping from the last layout pass: local units -> screen pixels, bottom-left origin.
  const Affine2& localToScreen() const { return localToScreen_; }
  bool laidOut() const { return laidOut_; }
  // The four corners in screen pixels (lower-left, upper-left, upper-right, lower-right).
  void GetScreenCorners(Vec2 out[4]) const;
  // Axis-aligned bounds of the rectangle on screen, in pixels.
  Rect ScreenBounds() const;
  bool ContainsScreenPoint(Vec2 screen) const;
  // Screen pixel -> local units (relative to the pivot).
  Vec2 ScreenToLocal(Vec2 screen) const { return localToScreen_.Inverse().Apply(screen); }

  // Used by the layout pass.
  void SetLayoutResult(const Affine2& m, Rect r) {
    localToScreen_ = m;
    laidRect_ = r;
    laidOut_ = true;
  }
  Rect laidRect() const { return laidRect_; }

  // Static helpers.
  static RectTransform* Of(const GameObject& go) { return go.GetComponent<RectTransform>(); }
  // Creates a child object with a rect transform.
  static RectTransform* Create(const std::string& name, Transform* parent);

private:
  Affine2 localToScreen_{};
  Rect laidRect_{};
  bool laidOut_ = false;
};

// The rect transform of a component's object, or null.
inline RectTransform* RectOf(const Component& c) { return c.GetComponent<RectTransform>(); }

}  // namespace engine
