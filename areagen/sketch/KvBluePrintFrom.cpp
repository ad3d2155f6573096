// KvBluePrint lives with the area record in the model; making one from a sketched layout needs the
// layout's type, so it is defined here, where BluePrint is.
#include "areagen/sketch/BluePrint.h"

namespace kv {

KvBluePrint KvBluePrint::From(std::shared_ptr<const BluePrint> layout) {
  KvBluePrint out;
  out.width = layout->width;
  out.height = layout->height;
  out.seed = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(layout->seed)));
  out.rooms = layout->rooms;
  out.map = layout->map;
  out.bp = std::move(layout);
  return out;
}

}  // namespace kv
