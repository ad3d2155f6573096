/*
 * Keeps a chosen index within the options and builds a temporary popup of buttons to change it. A
 * click toggles Show and Hide; Show puts a full-screen blocker and then the list directly under
 * the root canvas, and an option's button passes its index back to Set. The weak pointer to the
 * list doubles as the open/closed state.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

// With three options, 7 is stored as 2 and -1 as 0; with none, 0 is stored without calling
// std::clamp, whose upper bound would be -1. The caption is refreshed even when the index stays
// the same, since the options may have changed, but listeners hear only of real changes.
void Dropdown::Set(int v, bool notify) {
  int n = static_cast<int>(options.size());
  v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  bool changed = v != value_;
  value_ = v;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  if (Text* t = captionText.Get())
    t->setText(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : "");
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  expanded() ? Hide() : Show();
}

// The popup hangs under the root canvas, not under this object, so it has to be removed
// explicitly.
void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

std::vector<Button*> Dropdown::items() const {
  std::vector<Button*> out;
  if (GameObject* list = list_.Get()) list->GetComponentsInChildren<Button>(out);
  return out;
}

void Dropdown::Show() {
  if (expanded()) return;
  Canvas* nearest = nullptr;
  for (Transform* t = &transform(); t && !nearest; t = t->parent()) nearest = t->gameObject().GetComponent<Canvas>();
  RectTransform* self = RectOf(*this);
  if (!nearest || !self || !self->laidOut()) return;
  Canvas* root = nearest->rootCanvas();
  Transform* rootT = &root->transform();
  float sf = root->scaleFactor > 0 ? root->scaleFactor : 1;

  // A transparent full-screen blocker takes taps outside the list.
  RectTransform* block = RectTransform::Create("Blocker", rootT);
  block->Stretch();
  auto* blockImage = block->gameObject().AddComponent<Image>();
  blockImage->color = Color::Clear();
  auto* blockButton = block->gameObject().AddComponent<Button>();
  blockButton->tintTransition = false;
  blockButton->onClick.AddListener([w = WeakSelf<Dropdown>()] {
    if (Dropdown* d = w.Get()) d->Hide();
  });
  blocker_ = block->gameObject().WeakSelf();

  Rect b = self->ScreenBounds();
  float height = itemHeight * static_cast<float>(options.size());
  RectTransform* list = RectTransform::Create("Dropdown List", rootT);
  list->anchorMin = list->anchorMax = {0, 0};
  list->pivot = {0, 1};
  list->sizeDelta = {b.width / sf, height};
  // The pivot makes this the list's top edge. At scale 2, a field at y 400 with height 140 and
  // five 60-unit items give top 200 and height 300; 200 - 300 is negative, so top becomes 270 +
  // 300 = 570 and the list spans 270 to 570.
  float top = b.y / sf;
  if (top - height < 0) top = (b.y + b.height) / sf + height;  // no room below: open upwards
  list->anchoredPosition = {b.x / sf, top};
  list->gameObject().AddComponent<Image>()->color = listColor;
  list_ = list->gameObject().WeakSelf();

  for (size_t i = 0; i < options.size(); ++i) {
    RectTransform* item = RectTransform::Create("Item " + std::to_string(i), &list->transform());
    item->anchorMin = {0, 1};
    item->anchorMax = {1, 1};
    item->pivot = {0.5f, 1};
    item->sizeDelta = {0, itemHeight};
    item->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
    auto* bg = item->gameObject().AddComponent<Image>();
    bg->color = static_cast<int>(i) == value_ ? Color::FromBytes(70, 70, 90) : listColor;
    auto* button = item->gameObject().AddComponent<Button>();
    int index = static_cast<int>(i);
    button->onClick.AddListener([w = WeakSelf<Dropdown>(), index] {
      if (Dropdown* d = w.Get()) {
        // Closing comes first, so value listeners find the dropdown collapsed.
        d->Hide();
        d->setValue(index);
      }
    });
    RectTransform* label = RectTransform::Create("Label", &item->transform());
    label->Stretch();
    label->sizeDelta = {-20, 0};
    auto* text = label->gameObject().AddComponent<Text>();
    text->fontSize = itemFontSize;
    text->color = textColor;
    text->alignment = TextAnchor::MiddleLeft;
    text->raycastTarget = false;
    text->setText(options[i]);
  }
}

// Clearing the pointers makes expanded() false at once; a call while closed has no effect.
void Dropdown::Hide() {
  if (GameObject* b = blocker_.Get()) Destroy(b);
  if (GameObject* l = list_.Get()) Destroy(l);
  blocker_.Reset();
  list_.Reset();
}

}  // namespace engine
