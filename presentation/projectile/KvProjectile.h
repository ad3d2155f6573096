// The base of every pooled projectile: what its template sets, what the last firing left (start,
// aim, direction, owner and attack), the decorators on its own object, and the hit path all kinds
// share (which collider is a wall, which unit a collider belongs to and whether it may be hit, the
// owner's delivery of a damage set).
//
// Each firing keeps its own copy of the attack, so what a flight does to it (ricochet and pierce
// reductions, bursts of sub-projectiles fired with it) never reaches the weapon's attack or a later
// shot. The owner is read back through the running world before anything is delivered: a unit that
// left the world (a dead enemy removed by its area) is no longer asked to attack.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/sound/SoundService.h"
#include "model/combat/KvAttack.h"
#include "model/unit/KvUnitType.h"
#include "model/world/WorldService.h"

namespace engine {
class Collider2D;
}

namespace kv {

class KvAreaPresenter;
class KvCamera;
class KvDamageSet;
class KvPtDcDecorator;
class KvPxEffect;
class KvUnit;
class World;

class KvProjectile : public GoItem, public WiredObject {
public:
  static constexpr float kSoundVolume = 0.5f;

  // Set on the template.
  int _code = 0;
  float _life = 3;
  engine::Transform* _core = nullptr;
  KvUnitType _target = KvUnitType::None;
  std::string _fireSound, _hitSound;

  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};
  LazyWired<SoundService> soundService{this};

  engine::Vec3 from{}, to{}, direction{0, 1, 0};
  KvUnit* owner = nullptr;
  KvUnitKey ownerKey;
  KvAttack attack;
  std::vector<KvPtDcDecorator*> decorators;

  int code() const { return _code; }
  virtual float life() const { return _life; }
  virtual float speed() const { return 0; }
  const std::string& fireSound() const { return _fireSound; }
  const std::string& hitSound() const { return _hitSound; }

  // Stores owner, a copy of the attack, from and to.
  virtual void Fire(KvUnit* owner, const KvAttack& attack, engine::Vec3 from, engine::Vec3 to);
  virtual void OnAnimEvent(const std::string& key) {}
  virtual void OnHitGround() {}
  // A collider entered one of its triggers (through a KvProjectileTrigger).
  virtual void OnTriggerContact(engine::Collider2D& other) {}

  void Ready();
  void BootDecorators();
  void DeadDecorators();
  void HitDecorators(bool isDead);

  static bool IsWall(const engine::Collider2D& collider);
  KvUnit* GetHitUnit(const engine::Collider2D& collider) const;
  KvUnit* ValidateTarget(KvUnit* unit) const;

  // The owner while it is still a unit of the running world; none after it left.
  KvUnit* LiveOwner() const;
  // The owner's delivery for the pairings projectiles deliver (Enemy on Hero, Hero on Enemy);
  // anyOpponent lets every owner attack (the dot field and the explosion).
  bool Deliver(KvUnit& target, KvDamageSet& damages, bool anyOpponent = false);
  // Sound effects without looping at half volume with the replay guard; false when nothing played.
  bool PlaySound(const std::string& name);
  // The running world, its scene side and the pieces projectiles reach through it.
  World* world() const;
  KvAreaPresenter* areaPresenter() const;
  KvCamera* camera() const;
  // The scene parent of pooled things of one unit type; the projectile's own parent without one.
  engine::GameObject* BucketFor(KvUnitType type) const;
  engine::GameObject* parentObject() const;
  // A pooled copy of an effect template under the projectile's parent, at a world position, played.
  KvPxEffect* PlayEffect(KvPxEffect* prefab, engine::Vec3 at) const;
  void ShakeCamera(KvCamShake shake) const;
  void ReturnSelf();

protected:
  void ReadyServices();
};

}  // namespace kv
