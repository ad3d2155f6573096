// The layouts of the artifact popup, the artifact details and their cells.
#include "hud/HudScene.h"
#include "hud/popups/artifact/KvuArtifactPopups.h"
#include "hud/popups/kit/KvuPopupKit.h"

namespace kv {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;

namespace {

// Builds the cell of an equipment row. The listener may hold the raw cell pointer because button
// and cell sit on the same object.
GameObject* MakeEquipItem(Transform* parent) {
  RectTransform* rt = kit::Box(parent, "ArtifactEquipItem", {0, 1}, {92, 92}, {});
  kit::CellBack(rt);
  auto* cell = rt->gameObject().AddComponent<KvuArtifactEquipItem>();
  cell->icon = kit::Icon(&rt->transform(), "Icon", {0.5f, 0.5f}, {72, 72}, {});
  engine::Image* lock = kit::Panel(&rt->transform(), "Lock", {0.5f, 0.5f}, {92, 92}, {}, Color(0.15f, 0.12f, 0.1f, 0.75f));
  // A padlock: its shackle, then its body.
  kit::Panel(&lock->transform(), "Shackle", {0.5f, 0.5f}, {22, 22}, {0, 10}, kit::kLight);
  // The hole repeats the cover's colour at full opacity, so the light square behind it shows as a
  // ring: the shackle spans 22 by 22 and the hole 12 by 14, which leaves 5 on each side and 2 at
  // the top. The body comes later and covers the lower ends.
  kit::Panel(&lock->transform(), "Hole", {0.5f, 0.5f}, {12, 14}, {0, 12}, Color(0.15f, 0.12f, 0.1f, 1));
  kit::Panel(&lock->transform(), "Body", {0.5f, 0.5f}, {34, 26}, {0, -6}, kit::kLight);
  cell->lockIcon = &lock->gameObject();
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([cell] { cell->OnClickItem(); });
  // The template stays inactive; a caller that uses the returned object directly has to switch it
  // on, as BuildStat does with the artifact cell.
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

GameObject* MakeArtifactItem(Transform* parent) {
  RectTransform* rt = kit::Box(parent, "ArtifactItem", {0, 1}, {92, 92}, {});
  auto* cell = rt->gameObject().AddComponent<KvuArtifactItem>();
  cell->background = kit::CellBack(rt);
  cell->icon = kit::Icon(&rt->transform(), "Icon", {0.5f, 0.5f}, {72, 72}, {});
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([cell] { cell->OnClickItem(); });
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

// Builds the artifact board: a label and an equipment row per category, then the scrolling
// inventory. The popup keeps pointers to the rows and the inventory because its Refresh redraws
// them.
void BuildBoard(Transform* layer) {
  kit::Frame f = kit::MakeFrame(layer, "ArtifactPopup", {600, 1240});
  auto* popup = f.go->AddComponent<KvuArtifactPopup>();
  f.close->onClick.AddListener([popup] { popup->OnClickClose(); });
  popup->title = f.title;
  Transform* b = &f.rt->transform();
  static const std::pair<KvArtifactCategory, const char*> rows[] = {
      {KvArtifactCategory::Rune, "craft.artifact.rune"},
      {KvArtifactCategory::Food, "craft.artifact.food"},
      {KvArtifactCategory::Special, "craft.artifact.special"}};
  // Each category takes 150 units: the labels sit at -96, -246 and -396 with their rows 40 lower,
  // and y ends at -546, which puts the inventory at -562.
  float y = -96;
  for (const auto& [category, key] : rows) {
    kit::Localise(kit::Label(b, "Category", {0.5f, 1}, {500, 36}, {0, y}, 24, TextAnchor::MiddleLeft), key);
    RectTransform* row = kit::Box(b, "EquipBox", {0.5f, 1}, {500, 100}, {4, y - 40});
    auto* box = row->gameObject().AddComponent<KvuArtifactEquipBox>();
    // ReadyData filters by this category, so it has to be set before the row is first displayed.
    box->category = category;
    popup->equipBoxes.push_back(box);
    y -= 150;
  }
  RectTransform* content = nullptr;
  engine::ScrollRect* scroll = kit::Scroll(b, "Inventory", {0.5f, 1}, {520, 660}, {0, y - 16}, false, &content);
  (void)scroll;
  RectTransform* cells = kit::Box(&content->transform(), "Cells", {0, 1}, {500, 600}, {14, -6});
  auto* inventory = content->gameObject().AddComponent<KvuArtifactInventory>();
  // The component sits on the scroll content, but its cells go into this inner box, which is set
  // in by 14 and 6. Display resizes the inner box.
  inventory->content = cells;
  popup->inventory = inventory;
}

// Builds the details popup, with one artifact cell on top, the stats below it and a footer. The
// footer's contents overlap on purpose, and Refresh decides which of them is visible.
void BuildStat(Transform* layer) {
  kit::Frame f = kit::MakeFrame(layer, "ArtifactStatPopup", {520, 520});
  auto* popup = f.go->AddComponent<KvuArtifactStatPopup>();
  f.close->onClick.AddListener([popup] { popup->OnClickClose(); });
  popup->title = f.title;
  Transform* b = &f.rt->transform();
  GameObject* cellGo = MakeArtifactItem(b);
  cellGo->SetActive(true);
  popup->artifactCell = cellGo->GetComponent<KvuArtifactItem>();
  // The cell was made with a top-left anchor for use in a grid; here it is moved to the top
  // centre.
  engine::RectOf(*popup->artifactCell)->SetAnchor({0.5f, 1}, {92, 92}, {0, -100});
  RectTransform* statRt = kit::Box(b, "Stats", {0.5f, 1}, {460, 0}, {0, -212});
  popup->statBox = statRt->gameObject().AddComponent<KvuCommonStatBox>();
  popup->statBox->cellTemplate = kit::kStatCell;
  RectTransform* footer = kit::Box(b, "Footer", {0.5f, 0}, {460, 100}, {0, 16});
  popup->footerButtons = &footer->gameObject();
  engine::Text* label = nullptr;
  popup->equipButton = kit::TextButton(&footer->transform(), "Equip", {0.5f, 0.5f}, {260, 90}, {}, &label);
  kit::Localise(label, "craft.equip");
  popup->equipButton->onClick.AddListener([popup] { popup->OnClickEquip(); });
  // Takes the same place as the equip button; Refresh shows one or the other, depending on whether
  // the artifact is worn.
  popup->detachButton = kit::TextButton(&footer->transform(), "Detach", {0.5f, 0.5f}, {260, 90}, {}, &label);
  kit::Localise(label, "craft.detach");
  popup->detachButton->onClick.AddListener([popup] { popup->OnClickDetach(); });
  // Fills the same area as the footer buttons and is shown in their stead when the artifact popup
  // is not open.
  engine::Text* message = kit::Label(b, "FooterMessage", {0.5f, 0}, {460, 100}, {0, 16}, 22, TextAnchor::MiddleCenter);
  kit::Localise(message, "craft.artifact.where");
  popup->footerMessage = &message->gameObject();
}

}  // namespace

// These are the keys that the equipment rows and the inventory pass to the pooler when they fetch
// cells, so both sides must keep using the same constants.
void RegisterArtifactTemplates() {
  kit::Register(craftui::kArtifactEquipItem, MakeEquipItem);
  kit::Register(craftui::kArtifactItem, MakeArtifactItem);
}

void BuildArtifactPopups(Transform* layer) {
  RegisterArtifactTemplates();
  BuildBoard(layer);
  BuildStat(layer);
}

}  // namespace kv
