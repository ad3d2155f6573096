/*
 * Shows a chooser of labelled entries and reports the chosen key to the callback that came with
 * the set. OnDisplay stores the set, and Refresh swaps the old items for new ones from the pool
 * and sizes the paper and the scroll content by LayoutFor. A press runs from the item's button to
 * KvuMenuItem::OnClickItem and on to the popup, which calls onSelect and hides. The item template
 * must be registered before the popup is first shown.
 */
#include "hud/popups/dungeon/KvuMenuPopup.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "hud/popups/dungeon/DpKit.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

void KvuMenuItem::Display(int k, const std::string& label, std::function<void(int)> click) {
  key = k;
  onClick = std::move(click);
  if (text) text->setText(label);
}

void KvuMenuItem::SetPos(float x, float y) { rt()->anchoredPosition = {x, y}; }

// Not debounced: the list closes on the first choice anyway.
void KvuMenuItem::OnClickItem() {
  if (onClick) onClick(key);
}

// Takes the paper's height, the content's height and whether to scroll from the entry count. If
// the entries need 400 and the limit is 1000, the paper is 425, the content 385 and nothing
// scrolls. With a limit of 400 the paper stops at 400 and the list scrolls.
KvuMenuPopup::Layout KvuMenuPopup::LayoutFor(size_t count, float visibleHeight) {
  const float h = static_cast<float>(count) * kItemSpacing;
  const float limit = visibleHeight - kScreenMargin;
  return {std::min(h + 25, limit), h - 15, h + 25 >= limit};
}

std::unique_ptr<PopupPanelEaser> KvuMenuPopup::GetPopupEaser() { return dpop::PopEaserOverTop(this); }

void KvuMenuPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  if (const auto* set = std::any_cast<KvuMenuDataSet>(&param)) menuSet = *set;
  else {
    log::error("Menu popup needs a menu set");
    // Emptied so that a wrong parameter cannot bring back the entries and callback of an earlier
    // showing.
    menuSet = {};
  }
  Refresh();
}

void KvuMenuPopup::Refresh() {
  BeanContainer::LazyDI(this);
  if (goPooler)
    for (KvuMenuItem* item : items) goPooler->Return(item);
  items.clear();
  float h = 0;
  for (const KvuMenuData& data : menuSet.menus) {
    auto* item = goPooler ? goPooler->Get<KvuMenuItem>(KvuMenuItem::kTemplate, &content->gameObject()) : nullptr;
    if (!item) break;
    // A pooled item may still carry an earlier key and callback; Display replaces both along with
    // the label.
    item->Display(data.key, data.text, [this](int k) { OnClickItem(k); });
    item->SetPos(0, -h);
    items.push_back(item);
    h += kItemSpacing;
  }
  const float visible = App::mainUI() ? App::mainUI()->GetSceneSize().y : 1560;
  const Layout layout = LayoutFor(menuSet.menus.size(), visible);
  rt()->sizeDelta = {kWidth, layout.height};
  if (scrollRect) {
    scrollRect->vertical = layout.scrolls;
    // Ends any glide left from an earlier showing, which could carry the list away from the top
    // position set below.
    scrollRect->StopMovement();
  }
  // An empty set gives a content height of -15, hence the floor at zero.
  content->sizeDelta = {content->sizeDelta.x, std::max(0.f, layout.contentHeight)};
  content->anchoredPosition = {0, 0};
}

void KvuMenuPopup::OnClickItem(int key) {
  log::error("key:", key);
  // The choice is delivered while this popup is still open; hiding comes after the callback
  // returns.
  if (menuSet.onSelect) menuSet.onSelect(key);
  Hide();
}

namespace {
engine::GameObject* MakeMenuItem(engine::Transform* parent) {
  engine::RectTransform* rt = kit::Box(parent, "MenuItem", {0.5f, 1}, {480, 76}, {});
  // Top pivot, so that SetPos(0, -h) places the item's upper edge.
  rt->pivot = {0.5f, 1};
  auto* face = kit::Slice(kit::ImageOn(rt, dpop::Art("button_wood"), engine::Color::FromBytes(156, 107, 63)), 2);
  face->raycastTarget = true;
  engine::Text* label = kit::Label(&rt->transform(), "Text", {0.5f, 0.5f}, {452, 68}, {0, 2}, 28,
                                   engine::TextAnchor::MiddleCenter, dpop::kLight);
  auto* item = rt->gameObject().AddComponent<KvuMenuItem>();
  item->text = label;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([item] { item->OnClickItem(); });
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}
}  // namespace

void RegisterMenuItemTemplate() {
  if (!engine::Templates::Has(KvuMenuItem::kTemplate)) engine::Templates::Register(KvuMenuItem::kTemplate, MakeMenuItem);
}

KvuMenuPopup* BuildMenuPopup(engine::Transform* layer) {
  auto* popup = dpop::MakePopup<KvuMenuPopup>(layer, "MenuPopup", {KvuMenuPopup::kWidth, 280});
  engine::RectTransform* view = engine::RectTransform::Create("Viewport", &popup->gameObject().transform());
  view->Stretch();
  // Takes off the 25 that LayoutFor adds: entries needing 400 get a paper of 425 and a view of
  // 400, which holds the content of 385.
  view->sizeDelta = {0, -25};
  view->anchoredPosition = {0, 0};
  view->gameObject().AddComponent<engine::RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::RectTransform* content = engine::RectTransform::Create("Content", &view->transform());
  // Tied to the view's top edge, so the content grows downwards and position zero shows the first
  // entry.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  scroll->content = content->WeakSelf<engine::RectTransform>();
  scroll->viewport = view->WeakSelf<engine::RectTransform>();
  popup->content = content;
  popup->scrollRect = scroll;
  return popup;
}

}  // namespace kv
