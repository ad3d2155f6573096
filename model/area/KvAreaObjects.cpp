// Objects in the area: boot with the village caps, tick, death, chest rewards, gates and portals.
#include <stdexcept>

#include "model/area/KvArea.h"

namespace kv {

void KvArea::BootObjects() {}
void KvArea::TickObjects(const KvTime&) {}
void KvArea::AddObject(std::shared_ptr<KvObject>, bool) { throw std::logic_error("objects are not in the area yet"); }
KvObject* KvArea::GetObject(int) const { return nullptr; }
void KvArea::ReceiveReward(KvUnit&, const std::vector<KvUnitRewardValue>&) {}
KvUnit* KvArea::GetGate(const KvAreaKey&, const KvIAreaProfile*, const KvAreaKey&, KvAreaEntranceMethod) {
  return nullptr;
}
void KvArea::OpenPortal(int, const KvPortalValue&) {}

}  // namespace kv
