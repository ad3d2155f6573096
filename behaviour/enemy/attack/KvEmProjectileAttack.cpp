/*
 * Run brackets the attack clip with two overridable hooks, and the clip's events do the aiming and
 * shooting. A "guide" event starts the aiming line, whose callback writes targetPos; a "fire"
 * event reads it and sends the shot through the projectile helper. The flag hasGuide tells the two
 * kinds of aim apart and lasts for one run.
 */
#include "behaviour/enemy/attack/KvEmProjectileAttack.h"

#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/unit/KvUnitUtil.h"
#include "presentation/projectile/KvProjectileAgency.h"
#include "presentation/projectile/KvProjectileGuide.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

// self_ holds a pointer to this object, so a callback can keep a weak reference to it without
// owning the attack.
KvEmProjectileAttack::KvEmProjectileAttack(KvEnemy& e, IWorldPresenter* p)
    : enemy(&e), presenters(p), helper(e, p), self_(std::make_shared<KvEmProjectileAttack*>(this)) {}

// Clears the pointer for a callback that still holds a lock; later locks fail once self_ itself is
// released.
KvEmProjectileAttack::~KvEmProjectileAttack() { *self_ = nullptr; }

engine::Routine KvEmProjectileAttack::OnBeforeRun() { co_await engine::WaitFrames{1}; }
engine::Routine KvEmProjectileAttack::OnAfterRun() { co_await engine::WaitFrames{1}; }

engine::Routine KvEmProjectileAttack::Run(KvUnitActionPtr a) {
  action = a;
  // Reset on each run, so a point aimed at during an earlier run is not used again.
  hasGuide = false;
  KvEnemy* e = enemy;
  engine::Routine before = OnBeforeRun();
  co_await before;
  // Taken from the action's type, so one class serves several attack states; the wait below must
  // use the same state.
  state = KvUnitUtil::GetAttackState(a->type);
  KvHero* hero = KvEmAttackUtil::Hero(*e);
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*e); actor && hero) actor->AttackTo(*hero, state);
  else e->SetState(state);
  engine::Routine wait = KvEmAttackUtil::WaitForAnimDone(e, state, 1);
  co_await wait;
  engine::Routine after = OnAfterRun();
  co_await after;
  e->SetState(KvUnitState::Idle);
}

void KvEmProjectileAttack::OnAnimEvent(const std::string& key) {
  if (key == "fire") {
    OnFire();
  } else if (key == "guide") {
    ShowGuide();
    hasGuide = true;
  }
}

void KvEmProjectileAttack::ShowGuide() {
  KvUnitFactory* units = presenters ? presenters->unitFactory() : nullptr;
  KvProjectileAgency* agency = units ? units->GetProjectileAgency(KvUnitType::Enemy) : nullptr;
  KvProjectileGuide* guide = agency ? agency->GetGuide() : nullptr;
  KvHero* hero = KvEmAttackUtil::Hero(*enemy);
  if (!guide || !hero) return;
  std::weak_ptr<KvEmProjectileAttack*> self = self_;
  // The callback captures the weak reference instead of this, and does nothing once the attack is
  // destroyed.
  guide->Play(enemy, hero, kGuideSec, [self](engine::Vec2 at) {
    if (auto me = self.lock(); me && *me) (*me)->targetPos = {at.x, at.y};
  });
}

void KvEmProjectileAttack::OnFire() {
  KvHero* hero = KvEmAttackUtil::LiveHero(*enemy);
  // With no living hero there is neither a shot nor a report, unlike the melee swing, which
  // reports a miss too.
  if (!hero) return;
  Fire(FireRate(), hasGuide ? targetPos : hero->pos());
  // A subclass that returns true from CustomNotifyAttackFired takes over the reporting, and the
  // shot is still fired.
  if (!CustomNotifyAttackFired() && action) enemy->NotifyAttackFired(*action);
}

void KvEmProjectileAttack::Fire(float rate, KvVec target) {
  if (action) helper.Fire(action->type, rate, target, 0, nullptr, 0);
}

}  // namespace kv
