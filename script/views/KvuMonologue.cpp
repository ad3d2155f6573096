/*
 * Plays a text line by line, revealing each bit by bit and then waiting for the reader. Play runs
 * PlayTalk for one line and holds until Read sets the read flag, which it does only once PlayTalk
 * has set isDone. Both routines check a weak reference after their waits, since the component may
 * be gone by then.
 */
#include "script/views/KvuMonologue.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/sound/GoSfx.h"
#include "script/views/TextReveal.h"
#include "ui/widgets/TextFitters.h"

namespace kv {

void KvuMonologue::Awake() {
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  if (canvas) canvas->setEnabled(false);
  BeanContainer::LazyDI(this);
}

int KvuMonologue::StepCount(size_t length) {
  int steps = 0;
  // Written as i + 1 < length because length - 1 would wrap round at 0; lengths 0 and 1 give no
  // steps.
  for (size_t i = 0; i + 1 < length; i += kStep) ++steps;
  return steps;
}

engine::Routine KvuMonologue::Play(std::string dialog, float speed) {
  engine::Weak<KvuMonologue> self = WeakSelf<KvuMonologue>();
  std::vector<std::string> lines = SplitLines(dialog);
  isPlaying = true;
  if (message) message->setText("");
  if (canvas) canvas->setEnabled(true);
  for (const std::string& line : lines) {
    // Reset for each line, or the tap for the last one would skip this one too.
    read = false;
    GoItemRef<GoSfx> sfx = soundService ? soundService->PlayFx("talk", false, 0.5f, true) : nullptr;
    co_await PlayTalk(line, speed);
    if (!self.Get()) co_return;
    if (GoSfx* s = sfx.Get()) s->Stop();
    while (!read) {
      co_await engine::WaitFrames{1};
      if (!self.Get()) co_return;
    }
  }
  co_await engine::WaitSeconds{0.25f};
  if (!self.Get()) co_return;
  if (canvas) canvas->setEnabled(false);
  isPlaying = false;
}

engine::Routine KvuMonologue::PlayTalk(std::string line, float speed) {
  engine::Weak<KvuMonologue> self = WeakSelf<KvuMonologue>();
  if (doneIcon) doneIcon->gameObject().SetActive(false);
  isDone = false;
  std::vector<std::string> chars = SplitCharacters(line + " _");
  // Speed 4 waits 0.25 seconds a step; zero or less waits 0 instead of dividing.
  const float step = speed > 0 ? 1 / speed : 0;
  for (size_t i = 0; i + 1 < chars.size(); i += kStep) {
    if (message) message->setText(RevealText(chars, std::min(i, chars.size()) + 1));
    if (textFitter) textFitter->RefreshSize();
    co_await engine::WaitSeconds{step};
    if (!self.Get()) co_return;
  }
  co_await engine::WaitSeconds{0.1f};
  if (!self.Get()) co_return;
  if (doneIcon) doneIcon->gameObject().SetActive(true);
  co_await engine::WaitSeconds{0.5f};
  if (!self.Get()) co_return;
  isDone = true;
}

void KvuMonologue::Read() {
  // Taps before the line is done are dropped, not remembered.
  if (isDone) read = true;
}

}  // namespace kv
