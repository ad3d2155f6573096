// What the camera needs of the radar of the visible area: to be booted with the world. The unit
// radar of the actors implements it; until then the camera's radar stays null.
#pragma once

namespace kv {

class World;

class KvICamRadar {
public:
  virtual ~KvICamRadar() = default;
  virtual void Boot(World* world) = 0;
};

}  // namespace kv
