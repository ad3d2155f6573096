/*
 * Connects the model's generator interface to the builder, the profile loader and the regrowth
 * pulsar. Each build runs on a temporary builder, so occupied cells and generator state cannot
 * carry over from one area to another. Rebuilding a static grid skips that state and needs just
 * the area's static layout block plus the room loader.
 */
#include "areagen/build/KvAreaGenerator.h"

#include "areagen/block/BlockProfileLoader.h"
#include "areagen/build/KvAreaBuilder.h"
#include "areagen/build/KvAreaResourcePulsar.h"
#include "foundation/core/Log.h"

namespace kv {

KV_BEAN(KvAreaGenerator)

KvAreaBuildResult KvAreaGenerator::Build(const KvAreaKey& key, int id) { return KvAreaBuilder().Build(key, id); }

BpGrid KvAreaGenerator::BuildStaticRoomMap(const KvIAreaProfile& profile, int id) {
  // A profile of another type and an area without a static layout both end in the logged branch
  // and return an empty grid.
  const auto* area = dynamic_cast<const KvAreaProfile*>(&profile);
  const KvApBpSketchStatic* sketch = area ? area->GetBlock<KvApBpSketchStatic>() : nullptr;
  if (!sketch) {
    log::error("no static layout to rebuild");
    return {};
  }
  return KvAreaBuilder::BuildStaticRoomMap(*sketch, id, [this](const std::string& name) {
    return std::dynamic_pointer_cast<const KvRoomProfile>(LoadRoomProfile(name));
  });
}

std::shared_ptr<const KvIAreaProfile> KvAreaGenerator::LoadAreaProfile(const KvAreaKey& key) {
  return BlockProfileLoader::Load<KvAreaProfile>(AreaProfilePath(key));
}

std::shared_ptr<const KvIRoomProfile> KvAreaGenerator::LoadRoomProfile(const std::string& name) {
  return BlockProfileLoader::Load<KvRoomProfile>(RoomProfilePath(name));
}

std::unique_ptr<KvIAreaPulsar> KvAreaGenerator::MakePulsar(const KvBpResource& spot, KvAreaPulsarValue& value) {
  return std::make_unique<KvAreaResourcePulsar>(spot, value);
}

}  // namespace kv
