// The layouts of the bag, chest and material information popups and of the material cell.
#include "hud/popups/bag/KvuBagPopups.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "ui/widgets/TextFitters.h"

namespace kv {

using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;

namespace {

// Builds the material cell shared by the bag strip and the chest grid. The icon sits 10 above the
// centre to leave room for the count; Display moves it to the centre when no count is shown.
GameObject* MakeMaterialCell(Transform* parent) {
  RectTransform* rt = kit::Box(parent, "MaterialCell", {0, 1}, {90, 100}, {});
  kit::CellBack(rt);
  auto* cell = rt->gameObject().AddComponent<KvuMaterialCell>();
  cell->icon = kit::Icon(&rt->transform(), "Icon", {0.5f, 0.5f}, {64, 64}, {0, 10});
  cell->countText = kit::Label(&rt->transform(), "Count", {0.5f, 0}, {88, 28}, {0, 2}, 20, TextAnchor::MiddleCenter);
  // A long count runs past the 88 units of its box and does not wrap.
  cell->countText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([cell] { cell->OnClickItem(); });
  // Left inactive, as this object is a template.
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

void BuildBag(Transform* layer) {
  // No backdrop and no close control: the dungeon bar shows and hides it.
  kit::Frame f = kit::MakeFrame(layer, "BagPopup", {560, 230});
  f.rt->anchoredPosition = {0, -420};
  auto* popup = f.go->AddComponent<KvuBagPopup>();
  // The frame brings its own close button, so it is hidden and gets no listener.
  f.close->gameObject().SetActive(false);
  kit::Localise(f.title, "craft.title.bag");
  f.title->alignment = TextAnchor::MiddleLeft;
  popup->amountText = kit::Label(&f.rt->transform(), "Amount", {1, 1}, {160, 60}, {-20, -12}, 28, TextAnchor::MiddleRight, kit::kLight);
  RectTransform* content = nullptr;
  kit::Scroll(&f.rt->transform(), "Strip", {0.5f, 0}, {500, 110}, {0, 24}, true, &content);
  // The strip reads this width on its first refresh to place new cells beyond its right edge, so
  // it must be set before the bag is displayed.
  content->sizeDelta = {490, 110};
  auto* list = content->gameObject().AddComponent<KvuCollectedList>();
  list->content = content;
  popup->list = list;
}

void BuildChest(Transform* layer) {
  kit::Frame f = kit::MakeFrame(layer, "ChestPopup", {600, 1000});
  auto* popup = f.go->AddComponent<KvuChestPopup>();
  f.close->onClick.AddListener([popup] { popup->OnClickClose(); });
  kit::Localise(f.title, "craft.title.chest");
  RectTransform* content = nullptr;
  popup->scroll = kit::Scroll(&f.rt->transform(), "Grid", {0.5f, 1}, {520, 880}, {0, -96}, false, &content);
  auto* list = content->gameObject().AddComponent<KvuChestList>();
  list->content = content;
  // Five columns and eight rows of cells, each 100 by 110, give 500 by 880, which fills the height
  // of the scroll area exactly.
  list->cols = 5;
  list->rows = 8;
  popup->list = list;
}

void BuildInfo(Transform* layer) {
  kit::Frame f = kit::MakeFrame(layer, "MaterialInfoPopup", {560, 360});
  auto* popup = f.go->AddComponent<KvuMaterialInfoPopup>();
  f.close->onClick.AddListener([popup] { popup->OnClickClose(); });
  popup->title = f.title;
  kit::Panel(&f.rt->transform(), "IconBack", {0.5f, 1}, {112, 112}, {0, -90}, kit::kSlot);
  // The icon of 96 sits 8 lower than its back of 112, which leaves a margin of 8 all round.
  popup->icon = kit::Icon(&f.rt->transform(), "Icon", {0.5f, 1}, {96, 96}, {0, -98});
  popup->description = kit::Label(&f.rt->transform(), "Description", {0.5f, 1}, {500, 40}, {0, -220}, 24, TextAnchor::UpperCenter);
  // Text taller than the 40 given here stays visible until the popup has measured it and fitted
  // the box.
  popup->description->verticalOverflow = engine::VerticalWrapMode::Overflow;
}

}  // namespace

// Both lists fetch their cells under this key.
void RegisterBagTemplates() { kit::Register(craftui::kMaterialCell, MakeMaterialCell); }

void BuildBagPopups(Transform* layer) {
  RegisterBagTemplates();
  BuildBag(layer);
  BuildChest(layer);
  BuildInfo(layer);
}

}  // namespace kv
