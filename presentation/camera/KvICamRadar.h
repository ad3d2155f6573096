// What the camera needs of the radar of the visible area: to be booted with the world, and to be
// sized to what the camera shows. The unit radar implements it.
#pragma once

namespace kv {

class World;

class KvICamRadar {
public:
  virtual ~KvICamRadar() = default;
  virtual void Boot(World* world) = 0;
  virtual void SetRange(float radius) = 0;
};

}  // namespace kv
