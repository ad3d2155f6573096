/*
 * Shows a waiting panel through a delayed fade and hides it by deactivating its object.
 */
#include "ui/panel/WaitingPanel.h"

#include "engine/ui/Canvas.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

void WaitingPanel::Awake() {
  if (!panel) panel = GetComponent<engine::CanvasGroup>();
}

void WaitingPanel::Show() {
  if (!panel) panel = GetComponent<engine::CanvasGroup>();
  // Set before activation, so a panel shown earlier does not reappear for a moment at its old full
  // alpha.
  if (panel) panel->alpha = 0.05f;
  gameObject().SetActive(true);
  easeRoutine.Stop();
  if (!panel) return;
  auto fade = [](engine::CanvasGroup* g) -> engine::Routine {
    g->alpha = 0.05f;
    co_await engine::WaitRealSeconds{0.1f};
    co_await TweenExtensions::AlphaTo(g, EaseType::easeInOutQuad, 0.2f, 1);
  };
  easeRoutine = StartRoutine(fade(panel));
}

void WaitingPanel::Hide() { gameObject().SetActive(false); }

}  // namespace kv
