#include "foundation/util/Bec.h"

#include "engine/core/Time.h"
#include "foundation/core/BeanContainer.h"

namespace kv {

Bec& Bec::instance() {
  static Bec bec;
  return bec;
}

bool Bec::CanEnter(const std::string& name, float threshold, const std::string& fx) {
  if (denyAll) return false;
  // Real time, so the window still passes while the world is paused.
  float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  if (auto it = map.find(name); it != map.end() && now - it->second < threshold) return false;
  map[name] = now;
  // Looked up at each call: the sound service may come after the first press.
  for (Bean* bean : detail::BeanInstances()) {
    if (auto* player = dynamic_cast<IFxPlayer*>(bean)) {
      player->PlayEffect(fx, false, 0.5f, true);
      break;
    }
  }
  return true;
}

void Bec::Clear() {
  map.clear();
  denyAll = false;
}

}  // namespace kv
