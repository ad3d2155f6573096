// Sprite atlases by name, loaded once from "Atlas/<name>" and kept for the process; a name whose
// atlas is missing is remembered too, so it is not looked for again.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Sprite.h"
#include "foundation/core/BeanContainer.h"

namespace kv {

class AtlasPooler : public Bean {
  KV_BEAN_CLASS(AtlasPooler)

public:
  AtlasPooler() = default;

  std::shared_ptr<engine::SpriteSheet> GetAtlas(const std::string& name);

  std::unordered_map<std::string, std::shared_ptr<engine::SpriteSheet>> atlasSet;
};

}  // namespace kv
