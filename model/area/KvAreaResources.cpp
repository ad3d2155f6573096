// Resources in the area: boot, tick, death and yield.
#include <stdexcept>

#include "model/area/KvArea.h"

namespace kv {

void KvArea::BootResources() {}
void KvArea::TickResources(const KvTime&) {}
void KvArea::AddResource(std::shared_ptr<KvResource>, bool) {
  throw std::logic_error("resources are not in the area yet");
}
KvResource* KvArea::GetResource(int) const { return nullptr; }

}  // namespace kv
