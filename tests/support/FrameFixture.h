// Pieces the frame-stepping tests share: a component to start routines on, and a fixed step.
#pragma once
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace kvtest {

struct Host : engine::Component {};

inline engine::AppOptions Frames(float dt) {
  engine::AppOptions o;
  o.fixedDelta = dt;
  return o;
}

}  // namespace kvtest
