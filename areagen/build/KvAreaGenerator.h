// Area generation as the model sees it: builds areas from their profiles with a new KvAreaBuilder per
// build, rebuilds static room grids, loads area and room profiles and makes the regrowth pulsars.
#pragma once
#include "foundation/core/BeanContainer.h"
#include "model/area/KvIAreaGenerator.h"

namespace kv {

class KvAreaGenerator : public Bean, public KvIAreaGenerator {
  KV_BEAN_CLASS(KvAreaGenerator)

public:
  KvAreaBuildResult Build(const KvAreaKey& key, int id) override;
  BpGrid BuildStaticRoomMap(const KvIAreaProfile& profile, int id) override;
  std::shared_ptr<const KvIAreaProfile> LoadAreaProfile(const KvAreaKey& key) override;
  std::shared_ptr<const KvIRoomProfile> LoadRoomProfile(const std::string& name) override;
  std::unique_ptr<KvIAreaPulsar> MakePulsar(const KvBpResource& spot, KvAreaPulsarValue& value) override;
};

}  // namespace kv
