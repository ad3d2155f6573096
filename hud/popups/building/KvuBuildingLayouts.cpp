// The layouts of the building and craft popups and of their pooled cells, at the design size.
#include "engine/ui/Canvas.h"
#include "hud/HudScene.h"
#include "hud/popups/building/KvuBuildingPopups.h"
#include "hud/popups/kit/KvuPopupKit.h"

namespace kv {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;

namespace {

// Makes one building cell and returns it switched off, so whoever takes it has to activate it.
// StaticBuildingCell does so for the cells fixed in a popup.
GameObject* MakeBuildingItem(Transform* parent) {
  RectTransform* rt = kit::Box(parent, "BuildingItem", {0.5f, 1}, {240, 260}, {});
  kit::CellBack(rt);
  auto* item = rt->gameObject().AddComponent<KvuBuildingItem>();
  item->icon = kit::Icon(&rt->transform(), "Icon", {0.5f, 1}, {160, 160}, {0, -20});
  item->nameLabel = kit::Label(&rt->transform(), "Name", {0.5f, 0}, {228, 64}, {0, 12}, 24, TextAnchor::MiddleCenter);
  // Both marks sit on the same spot in the top right corner, green for buildable and red for
  // short, so only one of them can be seen properly at a time.
  item->alertBuildable = &kit::Panel(&rt->transform(), "AlertBuild", {1, 1}, {28, 28}, {-8, -8}, Color::FromBytes(92, 196, 96))->gameObject();
  item->alertShort = &kit::Panel(&rt->transform(), "AlertShort", {1, 1}, {28, 28}, {-8, -8}, Color::FromBytes(214, 64, 52))->gameObject();
  item->button = rt->gameObject().AddComponent<engine::Button>();
  // The listener captures the item made in this call, so each cell reports its own press.
  item->button->onClick.AddListener([item] { item->OnClickItem(); });
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

GameObject* MakeMaterialRequired(Transform* parent) {
  RectTransform* rt = kit::Box(parent, "MaterialRequired", {0, 0.5f}, {110, 110}, {});
  kit::CellBack(rt);
  auto* cell = rt->gameObject().AddComponent<KvuMaterialRequired>();
  // Repeats the box's width of 110 as a plain number; the two have to change together.
  cell->width = 110;
  cell->icon = kit::Icon(&rt->transform(), "Icon", {0.5f, 1}, {72, 72}, {0, -6});
  cell->countText = kit::Label(&rt->transform(), "Count", {0.5f, 0}, {108, 30}, {0, 2}, 20, TextAnchor::MiddleCenter);
  // A long count spills past the 108 wide label instead of wrapping onto a second line that the 30
  // high label has no room for.
  cell->countText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([cell] { cell->OnClickMaterial(); });
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

GameObject* MakeMenuItem(Transform* parent) {
  RectTransform* rt = kit::Box(parent, "BuildingMenuItem", {0.5f, 1}, {460, 100}, {});
  auto* back = rt->gameObject().AddComponent<engine::Image>();
  back->color = kit::kWood;
  // The row's own image takes the pointer, so a press anywhere on the 460 by 100 row counts, not
  // just one on the icon or the name.
  back->raycastTarget = true;
  auto* item = rt->gameObject().AddComponent<KvuBuildingMenuItem>();
  // The canvas group covers the whole row, so icon, name and background can be faded together
  // through one component.
  item->group = rt->gameObject().AddComponent<engine::CanvasGroup>();
  item->icon = kit::Icon(&rt->transform(), "Icon", {0, 0.5f}, {80, 80}, {14, 0});
  // The icon ends at 14 + 80 = 94 and the name starts at 108. Its 340 width then ends at 448,
  // inside the row's 460.
  item->nameLabel = kit::Label(&rt->transform(), "Name", {0, 0.5f}, {340, 90}, {108, 0}, 28, TextAnchor::MiddleLeft, kit::kLight);
  item->button = rt->gameObject().AddComponent<engine::Button>();
  item->button->onClick.AddListener([item] { item->OnClickItem(); });
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

// Makes an empty row for recipe cells. The row's own rectangle is the content they go into, and
// its height of 110 matches the cell made by MakeMaterialRequired.
KvuMaterialRequiredList* RecipeRow(Transform* parent, Vec2 anchor, Vec2 pos) {
  RectTransform* rt = kit::Box(parent, "MaterialList", anchor, {400, 110}, pos);
  auto* list = rt->gameObject().AddComponent<KvuMaterialRequiredList>();
  list->content = rt;
  return list;
}

// Puts a building cell straight into a popup as a fixed part of it, made by the same function as
// the pooled cells, so both look alike.
KvuBuildingItem* StaticBuildingCell(Transform* parent, Vec2 anchor, Vec2 pos) {
  GameObject* go = MakeBuildingItem(parent);
  RectTransform* rt = engine::RectOf(*go->GetComponent<KvuBuildingItem>());
  // The maker anchors its cell to the top centre, so the anchor is replaced here. The size has to
  // be given again and repeats the maker's 240 by 260.
  rt->SetAnchor(anchor, {240, 260}, pos);
  go->SetActive(true);
  return go->GetComponent<KvuBuildingItem>();
}

// Makes an empty stat box that finds its cells by template name. The callers in this file pass a
// height of 0, so only the width and the top edge are fixed here.
KvuCommonStatBox* StatBox(Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
  RectTransform* rt = kit::Box(parent, name, anchor, size, pos);
  auto* box = rt->gameObject().AddComponent<KvuCommonStatBox>();
  box->cellTemplate = kit::kStatCell;
  return box;
}

template <class P>
P* Close(kit::Frame& f, P* popup) {
  // Being a template, this binds OnClickClose of the concrete popup class and returns that same
  // type, so the builders can go on to fill its fields.
  f.close->onClick.AddListener([popup] { popup->OnClickClose(); });
  return popup;
}

void BuildList(Transform* layer) {
  kit::Frame f = kit::MakeFrame(layer, "BuildingPopup", {660, 1180});
  auto* popup = Close(f, f.go->AddComponent<KvuBuildingPopup>());
  kit::Localise(f.title, "craft.title.buildings");
  // Scroll also writes popup->content, so this call has to come before the lines that set the
  // content's anchors.
  popup->scroll = kit::Scroll(&f.rt->transform(), "List", {0.5f, 1}, {620, 1060}, {0, -96}, false, &popup->content);
  // Cells are placed from the middle of the content's top edge.
  popup->content->anchorMin = {0, 1};
  popup->content->anchorMax = {1, 1};
  popup->content->pivot = {0.5f, 1};
  // With the anchors spread from 0 to 1 in x, a width of 0 means as wide as the parent. The height
  // equals the view's 1060, so there is nothing to scroll until the content is made taller.
  popup->content->sizeDelta = {0, 1060};
}

void BuildSheet(Transform* layer) {
  kit::Frame f = kit::MakeSheet(layer, "BuildPopup", {720, 760});
  auto* popup = Close(f, f.go->AddComponent<KvuBuildPopup>());
  popup->anchor = f.anchor;
  popup->title = f.title;
  Transform* b = &f.sheet->transform();
  popup->cell = StaticBuildingCell(b, {0, 1}, {30, -100});
  // Cell and text share the top of the sheet: 30 + 240 on the left and 400 + 30 on the right take
  // 700 of its 720, leaving a gap of 20.
  popup->description = kit::Label(b, "Description", {1, 1}, {400, 260}, {-30, -100}, 26, TextAnchor::UpperLeft);
  popup->materialList = RecipeRow(b, {0, 1}, {30, -400});
  engine::Text* label = nullptr;
  popup->buildButton = kit::TextButton(b, "Build", {0.5f, 0}, {320, 100}, {0, 60}, &label);
  // The label pointer is reused for the next button, so this text has to be bound before the
  // second TextButton call overwrites it.
  kit::Localise(label, "craft.build");
  popup->buildButton->onClick.AddListener([popup] { popup->OnClickBuild(); });
  // Build and Destroy occupy the same place and size, so the popup has to keep one of them hidden;
  // with both active they would overlap.
  popup->destroyButton = kit::TextButton(b, "Destroy", {0.5f, 0}, {320, 100}, {0, 60}, &label);
  kit::Localise(label, "craft.destroy");
  popup->destroyButton->onClick.AddListener([popup] { popup->OnClickDestroy(); });
}

void BuildMenu(Transform* layer) {
  kit::Frame f = kit::MakeFrame(layer, "BuildingMenuPopup", {520, 480});
  auto* popup = Close(f, f.go->AddComponent<KvuBuildingMenuPopup>());
  popup->title = f.title;
  // The list is as wide as a menu row, 460, and starts without height. It hangs from the top,
  // below the frame's title.
  RectTransform* listRt = kit::Box(&f.rt->transform(), "Menu", {0.5f, 1}, {460, 0}, {0, -96});
  popup->list = listRt->gameObject().AddComponent<KvuBuildingMenuList>();
}

void BuildCraft(Transform* layer) {
  kit::Frame f = kit::MakeFrame(layer, "CraftPopup", {600, 640});
  auto* popup = Close(f, f.go->AddComponent<KvuCraftPopup>());
  Transform* b = &f.rt->transform();
  // The frame's title serves as the name label, so no separate one is made.
  popup->nameLabel = f.title;
  kit::Panel(b, "IconBack", {0.5f, 1}, {150, 150}, {0, -100}, kit::kSlot);
  // Centred on the slot behind it: both hang from the top, and 100 + (150 - 128) / 2 = 111.
  popup->icon = kit::Icon(b, "Icon", {0.5f, 1}, {128, 128}, {0, -111});
  popup->description = kit::Label(b, "Description", {0.5f, 1}, {540, 110}, {0, -264}, 24, TextAnchor::UpperCenter);
  popup->materialList = RecipeRow(b, {0, 1}, {20, -384});
  // The label is kept in the popup, unlike those of the other buttons here, so the popup can still
  // reach it after building.
  popup->craftButton = kit::TextButton(b, "Craft", {0.5f, 0}, {300, 96}, {0, 24}, &popup->craftLabel);
  kit::Localise(popup->craftLabel, "craft.craft");
  popup->craftButton->onClick.AddListener([popup] { popup->OnClickCraft(); });
}

void BuildInfo(Transform* layer) {
  kit::Frame f = kit::MakeFrame(layer, "BuildingInfoPopup", {640, 820});
  auto* popup = Close(f, f.go->AddComponent<KvuBuildingInfoPopup>());
  popup->title = f.title;
  Transform* b = &f.rt->transform();
  popup->cell = StaticBuildingCell(b, {0, 1}, {30, -100});
  popup->description = kit::Label(b, "Description", {1, 1}, {320, 260}, {-30, -100}, 24, TextAnchor::UpperLeft);
  popup->bottomBox = kit::Box(b, "Bottom", {0.5f, 0}, {580, 380}, {0, 100});
  // The stats are a child of the bottom box, so moving or hiding that box takes them along.
  popup->statBox = StatBox(&popup->bottomBox->transform(), "Stats", {0, 1}, {560, 0}, {10, -10});
  RectTransform* footer = kit::Box(b, "Footer", {0.5f, 0}, {580, 100}, {0, 10});
  // The popup keeps the footer object and not the button, so switching the footer off removes the
  // level-up button with it.
  popup->footer = &footer->gameObject();
  engine::Text* label = nullptr;
  engine::Button* up = kit::TextButton(&footer->transform(), "LevelUp", {0.5f, 0.5f}, {300, 90}, {}, &label);
  kit::Localise(label, "craft.levelup");
  up->onClick.AddListener([popup] { popup->OnClickLevelUp(); });
}

void BuildLevelUp(Transform* layer) {
  kit::Frame f = kit::MakeSheet(layer, "BuildingLevelUpPopup", {720, 900});
  auto* popup = Close(f, f.go->AddComponent<KvuBuildingLevelUpPopup>());
  popup->anchor = f.anchor;
  popup->title = f.title;
  Transform* b = &f.sheet->transform();
  popup->cell = StaticBuildingCell(b, {0.5f, 1}, {0, -96});
  // The arrow stands between the two stat boxes: each takes 24 + 300 = 324 from its side of the
  // 720 sheet, which leaves 72 for the arrow's 60.
  kit::Label(b, "Arrow", {0.5f, 1}, {60, 40}, {0, -380}, 32, TextAnchor::MiddleCenter)->setText(">");
  // The boxes mirror each other, with equal width and height offset and opposite insets. Change
  // them as a pair, or the stats before and after no longer line up.
  popup->fromBox = StatBox(b, "From", {0, 1}, {300, 0}, {24, -370});
  popup->toBox = StatBox(b, "To", {1, 1}, {300, 0}, {-24, -370});
  popup->materialList = RecipeRow(b, {0, 0}, {30, 180});
  engine::Text* label = nullptr;
  popup->levelUpButton = kit::TextButton(b, "LevelUp", {0.5f, 0}, {320, 96}, {0, 50}, &label);
  kit::Localise(label, "craft.levelup");
  popup->levelUpButton->onClick.AddListener([popup] { popup->OnClickLevelUp(); });
}

}  // namespace

// Ties the template names to their makers for the cells that are pooled. The fixed cells inside
// the popups call MakeBuildingItem directly and do not depend on these names.
void RegisterBuildingTemplates() {
  kit::Register(craftui::kBuildingItem, MakeBuildingItem);
  kit::Register(craftui::kMaterialRequired, MakeMaterialRequired);
  kit::Register(craftui::kMenuItem, MakeMenuItem);
}

// Templates are registered before any popup is built. Each builder then adds a new popup under the
// layer, so a second call would add a second set.
void BuildBuildingPopups(Transform* layer) {
  RegisterBuildingTemplates();
  BuildList(layer);
  BuildSheet(layer);
  BuildMenu(layer);
  BuildCraft(layer);
  BuildInfo(layer);
  BuildLevelUp(layer);
}

}  // namespace kv
