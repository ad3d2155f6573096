/*
 * Opens popups by type and types out the system alert's message. KvuAlerts registers its child
 * popups under their keys; OpenAlertWait displays one, keeps it in opened and finishes when it
 * closes, while OpenAlert starts the same routine without waiting. KvuSystemAlert reveals its text
 * two characters at a time and refuses to hide until isDone is set.
 */
#include "ui/alert/KvuAlerts.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/sound/SoundService.h"
#include "ui/app/App.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

namespace {
constexpr const char* kClearOpen = "<color=#FFFFFF00>";
constexpr const char* kClearClose = "</color>";

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Byte offsets of the UTF-8 characters of s, plus its end.
std::vector<size_t> CharStarts(const std::string& s) {
  // Bytes of the form 10xxxxxx continue a character and are skipped: a two-byte letter followed by
  // "_" gives 0, 2, 3. Cutting at these offsets can't split a character.
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}
}  // namespace

void KvuAlerts::Awake() {
  if (!App::ready()) return;
  RegisterChildren();
}

void KvuAlerts::RegisterChildren() {
  alerts.clear();
  opened.clear();
  for (size_t i = 0; i < transform().childCount(); ++i) {
    auto* popup = transform().GetChild(i)->gameObject().GetComponent<PopupBase>();
    if (!popup) continue;  // the material and craft alerts are driven directly
    auto type = static_cast<KvuAlertType>(popup->GetKey());
    // emplace keeps the first popup of a type; a later duplicate is logged and can't be opened
    // through the map.
    if (!alerts.emplace(type, popup).second) log::error("Alert type registered twice: ", popup->GetKey());
  }
}

void KvuAlerts::HideAll() {
  // Works on a copy, newest first, because a closing alert's OpenLoop erases its entry from
  // opened.
  std::vector<IPopupPanel*> copy(opened.rbegin(), opened.rend());
  for (IPopupPanel* a : copy)
    if (a->isShown()) a->Hide();
  opened.clear();
}

void KvuAlerts::OpenAlert(KvuAlertType type, std::any param) { StartRoutine(OpenAlertWait(type, std::move(param))); }

engine::Routine KvuAlerts::OpenAlertWait(KvuAlertType type, std::any param) {
  return OpenLoop(WeakSelf<KvuAlerts>(), type, std::move(param));
}

engine::Routine KvuAlerts::OpenLoop(engine::Weak<KvuAlerts> self, KvuAlertType type, std::any param) {
  // Holds only a weak reference, since the owner may be gone by the time the alert closes.
  if (!self) co_return;
  auto it = self->alerts.find(type);
  if (it == self->alerts.end()) co_return;
  IPopupPanel* alert = it->second;
  self->opened.push_back(alert);
  alert->Display(param);
  co_await alert->WaitFroClose();
  if (!self) co_return;
  auto& list = self->opened;
  // The entry may already be missing after HideAll, hence the search instead of popping the last
  // one.
  if (auto pos = std::find(list.begin(), list.end(), alert); pos != list.end()) list.erase(pos);
}

// Counts the ticks needed for the talk plus " _". "Hi" makes 4 characters, so (4 - 2) / 2 + 1 = 2
// ticks, showing 1 and then 3 characters.
size_t KvuSystemAlert::TypingSteps(const std::string& talk) {
  size_t length = CharStarts(talk + " _").size() - 1;
  return length < 2 ? 0 : (length - 2) / 2 + 1;  // n = 0, 2, 4, ... while n < L - 1
}

std::string KvuSystemAlert::TypedText(const std::string& talk, size_t step) {
  std::string text = talk + " _";
  std::vector<size_t> starts = CharStarts(text);
  size_t length = starts.size() - 1;
  size_t shown = std::min(length, step * 2 + 1);
  // The rest of the text stays in the label with a transparent color, so line breaks and layout
  // don't shift while typing.
  return text.substr(0, starts[shown]) + kClearOpen + text.substr(starts[shown]) + kClearClose;
}

void KvuSystemAlert::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  if (const auto* s = std::any_cast<std::string>(&param)) message = Trim(*s);
  else if (const auto* c = std::any_cast<const char*>(&param)) message = Trim(*c);
  else message.clear();
  // Reset on each display, so Hide is refused until PlayMessage has finished this message.
  isDone = false;
  StartRoutine(RefreshUI(WeakSelf<KvuSystemAlert>()));
  StartRoutine(PlayMessage(WeakSelf<KvuSystemAlert>(), message, kTypingSpeed));
  if (auto* sound = BeanContainer::GetBean<SoundService>()) sound->PlayFx("poka1", false, 0.5f, true);
}

std::unique_ptr<PopupPanelEaser> KvuSystemAlert::GetPopupEaser() { return std::make_unique<PopupPanelEaserBubble>(this); }

bool KvuSystemAlert::Hide() { return isDone && PopupBaseBP::Hide(); }

engine::Routine KvuSystemAlert::PlayMessage(engine::Weak<KvuSystemAlert> self, std::string talk, float speed) {
  size_t steps = TypingSteps(talk);
  for (size_t i = 0; i < steps; ++i) {
    if (!self) co_return;
    if (self->messageLabel) self->messageLabel->setText(TypedText(talk, i));
    // Speed counts ticks per second in real time; each tick reveals two characters.
    co_await engine::WaitRealSeconds{1 / speed};
  }
  co_await engine::WaitRealSeconds{0.1f};
  if (self) self->isDone = true;
}

engine::Routine KvuSystemAlert::RefreshUI(engine::Weak<KvuSystemAlert> self) {
  if (!self || !self->messageLabel) co_return;
  // Sets the full message invisibly, so that after one frame the preferred height can be measured
  // for the whole text and the box has its final size early in the typing.
  self->messageLabel->setText(std::string(kClearOpen) + self->message + kClearClose);
  co_await engine::WaitFrames{1};
  if (!self || !self->rt()) co_return;
  self->rt()->SetSizeWithCurrentAnchors(engine::Axis::Vertical, self->messageLabel->preferredHeight() + 50);
}

}  // namespace kv
