/*
 * Drives toggles, a slider and a dropdown with simulated taps and drags, and checks both the
 * resulting state and the notifications sent. Each widget test builds its objects under the
 * fixture's root, attaches a listener that records values, queues input on the runner and steps it
 * before looking at the outcome. Tap positions are worked out from the centres and sizes given
 * when the boxes are made, so moving a box means moving its taps. The last test swaps the shared
 * clipboard and address opener for recording doubles and removes them again.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UrlOpener.h"

namespace uitest {
namespace {

using WidgetTest = UiTest;

// Covers the group rule in both forms: by default a tap can move the choice but not clear it, and
// with allowSwitchOff the last toggle may go off too.
TEST_F(WidgetTest, TogglesInAGroupKeepOneOn) {
  auto* group = canvasGo->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::pair<int, bool>> changes;
  for (int i = 0; i < 3; ++i) {
    // The centres lie at x 100, 300 and 500, each box 100 wide, so a tap at 300 lands on the
    // second toggle.
    Image* bg = Panel("Toggle", rootT(), {100.f + 200 * i, 780}, {100, 100});
    Image* check = Panel("Check", &bg->transform(), {50, 50}, {40, 40}, Color::Black());
    // The check mark lies over the middle of its toggle, where the tap falls, so it must not be a
    // target itself.
    check->raycastTarget = false;
    Toggle* t = bg->gameObject().AddComponent<Toggle>();
    t->graphic = check->WeakSelf<Graphic>();
    // The starting state is set before the toggle joins the group and before the listener exists,
    // so the recorded changes come from taps alone.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    t->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back({i, on}); });
    toggles.push_back(t);
  }
  run->Step();
  run->Tap({300, 780});
  run->Step(3);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->graphic->enabled());
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));  // the old one goes off first
  run->Tap({300, 780});  // the one that is on cannot switch itself off
  run->Step(3);
  EXPECT_TRUE(toggles[1]->isOn());
  group->allowSwitchOff = true;
  run->Tap({300, 780});
  run->Step(3);
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, SliderFollowsTheFingerWithinItsRange) {
  RectTransform* track = Box("Slider", rootT(), {360, 780}, {400, 40});  // x 160..560
  RectTransform* fillArea = RectTransform::Create("Fill Area", &track->transform());
  fillArea->Stretch();
  RectTransform* fill = RectTransform::Create("Fill", &fillArea->transform());
  // With no size of its own the fill spans exactly its anchors, which is why anchorMax.x can be
  // read as the filled share.
  fill->sizeDelta = {};
  fill->gameObject().AddComponent<Image>()->raycastTarget = false;
  track->gameObject().AddComponent<Image>();
  Slider* s = track->gameObject().AddComponent<Slider>();
  s->fillRect = fill->WeakSelf<RectTransform>();
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  run->Step();
  run->Tap({260, 780});
  run->Step(3);
  // The half goes up to 3, not to the even neighbour 2.
  EXPECT_EQ(s->value(), 3);  // 100 / 400 of the way, 2.5 rounded
  run->Drag({260, 780}, {700, 790}, 4);  // past the end: clamps
  run->Step(7);
  EXPECT_EQ(s->value(), 10);
  // The listener hears the rounded value, not the raw 2.5.
  EXPECT_EQ(seen.front(), 3);
  EXPECT_EQ(seen.back(), 10);
  EXPECT_NEAR(fill->anchorMax.x, 1, 1e-6f);
  // Values set from code are clamped like those from a finger, and the fill follows at once,
  // without another step.
  s->setValue(-4);
  EXPECT_EQ(s->value(), 0);
  EXPECT_NEAR(fill->anchorMax.x, 0, 1e-6f);
}

TEST_F(WidgetTest, DropdownOpensChoosesAndClosesOnAnOutsideTap) {
  Image* bg = Panel("Dropdown", rootT(), {360, 1000}, {300, 60});
  RectTransform* cap = RectTransform::Create("Caption", &bg->transform());
  cap->Stretch();
  Text* caption = cap->gameObject().AddComponent<Text>();
  caption->raycastTarget = false;
  Dropdown* d = bg->gameObject().AddComponent<Dropdown>();
  d->options = {"English", "한국어", "日本語"};
  d->captionText = caption->WeakSelf<Text>();
  // Options and caption were assigned as plain members, so the caption is brought up to date by
  // hand before the first check.
  d->RefreshShownValue();
  std::vector<int> chosen;
  d->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
  run->Step();
  EXPECT_EQ(caption->text(), "English");

  run->Tap({360, 1000});
  run->Step(3);
  ASSERT_TRUE(d->expanded());
  ASSERT_EQ(d->items().size(), 3u);
  // The list opens below: items of 60 from y = 970 downwards; the third is centred at 970 - 150.
  run->Tap({360, 820});
  run->Step(3);
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(caption->text(), "日本語");
  // One choice gives one notification, carrying the index and not the text.
  EXPECT_EQ(chosen, std::vector<int>{2});

  run->Tap({360, 1000});
  run->Step(3);
  ASSERT_TRUE(d->expanded());
  // This point is far from both the box and its list, so the list closes and the earlier choice
  // stays.
  run->Tap({50, 50});
  run->Step(3);
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(d->value(), 2);
}

TEST(KitsTest, ClipboardAndAddressDoublesRecordAndUnsafeAddressesAreRefused) {
  auto clip = std::make_shared<RecordingClipboard>();
  Clipboard::Set(clip);
  EXPECT_TRUE(Clipboard::Current().SetText("코드 1234"));
  EXPECT_EQ(Clipboard::Current().GetText(), "코드 1234");
  // Reading the text back does not count as a write.
  EXPECT_EQ(clip->writes.size(), 1u);
  Clipboard::Set(nullptr);

  auto opener = std::make_shared<RecordingUrlOpener>();
  UrlOpener::Set(opener);
  // The scheme is compared without regard to case, and an accepted scheme is not enough: an
  // address with nothing after it or with a line break inside is refused.
  struct Case {
    const char* url;
    bool ok;
  };
  for (Case c : {Case{"https://example.org/help", true}, Case{"HTTP://example.org", true},
                 Case{"mailto:support@example.org", true}, Case{"file:///etc/passwd", false},
                 Case{"javascript:alert(1)", false}, Case{"https://", false}, Case{"https://a\nb", false},
                 Case{"", false}}) {
    EXPECT_EQ(UrlOpener::Open(c.url), c.ok) << c.url;
  }
  // Just the three accepted addresses reach the opener; the five refused ones are stopped before
  // it.
  EXPECT_EQ(opener->opened.size(), 3u);
  UrlOpener::Set(nullptr);
  // The desktop opener refuses the same addresses before asking the system.
  EXPECT_FALSE(SdlUrlOpener().Open("file:///etc/passwd"));
}

}  // namespace
}  // namespace uitest
