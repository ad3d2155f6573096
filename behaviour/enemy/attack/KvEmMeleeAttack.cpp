/*
 * Run plays the attack clip and waits it out, while the blow itself is dealt from OnAnimEvent
 * through Strike. Strike builds the attack, lets a subclass adjust it, turns it into damages,
 * delivers them and then shows the effect. The two paths share the action that Run stores.
 */
#include "behaviour/enemy/attack/KvEmMeleeAttack.h"

#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"

namespace kv {

KvEmMeleeAttack::KvEmMeleeAttack(KvEnemy& e, IWorldPresenter* p) : enemy(&e), presenters(p), calculator(e) {}

engine::Routine KvEmMeleeAttack::Run(KvUnitActionPtr a) {
  action = a;
  KvEnemy* e = enemy;
  KvHero* hero = KvEmAttackUtil::Hero(*e);
  // Without an actor or a hero the state is set directly, so the wait below still has an Attack1
  // clip to wait for.
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*e); actor && hero) actor->AttackTo(*hero, KvUnitState::Attack1);
  else e->SetState(KvUnitState::Attack1);
  engine::Routine wait = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Attack1, 1);
  co_await wait;
  e->SetState(KvUnitState::Idle);
}

void KvEmMeleeAttack::OnAnimEvent(const std::string& key) {
  if (key != "fire") return;
  Strike(1);
  // The action is empty until the first Run, so an event before that can strike but reports
  // nothing.
  if (action) enemy->NotifyAttackFired(*action);
}

bool KvEmMeleeAttack::Strike(float rate) {
  KvHero* hero = KvEmAttackUtil::LiveHero(*enemy);
  if (!hero) return false;
  if (KvEmAttackUtil::EdgeDistance(*enemy, *hero) > KvEmAttackUtil::RangeValue(*enemy)) return false;
  KvAttack attack = KvEmAttackUtil::AttackOf(*enemy, rate, 0);
  // This hook must come before MakeDamages, or a subclass's changes to the attack would not reach
  // the damages.
  OnReadyAttack(attack);
  KvDamageSet damages = calculator.MakeDamages(attack, hero);
  enemy->Attack(*hero, damages);
  ShowHitEffect();
  OnAttack();
  return true;
}

void KvEmMeleeAttack::ShowHitEffect() {
  const KvEffectType type = GetHitEffect();
  if (type == KvEffectType::None) return;
  // Hero rather than LiveHero, because the blow just dealt may have killed the hero and its effect
  // should still show.
  KvHero* hero = KvEmAttackUtil::Hero(*enemy);
  if (!hero) return;
  KvEmAttackUtil::PlayEffect(type, KvEmAttackUtil::HeroBodyPos(*hero), enemy->pos().x);
  const std::string sound = GetHitSoundFx();
  if (!sound.empty()) soundHelper.PlayFx(sound, false, KvEmAttackUtil::kSoundVolume, true);
}

}  // namespace kv
