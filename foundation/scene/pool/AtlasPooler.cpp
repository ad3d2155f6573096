/*
 * Looks a name up in atlasSet and, on a miss, stores whatever Load returned before handing it
 * back.
 */
#include "foundation/scene/pool/AtlasPooler.h"

namespace kv {

KV_BEAN(AtlasPooler)

std::shared_ptr<engine::SpriteSheet> AtlasPooler::GetAtlas(const std::string& name) {
  auto it = atlasSet.find(name);
  if (it != atlasSet.end()) return it->second;
  auto atlas = engine::SpriteSheet::Load("Atlas/" + name);
  atlasSet.emplace(name, atlas);
  return atlas;
}

}  // namespace kv
