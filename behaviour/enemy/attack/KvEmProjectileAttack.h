// The enemy's shot: it turns to the hero and plays the attack state of the action; a "guide" event
// shows the aiming line and the point it reports becomes the target of the next "fire", which
// otherwise aims at the hero where it stands. Subclasses change the hooks around the animation, the
// shot itself and when the cool-down restarts.
#pragma once
#include <string>

#include "behaviour/attack/KvIWpAttack.h"
#include "behaviour/enemy/attack/KvEmHelpers.h"
#include "foundation/math/KvVec.h"
#include "model/unit/KvUnitState.h"

namespace kv {

class IWorldPresenter;
class KvEnemy;

class KvEmProjectileAttack : public KvIWpAttack {
public:
  static constexpr float kGuideSec = 0.5f;

  KvEmProjectileAttack(KvEnemy& enemy, IWorldPresenter* presenters);
  ~KvEmProjectileAttack() override;

  engine::Routine Run(KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;
  void OnDamage(const KvDamageSet&) override {}
  void OnDead() override {}

  virtual engine::Routine OnBeforeRun();
  virtual engine::Routine OnAfterRun();
  virtual void OnFire();
  virtual bool CustomNotifyAttackFired() const { return false; }
  virtual float FireRate() const { return 1; }

  void ShowGuide();
  // One shot of the kept action toward a point; nothing before the first run.
  void Fire(float rate, KvVec target);

  KvEnemy* enemy;
  IWorldPresenter* presenters;
  KvUnitActionPtr action;
  KvUnitState state = KvUnitState::None;
  KvVec targetPos;
  bool hasGuide = false;
  KvEmProjectileHelper helper;

protected:
  // The guide's callback may come after the attack is gone.
  std::shared_ptr<KvEmProjectileAttack*> self_;
};

}  // namespace kv
