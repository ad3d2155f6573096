// NPCs in the area: boot, tick, death, removal.
#include <stdexcept>

#include "model/area/KvArea.h"

namespace kv {

void KvArea::BootNpcs() {}
void KvArea::TickNpcs(const KvTime&) {}
void KvArea::AddNpc(std::shared_ptr<KvNpc>, bool) { throw std::logic_error("NPCs are not in the area yet"); }
KvNpc* KvArea::GetNpc(int) const { return nullptr; }
void KvArea::RemoveNpc(int) {}

}  // namespace kv
