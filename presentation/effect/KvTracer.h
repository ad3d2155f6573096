// Makes its object follow a target: each frame the target's world position becomes the object's
// local position (its parent stands at the world origin). Disabling it forgets the target.
#pragma once
#include "engine/core/GameObject.h"

namespace kv {

class KvTracer : public engine::Component {
 public:
  engine::Weak<engine::GameObject> target;

  void Play(engine::Transform* follow);
  void Stop();

 protected:
  void LateUpdate() override;
  void OnDisable() override;
};

}  // namespace kv
