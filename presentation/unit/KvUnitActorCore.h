// The pooled visual body of every unit: named anchors, the animation state machine with the
// template's clip set and an animation clock, the colours of all its sprites, its collider, light
// colliders and radar, and the decorators that give a template its own behaviour. Actors, handlers,
// decorators and projectiles reach the visual side of a unit only through it; it plays what it is told
// and reports animation starts, ends and events.
//
// Template factories build the body inactive and add this component to its root; the creation steps
// (Awake) then see the whole hierarchy when the pool first activates a copy.
//
// A body whose animator sits on its own root also receives the clips' "OnMeleeFx" and "OnMiningFx"
// events itself; with the animator on a child only the relay hears them (and nobody listens there).
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/sound/SoundService.h"
#include "model/unit/KvUnitActorCore.h"
#include "model/unit/KvUnitState.h"
#include "model/world/WorldService.h"
#include "presentation/effect/KvEffectType.h"
#include "presentation/unit/KvColliderTag.h"
#include "presentation/unit/KvUnitAnimInfo.h"

namespace engine {
class Collider2D;
class LightCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class KvUnit;
class KvHero;
class KvEnemy;
class KvNpc;
class KvObject;
class KvResource;
class KvBuilding;
class KvBuildingWork;
class KvUnitActorCoreAnimator;
class KvUnitCoreDecorator;
class KvUnitRadar;

class KvUnitActorCore : public KvColliderTag,
                        public WiredObject,
                        public KvIUnitActorCore,
                        public engine::AnimationEventReceiver {
public:
  // Template settings.
  std::shared_ptr<engine::AnimatorOverrideController> _overrideController;
  std::vector<std::shared_ptr<engine::AnimatorOverrideController>> _controllers;
  int _code = 0;
  // The hero's target marker: its offset from the unit's position and its size.
  engine::Vec2 targetAnchor{0, 0};
  engine::Vec2 targetSize{1, 1};
  KvUnitMoveMode _moveMode = KvUnitMoveMode::Normal;
  KvEffectType _deadEffect = KvEffectType::None;
  std::string _deadSound;

  LazyWired<SoundService> soundService{this};
  LazyWired<WorldService> worldService{this};

  engine::Transform *balloonAnchor = nullptr, *bodyAnchor = nullptr, *spawnAnchor = nullptr,
                    *meleeFxAnchor = nullptr, *mainBody = nullptr, *gateAnchor = nullptr, *frontAnchor = nullptr;
  std::vector<engine::Transform*> projAnchors;

  KvUnit* unit = nullptr;
  KvUnitAnimInfo animInfo;
  std::vector<KvUnitCoreDecorator*> decorators;
  KvUnitRadar* radar = nullptr;
  EventKvUnitAnimator onAnimEvent;
  EventKvUnitAnimatorInfo onAnimStart, onAnimDone;
  engine::RoutineHandle popRoutine;
  engine::Collider2D* coll2D = nullptr;
  KvUnitActorCoreAnimator* animator = nullptr;
  std::unordered_map<KvUnitState, std::string> animOverride;
  KvUnitState currentAnim = KvUnitState::None;
  std::vector<engine::LightCollider2D*> litColliders;
  // Navigation obstacles are not carried by any template: the painted navigation mesh already leaves
  // out every cell a unit body stands on.
  std::vector<engine::SpriteRenderer*> allSprites;

  int code() const { return _code; }
  void setCode(int c) { _code = c; }
  KvUnitMoveMode moveMode() const { return _moveMode; }
  KvEffectType deadEffect() const { return _deadEffect; }
  engine::Transform* prjAnchor() const { return projAnchors.empty() ? nullptr : projAnchors.front(); }

  KvHero* hero() const;
  KvEnemy* enemy() const;
  KvNpc* npc() const;
  KvObject* obj() const;
  KvResource* resource() const;
  KvBuilding* building() const;
  engine::SpriteRenderer* spriteRenderer() const { return allSprites.empty() ? nullptr : allSprites.front(); }

  void Boot(KvUnit* unit);
  void ReadyAnimator();
  void ReadyComponents(bool on);
  void SetOverrideController(int index);
  void SetAnimation(KvUnitState state, float normalizedTimeOffset = 0);
  void SetAnimOverride(KvUnitState state, const std::string& anim);
  bool HasOverrideAnim(KvUnitState state) const;
  float GetAnimLen(KvUnitState state) const;
  // Ends after GetAnimLen(state) x rate seconds counted at the unit's attack speed.
  engine::Routine WaitForAnimDone(KvUnitState state, float rate);
  void SetAnimSpeed(float speed);
  float GetAnimSpeed() const;
  void SetTint(engine::Color c);
  void SetColor(engine::Color c);
  void SetOutLineColor(engine::Color c);
  void SetSide(KvUnitFaceSide side);
  void TurnCollider(bool on);
  void OnDead();
  void OnBack();
  void OnTouch(KvHero& hero) override;
  void OnWorkStart(KvBuildingWork& work) override;
  void OnWorkDone(KvBuildingWork& work) override;
  void PlayPop(float duration);
  void OnMeleeFx(const std::string& key);
  void OnMiningFx(const std::string& key);
  // Clip events of an animator on the core's own object: the two effect receivers above.
  void OnAnimationEvent(const engine::AnimationEvent& e) override;

  engine::Vec3 balloonAnchorPosition() const override;
  engine::Vec3 gateAnchorPosition() const override;

  // The pool takes the core back: decorators get OnReturn.
  void OnGoingIntoPool() override;

  // The animation clock's step, by the frame's scaled time (Update calls it).
  void StepClock(float scaledDelta);

protected:
  void Awake() override;
  void Update() override;

private:
  static engine::Routine Pop(engine::Weak<KvUnitActorCore> self, float duration);
  static engine::Routine WaitRoutine(engine::Weak<KvUnitActorCore> self, float remaining);
  void PlaySound(const std::string& key);
  void PlayEffect(const std::string& key, engine::Vec3 position);
  engine::Animator* stateMachine() const;
};

}  // namespace kv
