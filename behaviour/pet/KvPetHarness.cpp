#include "behaviour/pet/KvPetHarness.h"

#include "model/hero/KvHero.h"
#include "model/pet/KvPet.h"
#include "presentation/projectile/PxLineDrawer.h"

namespace kv {

namespace {
// Where the leash meets each unit: the hero's hand a little under its feet' record point, the
// pet's collar a hair under its own.
constexpr float kHeroDrop = 0.1f;
constexpr float kPetDrop = 0.01f;
constexpr engine::Color kLeashColor{0, 0, 0, 0.5f};
}  // namespace

void KvPetHarness::Display(KvPet* p, KvHero* h) {
  pet = p;
  hero = h;
  if (!line) return;
  line->SetColor(kLeashColor);
  if (pet && hero) Draw();
  else line->LineTo(0, 0);
}

KvPetHarness::Segment KvPetHarness::Leash() const {
  if (!pet || !hero) return {};
  const float dx = hero->pos().x - pet->pos().x;
  const float dy = (hero->pos().y - kHeroDrop) - (pet->pos().y - kPetDrop);
  if (dy < 0) return {dx, dy + height, -dx, -dy};
  return {0, height, dx, dy};
}

void KvPetHarness::Draw() {
  const Segment s = Leash();
  line->transform().setLocalPosition({s.x, s.y, 0});
  line->LineTo(s.dx, s.dy);
}

void KvPetHarness::LateUpdate() {
  if (pet && hero && line) Draw();
}

}  // namespace kv
