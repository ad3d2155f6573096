// Buildings in the area: boot, tick, death and removal with its refund.
#include <stdexcept>

#include "model/area/KvArea.h"

namespace kv {

void KvArea::BootBuildings() {}
void KvArea::TickBuildings(const KvTime&) {}
void KvArea::AddBuilding(std::shared_ptr<KvBuilding>, bool) {
  throw std::logic_error("buildings are not in the area yet");
}
KvBuilding* KvArea::GetBuilding(int) const { return nullptr; }
KvBuilding* KvArea::GetBuildingByCode(int) const { return nullptr; }
void KvArea::RemoveBuilding(int) {}

}  // namespace kv
