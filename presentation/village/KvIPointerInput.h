// What village editing needs of the world scene's pointer input: taps, drag starts, and taking a drag
// for itself. The unit behaviour layer, which owns the input listener, hands one in.
#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace kv {

struct KvPointerDrag {
  engine::Vec3 worldPos;      // under the pointer now
  engine::Vec2 screenPos;
  engine::Vec3 anchorWorld;   // worldPos when the drag began
  engine::Vec2 anchorScreen;
};

class KvIPointerInput {
public:
  using TouchHandler = std::function<void(engine::Vec3 world, engine::Vec3 screen)>;
  using DragHandler = std::function<void(const KvPointerDrag&)>;
  virtual ~KvIPointerInput() = default;
  // Handlers belong to an owner and go with RemoveAll (owner).
  virtual void AddTouch(const void* owner, TouchHandler handler) = 0;
  virtual void AddBeginDrag(const void* owner, DragHandler handler) = 0;
  virtual void RemoveAll(const void* owner) = 0;
  // The current drag's moves and end go to this pair alone; false when someone else holds it.
  virtual bool CaptureDragEvent(DragHandler onDrag, DragHandler onEndDrag) = 0;
};

}  // namespace kv
