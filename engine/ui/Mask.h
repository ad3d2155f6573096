// Masks clip their object's subtree to its rectangle (axis-aligned on screen), for drawing and for hits.
// Mask draws its own graphic unless showMaskGraphic is off; RectMask2D has no graphic of its own.
#pragma once
#include "engine/ui/UiComponent.h"

namespace engine {

class Mask : public UiComponent {
public:
  uint8_t uiKind() const override { return kMask; }
  bool showMaskGraphic = true;
};

class RectMask2D : public UiComponent {
public:
  uint8_t uiKind() const override { return kRectMask; }
};

}  // namespace engine
