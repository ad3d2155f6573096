// The tube puzzle's views: a pooled tube (glass, bands of liquid, raise, pour and fill animations) and
// its pooled liquid band. The views read the board and never change it; clicks go to their group.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/scene/pool/GoItem.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace kv {

struct PzTube;
class PzTubeService;
class PzuTube;

// Whatever holds tube views: told of every click on one of them.
class PzuTubeGroup {
public:
  virtual ~PzuTubeGroup() = default;
  virtual PzuTube* selected() const = 0;
  virtual void SetTargeted(PzuTube* tube) = 0;
};

class PzuTubeLiquid : public GoItem {
public:
  static constexpr const char* kTemplate = "UI/Puzzle/TubeLiquid";
  static constexpr float kDuration = 0.15f;

  // Grows fill from 0 to 1; onStep runs after every change, so the tube can lay its bands out.
  static engine::Routine PlayPush(engine::Weak<PzuTubeLiquid> self, std::function<void()> onStep);
  // Shrinks fill from 1 to 0; onStep gets the progress (0 to 1).
  static engine::Routine PlayPop(engine::Weak<PzuTubeLiquid> self, std::function<void(float)> onStep);
  void OnGoingIntoPool() override { fill = 1; }

  engine::RectTransform* rt = nullptr;
  engine::Image* image = nullptr;
  float fill = 1;
};

class PzuTube : public GoItem {
public:
  static constexpr const char* kTemplate = "UI/Puzzle/Tube";
  enum class Side { Left, Right };
  static constexpr float kRaise = 80, kMoveTime = 0.25f, kPourMoveTime = 0.3f, kPourTilt = 60;
  static constexpr float kBandHeight = 60, kGlassHeight = 270;

  void Display(PzTube* tube, PzuTubeGroup* group);
  void OnClickTube();
  void SetSelect(bool select);
  void PopColors(PzuTube* target);
  void PushColors();
  bool isPushing() const { return pushRoutine.IsRunning(); }
  bool isPopping() const { return popRoutine.IsRunning(); }
  void SetDegree(float to);
  void SetSide(Side s);
  void ArrangeLiquid();
  // Tilt in degrees by the bands in the tube when one starts to pour out: the fuller, the less.
  static float TiltFor(int bands);
  // The side a pour towards target x leans to.
  static Side SideFor(float sourceX, float targetX);

  void OnGoingIntoPool() override;

  PzTube* tube = nullptr;
  engine::RectTransform* rt = nullptr;
  engine::Image* raycast = nullptr;
  engine::RectTransform* glass = nullptr;
  engine::RectTransform* body = nullptr;
  std::vector<PzuTubeLiquid*> liquids;
  PzuTubeGroup* group = nullptr;
  float degree = 0;
  int height = 0;
  Side side = Side::Left;
  engine::RoutineHandle moveRoutine, pushRoutine, popRoutine;

private:
  PzuTubeLiquid* AddBand(int color);
  void ClearBands();
  float GlassAngle() const;
  static engine::Routine PourLoop(engine::Weak<PzuTube> self, engine::Weak<PzuTube> target);
  static engine::Routine FillLoop(engine::Weak<PzuTube> self);
  static engine::Routine MoveLoop(engine::Weak<PzuTube> self, engine::Vec2 to, float duration,
                                  float fromAngle, float toAngle, bool tilt);
  static engine::Routine PlayWaterLater(float delay);
};

}  // namespace kv
