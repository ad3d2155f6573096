// What the dungeon-clear show needs of the game camera: its orthographic size at zoom 1. The game
// camera implements it; until then the show leaves its lights where they are.
#pragma once

namespace kv {

class KvICameraBase {
public:
  virtual ~KvICameraBase() = default;
  virtual float baseSize() const = 0;
};

}  // namespace kv
