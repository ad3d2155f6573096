// A fixture for the model's own tests, which run without area generation above them: every area is
// the same small layout of three rooms joined by corridors, and every static sub-room is one more
// room beside them. Places no units. The game builds areas with areagen's KvAreaGenerator.
#pragma once
#include "foundation/core/BeanContainer.h"
#include "model/area/KvIAreaGenerator.h"

namespace kv {

class KvFixedAreaGenerator : public Bean, public KvIAreaGenerator {
  KV_BEAN_CLASS(KvFixedAreaGenerator)

public:
  static constexpr int kWidth = 32;
  static constexpr int kHeight = 16;

  KvAreaBuildResult Build(const KvAreaKey& key, int id) override;
  BpGrid BuildStaticRoomMap(const KvIAreaProfile& profile, int id) override;
  std::shared_ptr<const KvIAreaProfile> LoadAreaProfile(const KvAreaKey& key) override;
  std::shared_ptr<const KvIRoomProfile> LoadRoomProfile(const std::string& name) override;
  std::unique_ptr<KvIAreaPulsar> MakePulsar(const KvBpResource& spot, KvAreaPulsarValue& value) override;
};

}  // namespace kv
