// One pointer drag as the game sees it, and the captor that follows it. Screen positions are pixels
// with the origin at the bottom left; world positions are the world camera's point under the pointer.
#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace kv {

struct DragInfo {
  engine::Vec3 worldPos;      // under the pointer now
  engine::Vec2 screenPos;     // the pointer now
  engine::Vec3 anchorWorld;   // worldPos when the drag began
  engine::Vec2 anchorScreen;  // screenPos when the drag began
};

// The one receiver of a drag's moves and end, chosen when the drag begins.
struct DragHandler {
  std::function<void(const DragInfo&)> onDrag;
  std::function<void(const DragInfo&)> onEndDrag;
};

// A tap: (world position, screen position with z 0).
using EventKvTouch = std::function<void(engine::Vec3, engine::Vec3)>;
// A drag start; a subscriber that wants the drag captures it from inside the handler.
using EventKvDrag = std::function<void(const DragInfo&)>;

}  // namespace kv
