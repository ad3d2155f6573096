/*
 * Keeps an editable UTF-8 string with a caret stored as a byte offset, and mirrors both into a
 * text component, a placeholder and a caret image. Typed and assigned text both pass through
 * Insert and Filter, so the content rules and the limit hold for either. Activation saves a copy
 * of the text and starts SDL text input; Update then applies the keys of each frame; deactivation
 * stops the input, may restore the copy and raises onEndEdit. Being deselected ends the edit, and
 * ending the edit gives up the selection.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/FontCache.h"

namespace engine {

namespace {

// Continuation bytes have 10 as their top bits. In "é" (C3 A9) only A9 matches.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps back over continuation bytes to the start of a character: from offset 3 in "aé" it returns
// 1, not 2, so an erase never splits a sequence.
size_t PrevBoundary(const std::string& s, size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && IsContinuation(s[i])) --i;
  return i;
}

size_t NextBoundary(const std::string& s, size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && IsContinuation(s[i])) ++i;
  return i;
}

// Starting and stopping text input both ask this, so a headless run does neither.
bool TextInputAvailable() {
  Application* app = Application::Current();
  return app && !app->headless();
}

}  // namespace

size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += !IsContinuation(c);
  return n;
}

void InputField::Awake() {
  Selectable::Awake();
  Refresh();
}

// Listeners are told even when the new text equals the old.
void InputField::setText(std::string t) {
  SetTextWithoutNotify(std::move(t));
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string t) {
  // Text and caret are reset before Insert because Filter and the limit read them: a minus sign,
  // for one, is accepted only at caret 0.
  text_.clear();
  caret_ = 0;
  // The same filter as typing, so a limit or a number field holds whatever the source.
  Insert(t);
  caret_ = text_.size();
  Refresh();
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  ActivateInputField();
}

void InputField::ActivateInputField() {
  // A repeated call must not overwrite original_ with half-edited text, or Escape would restore
  // the wrong string.
  if (focused_) return;
  focused_ = true;
  original_ = text_;
  caret_ = text_.size();
  focusTime_ = Time::unscaledTime();
  EventSystem::current().SetSelectedGameObject(&gameObject());
  if (TextInputAvailable()) {
    if (auto* rt = RectOf(*this); rt && rt->laidOut()) {
      Rect b = rt->ScreenBounds();
      Vec2 screen = Application::Current()->screenSize();
      // SDL counts y down from the top. On a screen 720 high, bounds at y 100 with height 40 give
      // 720 - 100 - 40 = 580.
      SDL_Rect r{static_cast<int>(b.x), static_cast<int>(screen.y - b.y - b.height), static_cast<int>(b.width),
                 static_cast<int>(b.height)};
      SDL_SetTextInputRect(&r);
    }
    SDL_StartTextInput();
  }
  Refresh();
}

void InputField::DeactivateInputField(bool canceled) {
  if (!focused_) return;
  // Cleared first, so a nested call, such as one through OnDeselect, returns at once and onEndEdit
  // fires once per edit.
  focused_ = false;
  if (TextInputAvailable()) SDL_StopTextInput();
  if (canceled && text_ != original_) {
    text_ = original_;
    caret_ = text_.size();
    onValueChanged.Invoke(text_);
  }
  if (EventSystem::current().currentSelectedGameObject() == &gameObject())
    EventSystem::current().SetSelectedGameObject(nullptr);
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  // Ends the edit before the base class disables, keeping the typed text rather than cancelling
  // it.
  DeactivateInputField();
  Selectable::OnDisable();
}

std::string InputField::Filter(const std::string& typed) const {
  std::string out;
  for (size_t i = 0; i < typed.size();) {
    size_t next = NextBoundary(typed, i);
    std::string ch = typed.substr(i, next - i);
    i = next;
    // A multi-byte character leaves c at 0, so the number and alphanumeric cases reject it.
    char c = ch.size() == 1 ? ch[0] : 0;
    if (c == '\r' || c == '\n') {
      if (lineType == LineType::SingleLine) continue;
      ch = "\n";
    } else if (ch.size() == 1 && static_cast<unsigned char>(c) < 0x20) {
      continue;  // control characters never enter the text
    }
    // Inside these cases, continue drops the character by advancing the outer loop, while break
    // keeps it.
    switch (contentType) {
      case ContentType::IntegerNumber:
        if (!(c >= '0' && c <= '9') && !(c == '-' && caret_ == 0 && out.empty() && text_.find('-') == std::string::npos)) continue;
        break;
      case ContentType::DecimalNumber:
        // Searching text_ + out also catches a second point within one input: "1.2.3" becomes
        // "1.23".
        if (!(c >= '0' && c <= '9') && !(c == '.' && (text_ + out).find('.') == std::string::npos) &&
            !(c == '-' && caret_ == 0 && out.empty() && text_.find('-') == std::string::npos))
          continue;
        break;
      case ContentType::Alphanumeric:
        if (!std::isalnum(static_cast<unsigned char>(c))) continue;
        break;
      default: break;
    }
    out += ch;
  }
  return out;
}

void InputField::Insert(const std::string& typed) {
  std::string add = Filter(typed);
  if (characterLimit > 0) {
    // Room is counted in characters and the cut is made in bytes. With a limit of 5 and 3
    // characters present, "héllo" is cut to "hé", which is 3 bytes.
    size_t room = Utf8Length(text_) >= static_cast<size_t>(characterLimit) ? 0 : characterLimit - Utf8Length(text_);
    size_t i = 0, n = 0;
    while (i < add.size() && n < room) {
      i = NextBoundary(add, i);
      ++n;
    }
    add.resize(i);
  }
  if (add.empty()) return;
  text_.insert(caret_, add);
  caret_ += add.size();
}

void InputField::Update() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  std::string before = text_;
  if (Input::GetKeyDown(Keys::Escape)) {
    DeactivateInputField(true);
    return;
  }
  // Deletions and caret moves come before typed text, so text arriving in the same frame lands at
  // the moved caret.
  if (Input::GetKeyDown(Keys::Backspace) && caret_ > 0) {
    size_t p = PrevBoundary(text_, caret_);
    text_.erase(p, caret_ - p);
    caret_ = p;
  }
  if (Input::GetKeyDown(SDLK_DELETE) && caret_ < text_.size()) text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
  if (Input::GetKeyDown(SDLK_LEFT)) caret_ = PrevBoundary(text_, caret_);
  if (Input::GetKeyDown(SDLK_RIGHT)) caret_ = NextBoundary(text_, caret_);
  if (Input::GetKeyDown(SDLK_HOME)) caret_ = 0;
  if (Input::GetKeyDown(SDLK_END)) caret_ = text_.size();
  const std::string& typed = Input::inputString();
  if (!typed.empty()) Insert(typed);
  // Only noted here; the edit ends after onValueChanged, so onEndEdit includes characters typed in
  // the same frame.
  bool submit = Input::GetKeyDown(Keys::Return) && lineType == LineType::SingleLine;
  // Adds the line break only when the typed text did not already bring one.
  if (Input::GetKeyDown(Keys::Return) && lineType == LineType::MultiLineNewline && typed.find('\n') == std::string::npos)
    Insert("\n");
  if (text_ != before) {
    focusTime_ = Time::unscaledTime();  // the caret stays visible while typing
    onValueChanged.Invoke(text_);
  }
  Refresh();
  if (submit) DeactivateInputField();
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) {
    t->richText = false;
    if (contentType == ContentType::Password) t->setText(std::string(Utf8Length(text_), '*'));
    else t->setText(text_);
  }
  // Focus alone hides the placeholder, even while the text is still empty.
  if (Graphic* p = placeholder.Get()) p->setEnabled(text_.empty() && !focused_);
  UpdateCaret();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  UpdateCaret();
}

void InputField::UpdateCaret() {
  Text* t = textComponent.Get();
  if (!t) return;
  Image* caret = caretImage_.Get();
  // The image is made on the first focus as a child of the text. It is held weakly, so it is made
  // again if it has gone.
  if (!caret) {
    if (!focused_) return;
    RectTransform* rt = RectTransform::Create("Caret", &t->transform());
    caret = rt->gameObject().AddComponent<Image>();
    caret->raycastTarget = false;
    caretImage_ = caret->WeakSelf<Image>();
  }
  double since = Time::unscaledTime() - focusTime_;
  // At 0.85 blinks per second a cycle lasts about 1.18 s and the caret shows for its first half. A
  // rate of zero or less keeps it on.
  bool on = focused_ && (caretBlinkRate <= 0 || std::fmod(since * caretBlinkRate, 1.0) < 0.5);
  caret->setEnabled(on);
  if (!on) return;
  caret->color = caretColor;
  RectTransform* crt = caret->rectTransform();
  RectTransform* trt = t->rectTransform();
  if (!crt || !trt) return;
  // The mask has one byte per character, so the offset must be converted: caret 3 in "aé" becomes
  // 2.
  std::string shown = contentType == ContentType::Password ? std::string(Utf8Length(text_.substr(0, caret_)), '*')
                                                           : text_.substr(0, caret_);
  size_t shownCaret = shown.size();
  Vec2 pos = t->CaretPosition(contentType == ContentType::Password ? shownCaret : caret_);
  // Anchoring at the text's pivot makes pos an offset from that pivot to the caret's top-left
  // corner.
  crt->anchorMin = crt->anchorMax = trt->pivot;
  crt->pivot = {0, 1};
  crt->sizeDelta = {caretWidth, static_cast<float>(FontCache::LineSkip(t->fontSize))};
  crt->anchoredPosition = pos;
}

}  // namespace engine
