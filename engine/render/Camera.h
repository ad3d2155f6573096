// Camera: the orthographic world camera. Its transform's world position is the view centre (a parent
// offset, such as a shake anchor, moves it too); orthographicSize is half the view height in world
// units. It clears to its background colour, sorts along transparencySortAxis, and applies its
// colour adjustments to the world picture (before the canvas is drawn over it).
#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/RenderBatch.h"

namespace engine {

struct ColorAdjustments {
  bool active = true;
  float postExposure = 0;             // stops: colours x 2^postExposure
  float contrast = 0;                 // -100..100
  Color colorFilter = Color::White(); // multiplies
  float saturation = 0;               // -100 (grey) .. 100
  bool neutral() const {
    return !active || (postExposure == 0 && contrast == 0 && saturation == 0 && colorFilter == Color::White());
  }
};

class Camera : public Component {
public:
  // The first enabled camera, or null.
  static Camera* main();

  float orthographicSize = 5;
  Color backgroundColor = Color::Black();
  bool clearBackground = true;
  Vec3 transparencySortAxis{0, 1, 0};
  ColorAdjustments colorAdjustments;

  // Screen points are in pixels with a bottom-left origin, as Input gives them.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  // Half extents of the view in world units.
  Vec2 halfExtents() const;
  CameraView View(float screenW, float screenH) const;
  // The view for the current application's screen.
  CameraView View() const;

protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
