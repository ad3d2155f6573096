// The leash: a half-transparent black pixel line from a point just above the pet's feet to the hero,
// redrawn every frame from the two units' records. The line is always drawn from its lower end
// upwards, so the pixel steps of the same leash never change with who stands higher.
#pragma once
#include "engine/core/GameObject.h"

namespace kv {

class KvHero;
class KvPet;
class PxLineDrawer;

class KvPetHarness : public engine::Component {
public:
  // Template wiring: the line on a child at the pet's origin.
  PxLineDrawer* line = nullptr;
  // The leash's height above the pet's feet.
  float height = 0.25f;
  KvPet* pet = nullptr;
  KvHero* hero = nullptr;

  // Binds the leash; none for either unbinds it and clears the line.
  void Display(KvPet* pet, KvHero* hero);
  // The line's start relative to the pet and its run, for a hero dx, dy away (see the cpp).
  struct Segment {
    float x = 0, y = 0, dx = 0, dy = 0;
  };
  Segment Leash() const;

protected:
  void LateUpdate() override;

private:
  void Draw();
};

}  // namespace kv
