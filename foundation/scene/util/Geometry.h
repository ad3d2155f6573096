// Rotations of 3-D vectors (radians, counter-clockwise seen from the positive axis) and clamping a
// point into a rectangle.
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace kv {

struct Vector3Extension {
  static engine::Vec3 RotateX(engine::Vec3 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x, v.y * c - v.z * s, v.z * c + v.y * s};
  }
  static engine::Vec3 RotateY(engine::Vec3 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
  }
  static engine::Vec3 RotateZ(engine::Vec3 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.y * c + v.x * s, v.z};
  }
};

struct RectExtensions {
  // engine::Rect is (x, y) minimum corner plus size.
  static engine::Vec2 FitIn(const engine::Rect& rect, engine::Vec2 pt) {
    return {std::min(std::max(pt.x, rect.x), rect.x + rect.width),
            std::min(std::max(pt.y, rect.y), rect.y + rect.height)};
  }
};

}  // namespace kv
