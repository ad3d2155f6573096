/*
 * Play drives the whole life of one pooled effect: it restarts the animation, starts the parts,
 * and on a top-level effect launches a coroutine that hands the object back after the clip's
 * length. Awake must have wired the services and the animator first. Weak handles link the
 * coroutine, the sound listener and the followed target to objects that may vanish in between.
 */
#include "presentation/effect/KvPxEffectAnimator.h"

#include "foundation/json/JsonRecord.h"
#include "ui/app/App.h"

namespace kv {

std::shared_ptr<engine::AnimatorController> KvPxEffectAnimator::SharedController() {
  // Built on the first call and shared from then on, so a change made to it would reach every
  // effect that uses it.
  static const auto controller = engine::AnimatorController::WithStates(
      {EnumName(KvPixelAnimState::Birth), EnumName(KvPixelAnimState::Play), EnumName(KvPixelAnimState::Death)});
  return controller;
}

void KvPxEffectAnimator::Awake() {
  if (!App::ready()) return;
  BeanContainer::LazyDI(this);
  if (!animator) animator = GetComponent<engine::Animator>();
  CollectSubEffects(subEffects);
  if (animator) {
    // Remembers the animator that really got the listener, so OnDestroy unhooks that one even if
    // the public field is changed later.
    listened_ = animator->WeakSelf<engine::Animator>();
    soundListener_ =
        animator->AddEventListener([self = WeakSelf<KvPxEffectAnimator>()](const engine::AnimationEvent& e) {
          if (e.functionName != "OnSoundFx") return;
          if (KvPxEffectAnimator* fx = self.Get()) fx->OnSoundFx(e.stringParameter);
        });
  }
}

void KvPxEffectAnimator::OnDestroy() {
  if (engine::Animator* a = listened_.Get()) a->RemoveEventListener(soundListener_);
}

void KvPxEffectAnimator::Play() {
  // From the start: a pooled copy may still stand in its last play's state.
  if (animator) animator->CrossFade(EnumName(KvPixelAnimState::Play), 0, -1, 0);
  if (!isSub()) {
    // A replay must cancel the earlier countdown, or it would pull the effect back in the middle
    // of the new run.
    returnRoutine_.Stop();
    returnRoutine_ = StartRoutine(ReturnAfter(WeakSelf<KvPxEffectAnimator>(), GetAnimLen(KvPixelAnimState::Play)));
  }
  PlaySubEffects(subEffects);
}

engine::Routine KvPxEffectAnimator::ReturnAfter(engine::Weak<KvPxEffectAnimator> self, float seconds) {
  if (seconds > 0) {
    co_await engine::WaitSeconds{seconds};
  } else {
    co_await engine::WaitFrames{1};
  }
  // Both checks follow the wait, since the effect can be destroyed or already pooled by then.
  if (KvPxEffectAnimator* fx = self.Get(); fx && !fx->isInPool) fx->ReturnToPool(fx->goPooler.get());
}

float KvPxEffectAnimator::GetAnimLen(KvPixelAnimState state) const {
  auto* set = animator
                  ? dynamic_cast<const engine::AnimatorOverrideController*>(animator->runtimeAnimatorController().get())
                  : nullptr;
  if (!set) return 0;
  engine::ClipPtr clip = (*set)[EnumName(state)];
  return clip ? clip->length() : 0;
}

void KvPxEffectAnimator::SetTraceTarget(engine::Transform* target) {
  traceTarget = target ? target->gameObject().WeakSelf() : engine::Weak<engine::GameObject>();
}

void KvPxEffectAnimator::LateUpdate() {
  if (engine::GameObject* target = traceTarget.Get()) transform().setLocalPosition(target->transform().position());
}

void KvPxEffectAnimator::OnSoundFx(const std::string& name) {
  if (soundService) soundService->PlayFx(name, false, kSoundVolume, true);
}

void KvPxEffectAnimator::OnGoingIntoPool() {
  traceTarget.Reset();
  returnRoutine_.Stop();
}

}  // namespace kv
