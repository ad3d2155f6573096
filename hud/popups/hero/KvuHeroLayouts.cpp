// The layouts of the hero screen, the item details and their cells.
#include "hud/popups/hero/KvuHeroPopups.h"

#include <algorithm>

#include "hud/HudScene.h"
#include "hud/popups/kit/KvuPopupKit.h"

namespace kv {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;

namespace {

// Shared by the equipment and inventory cells, which have no common base for these parts: a Cell
// needs background, icon, levelBox, levelText and OnClickItem.
template <class Cell>
void DressItemCell(RectTransform* rt, Cell* cell) {
  cell->background = kit::CellBack(rt);
  cell->icon = kit::Icon(&rt->transform(), "Icon", {0.5f, 0.5f}, {72, 72}, {0, 4});
  engine::Image* box = kit::Panel(&rt->transform(), "Level", {1, 0}, {40, 28}, {-2, 2}, kit::kWoodDark);
  cell->levelBox = &box->gameObject();
  cell->levelText = kit::Label(&box->transform(), "Text", {0.5f, 0.5f}, {40, 28}, {}, 20, TextAnchor::MiddleCenter, kit::kLight);
  // Hidden until ShowItem is given a real item, so an empty cell has no level badge.
  cell->levelBox->SetActive(false);
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  // The raw pointer holds because button and cell sit on the same object and go away together.
  button->onClick.AddListener([cell] { cell->OnClickItem(); });
}

GameObject* MakeItemCell(Transform* parent) {
  RectTransform* rt = kit::Box(parent, "ItemCell", {0, 1}, {92, 92}, {});
  auto* cell = rt->gameObject().AddComponent<KvuItemCell>();
  DressItemCell(rt, cell);
  // The cell is left inactive; code that uses it directly, as Body does, has to switch it on.
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

GameObject* MakeStatLine(Transform* parent) {
  RectTransform* rt = kit::Box(parent, "StatLine", {0, 1}, {560, 50}, {});
  kit::Panel(&rt->transform(), "Rule", {0.5f, 0}, {560, 2}, {}, kit::kPaperDark);
  auto* cell = rt->gameObject().AddComponent<KvuStatCell>();
  cell->nameText = kit::Label(&rt->transform(), "Name", {0, 0.5f}, {330, 46}, {12, 0}, 24, TextAnchor::MiddleLeft);
  cell->valueText = kit::Label(&rt->transform(), "Value", {1, 0.5f}, {210, 46}, {-12, 0}, 24, TextAnchor::MiddleRight);
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

// One pane of the item details: title, item cell and stat lines. The 92-wide cell and the stats at
// x = 110 leave an 18-unit gap, and 110 + 370 fills the 480 width. The height of 130 is only a
// start; KvuItemStatBody::Display sets the real one from the stat lines.
KvuItemStatBody* Body(Transform* parent, const std::string& name) {
  RectTransform* rt = kit::Box(parent, name, {0.5f, 1}, {480, 130}, {0, -20});
  auto* body = rt->gameObject().AddComponent<KvuItemStatBody>();
  body->title = kit::Label(&rt->transform(), "Title", {0, 1}, {400, 40}, {0, 0}, 28, TextAnchor::MiddleLeft);
  GameObject* cellGo = MakeItemCell(&rt->transform());
  cellGo->SetActive(true);
  body->itemCell = cellGo->GetComponent<KvuItemCell>();
  engine::RectOf(*body->itemCell)->anchoredPosition = {0, -46};
  RectTransform* statRt = kit::Box(&rt->transform(), "Stats", {0, 1}, {370, 0}, {110, -46});
  body->statBox = statRt->gameObject().AddComponent<KvuCommonStatBox>();
  // The details use kStatCell, a different template from the kStatLine rows of the hero screen.
  body->statBox->cellTemplate = kit::kStatCell;
  return body;
}

// An empty slot shows the first item that fits it, faintly.
engine::SpritePtr SlotPicture(KvEquipSlotType slot) {
  auto* rules = BeanContainer::GetBean<RuleService>();
  auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
  if (!rules || !sprites) return nullptr;
  // The pickaxe has its own picture call and skips the search through the item rules.
  if (slot == KvEquipSlotType::Pickaxe) return sprites->GetPickaxe(1);
  for (const RuleItem& r : rules->items) {
    // The result is null for a type that fits no slot. The first match in rule order wins, so
    // reordering the rules can change the faint pictures.
    const auto* fits = KvItemService::GetTargetSlots(r.type);
    if (fits && std::find(fits->begin(), fits->end(), slot) != fits->end()) return sprites->GetItem(r.code);
  }
  return nullptr;
}

// The blocks are stacked by hand from the top edge: equipment from -100 to -300, its neighbour
// titles and the inventory down to -556, and the stats from -616 to -1276, just inside the 1280
// frame. Changing one height means moving every block below it.
void BuildHero(Transform* layer) {
  kit::Frame f = kit::MakeFrame(layer, "HeroPopup", {640, 1280});
  auto* popup = f.go->AddComponent<KvuHeroPopup>();
  f.close->onClick.AddListener([popup] { popup->OnClickClose(); });
  kit::Localise(f.title, "craft.title.hero");
  Transform* b = &f.rt->transform();

  // Equipment: two rows of five slots.
  RectTransform* equip = kit::Box(b, "EquipBox", {0.5f, 1}, {500, 200}, {0, -100});
  // The order decides the place on screen: index 6, Ring1, falls in column 6 % 5 = 1 and row 6 / 5
  // = 1, at x = 104, y = -100. The loop's count of 10 must match this list.
  static const KvEquipSlotType slots[] = {KvEquipSlotType::Weapon, KvEquipSlotType::Shield, KvEquipSlotType::Helmet,
                                          KvEquipSlotType::Armor,  KvEquipSlotType::Gloves, KvEquipSlotType::Amulet,
                                          KvEquipSlotType::Ring1,  KvEquipSlotType::Ring2,  KvEquipSlotType::Boots,
                                          KvEquipSlotType::Pickaxe};
  for (int i = 0; i < 10; ++i) {
    RectTransform* rt = kit::Box(&equip->transform(), "Slot" + std::to_string(i), {0, 1}, {92, 92},
                                 {100.f * static_cast<float>(i % 5) + 4, -100.f * static_cast<float>(i / 5)});
    auto* cell = rt->gameObject().AddComponent<KvuEquipCell>();
    cell->slotType = slots[i];
    DressItemCell(rt, cell);
    // Has to be set before the cell's first Display, which keeps this sprite as the picture for
    // the empty slot.
    cell->icon->sprite = SlotPicture(slots[i]);
  }
  // Added after the cells: the box's Awake collects them from its children once, so they and their
  // slotType must already be in place.
  popup->equipBox = equip->gameObject().AddComponent<KvuEquipBox>();

  kit::Localise(kit::Label(b, "InventoryTitle", {0.5f, 1}, {500, 40}, {0, -310}, 26, TextAnchor::MiddleLeft),
                "craft.title.inventory");
  // At the 100-unit spacing KvuItemInventory::Refresh uses, this holds two rows of five cells.
  RectTransform* inv = kit::Box(b, "Inventory", {0.5f, 1}, {500, 200}, {0, -356});
  popup->inventory = inv->gameObject().AddComponent<KvuItemInventory>();

  kit::Localise(kit::Label(b, "StatTitle", {0.5f, 1}, {560, 40}, {0, -570}, 26, TextAnchor::MiddleLeft),
                "craft.title.stats");
  RectTransform* content = nullptr;
  engine::ScrollRect* scroll = kit::Scroll(b, "Stats", {0.5f, 1}, {580, 660}, {0, -616}, false, &content);
  auto* stats = engine::RectOf(*scroll)->gameObject().AddComponent<KvuStatBox>();
  stats->scroll = scroll;
  // Refresh resizes this content to the number of stat rows, which is what gives the list its
  // scroll range.
  stats->content = content;
  popup->statBox = stats;
}

void BuildItemStat(Transform* layer) {
  kit::Frame f = kit::MakeFrame(layer, "ItemStatPopup", {520, 400});
  auto* popup = f.go->AddComponent<KvuItemStatPopup>();
  f.close->onClick.AddListener([popup] { popup->OnClickClose(); });
  // The bodies carry their own titles.
  f.title->gameObject().SetActive(false);
  if (Transform* strip = f.rt->transform().Find("TitleStrip")) strip->gameObject().SetActive(false);
  popup->asIs = Body(&f.rt->transform(), "AsIs");
  popup->toBe = Body(&f.rt->transform(), "ToBe");
  // The label and the arrow are children of the worn item's body, so both vanish with it when
  // there is nothing to compare.
  kit::Localise(kit::Label(&popup->asIs->transform(), "Equipped", {1, 1}, {140, 36}, {-60, 0}, 20, TextAnchor::MiddleRight),
                "craft.equipped");
  // Hangs below the body's bottom edge, in the 95-unit gap KvuItemStatPopup::Refresh leaves
  // between the two bodies.
  kit::Label(&popup->asIs->transform(), "Arrow", {0.5f, 0}, {60, 60}, {0, -78}, 40, TextAnchor::MiddleCenter)->setText("v");
  // Anchored to the bottom, so it follows when Refresh changes the popup's height; 10 + 100 fits
  // in the 120 units reserved there.
  RectTransform* footer = kit::Box(&f.rt->transform(), "Footer", {0.5f, 0}, {480, 100}, {0, 10});
  popup->footer = &footer->gameObject();
  engine::Text* label = nullptr;
  popup->equipButton = kit::TextButton(&footer->transform(), "Equip", {0, 0.5f}, {220, 90}, {0, 0}, &label);
  // Must come before the Trash button is made, which reuses the same label variable.
  kit::Localise(label, "craft.equip");
  popup->equipButton->onClick.AddListener([popup] { popup->OnClickEquip(); });
  engine::Button* trash = kit::TextButton(&footer->transform(), "Trash", {1, 0.5f}, {220, 90}, {0, 0}, &label);
  kit::Localise(label, "craft.trash");
  trash->onClick.AddListener([popup] { popup->OnClickTrash(); });
}

}  // namespace

void RegisterHeroTemplates() {
  kit::Register(craftui::kItemCell, MakeItemCell);
  kit::Register(craftui::kStatLine, MakeStatLine);
}

void BuildHeroPopups(Transform* layer) {
  // The inventory and stat list ask the pool for these templates by path when they refresh, so
  // they are registered before the screens exist.
  RegisterHeroTemplates();
  BuildHero(layer);
  BuildItemStat(layer);
}

}  // namespace kv
