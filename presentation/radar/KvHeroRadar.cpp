#include <algorithm>

#include "model/hero/KvHero.h"
#include "presentation/radar/KvUnitRadar.h"

namespace kv {

namespace {
KvHero* HeroOf(const engine::Collider2D& collider) {
  KvUnit* unit = UnitOfCollider(collider);
  return unit && unit->type() == KvUnitType::Hero ? dynamic_cast<KvHero*>(unit) : nullptr;
}
}  // namespace

void KvHeroRadar::Awake() { GiveTriggerABody(*this); }

void KvHeroRadar::OnTriggerEnter2D(engine::Collider2D& other) {
  KvHero* hero = HeroOf(other);
  if (!hero || !hero->interaction) return;
  if (std::find(inside_.begin(), inside_.end(), hero) == inside_.end()) inside_.push_back(hero);
  onHeroEnter.Fire(hero);
}

void KvHeroRadar::OnTriggerExit2D(engine::Collider2D& other) {
  KvHero* hero = HeroOf(other);
  if (!hero) return;
  // A hero reported inside is reported leaving even when it lost interaction meanwhile; otherwise
  // subscribers would keep it present after it left.
  const bool reported = std::erase(inside_, hero) > 0;
  if (reported || hero->interaction) onHeroExit.Fire(hero);
}

void KvHeroRadar::OnDisable() { inside_.clear(); }

}  // namespace kv
