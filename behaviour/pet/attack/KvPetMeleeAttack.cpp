/*
 * Runs a pet's melee attack from the start of its animation to the end, landing damage while the
 * clip plays. Run stores the action, starts the attack on the pet's target and waits for the
 * animation; meanwhile OnAnimEvent turns clip events into MeleeAttack calls, which find the enemy
 * through that stored action. The shared action field is therefore the switch: set before the
 * animation starts, cleared when it ends, when the start fails or on death.
 */
#include "behaviour/pet/attack/KvPetMeleeAttack.h"

#include "behaviour/pet/KvPetActor.h"
#include "foundation/math/KvUtil.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/pet/KvPet.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/effect/KvPxEffect.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

KvPetMeleeAttack::KvPetMeleeAttack(KvPet& p) : pet(&p), calculator(p) {}

float KvPetMeleeAttack::Gap(const KvPet& p, const KvEnemy& enemy) {
  // Negative when the bodies overlap. Centres at (0, 0) and (3, 4) with radii 0.5 and 1 give 5 -
  // 0.5 - 1 = 3.5.
  return enemy.pos().Subtract(p.pos()).Len() - p.radius() - enemy.radius();
}

engine::Routine KvPetMeleeAttack::Run(KvUnitActionPtr a) {
  action = a;
  KvPet* p = pet;
  KvEnemy* enemy = p->target();
  KvPetActor* actor = KvPetActor::Of(*p);
  if (!enemy || !actor) {
    action = nullptr;
    co_return;
  }
  actor->AttackTo(*enemy);
  // Without a core there is no clip to wait for, so the action ends at once.
  if (KvUnitActorCore* body = actor->core_) {
    engine::Routine wait = body->WaitForAnimDone(KvUnitState::Attack1, 1);
    co_await wait;
  }
  p->SetState(KvUnitState::Idle);
  action = nullptr;
}

void KvPetMeleeAttack::OnAnimEvent(const std::string&) {
  if (action) MeleeAttack(1);
}

KvAttack KvPetMeleeAttack::AttackOf(float rate) const {
  KvAttack attack;
  attack.attacks = pet->dao->stats.GetAllAttacks();
  // A pet without a rule gets a cooldown of 0.
  attack.cool = pet->rule ? KvUtil::ValueFor(pet->rule->attackSpeed) : 0;
  attack.attackRate = rate;
  attack.attackBoost = 1 + pet->dao->stats.GetAvgSum(KvStatType::UnitAttackBoost);
  return attack;
}

void KvPetMeleeAttack::MeleeAttack(float rate) {
  KvISharedRes* ws = pet->ws();
  KvArea* area = ws ? ws->area() : nullptr;
  KvEnemy* enemy = area && action ? area->GetEnemy(action->target.no) : nullptr;
  if (!enemy || enemy->IsDead()) return;
  // The enemy may have moved since the clip began, so reach is measured at the strike; a gap equal
  // to the range still hits.
  if (pet->attackRange() < Gap(*pet, *enemy)) return;
  KvDamageSet damages = calculator.MakeDamages(AttackOf(rate), enemy);
  pet->Attack(*enemy, damages);
  PlayHitEffect(*enemy);
}

void KvPetMeleeAttack::PlayHitEffect(KvEnemy& enemy) {
  KvPetActor* actor = KvPetActor::Of(*pet);
  WorldService* service = actor ? actor->worldService.get() : nullptr;
  IWorldPresenter* presenters = service ? service->presenters : nullptr;
  KvUnitFactory* units = presenters ? presenters->unitFactory() : nullptr;
  KvEffectFactory* effects = units ? units->effectFactory() : nullptr;
  KvPxEffect* effect = effects ? effects->GetEffect(KvEffectType::Hit1) : nullptr;
  if (!effect) return;
  // A non-null effect proves the whole chain above, so presenters needs no check.
  KvAreaPresenter* areaPresenter = presenters->areaPresenter();
  if (engine::GameObject* bucket = areaPresenter ? areaPresenter->GetBucketFor(KvUnitType::Enemy) : nullptr)
    effect->transform().SetParent(&bucket->transform());
  auto* body = dynamic_cast<KvUnitActorCore*>(enemy.core());
  const engine::Vec3 at = body && body->bodyAnchor ? body->bodyAnchor->position()
                                                   : engine::Vec3{enemy.pos().x, enemy.pos().y, 0};
  effect->transform().setPosition(at);
  effect->SetSide(pet->pos().x < enemy.pos().x ? KvUnitFaceSide::Right : KvUnitFaceSide::Left);
  effect->Play();
}

}  // namespace kv
