// One entry of the sound service's effect cache: the clip and the real time it was last played.
#pragma once
#include <memory>

#include "engine/audio/Audio.h"

namespace kv {

struct FxClip {
  // Far in the past, so the first play is never taken for a repeat.
  float fired = -1000;
  std::shared_ptr<engine::AudioClip> clip;
  float length() const { return clip ? clip->length() : 0; }
};

}  // namespace kv
