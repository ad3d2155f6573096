// Masks clip their object's subtree to its rectangle (axis-aligned on screen), for drawing and for hits.
// Mask draws its own graphic unless showMaskGraphic is off; RectMask2D has no graphic of its own.
#pragma once
#include "engine/core/GameObject.h"

namespace engine {

class Mask : public Component {
public:
  bool showMaskGraphic = true;
};

class RectMask2D : public Component {};

}  // namespace engine
