/*
 * Shows, hides and animates the alert icon. Show activates the object before it starts the bounce,
 * and the bounce then loops until OnDisable stops it, so deactivating the object also ends the
 * motion.
 */
#include "behaviour/npc/KvNpcQuestAlert.h"

#include "engine/render/SpriteRenderer.h"
#include "foundation/scene/ease/EaseRunner.h"

namespace kv {

void KvNpcQuestAlert::Show(Type type) {
  gameObject().SetActive(true);
  if (!bounceRoutine.IsRunning()) bounceRoutine = StartRoutine(Bounce(WeakSelf<KvNpcQuestAlert>()));
  if (icon) {
    if (type == Type::QuestClear) icon->sprite = satisfied;
    else if (type == Type::Quest) icon->sprite = inProgress;
    else if (type == Type::Ready) icon->sprite = ready;
  }
  shown = type;
}

void KvNpcQuestAlert::Hide() {
  shown = Type::None;
  gameObject().SetActive(false);
}

bool KvNpcQuestAlert::isShown() const { return gameObject().activeSelf(); }

void KvNpcQuestAlert::OnDisable() {
  bounceRoutine.Stop();
  bounceRoutine = {};
  // Cleared so that the next Show starts from rest, not from the height at which the bounce was
  // cut.
  if (anchor) anchor->setLocalPosition({0, 0, 0});
}

engine::Routine KvNpcQuestAlert::Bounce(engine::Weak<KvNpcQuestAlert> self) {
  while (true) {
    for (int half = 0; half < 2; ++half) {
      const bool up = half == 0;
      EaseRunner runner(up ? EaseType::easeInQuad : EaseType::easeOutQuad, kBounceHalf);
      while (runner.IsPlaying()) {
        const float t = runner.Run();
        // Resolved anew each frame, as the alert may be destroyed while the routine waits.
        KvNpcQuestAlert* a = self.Get();
        if (!a || !a->anchor) co_return;
        // With t at 0.25, y is 0.025 going up and 0.075 coming down.
        const float y = up ? kBounceHeight * t : kBounceHeight * (1 - t);
        a->anchor->setLocalPosition({0, y, 0});
        co_await engine::WaitFrames{1};
      }
    }
  }
}

}  // namespace kv
