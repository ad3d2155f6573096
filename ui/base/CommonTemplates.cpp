/*
 * Builds the shared user-interface objects in code and registers a builder for each under its
 * template name. Each builder creates the visuals under the given parent, adds the controlling
 * component, connects it to its labels and parts where it needs them, and returns the root object.
 * The order matters: AddComponent runs Awake at once, so whatever Awake looks up must already be
 * there, and fields assigned afterwards are not yet visible to it. Button handlers hold weak
 * references to the root and find the component when clicked.
 */
#include "ui/base/CommonTemplates.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "ui/alert/CommonAlertBox.h"
#include "ui/alert/CommonToastMessage.h"
#include "ui/alert/PointingLabel.h"
#include "ui/widgets/TextFitters.h"
#include "ui/panel/Panels.h"
#include "ui/panel/WaitingPanel.h"
#include "ui/popup/BlackPanel.h"

namespace kv {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;

namespace {

// The fallback is used when there is no string service, when the text is empty, or when the answer
// is the key itself: "alert.ok" coming back as "alert.ok" shows as "OK".
std::string Label(const char* key, const char* fallback) {
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  std::string text = sb ? sb->Get(key) : std::string();
  return text.empty() || text == key ? fallback : text;
}

// Adds one button to a footer and ties it to a CommonAlertBox method. Buttons are 220 wide, so a
// pair at -125 and 125 has 250 - 220 = 30 units between them.
void AddButton(Transform* footer, GameObject* box, const char* name, const char* key, const char* fallback, float x,
               void (CommonAlertBox::*handler)()) {
  engine::Button* b = DefaultControls::LabeledButton(footer, Label(key, fallback), {220, 80}, name);
  RectOf(*b)->anchoredPosition = {x, 0};
  auto weak = box->WeakSelf();
  // MakeAlertBox adds the CommonAlertBox only after all buttons, so the component cannot be
  // captured here and is looked up at each click. The weak reference makes a click after the box
  // is destroyed do nothing.
  b->onClick.AddListener([weak, handler] {
    if (GameObject* go = weak.Get())
      if (auto* alert = go->GetComponent<CommonAlertBox>()) (alert->*handler)();
  });
}

// Builds the box with a message area and five alternative footers, one for each set of buttons.
// The footers' object names are data: they are parsed back into alert types at the end, so
// renaming one drops it from the map.
GameObject* MakeAlertBox(Transform* parent) {
  engine::Image* bg = DefaultControls::Panel(parent, {600, 300}, Color::FromBytes(250, 246, 232), "AlertBox");
  GameObject* root = &bg->gameObject();
  root->AddComponent<engine::CanvasGroup>();
  engine::Text* message = DefaultControls::Label(&root->transform(), "", 30, {540, 100}, "Message");
  message->color = Color::FromBytes(40, 32, 28);
  message->alignment = engine::TextAnchor::MiddleCenter;
  message->raycastTarget = false;
  RectTransform* mrt = RectOf(*message);
  mrt->anchorMin = {0, 0};
  mrt->anchorMax = {1, 1};
  // With anchors at the parent's corners this is a margin, not a size: 600 - 60 = 540 wide and 300
  // - 160 = 140 high. The shift of 40 upwards leaves room for the 100-unit button strip.
  mrt->sizeDelta = {-60, -160};
  mrt->anchoredPosition = {0, 40};

  RectTransform* bottom = RectTransform::Create("Bottom", &root->transform());
  bottom->SetAnchor({0.5f, 0}, {560, 100}, {0, 0});
  bottom->pivot = {0.5f, 0};
  // Every footer stretches over the same strip, so their buttons overlap if more than one is
  // active.
  auto footer = [&](const char* name) {
    RectTransform* f = RectTransform::Create(name, &bottom->transform());
    f->Stretch();
    return &f->transform();
  };
  Transform* ok = footer("Ok");
  AddButton(ok, root, "Ok", "alert.ok", "OK", 0, &CommonAlertBox::OnClickOk);
  Transform* okCancel = footer("OkCancel");
  AddButton(okCancel, root, "Cancel", "alert.cancel", "Cancel", -125, &CommonAlertBox::OnClickCancel);
  AddButton(okCancel, root, "Ok", "alert.ok", "OK", 125, &CommonAlertBox::OnClickOk);
  Transform* yesNo = footer("YesNo");
  AddButton(yesNo, root, "No", "alert.no", "No", -125, &CommonAlertBox::OnClickNo);
  AddButton(yesNo, root, "Yes", "alert.yes", "Yes", 125, &CommonAlertBox::OnClickYes);
  Transform* retry = footer("Retry");
  AddButton(retry, root, "Retry", "alert.retry", "Retry", 0, &CommonAlertBox::OnClickRetry);
  Transform* update = footer("Update");
  AddButton(update, root, "Update", "alert.update", "Update", 0, &CommonAlertBox::OnClickUpdate);

  auto* box = root->AddComponent<CommonAlertBox>();
  box->textLabel = message;
  box->bottom = &bottom->transform();
  box->footers.clear();
  // Awake ran inside AddComponent before the fields were set; fill the footers now.
  for (size_t i = 0; i < bottom->transform().childCount(); ++i) {
    // Only direct children are read, so the buttons inside a footer, also named "Ok" or "Retry",
    // are not taken for footers. A name that is no alert type is skipped.
    Transform* child = bottom->transform().GetChild(i);
    if (auto type = ParseAlertBoxType(child->gameObject().name())) box->footers[*type] = child;
  }
  return root;
}

GameObject* MakeBlackPanel(Transform* parent) {
  engine::Image* image = DefaultControls::Panel(parent, {6000, 6000}, Color::Black(), "BlackPanel");
  GameObject* go = &image->gameObject();
  // Starts fully transparent. The group is added before BlackPanel so that it exists when that
  // component's Awake runs.
  go->AddComponent<engine::CanvasGroup>()->alpha = 0;
  go->AddComponent<BlackPanel>();
  return go;
}

GameObject* MakeToast(Transform* parent) {
  engine::Image* bg = DefaultControls::Panel(parent, {560, 70}, Color::White(), "CommonToastAlert");
  // The toast and its text take no part in raycasts, so touches reach whatever lies beneath while
  // it is shown.
  bg->raycastTarget = false;
  GameObject* go = &bg->gameObject();
  go->AddComponent<engine::CanvasGroup>()->alpha = 0;
  engine::Text* text = DefaultControls::Label(&go->transform(), "", 28, {540, 60}, "Message");
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  auto* toast = go->AddComponent<CommonToastMessage>();
  toast->message = text;
  return go;
}

GameObject* MakeWaitingPanel(Transform* parent) {
  // Half-transparent black, large enough to reach well past the parent's edges. Unlike the
  // toast's, this background is not taken out of raycasting.
  engine::Image* bg = DefaultControls::Panel(parent, {6000, 6000}, Color(0, 0, 0, 0.5f), "WaitingPanel");
  GameObject* go = &bg->gameObject();
  go->AddComponent<engine::CanvasGroup>();
  engine::Text* text = DefaultControls::Label(&go->transform(), "...", 40, {300, 60}, "Dots");
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  go->AddComponent<WaitingPanel>();
  return go;
}

// Sits at the top of the push layer; its body slides down from 310 units above.
GameObject* MakePushAlert(Transform* parent) {
  RectTransform* root = RectTransform::Create("PushAlert", parent);
  // Anchored along the whole top edge, so a width delta of 0 means as wide as the parent, with a
  // fixed height of 200 hanging down from the top.
  root->anchorMin = {0, 1};
  root->anchorMax = {1, 1};
  root->pivot = {0.5f, 1};
  root->sizeDelta = {0, 200};
  engine::Image* body = DefaultControls::Panel(&root->transform(), {680, 180}, Color::FromBytes(52, 56, 72), "Body");
  RectOf(*body)->anchorMin = RectOf(*body)->anchorMax = {0.5f, 1};
  RectOf(*body)->pivot = {0.5f, 1};
  engine::Text* title = DefaultControls::Label(&body->transform(), "", 30, {640, 50}, "Title");
  RectOf(*title)->anchoredPosition = {0, 50};
  // Neither text takes raycasts, so a tap on the words reaches the button on the body and hides
  // the alert.
  title->raycastTarget = false;
  engine::Text* text = DefaultControls::Label(&body->transform(), "", 26, {640, 90}, "Message");
  RectOf(*text)->anchoredPosition = {0, -25};
  text->raycastTarget = false;
  auto* alert = root->gameObject().AddComponent<PushAlert>();
  alert->titleText = title;
  alert->bodyText = text;
  alert->body = RectOf(*body);
  // The button sits on the body, not on the root, so only the visible banner reacts and not the
  // full-width strip around it.
  auto* button = body->gameObject().AddComponent<engine::Button>();
  auto weak = root->gameObject().WeakSelf();
  button->onClick.AddListener([weak] {
    if (GameObject* go = weak.Get())
      if (auto* a = go->GetComponent<PushAlert>()) a->OnClickHide();
  });
  return &root->gameObject();
}

GameObject* MakePointingLabel(Transform* parent) {
  RectTransform* root = RectTransform::Create("PointingLabel", parent);
  // The root has no size and serves as the point that PointingLabel::Arrange positions; bubble and
  // pointer are placed relative to it.
  root->sizeDelta = {0, 0};
  root->gameObject().AddComponent<engine::CanvasGroup>();
  engine::Image* bubble = DefaultControls::Panel(&root->transform(), {100, 50}, Color::FromBytes(255, 250, 220), "Bubble");
  bubble->raycastTarget = false;
  engine::Text* text = DefaultControls::Label(&bubble->transform(), "", 26, {80, 40}, "Text");
  text->color = Color::FromBytes(40, 32, 28);
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  // Sizes the bubble from its text plus padding. Arrange depends on it twice, for the bubble's
  // width and for the bubble's transform, and does nothing without it.
  auto* fitter = bubble->gameObject().AddComponent<TextOutFitterLimit>();
  fitter->target = text;
  fitter->padding = {24, 16};
  engine::Image* arrow = DefaultControls::Panel(&root->transform(), {16, 16}, Color::FromBytes(255, 250, 220), "Pointer");
  arrow->raycastTarget = false;
  // Awake picks up the root's CanvasGroup and RectTransform here, so the group has to be added
  // earlier; the remaining parts are assigned by hand below.
  auto* label = root->gameObject().AddComponent<PointingLabel>();
  label->message = text;
  label->textFitter = fitter;
  label->pointer = &arrow->transform();
  return &root->gameObject();
}

}  // namespace

// Each name is tested on its own, so repeated calls do no harm, and a builder already registered
// under one of these names is kept rather than replaced.
void RegisterCommonTemplates() {
  if (!engine::Templates::Has(PointingLabel::kTemplate)) engine::Templates::Register(PointingLabel::kTemplate, MakePointingLabel);
  if (!engine::Templates::Has(PushAlert::kTemplate)) engine::Templates::Register(PushAlert::kTemplate, MakePushAlert);
  if (!engine::Templates::Has(CommonAlertBox::kTemplate)) engine::Templates::Register(CommonAlertBox::kTemplate, MakeAlertBox);
  if (!engine::Templates::Has(BlackPanel::kTemplate)) engine::Templates::Register(BlackPanel::kTemplate, MakeBlackPanel);
  if (!engine::Templates::Has(CommonToastMessage::kTemplate))
    engine::Templates::Register(CommonToastMessage::kTemplate, MakeToast);
  if (!engine::Templates::Has(WaitingPanel::kTemplate)) engine::Templates::Register(WaitingPanel::kTemplate, MakeWaitingPanel);
}

}  // namespace kv
