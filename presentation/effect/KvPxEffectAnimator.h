// A pooled effect played by an animator: its "Play" state runs the effect's clip, and the effect
// returns itself to the pool once that clip's length of game time has passed (one frame later when
// the clip is missing or empty). Parts below it (Sub effects) play with it and go back with it.
// It can follow a transform, and it plays the sound effects its clips name ("OnSoundFx" events).
//
// Template factories build the effect inactive, so the creation step sees the whole hierarchy when
// the pool first activates a copy.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/sound/SoundService.h"
#include "model/world/WorldService.h"
#include "presentation/effect/KvPxEffect.h"

namespace kv {

class KvPxEffectAnimator : public KvPxEffect, public WiredObject {
 public:
  static constexpr float kSoundVolume = 0.5f;

  // The animator to play; the one on this object when left unset.
  engine::Animator* animator = nullptr;
  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};
  LazyWired<SoundService> soundService{this};
  std::vector<KvPxEffect*> subEffects;
  // Followed each frame while set; its transform's world position becomes the effect's local one.
  engine::Weak<engine::GameObject> traceTarget;

  // The states every effect animator has, with empty clips that a template's sheet overrides by name.
  static std::shared_ptr<engine::AnimatorController> SharedController();

  void Play() override;
  // Seconds of the clip the override set gives the state; 0 without an override set or clip.
  float GetAnimLen(KvPixelAnimState state) const;
  void SetTraceTarget(engine::Transform* target);
  void OnSoundFx(const std::string& name);
  void OnGoingIntoPool() override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static engine::Routine ReturnAfter(engine::Weak<KvPxEffectAnimator> self, float seconds);

  engine::RoutineHandle returnRoutine_;
  engine::Weak<engine::Animator> listened_;
  int soundListener_ = 0;
};

}  // namespace kv
