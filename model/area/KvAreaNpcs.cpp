// NPCs in the area: boot, tick, death, removal.
#include <memory>
#include <unordered_set>

#include "foundation/events/KvEventBus.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaTables.h"
#include "model/npc/KvNpc.h"
#include "model/npc/KvNpcService.h"

namespace kv {

namespace {
KvNpcService* NpcService() { return BeanContainer::GetBean<KvNpcService>(); }
}  // namespace

void KvArea::BootNpcs() {
  KvNpcService* service = NpcService();
  if (!service) return;
  // A save may hold a second record of a code (numbered apart from it); the first one stands.
  std::unordered_set<int> booted;
  for (const auto& record : service->GetNpcs(key())) {
    if (!booted.insert(record->code).second) {
      service->Delete(record->no);
      continue;
    }
    auto npc = std::make_shared<KvNpc>(record);
    npc->Boot(*ws);
    AddNpc(npc, false);
  }
}

void KvArea::TickNpcs(const KvTime& time) {
  area_tables::TickTable(npcs, time, [this](const std::shared_ptr<KvNpc>& npc) {
    if (KvNpcService* service = NpcService()) service->Delete(npc->no());
    npcs.erase(npc->no());
    bus().onNpcDead.Fire(npc.get());
  });
}

void KvArea::AddNpc(std::shared_ptr<KvNpc> npc, bool needEventFire) {
  KvNpc* raw = npc.get();
  area_tables::Insert(npcs, std::move(npc), "NPCs");
  if (needEventFire) bus().onNpcBorn.Fire(raw);
}

KvNpc* KvArea::GetNpc(int no) const { return area_tables::Find(npcs, no); }

void KvArea::RemoveNpc(int code) {
  // Held until the listeners are done: they still read the NPC.
  std::shared_ptr<KvNpc> npc;
  if (auto it = npcs.find(code); it != npcs.end()) {
    npc = it->second;
    npcs.erase(it);
  }
  bus().onNpcRemoved.Fire(npc.get());
}

}  // namespace kv
