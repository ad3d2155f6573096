// An on/off switch with a sliding knob, and a wheel that spins its object.
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace kv {

class Radio : public engine::Component {
public:
  static constexpr float kKnobX = 20;

  // Sets the state at once; the callback is not called.
  void Display(bool checked, std::function<void(bool)> onChanged);
  void SetChecked(bool on, bool easing);
  void OnClickItem();
  bool isChecked() const { return isChecked_; }

  engine::Color offColor{0.6f, 0.6f, 0.6f, 1}, onColor{0.3f, 0.8f, 0.4f, 1};
  engine::Image* background = nullptr;
  engine::Image* core = nullptr;
  std::function<void(bool)> onChanged;
  engine::RoutineHandle changeRoutine;

private:
  bool isChecked_ = false;
};

enum class WheelAxis { Z = 0, Y = 1, X = 2 };

class Wheel : public engine::Component {
public:
  float speed = 180;  // degrees per second of game time
  WheelAxis axis = WheelAxis::Z;
  float angle = 0;

protected:
  void Update() override;
};

}  // namespace kv
