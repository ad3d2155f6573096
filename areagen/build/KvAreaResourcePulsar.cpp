/*
 * Turns elapsed game time into new resources around one spot. Boot has to come first, since it
 * stores the agency, wires the service and settles the start time; OnTick does nothing without an
 * agency. A due tick moves the clock on, scans the disc for present resources and free cells
 * together, then fills some of the free cells.
 */
#include "areagen/build/KvAreaResourcePulsar.h"

#include <algorithm>
#include <vector>

#include "areagen/build/KvAreaBuildHelper.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvTime.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/context/KvISharedRes.h"
#include "model/resource/KvResource.h"
#include "model/unit/KvUnit.h"

namespace kv {

KvAreaResourcePulsar::KvAreaResourcePulsar(const KvBpResource& meta_, KvAreaPulsarValue& value_)
    : meta(meta_), value(value_) {}

void KvAreaResourcePulsar::Boot(KvUnitAgency& agency_) {
  agency = &agency_;
  BeanContainer::LazyDI(this);
  // A stored time is kept, so a spot booted again continues from its record.
  if (value.lastRegenTime != 0) return;
  if (KvISharedRes* ws = agency->agencyWs()) value.lastRegenTime = ws->random().NextFloat(meta.interval);
}

void KvAreaResourcePulsar::OnTick(const KvTime& time) {
  if (!agency || meta.interval == 0) return;
  const float elapsed = time.timestamp() - value.lastRegenTime;
  if (meta.interval > elapsed) return;
  // With interval 10, last time 5 and now 38, k is 3 and the last time becomes 35. The time is
  // spent even if nothing can grow, so a full spot saves up no growth.
  const int k = static_cast<int>(elapsed / meta.interval);
  // The part of a started interval carries over to the next tick.
  value.lastRegenTime += meta.interval * static_cast<float>(k);

  const KvBluePrint& bp = agency->bp();
  int present = 0;
  std::vector<KvVecInt> candidates;
  const int radius = meta.radius;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy > radius * radius) continue;
      const KvVecInt cell = meta.center.Add({dx, dy});
      // Any occupant blocks the cell, but only a resource of this spot's code counts towards the
      // stock.
      if (KvUnit* unit = agency->GetOccupant(cell)) {
        if (unit->type() == KvUnitType::Resource && unit->code() == meta.code) ++present;
        continue;
      }
      if (!KvAreaBuildHelper::InGrid(bp, cell)) continue;
      const int code = KvAreaBuildHelper::TileAt(bp, cell).code;
      if (std::find(meta.targetCode.begin(), meta.targetCode.end(), code) != meta.targetCode.end()) {
        candidates.push_back(cell);
      }
    }
  }
  // Wanting 5 with 3 present, 4 intervals and 6 free cells gives 2. A surplus makes this negative,
  // hence the check below.
  const int n = std::min({meta.count - present, k, static_cast<int>(candidates.size())});
  if (n <= 0) return;

  SceneObjectExtensions::Shuffle(candidates);
  KvISharedRes* ws = agency->agencyWs();
  for (int i = 0; i < n; ++i) {
    auto dao = resourceService->NewResource(agency->agencyKey(), meta.code,
                                            KvAreaBuildHelper::CellCenter(candidates[static_cast<size_t>(i)]));
    auto resource = std::make_shared<KvResource>(dao);
    if (ws) resource->Boot(*ws);
    agency->AddResource(resource, true);
  }
}

}  // namespace kv
