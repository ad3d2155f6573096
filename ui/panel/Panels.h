// Small overlay components with fixed timings: the sliding blind, the spinner, the flash and fade
// overlay, and the push alert that slides in from the top.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/pool/GoItem.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class TransitionPanel : public engine::Component {
public:
  virtual void Display(std::function<void()> onDone) { (void)onDone; }
  virtual void Hide(bool easing, std::function<void()> onDone) {
    (void)easing;
    (void)onDone;
  }
};

// Covers the screen by sliding down in steps of 80 units, 0.01 s of real time apart.
class TransitionPanelBlind : public TransitionPanel {
public:
  void Display(std::function<void()> onDone) override;
  void Hide(bool easing, std::function<void()> onDone) override;
  // Steps from y to toY: count and signed step; the last may pass toY by up to 79 units.
  static std::pair<int, float> MoveSteps(float y, float toY);

  engine::RectTransform* anchor = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::RoutineHandle moveRoutine;
  engine::Vec2 screenSize;

protected:
  void Awake() override;

private:
  static engine::Routine MoveTo(TransitionPanelBlind* blind, float toY, std::function<void()> onDone);
};

// A radial sweep that empties, then mirrored fills, once per second each.
class Spinner : public engine::Component {
public:
  void Display();
  void Hide();

  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Image* icon = nullptr;
  bool autoStart = true;
  engine::RoutineHandle showRoutine1, showRoutine2;

protected:
  void Start() override;

private:
  static engine::Routine ShowLoop(Spinner* s);
};

class BlinkPanel : public engine::Component {
public:
  // A full-screen black overlay under the parent, switched off until a fade or a flash begins.
  static BlinkPanel* Create(engine::Transform* parent, const std::string& name);
  // The current scene's panel (App::mainUI's), or none.
  static BlinkPanel* OfScene();

  engine::Routine Blink(float duration, engine::Color color);
  void Begin(engine::Color color, float alpha);
  engine::Routine Fade(EaseType easeType, float duration, float to);
  void End();

  engine::Canvas* cv = nullptr;
  engine::CanvasGroup* cg = nullptr;
  engine::Image* background = nullptr;
};

class PushAlert : public GoItem {
public:
  static constexpr const char* kTemplate = "UI/Common/PushAlert";
  static constexpr float kHiddenY = 310;

  void Display(const std::string& title, const std::string& message);
  void OnClickHide();

  engine::Text* titleText = nullptr;
  engine::Text* bodyText = nullptr;
  engine::RectTransform* body = nullptr;
  engine::RoutineHandle moveRoutine;
  bool isShown = false;

private:
  static engine::Routine HideLoop(engine::Weak<PushAlert> self);
};

}  // namespace kv
