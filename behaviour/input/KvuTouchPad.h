// The floating joystick of the world HUD. A drag that begins in the lower 60 % of the screen is
// captured from the input listener: the base jumps to where the finger went down, the knob follows the
// finger up to `length` canvas units away, and while the finger is held the drag's unit direction is
// reported once a frame through onMove (a finger held still reports (0, 0, 0)). Lifting reports onDone.
// On desktop builds W, A, S, D and the arrows drive the same callbacks, and M taps far off screen.
//
// Nothing moves while the scene's interface has a popup open. Hide and Show nest: the pad is drawn
// and reports again only after as many Shows as Hides; a finger held through a Hide stays captured and
// resumes reporting after the matching Show.
//
// Canvas positions are canvas units from the screen centre; both axes scale by the width ratio of the
// main interface's visible area to the screen.
#pragma once
#include <functional>

#include "behaviour/input/DragInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kv {

class KvInputListener;
class MyLayoutScaler;

class KvuTouchPad : public engine::Component {
public:
  // Drags that begin higher than this share of the screen height are left to others.
  static constexpr float kPadAreaShare = 0.6f;
  // The base's home, above the bottom of the visible area, in canvas units.
  static constexpr float kHomeHeight = 280;
  // The tap the M key sends: far below anything on screen.
  static constexpr engine::Vec3 kFarTap{0, -2000, 0};

  KvInputListener* inputListener = nullptr;
  engine::RectTransform* anchor = nullptr;  // the base
  engine::RectTransform* core = nullptr;    // the knob, a child of the base
  MyLayoutScaler* screen = nullptr;         // gives the visible area
  float length = 64;
  engine::Vec2 anchorPos;
  engine::Vec3 direction;
  bool isTouchMoving = false;
  bool isKeyMoving = false;
  bool camMode = false;  // never drawn
  engine::Canvas* canvas = nullptr;
  engine::CanvasGroup* cg = nullptr;
  std::function<void(engine::Vec3)> onMove;
  std::function<void(engine::Vec3)> onTouch;
  std::function<void()> onDone;
  int hiddenCount = 0;
  float shownAlpha = 1;
  float hiddenAlpha = 0.05f;

  void Boot(std::function<void(engine::Vec3)> onMove, std::function<void()> onDone,
            std::function<void(engine::Vec3)> onTouch);
  bool isMoving() const { return isTouchMoving || isKeyMoving; }

  void SetShownAlpha(float alpha) { shownAlpha = alpha; }
  void SetHiddenAlpha(float alpha);
  float ClearAlpha() const { return camMode ? 0 : hiddenAlpha; }
  void Clear();
  engine::Vec2 ToLocalPos(engine::Vec2 screenPoint) const;

  void OnTouch(const engine::Vec3& worldPos, const engine::Vec3& screenPos);
  void OnBeginDrag(const DragInfo& info);
  void OnDrag(const DragInfo& info);
  void OnEndDrag(const DragInfo& info);

  void FireDone();
  void FireMoving(engine::Vec3 dir);
  void KeyPadMoving();
  void CancelKeyMove();

  void Hide();
  void Show();
  // The tutorial's hint asks which text to show; keys are polled either way.
  bool UseKeyboard() const { return false; }

protected:
  void Update() override;
  void OnDestroy() override;

private:
  void Unsubscribe();

  engine::Weak<KvInputListener> subscribed_;
};

}  // namespace kv
