// Fits the canvas to the screen (at least 720 x 1280 units visible) and sizes the main layer to the part
// the interface uses, moved down below a screen cut-out. The arithmetic is the engine canvas scaler's.
#pragma once
#include "engine/ui/CanvasScaler.h"

namespace kv {

class MyLayoutScaler : public engine::CanvasScaler {
public:
  float minWidth() const { return params.minWidth; }
  float maxWidth() const { return params.maxWidth; }
  float minHeight() const { return params.minHeight; }
  float maxHeight() const { return params.maxHeight; }
  void SetMinSize(float width, float height) {
    params.minWidth = width;
    params.minHeight = height;
  }
  void SetMaxSize(float width, float height) {
    params.maxWidth = width;
    params.maxHeight = height;
  }
  void SetStandAloneScaler(float s) { standAloneScaler = s; }
  float GetScaler() const { return 1; }

  float standAloneScaler = 1;
};

}  // namespace kv
