// A programmatic handle on a scroll view: position as a rate, jumps, a glide that centres a point, and
// a steady scroll while a button is held. Vertical: content y from 0 (top) to H; horizontal: content x
// from 0 (start) to -W.
#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace kv {

class KvuManualScroll : public engine::Component {
public:
  enum class AutoMoveState { None = 0, Up = 1, Down = 2 };

  float GetScroll() const;
  float GetScrollHeight() const;
  // y / H: not a number (or infinite) when nothing can scroll, as callers expect from the view.
  float GetScrollRate() const { return GetScroll() / GetScrollHeight(); }
  void SetScroll(float rate);
  void SetScrollDelta(float dx, float dy);
  float GetViewportHeight() const;
  float GetContentHeight() const;
  // Glides so that the point `to` units below the content's top sits mid-view (real time).
  void AutoScrollTo(float to, float duration);
  void StartAutoMoveUp(float speed);
  void StartAutoMoveDown(float speed);
  void StopAutoMove();

  engine::ScrollRect* scrollRect = nullptr;
  engine::RoutineHandle moveRoutine;
  AutoMoveState moveState = AutoMoveState::None;

private:
  engine::RectTransform* content() const;
  engine::RectTransform* viewPort() const;
  void StartAutoMove(AutoMoveState state, float speed);
  static engine::Routine AutoMove(KvuManualScroll* s, float speed);
};

class KvuManualScrollH : public engine::Component {
public:
  enum class AutoMoveState { None = 0, Left = 1, Right = 2 };

  float GetScroll() const;
  float GetScrollWidth() const;
  float GetScrollRate() const { return -GetScroll() / GetScrollWidth(); }
  void SetScroll(float rate);
  void SetScrollDelta(float dx, float dy);
  float GetViewportWidth() const;
  float GetContentWidth() const;
  void AutoScrollTo(float to, float duration);
  // Towards the start (the content moves right, not above 0).
  void StartAutoMoveLeft(float speed);
  // Towards the end (the content moves left, not below -W).
  void StartAutoMoveRight(float speed);
  void StopAutoMove();

  engine::ScrollRect* scrollRect = nullptr;
  engine::RoutineHandle moveRoutine;
  AutoMoveState moveState = AutoMoveState::None;

private:
  engine::RectTransform* content() const;
  engine::RectTransform* viewPort() const;
  void StartAutoMove(AutoMoveState state, float speed);
  static engine::Routine AutoMove(KvuManualScrollH* s, float speed);
};

}  // namespace kv
