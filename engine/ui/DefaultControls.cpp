/*
 * Assembles complete controls out of plain objects, so callers get a working widget from one call.
 * The builders share a pattern: a background that carries the control component, child objects for
 * its parts, references from the control to those parts, and last its starting value. Labels,
 * check marks, fills and handles have raycastTarget off, so pointer hits land on the background,
 * where the control sits. The order matters where a starting value is set, because the parts it
 * may touch are linked first.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {

RectTransform* MakeRect(Transform* parent, const std::string& name, Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->sizeDelta = size;
  return rt;
}

Text* StretchedLabel(Transform* parent, const std::string& name, const std::string& text, Color color,
                     TextAnchor align, float inset) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Stretch();
  // On a stretched rectangle sizeDelta is added to the parent's size, so a negative width makes a
  // margin: inset 8 in a parent 160 wide leaves 144. The height stays the parent's.
  rt->sizeDelta = {-2 * inset, 0};
  auto* t = rt->gameObject().AddComponent<Text>();
  t->setText(text);
  t->color = color;
  t->alignment = align;
  // Otherwise the label, lying on top of its control, would take the pointer hits itself.
  t->raycastTarget = false;
  return t;
}

}  // namespace

Image* DefaultControls::Panel(Transform* parent, Vec2 size, Color color, const std::string& name) {
  auto* img = MakeRect(parent, name, size)->gameObject().AddComponent<Image>();
  img->color = color;
  return img;
}

Text* DefaultControls::Label(Transform* parent, const std::string& text, int fontSize, Vec2 size, const std::string& name) {
  auto* t = MakeRect(parent, name, size)->gameObject().AddComponent<Text>();
  t->fontSize = fontSize;
  t->setText(text);
  return t;
}

Button* DefaultControls::LabeledButton(Transform* parent, const std::string& label, Vec2 size, const std::string& name) {
  // The image and the button share one object, so the visible background is also the area that can
  // be pressed.
  Image* bg = Panel(parent, size, Color::FromBytes(230, 230, 230), name);
  auto* b = bg->gameObject().AddComponent<Button>();
  StretchedLabel(&bg->transform(), "Text", label, Color::FromBytes(30, 30, 30), TextAnchor::MiddleCenter, 8);
  return b;
}

Toggle* DefaultControls::CheckBox(Transform* parent, Vec2 size, const std::string& name) {
  Image* bg = Panel(parent, size, Color::White(), name);
  // The mark takes 60 percent of the box, so a 40 x 40 box holds a 24 x 24 mark.
  Image* check = Panel(&bg->transform(), size * 0.6f, Color::FromBytes(30, 30, 30), "Checkmark");
  check->raycastTarget = false;
  auto* t = bg->gameObject().AddComponent<Toggle>();
  t->graphic = check->WeakSelf<Graphic>();
  // Set after the graphic is linked, so the toggle already knows its check mark when it takes the
  // off state.
  t->SetIsOnWithoutNotify(false);
  return t;
}

Slider* DefaultControls::HorizontalSlider(Transform* parent, Vec2 size, const std::string& name) {
  Image* track = Panel(parent, size, Color::FromBytes(90, 90, 100), name);
  RectTransform* fillArea = RectTransform::Create("Fill Area", &track->transform());
  fillArea->Stretch();
  RectTransform* fill = RectTransform::Create("Fill", &fillArea->transform());
  // With no size of its own, the fill is exactly as large as the span of its anchors within the
  // fill area.
  fill->sizeDelta = {};
  auto* fillImage = fill->gameObject().AddComponent<Image>();
  fillImage->color = Color::FromBytes(90, 160, 240);
  fillImage->raycastTarget = false;
  RectTransform* handleArea = RectTransform::Create("Handle Slide Area", &track->transform());
  handleArea->Stretch();
  RectTransform* handle = RectTransform::Create("Handle", &handleArea->transform());
  // The handle's size comes from the track's height: a 200 x 20 track gets 20 x 30, so the handle
  // stands out above and below.
  handle->sizeDelta = {size.y, size.y * 1.5f};
  handle->gameObject().AddComponent<Image>()->raycastTarget = false;
  auto* s = track->gameObject().AddComponent<Slider>();
  s->fillRect = fill->WeakSelf<RectTransform>();
  s->handleRect = handle->WeakSelf<RectTransform>();
  // Both rectangles are linked by now, so the starting value can be applied to them.
  s->SetValueWithoutNotify(0);
  return s;
}

InputField* DefaultControls::TextField(Transform* parent, const std::string& placeholder, Vec2 size,
                                       const std::string& name) {
  Image* bg = Panel(parent, size, Color::White(), name);
  bg->gameObject().AddComponent<RectMask2D>();  // a long text is cut at the field's edge
  // The placeholder is created before the text, and later siblings draw on top, so typed text lies
  // over it.
  Text* ph = StretchedLabel(&bg->transform(), "Placeholder", placeholder, Color::FromBytes(120, 120, 120),
                            TextAnchor::MiddleLeft, 12);
  Text* text = StretchedLabel(&bg->transform(), "Text", "", Color::FromBytes(20, 20, 20), TextAnchor::MiddleLeft, 12);
  // The line runs on past the field instead of wrapping, and the mask above cuts what sticks out.
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  auto* f = bg->gameObject().AddComponent<InputField>();
  f->textComponent = text->WeakSelf<Text>();
  f->placeholder = ph->WeakSelf<Graphic>();
  f->caretColor = Color::FromBytes(20, 20, 20);
  f->SetTextWithoutNotify("");
  return f;
}

Dropdown* DefaultControls::Choice(Transform* parent, std::vector<std::string> options, Vec2 size, const std::string& name) {
  Image* bg = Panel(parent, size, Color::White(), name);
  Text* caption = StretchedLabel(&bg->transform(), "Label", "", Color::FromBytes(20, 20, 20), TextAnchor::MiddleLeft, 12);
  auto* d = bg->gameObject().AddComponent<Dropdown>();
  // The options and the caption are in place before entry 0 is chosen and shown, since the caption
  // label is created empty.
  d->options = std::move(options);
  d->captionText = caption->WeakSelf<Text>();
  d->SetValueWithoutNotify(0);
  d->RefreshShownValue();
  return d;
}

ScrollRect* DefaultControls::VerticalList(Transform* parent, Vec2 size, RectTransform** contentOut, float spacing,
                                          const std::string& name) {
  Image* view = Panel(parent, size, Color::FromBytes(30, 30, 36), name);
  view->gameObject().AddComponent<RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  RectTransform* content = RectTransform::Create("Content", &view->transform());
  // The content is anchored along the top edge of the view with its pivot at the top, so it takes
  // the view's full width and grows downwards as rows are added.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  auto* group = content->gameObject().AddComponent<VerticalLayoutGroup>();
  group->spacing = spacing;
  // Rows keep the heights they were given: the group neither sets them nor shares out spare height
  // among them.
  group->childForceExpandHeight = false;
  group->childControlHeight = false;
  // The fitter takes the content's height from its rows, which gives the scroll view its range.
  // Three rows of 40 with spacing 10 need 140.
  content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content->WeakSelf<RectTransform>();
  // Rows belong under the content, not the returned view; callers that don't need it pass null.
  if (contentOut) *contentOut = content;
  return scroll;
}

Canvas* DefaultControls::Surface(Transform* parent, const std::string& name) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Stretch();
  auto* c = rt->gameObject().AddComponent<Canvas>();
  // This canvas becomes the nearest one for everything below it, so it needs its own raycaster;
  // the one on the root canvas would not give its graphics pointer hits.
  rt->gameObject().AddComponent<GraphicRaycaster>();
  // The group lets the whole surface be faded or closed to input through one component.
  rt->gameObject().AddComponent<CanvasGroup>();
  return c;
}

}  // namespace engine
