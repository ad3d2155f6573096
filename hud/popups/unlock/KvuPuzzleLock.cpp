/*
 * Runs a combination lock from click to opening. Each button steps its own face and reports to the
 * lock, which compares the faces with their answers and, when they all match, plays OpenLoop
 * between the start and done callbacks given to Display.
 */
#include "hud/popups/unlock/KvuPuzzleLock.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/scene/tween/TweenExtensions.h"

namespace kv {

void KvuRollingButton::OnClickButton() {
  // Wraps round: with 4 faces, value 3 goes to 0. The test for empty avoids a modulo by zero.
  if (!sprites.empty()) value = (value + 1) % static_cast<int>(sprites.size());
  Refresh();
  if (onClick) onClick();
}

void KvuRollingButton::Refresh() {
  if (icon && value >= 0 && value < static_cast<int>(sprites.size())) icon->sprite = sprites[value];
}

void KvuRollingLock::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!graphicRaycaster) graphicRaycaster = GetComponent<engine::GraphicRaycaster>();
}

void KvuRollingLock::Display(std::function<void()> start, std::function<void()> done) {
  onStartUnlock = std::move(start);
  onUnlockDone = std::move(done);
  for (KvuRollingButton* b : buttons)
    if (b) b->Display([this] { OnClickButton(); });
}

// Null entries are skipped, so they cannot hold the lock shut.
bool KvuRollingLock::IsUnlocked() const {
  for (const KvuRollingButton* b : buttons)
    if (b && !b->IsUnlocked()) return false;
  return true;
}

void KvuRollingLock::OnClickButton() {
  // The flag stops a second OpenLoop; the raycaster is switched off so the faces take no more
  // clicks during the animation.
  if (opening || !IsUnlocked()) return;
  opening = true;
  if (graphicRaycaster) graphicRaycaster->setEnabled(false);
  StartRoutine(OpenLoop(WeakSelf<KvuRollingLock>()));
}

// Flashes to white and back, fades out, then pauses: 0.25 + 0.25 + 0.5 + 0.5 = 1.5 seconds with
// background and group set. The handle is tested after each step because the lock may go
// meanwhile.
engine::Routine KvuRollingLock::OpenLoop(engine::Weak<KvuRollingLock> self) {
  if (self->onStartUnlock) self->onStartUnlock();
  if (!self) co_return;
  if (self->background) {
    const engine::Color was = self->background->color;
    co_await TweenExtensions::ColorTo(self->background, EaseType::easeOutQuad, 0.25f, engine::Color::White());
    if (!self) co_return;
    co_await TweenExtensions::ColorTo(self->background, EaseType::easeInQuad, 0.25f, was);
    if (!self) co_return;
  }
  if (self->canvasGroup) co_await TweenExtensions::AlphaTo(self->canvasGroup, EaseType::easeInQuad, 0.5f, 0);
  if (!self) co_return;
  co_await engine::WaitSeconds{0.5f};
  if (!self) co_return;
  self->opening = false;
  if (self->onUnlockDone) self->onUnlockDone();
}

}  // namespace kv
