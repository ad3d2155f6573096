/*
 * Builds ready-made controls on the root canvas and drives them with scripted taps, drags and
 * text. A Step after building lays the controls out, and the Steps after each input let it take
 * effect before the state is read. Points are in canvas units, equal to pixels here, with y
 * counted from the bottom.
 */
#include "UiFixture.h"
#include "engine/ui/DefaultControls.h"

namespace uitest {
namespace {

using DefaultControlsTest = UiTest;

TEST_F(DefaultControlsTest, ListOfButtonsInASurfaceTapsScrollsAndSwitchesOff) {
  Canvas* surface = DefaultControls::Surface(rootT());
  RectTransform* content = nullptr;
  ScrollRect* list = DefaultControls::VerticalList(&surface->transform(), {600, 1000}, &content, 10);
  int clicks[20] = {};
  for (int i = 0; i < 20; ++i) {
    Button* b = DefaultControls::LabeledButton(&content->transform(), "Cell " + std::to_string(i), {0, 100});
    b->onClick.AddListener([&clicks, i] { ++clicks[i]; });
  }
  run->Step(2);
  EXPECT_NEAR(content->size().y, 20 * 100 + 19 * 10, 0.01f);
  // The list's top is at 1280; the second cell spans 1170..1070 from the top edge down.
  run->Tap({360, 1120});
  run->Step(3);
  EXPECT_EQ(clicks[1], 1);
  // Without inertia the list stops where the drag leaves it, so the final position is exact.
  list->inertia = false;
  run->Drag({360, 500}, {360, 900}, 4);
  run->Step(10);
  EXPECT_NEAR(content->anchoredPosition.y, 300, 0.5f) << "400 dragged, the first 100 pass the threshold";
  for (int c : clicks) EXPECT_LE(c, 1) << "a drag over cells clicks none";
  float y = content->anchoredPosition.y;

  surface->setEnabled(false);
  // The list has moved up by 300, so this point is now 160 + 300 = 460 below the content's top, on
  // cell 4 at 110 units a cell. A surface still taking input would raise the total to 2.
  run->Tap({360, 1120});
  run->Step(3);
  int total = 0;
  for (int c : clicks) total += c;
  EXPECT_EQ(total, 1);
  EXPECT_EQ(content->anchoredPosition.y, y);
}

TEST_F(DefaultControlsTest, SmallControlsAreWiredToTheirParts) {
  Toggle* check = DefaultControls::CheckBox(rootT());
  RectOf(*check)->anchoredPosition = {-200, 400};  // centre (160, 1180)
  Slider* slider = DefaultControls::HorizontalSlider(rootT());
  RectOf(*slider)->anchoredPosition = {0, 200};  // x 160..560 at y 980
  InputField* field = DefaultControls::TextField(rootT(), "Name");
  RectOf(*field)->anchoredPosition = {0, 0};
  Dropdown* choice = DefaultControls::Choice(rootT(), {"a", "b"});
  RectOf(*choice)->anchoredPosition = {0, -200};
  run->Step();

  run->Tap({160, 1180});
  run->Step(3);
  EXPECT_TRUE(check->isOn());
  EXPECT_TRUE(check->graphic->enabled());

  // 300 units along a slider 400 wide: (460 - 160) / 400 = 0.75.
  run->Tap({460, 980});
  run->Step(3);
  EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
  EXPECT_NEAR(slider->handleRect->anchorMin.x, 0.75f, 0.01f);

  run->Tap({360, 780});
  run->Step(3);
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Text;
  e.text = "Ada";
  run->Schedule(e);
  run->Step(2);
  EXPECT_EQ(field->text(), "Ada");
  EXPECT_FALSE(field->placeholder->enabled());

  run->Tap({360, 580});
  run->Step(3);
  EXPECT_TRUE(choice->expanded());
  EXPECT_FALSE(field->isFocused()) << "tapping another control ends editing";
}

}  // namespace
}  // namespace uitest
