// The vertical list inside a sheet's page: scrolls as usual, but when it is at its top and the finger
// keeps pulling down the whole sheet follows the finger, and a release far enough down (or a fast
// flick) closes the sheet.
#pragma once
#include "engine/core/Math.h"
#include "ui/widgets/ScrollRectEx.h"

namespace kv {

class KvuBottomUpPopupScrollBoard;
class KvuBottomUpPopupScrollTarget;
class KvuManualScroll;

class KvuBottomUpPopupScroll : public ScrollRectEx {
public:
  enum class OutDraggingState { None = 0, Ready = 1, On = 2 };
  static constexpr float threshold = 5;
  // A release closes the sheet when the board's y plus the flick's speed (at most 300 down) is below.
  static constexpr float kCloseDepth = -400;
  static constexpr float kMaxFlick = -300;

  // Keeps the sheet's board and the sheet.
  void Display(KvuBottomUpPopupScrollBoard* board, KvuBottomUpPopupScrollTarget* sheet);
  static bool ClosesOnRelease(float boardY, float flickY);

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  KvuManualScroll* scrollV = nullptr;
  KvuBottomUpPopupScrollBoard* anchor = nullptr;
  KvuBottomUpPopupScrollTarget* target = nullptr;
  engine::Vec2 outVelocity, lastPos, startingPos, startingTargetAnchorPos;
  OutDraggingState isDraggingAnchor = OutDraggingState::None;
  double lastModeChangingTime = -1e9;

protected:
  void Awake() override;

private:
  float Rate() const;
  // The pointer in canvas units, so the board moves as far as the finger.
  engine::Vec2 Pointer(const engine::PointerEventData& e);
  void Remember(engine::Vec2 p);
};

}  // namespace kv
