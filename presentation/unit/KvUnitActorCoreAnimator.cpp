/*
 * Matches a clip event's function name against four receiver names and fires the topic of that
 * name with the event's string, which is how keys and sounds reach the core.
 */
#include "presentation/unit/KvUnitActorCoreAnimator.h"

namespace kv {

// Until this has run animator() is null, and the core skips its animator calls as if there were
// none.
void KvUnitActorCoreAnimator::Awake() { _animator = GetComponent<engine::Animator>(); }

void KvUnitActorCoreAnimator::OnAnimEvent(const std::string& key) { onAnimEvent.Fire(key); }
void KvUnitActorCoreAnimator::OnSoundFx(const std::string& key) { onSoundFx.Fire(key); }
void KvUnitActorCoreAnimator::OnMeleeFx(const std::string& key) { onMeleeFx.Fire(key); }
void KvUnitActorCoreAnimator::OnMiningFx(const std::string& key) { onMiningFx.Fire(key); }

void KvUnitActorCoreAnimator::OnAnimationEvent(const engine::AnimationEvent& e) {
  // Clip events name their receiver; events for receivers elsewhere in the body are not ours.
  const std::string& name = e.functionName;
  if (name == "OnAnimEvent") OnAnimEvent(e.stringParameter);
  else if (name == "OnSoundFx") OnSoundFx(e.stringParameter);
  else if (name == "OnMeleeFx") OnMeleeFx(e.stringParameter);
  else if (name == "OnMiningFx") OnMiningFx(e.stringParameter);
}

}  // namespace kv
