// Base of the canvas's own structural components. The per-frame walks over the hierarchy sort each
// component with one cast and a tag instead of one cast per kind they look for.
#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

class UiComponent : public Component {
public:
  enum Kind : uint8_t {
    kRect = 1,
    kCanvas = 2,
    kRaycaster = 4,
    kGroup = 8,
    kMask = 16,
    kRectMask = 32,
    kGraphic = 64,
    kLayoutController = 128,
  };
  virtual uint8_t uiKind() const = 0;
};

}  // namespace engine
