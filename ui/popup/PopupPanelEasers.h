// Show and hide animations of popups. All run in real time, so popups keep their speed while the world
// is paused, except the bubble's squash-and-stretch, which runs in game time. Eased values are clamped
// to 0..1 before they are applied.
#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "ui/popup/IPopupPanel.h"

namespace kv {

// Switches the canvas on and off; never works.
class PopupPanelEaserDefault : public PopupPanelEaser {
public:
  explicit PopupPanelEaserDefault(IPopupPanel* target) : target(target) {}
  void Show() override;
  void Hide() override;
  bool IsWorking() override { return false; }
  IPopupPanel* target;
};

// Fades in from 95 % size; the view beneath recedes to 95 %. Refuses to hide for its first 0.25 s.
class PopupPanelEaserPop : public PopupPanelEaser {
public:
  PopupPanelEaserPop(IPopupPanel* target, engine::RectTransform* parent = nullptr);
  void Show() override;
  void Hide() override;
  bool IsWorking() override;
  void SetMinimumDisplay(float duration) { minimumDisplay = duration; }

  engine::RoutineHandle popupRoutine;
  engine::RectTransform* parent = nullptr;
  engine::CanvasGroup* cg = nullptr;
  engine::CanvasGroup* parentCg = nullptr;
  float duration = 0.15f;
  IPopupPanel* target;
  float minimumDisplay = 0.25f;
  double lastShow = -1e9;
};

// Slides the anchor up from one design height below the screen; the view beneath fades and recedes.
class PopupPanelEaserBottomUp : public PopupPanelEaser {
public:
  // screenHeight <= 0: the current scene presenter's layout origin height.
  PopupPanelEaserBottomUp(IPopupPanel* target, engine::RectTransform* anchor, engine::RectTransform* parent = nullptr);
  void Show() override;
  void Hide() override;
  bool IsWorking() override { return popupRoutine.IsRunning(); }

  engine::RoutineHandle popupRoutine;
  engine::RectTransform* anchor;
  engine::RectTransform* parent;
  engine::CanvasGroup* parentCg = nullptr;
  float duration = 0.25f;
  IPopupPanel* target;

private:
  static float DesignHeight();
};

// Fades in while a squash-and-stretch (game time) plays; hides like the pop easer.
class PopupPanelEaserBubble : public PopupPanelEaser {
public:
  PopupPanelEaserBubble(IPopupPanel* target, engine::RectTransform* parent = nullptr);
  void Show() override;
  void Hide() override;
  bool IsWorking() override { return popupRoutine.IsRunning(); }
  // The four (duration, scale) steps for a target of this size; amplitudes grow below 400 units.
  struct Step {
    float duration;
    engine::Vec2 scale;
  };
  static std::array<Step, 4> BornSteps(engine::Vec2 size);

  engine::RoutineHandle popupRoutine;
  engine::RoutineHandle bornRoutine;
  engine::RectTransform* parent;
  engine::CanvasGroup* cg = nullptr;
  engine::CanvasGroup* parentCg = nullptr;
  float duration = 0.15f;
  IPopupPanel* target;
};

}  // namespace kv
