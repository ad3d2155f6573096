// Selectables: widgets that take pointer input, with a colour tint per state on a target graphic.
// A selectable is interactable when its own flag is on and no canvas group above it (up to one that
// ignores its parents) has interactable off. Button, Toggle (with optional ToggleGroup) and Slider.
#pragma once
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiEvent.h"

namespace engine {

struct ColorBlock {
  Color normal = Color::White();
  Color pressed = Color::FromBytes(200, 200, 200);
  Color disabled = Color::FromBytes(200, 200, 200, 128);
};

class Selectable : public UiComponent, public IPointerDownHandler, public IPointerUpHandler {
public:
  bool interactable = true;
  Weak<Graphic> targetGraphic;
  bool tintTransition = true;
  ColorBlock colors;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

protected:
  void Awake() override;
  void LateUpdate() override { ApplyTint(); }
  void OnDisable() override;
  void ApplyTint();

private:
  bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks as a tap would (when interactable and active).
  void Press();
};

class Toggle;

// At most one toggle of the group is on; with allowSwitchOff, none may be.
class ToggleGroup : public UiComponent {
public:
  bool allowSwitchOff = false;
  void NotifyToggleOn(Toggle* t);
  bool AnyTogglesOn() const;
  void Register(Toggle* t);
  void Unregister(Toggle* t);

private:
  std::vector<Toggle*> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
  Weak<Graphic> graphic;  // shown while on
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  void SetGroup(ToggleGroup* group);
  void OnPointerClick(PointerEventData& e) override;

protected:
  void OnDestroy() override;

private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Weak<ToggleGroup> group_;
};

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Weak<RectTransform> fillRect;    // stretched from the start to the value
  Weak<RectTransform> handleRect;  // placed at the value
  Direction direction = Direction::LeftToRight;
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float v);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEventData& e) override;

protected:
  void LateUpdate() override;

private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FromPointer(Vec2 screen);
  float value_ = 0;
};

}  // namespace engine
