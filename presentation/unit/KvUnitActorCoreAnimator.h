// The animation relay: sits beside a unit body's animator and turns the clips' animation events
// (receiver name + string key) into events of the same name. An event without listeners does nothing.
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "presentation/unit/KvUnitAnimInfo.h"

namespace kv {

class KvUnit;

class KvUnitActorCoreAnimator : public engine::Component, public engine::AnimationEventReceiver {
public:
  EventKvUnitAnimator onAnimEvent, onMeleeFx, onMiningFx, onSoundFx;
  // The animator on the same object, taken when the component wakes.
  engine::Animator* _animator = nullptr;
  // Set by the core; radars read it when the collider sits on the relay's object.
  KvUnit* unit = nullptr;

  engine::Animator* animator() const { return _animator; }
  void Boot(KvUnit* u) { unit = u; }

  // Receivers named by clip events.
  void OnAnimEvent(const std::string& key);
  void OnSoundFx(const std::string& key);
  void OnMeleeFx(const std::string& key);
  void OnMiningFx(const std::string& key);

  void OnAnimationEvent(const engine::AnimationEvent& e) override;

protected:
  void Awake() override;
};

}  // namespace kv
