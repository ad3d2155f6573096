// A pooled speech-bubble label pointing at a user-interface element from above, below or its left,
// kept 32 units inside the screen horizontally, optionally hiding itself after a time.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "foundation/scene/pool/GoItem.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class TextOutFitterLimit;

enum class PointingDirection { UpSide = 0, DownSide = 1, LeftSide = 2 };

class PointingLabel : public GoItem {
public:
  static constexpr const char* kTemplate = "UI/Common/PointingLabel";

  void Display(const std::string& text, float duration, engine::RectTransform* target, engine::Vec2 offset,
               PointingDirection dir);
  void Hide();

  // The bubble's horizontal shift for a bubble of half width a whose anchor lands at e on a scene of half
  // width b: away from an edge closer than 32 units, at most a - 40 so the arrow stays under the bubble.
  static float HorizontalShift(float e, float a, float b);

  engine::Text* message = nullptr;
  TextOutFitterLimit* textFitter = nullptr;
  engine::Transform* pointer = nullptr;
  engine::CanvasGroup* panel = nullptr;
  bool display = false;
  engine::RectTransform* rect = nullptr;
  engine::Weak<engine::RectTransform> target;
  engine::Vec2 offset;
  PointingDirection dir = PointingDirection::UpSide;

protected:
  void Awake() override;

private:
  void Arrange();
  static engine::Routine DisplayLoop(PointingLabel* label, float duration);
  static engine::Routine AutoHide(GoItemRef<PointingLabel> label, float duration);
};

}  // namespace kv
