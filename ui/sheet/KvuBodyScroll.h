// The horizontal tab pager of tabbed sheets: pages of screen width that snap to whole pages, at most
// one page from where the drag began.
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class ScrollRect;
}

namespace kv {

class KvuManualScrollH;

class KvuBodyScroll : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
  using BodyScrollEvent = std::function<void(int)>;

  struct Snap {
    int index;
    float target;    // content x
    float duration;  // seconds
  };
  // Where a drag released at content x with velocity vx settles: rounded (halves to even) from the
  // projected position, at most one page from start, within -W..0.
  static Snap SnapAfterDrag(float x, float vx, float scrollWidth, float pageWidth, int startIndex, int tabSize);
  // The page index of a content position, halves to even.
  static int PageAt(float x, float pageWidth);

  void EnableScroll(bool enabled);
  void SetTabSize(int size) { tabSize = size; }
  void ScrollTo(int tabIndex, float duration);

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  KvuManualScrollH* scrollH = nullptr;
  engine::ScrollRect* scrollRect = nullptr;
  int tabSize = 5;
  BodyScrollEvent onStartMoveTo, onBeginDrag, onDrag, onEndDrag;
  int dragStartingIndex = 0;
  engine::RoutineHandle moveRoutine;
  engine::Vec2 velocity, lastPos;
  float screenWidth = 720;

protected:
  void Start() override;

private:
  bool Ignoring() const;
  float ContentX() const;
  void FireDrag();
  void MoveRate(float fromRate, float toRate, float duration, int tabIndex);
  static engine::Routine MoveLoop(KvuBodyScroll* s, float fromRate, float toRate, float duration, int tabIndex);
};

}  // namespace kv
