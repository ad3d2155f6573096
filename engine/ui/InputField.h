// Input field: a selectable that edits text typed on the keyboard or through the IME
// (engine::Input::inputString(), fed by SDL text input, which the field starts while it has focus).
//
// A tap focuses it; a tap elsewhere, Return (single line) or Escape ends editing. Escape restores the
// text from before the edit. Backspace and Delete remove one character (a whole UTF-8 sequence); Left,
// Right, Home and End move the caret. characterLimit counts characters, not bytes. The text component
// shows the text with rich tags off, so typed tags stay text; the placeholder shows while it is empty.
#pragma once
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
  enum class LineType { SingleLine, MultiLineNewline };

  Weak<Text> textComponent;
  Weak<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  int characterLimit = 0;  // 0: no limit
  float caretBlinkRate = 0.85f;  // blinks per second
  float caretWidth = 2;
  Color caretColor = Color::White();
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void setText(std::string t);
  void SetTextWithoutNotify(std::string t);
  bool isFocused() const { return focused_; }
  size_t caretPosition() const { return caret_; }  // in bytes
  void ActivateInputField();
  void DeactivateInputField(bool canceled = false);

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override {}
  void OnDeselect() override { DeactivateInputField(); }

protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

private:
  std::string Filter(const std::string& typed) const;
  void Insert(const std::string& s);
  void Refresh();
  void UpdateCaret();
  std::string text_, original_;
  size_t caret_ = 0;
  bool focused_ = false;
  double focusTime_ = 0;
  Weak<Image> caretImage_;
};

// Number of code points in UTF-8 text.
size_t Utf8Length(const std::string& s);

}  // namespace engine
