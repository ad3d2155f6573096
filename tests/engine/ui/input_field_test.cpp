/*
 * Drives an input field with scripted taps, keys and text, and checks its text, focus, caret and
 * end-of-edit reports. The fixture builds the field on a panel with one label for the text and one
 * for the placeholder, and collects each reported text in a list. The helpers schedule an input
 * and step the application, so its effect can be checked as soon as they return. Text reaches the
 * field only while it has focus, so most tests call Focus first.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/InputField.h"

namespace uitest {
namespace {

class InputFieldTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    Image* bg = Panel("Field", rootT(), {360, 780}, {500, 80}, Color::FromBytes(30, 30, 30));
    field = bg->gameObject().AddComponent<InputField>();
    RectTransform* trt = RectTransform::Create("Text", &bg->transform());
    trt->Stretch();
    text = trt->gameObject().AddComponent<Text>();
    // The labels lie over the panel, so they are taken out of hit testing and the tap lands on the
    // field itself.
    text->raycastTarget = false;
    RectTransform* prt = RectTransform::Create("Placeholder", &bg->transform());
    prt->Stretch();
    placeholder = prt->gameObject().AddComponent<Text>();
    placeholder->setText("Name");
    placeholder->raycastTarget = false;
    field->textComponent = text->WeakSelf<Text>();
    field->placeholder = placeholder->WeakSelf<Graphic>();
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    run->Step();
  }
  // Sent as a text event, not as key presses, so one call can carry several characters. Without
  // focus the text is dropped.
  void Type(const std::string& s) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Text;
    e.text = s;
    run->Schedule(e);
    run->Step(1);
  }
  void Key(int key) {
    run->PressKey(key);
    run->Step(1);
  }
  // Taps the middle of the field and steps far enough for the tap to finish. It does not check
  // that focus was gained, because one test needs it to be refused.
  void Focus() {
    run->Tap({360, 780});
    run->Step(3);
  }

  InputField* field = nullptr;
  Text* text = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesAndTypedTextArrives) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  Focus();
  ASSERT_TRUE(field->isFocused());
  EXPECT_FALSE(placeholder->enabled());
  Type("Hello ");
  Type("세계");
  EXPECT_EQ(field->text(), "Hello 세계");
  EXPECT_EQ(text->text(), "Hello 세계");
  // The caret counts bytes, not characters: six for the Latin part and three for each of the two
  // Korean letters make 12.
  EXPECT_EQ(field->caretPosition(), field->text().size());
  Key(Keys::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Hello 세계"}));
}

TEST_F(InputFieldTest, EditingKeysWorkOnWholeCharacters) {
  Focus();
  Type("añ日b");
  Key(Keys::Backspace);
  EXPECT_EQ(field->text(), "añ日");
  Key(Keys::Backspace);  // a three-byte character goes in one press
  EXPECT_EQ(field->text(), "añ");
  // The caret steps over the whole two-byte letter, so x lands between a and ñ and never inside a
  // character.
  Key(SDLK_LEFT);
  Type("x");
  EXPECT_EQ(field->text(), "axñ");
  Key(SDLK_HOME);
  Key(SDLK_DELETE);
  EXPECT_EQ(field->text(), "xñ");
  Key(SDLK_END);
  Type("z");
  EXPECT_EQ(field->text(), "xñz");
}

TEST_F(InputFieldTest, LimitsAndContentTypesFilterTypedAndSetText) {
  struct Case {
    InputField::ContentType type;
    // Zero means no limit.
    int limit;
    std::string typed, expected;
  };
  // A minus counts only at the start of an integer, and only the first point of a decimal is kept,
  // so 1.5.2x becomes 1.52.
  const Case cases[] = {
      {InputField::ContentType::Standard, 3, "가나다라", "가나다"},  // characters, not bytes
      {InputField::ContentType::IntegerNumber, 0, "-12a3-", "-123"},
      {InputField::ContentType::DecimalNumber, 0, "1.5.2x", "1.52"},
      {InputField::ContentType::Alphanumeric, 0, "ab c!1", "abc1"},
      {InputField::ContentType::Standard, 0, "line\none\t", "lineone"},  // single line: no breaks or tabs
  };
  for (const Case& c : cases) {
    field->contentType = c.type;
    field->characterLimit = c.limit;
    // Empties the field before it takes focus, so the text of the previous case cannot mix with
    // this one.
    field->SetTextWithoutNotify("");
    Focus();
    Type(c.typed);
    EXPECT_EQ(field->text(), c.expected) << c.typed;
    // Editing is closed first; the same text is then set directly, to show that both ways pass the
    // same filter.
    field->DeactivateInputField();
    field->SetTextWithoutNotify(c.typed);
    EXPECT_EQ(field->text(), c.expected) << "set: " << c.typed;
  }
}

TEST_F(InputFieldTest, EscapeRestoresAndTapElsewhereEndsEditing) {
  field->setText("keep");
  Focus();
  Type("xx");
  EXPECT_EQ(field->text(), "keepxx");
  // Goes back to the text the field held when it gained focus, dropping both typed letters.
  Key(Keys::Escape);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "keep");

  Focus();
  Type("!");
  run->Tap({50, 50});  // empty canvas
  run->Step(3);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "keep!");
  EXPECT_EQ(ended.back(), "keep!");
}

TEST_F(InputFieldTest, TypedTagsStayTextAndPasswordsAreMasked) {
  Focus();
  Type("<color=#ff0000>x</color>");
  // The tags must arrive as one literal run without a colour. Were they read as markup, the run
  // would hold only x.
  EXPECT_EQ(text->currentLayout().lines.at(0).runs.at(0).text, "<color=#ff0000>x</color>");
  EXPECT_FALSE(text->currentLayout().lines[0].runs[0].color.has_value());
  field->contentType = InputField::ContentType::Password;
  field->SetTextWithoutNotify("비밀");
  // One star per character, not per byte: two letters of three bytes each show as two stars. The
  // field itself keeps the real text.
  EXPECT_EQ(text->text(), "**");
  EXPECT_EQ(field->text(), "비밀");
}

TEST_F(InputFieldTest, NonInteractableFieldIgnoresTapsAndTyping) {
  field->interactable = false;
  Focus();
  EXPECT_FALSE(field->isFocused());
  Type("x");
  EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace uitest
