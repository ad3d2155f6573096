// The letter-box bars: two bars that slide in from the top and bottom edges so that `size` canvas
// units of height stay visible, and slide back out 150 units beyond the edges.
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace kv {

class KvuScriptCropBox : public engine::Component {
public:
  // Where the bars rest when out.
  static constexpr float kOut = -150;

  void Show(int size, float duration);
  void Hide(float duration);
  // The bars' offset that leaves `size` units of a visible height h.
  static float ShownOffset(float h, int size) { return (h - static_cast<float>(size)) / 2; }

  engine::RectTransform* top = nullptr;
  engine::RectTransform* bottom = nullptr;
  bool isShown = false;
  engine::RoutineHandle moveRoutine;
  engine::Canvas* canvas = nullptr;

protected:
  void Awake() override;

private:
  void SlideTo(float t, float duration, std::function<void()> onDone);
  static engine::Routine Slide(engine::Weak<KvuScriptCropBox> self, float from, float to, float duration,
                               std::function<void()> onDone);
  float current_ = kOut;
};

}  // namespace kv
