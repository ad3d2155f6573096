// Scroll view: drags move a content rectangle inside a viewport, with inertia after release and an
// elastic (or clamped, or unrestricted) limit at the content's edges.
//
// The content should be a direct child of the viewport (the scroll view's own rectangle when no viewport
// is set). Normalised positions run 0..1: horizontal 0 at the left edge, vertical 0 at the bottom
// (1 at the top). Movement uses unscaled time, so lists keep moving while the game is paused.
// While dragged, velocity follows the content's speed; after release it decays by decelerationRate per
// second, and an elastic limit pulls the content back over about `elasticity` seconds.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public UiComponent,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Weak<RectTransform> content;
  Weak<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vec2 velocity;
  UiEvent<Vec2> onValueChanged;  // the normalised position

  Vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void setNormalizedPosition(Vec2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
  }
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  void StopMovement() { velocity = {}; }
  bool dragging() const { return dragging_; }

  // Content and view bounds in the viewport's local space (lower-left x, y and size).
  Rect contentBounds() { UpdateBounds(); return contentBounds_; }
  Rect viewBounds() { UpdateBounds(); return viewBounds_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

protected:
  void LateUpdate() override;
  void OnDisable() override;

  RectTransform* viewRect() const;
  void SetContentAnchoredPosition(Vec2 position);
  Vec2 CalculateOffset(Vec2 delta) const;
  void UpdateBounds();
  void SetNormalizedPosition(float value, int axis);

private:
  Rect viewBounds_{}, contentBounds_{};
  Rect prevViewBounds_{}, prevContentBounds_{};
  Vec2 prevPosition_{};
  Vec2 pointerStartLocal_{};
  Vec2 contentStartPosition_{};
  bool dragging_ = false;
  bool hasPrev_ = false;
};

// The critically damped spring step used by elastic limits (value towards target; velocity updated).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine
