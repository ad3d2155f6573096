// KvAreaResourcePulsar: keeps one regrowing resource spot of an area stocked. After every whole
// interval of game time it grows resources again on free cells of the spot's disc whose tile code
// the resource grows on, until the wanted count is back (at most one per elapsed interval).
//
// Limits: regrowth is not part of a build, so its shuffle draws from the engine's global generator,
// never from the world's; only the first boot's start time comes from the world's generator.
// Needs: the resource service (wired on demand at Boot); the area as KvUnitAgency.
#pragma once
#include "foundation/core/BeanContainer.h"
#include "model/area/KvAreaDAO.h"
#include "model/area/KvBluePrint.h"
#include "model/area/KvIAreaPulsar.h"
#include "model/resource/KvResourceService.h"

namespace kv {

class KvAreaResourcePulsar : public KvIAreaPulsar, public WiredObject {
public:
  LazyWired<KvResourceService> resourceService{this};

  KvUnitAgency* agency = nullptr;
  KvBpResource meta;
  // Kept by the area record, which outlives the pulsar.
  KvAreaPulsarValue& value;

  KvAreaResourcePulsar(const KvBpResource& meta, KvAreaPulsarValue& value);

  // A first boot (lastRegenTime 0) starts at a random time in [0, interval).
  void Boot(KvUnitAgency& agency) override;
  void OnTick(const KvTime& time) override;
};

}  // namespace kv
