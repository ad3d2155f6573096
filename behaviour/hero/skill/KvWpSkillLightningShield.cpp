/*
 * Run reads the rule, takes the projectile and fires it at the hero's position, ending early when
 * the rule or the projectile is missing.
 */
#include "behaviour/hero/skill/KvWpSkillLightningShield.h"

#include "model/hero/KvHero.h"
#include "presentation/projectile/KvProjectileHitArea.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

engine::Routine KvWpSkillLightningShield::Run(KvUnitActionPtr a) {
  if (!ReadRule(std::move(a))) co_return;
  KvProjectile* projectile = TakeProjectile();
  if (!projectile) co_return;
  // It follows the object that holds the hero's body.
  auto* area = dynamic_cast<KvProjectileHitArea*>(projectile);
  auto* core = dynamic_cast<KvUnitActorCore*>(hero->core());
  // Set before firing. Without an area projectile, a body or a parent the shield is still fired,
  // only with no trace target set here.
  if (area && core && core->transform().parent()) area->SetTraceTarget(core->transform().parent());
  Fire(*projectile, GetShieldAttack(), hero->pos());
}

KvAttack KvWpSkillLightningShield::GetShieldAttack() const {
  return SkillAttack(*hero, rule, KvStatType::LightningAttack, kPower, KvCamShake::Normal);
}

}  // namespace kv
