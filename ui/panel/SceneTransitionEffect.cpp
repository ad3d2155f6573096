/*
 * Plays a loading effect as awaited tasks: Display fades the canvas group in, holds, then hands
 * over to Hide for the fade-out.
 */
#include "ui/panel/SceneTransitionEffect.h"

#include "engine/ui/Canvas.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

void SceneTransitionEffect::Awake() {
  canvas = GetComponent<engine::Canvas>();
  cg = GetComponent<engine::CanvasGroup>();
}

namespace {
engine::Routine Fade(engine::CanvasGroup* cg, float to) {
  if (cg) co_await TweenExtensions::AlphaTo(cg, EaseType::easeInQuad, 0.4f, to);
}
}  // namespace

engine::Task<void> SceneTransitionEffect::Display() {
  // The object may be destroyed during a wait; the weak handle is tested before members are
  // touched again.
  auto self = WeakSelf<SceneTransitionEffect>();
  if (canvas) canvas->setEnabled(true);
  gameObject().SetActive(true);
  co_await engine::WaitFrames{1};
  if (!self) co_return;
  if (cg) cg->alpha = 0;
  co_await Fade(cg, 1);
  co_await engine::WaitSeconds{0.75f};
  if (!self) co_return;
  co_await Hide();
}

// Waits 0.2 s before its 0.4 s fade.
engine::Task<void> SceneTransitionEffect::Hide() {
  auto self = WeakSelf<SceneTransitionEffect>();
  co_await engine::WaitSeconds{0.2f};
  if (!self) co_return;
  co_await Fade(cg, 0);
}

}  // namespace kv
