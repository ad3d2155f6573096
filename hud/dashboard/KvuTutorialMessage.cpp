/*
 * Shows and hides one hint panel: Awake, Display and Hide all go through a setup step that does
 * its work once, then the shown flag and the easer are driven together, and a waiting routine
 * polls that flag.
 */
#include "hud/dashboard/KvuTutorialMessage.h"

#include "behaviour/input/KvuTouchPad.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/strings/StringBundleService.h"
#include "ui/app/App.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

void KvuTutorialMessage::Awake() {
  if (App::ready()) Ready();
}

void KvuTutorialMessage::Ready() {
  // The easer doubles as the mark that setup is done, so whichever caller comes first does it.
  if (easer) return;
  BeanContainer::LazyDI(this);
  canvas_ = GetComponent<engine::Canvas>();
  if (!text) text = gameObject().GetComponentInChildren<engine::Text>();
  easer = std::make_unique<PopupPanelEaserPop>(this);
}

void KvuTutorialMessage::Display(const std::any&) {
  Ready();
  const char* key = touchPad && touchPad->UseKeyboard() ? "tutorial.snap.key" : "tutorial.snap.touch";
  if (text) text->setText(strings ? strings->Get(key) : key);
  shown = true;
  easer->Show();
}

bool KvuTutorialMessage::Hide() {
  Ready();
  shown = false;
  easer->Hide();
  return true;
}

engine::Routine KvuTutorialMessage::WaitFroClose() { return WaitLoop(WeakSelf<KvuTutorialMessage>()); }

// Holds only a weak handle, so the wait also ends when the panel is destroyed while still shown.
engine::Routine KvuTutorialMessage::WaitLoop(engine::Weak<KvuTutorialMessage> self) {
  while (self && self->shown) co_await engine::WaitFrames{1};
}

}  // namespace kv
