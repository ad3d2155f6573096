/*
 * Builds the HUD in code as a tree of UI objects and wires the widgets to each other, to the
 * popups and to the interface presenter. RegisterHudScenes hooks AddHud into the world scene;
 * AddHud calls BuildHud and then connects the sign-in flows and the tutorial through two small
 * link components. BuildHud registers the pooled templates before it makes any widget, because the
 * widgets hold template paths, not objects. The Make functions share the helpers for buttons, bars
 * and labels, and pooled templates are left inactive.
 */
#include "hud/HudScene.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hud/dashboard/KvuDashboard.h"
#include "hud/dashboard/KvuGauge.h"
#include "hud/dashboard/KvuHudLinks.h"
#include "hud/dashboard/KvuMinimap.h"
#include "hud/dashboard/KvuNavBars.h"
#include "hud/dashboard/KvuNavButtons.h"
#include "hud/dashboard/KvuPotionBox.h"
#include "hud/dashboard/KvuTimeBox.h"
#include "hud/dashboard/KvuTopDungeonNav.h"
#include "hud/dashboard/KvuTutorialMessage.h"
#include "hud/dashboard/KvuUnitGauges.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "online/auth/KvuAuthPresenter.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/hint/KvTutorialPresenter.h"
#include "presentation/world/KvuUIPresenter.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vec2;

// Panel and button rims: three art pixels, drawn about 9 units wide.
constexpr float kRimScale = 2;
const Color kLight = Color::FromBytes(250, 244, 228);
// Shared by the enemy life bars, the enemy tags on the minimap and the alert dots, so a change
// here shows in all three.
const Color kEnemyFill = Color::FromBytes(214, 64, 52);
const Color kBossFill = Color::FromBytes(160, 72, 200);
const Color kHeroFill = Color::FromBytes(92, 196, 96);
// Shared by the work gauges, the object tags on the minimap and the fill bar of the bag button.
const Color kWorkFill = Color::FromBytes(242, 193, 78);
const Color kExpFill = Color::FromBytes(120, 180, 255);

engine::SpritePtr Art(const char* name) { return engine::LoadSprite(hud::kSheet, name); }

Image* Sliced(RectTransform* rt, const char* sprite, Color fallback) {
  return kit::Slice(kit::ImageOn(rt, Art(sprite), fallback), kRimScale);
}

// A text over the whole parent that never wraps.
Text* Label(Transform* parent, const std::string& name, int size, engine::TextAnchor align, Color color = kLight) {
  Text* t = kit::Label(parent, name, {0.5f, 0.5f}, {}, {}, size, align, color, engine::VerticalWrapMode::Overflow);
  // The label is made with an empty size and then stretched over its parent. Callers that want a
  // margin set a negative sizeDelta afterwards: {-20, -14} leaves 10 units at the left and right
  // and 7 at the top and bottom.
  RectOf(*t)->Stretch();
  t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  return t;
}

// A drawing surface of its own that can be switched off, taking touches while on.
engine::Canvas* Surface(RectTransform* rt) {
  auto* canvas = rt->gameObject().AddComponent<engine::Canvas>();
  rt->gameObject().AddComponent<engine::GraphicRaycaster>();
  return canvas;
}

// A wooden button with an icon; the alert dot (top right) when asked for.
engine::Button* IconButton(Transform* parent, const std::string& name, Vec2 pos, const char* icon,
                           GameObject** alert = nullptr, Vec2 size = {112, 112}) {
  RectTransform* rt = kit::Box(parent, name, {0.5f, 0.5f}, size, pos);
  Image* face = Sliced(rt, "button", Color::FromBytes(156, 107, 63));
  // The face is what takes the press for the whole button.
  face->raycastTarget = true;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  // The icon takes 60 percent of the button, so 112 units give 67.2, and sits 4 units above the
  // middle.
  RectTransform* iconRt = kit::Box(&rt->transform(), "Icon", {0.5f, 0.5f}, {size.x * 0.6f, size.y * 0.6f}, {0, 4});
  kit::ImageOn(iconRt, Art(icon), kLight);
  // Without an alert pointer no dot is made at all. With one, the caller gets the dot's object,
  // switched off, and has to hand it to the component that will show it.
  if (alert) {
    RectTransform* dot = kit::Box(&rt->transform(), "Alert", {1, 1}, {32, 32}, {-4, -4});
    kit::ImageOn(dot, Art("alert"), kEnemyFill);
    *alert = &dot->gameObject();
    dot->gameObject().SetActive(false);
  }
  return button;
}

// A display-only slider: a rimmed track with a tinted fill.
engine::Slider* Bar(Transform* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, Color fill,
                    Image** fillImage = nullptr) {
  RectTransform* rt = kit::Box(parent, name, anchor, size, pos);
  Sliced(rt, "gauge_back", Color::FromBytes(28, 22, 32));
  // The area is 4 units smaller than the track in both directions, which leaves a 2 unit rim
  // around the fill.
  RectTransform* area = kit::Stretched(&rt->transform(), "Fill Area");
  area->sizeDelta = {-4, -4};
  RectTransform* fillRt = RectTransform::Create("Fill", &area->transform());
  // The slider moves the horizontal anchors; the fill spans the area's height.
  fillRt->anchorMin = {0, 0};
  fillRt->anchorMax = {0, 1};
  fillRt->sizeDelta = {};
  Image* f = kit::ImageOn(fillRt, Art("gauge_fill"));
  f->color = fill;
  if (fillImage) *fillImage = f;
  auto* slider = rt->gameObject().AddComponent<engine::Slider>();
  // The slider only shows a value; the player cannot drag it.
  slider->interactable = false;
  slider->fillRect = fillRt->WeakSelf<RectTransform>();
  // Starts the bar empty without telling value listeners.
  slider->SetValueWithoutNotify(0);
  return slider;
}

// The bar gauge inside a gauge object: its slider and the change overlay over it.
KvuGauge* GaugeOn(RectTransform* rt, Color fill) {
  RectTransform* inner = kit::Stretched(&rt->transform(), "Gauge");
  Image* fillImage = nullptr;
  // The zero size is a placeholder: the next line stretches the slider over the gauge object, so
  // the bar follows that object's size.
  engine::Slider* slider = Bar(&inner->transform(), "Slider", {0.5f, 0.5f}, {0, 0}, {}, fill, &fillImage);
  RectOf(*slider)->Stretch();
  RectTransform* overlayRt = RectTransform::Create("Overlay", &RectOf(*slider)->transform());
  // The height is read from the gauge object here, once, so its sizeDelta must be set before
  // GaugeOn is called. A bar 12 units high gets an overlay of 8, the same height as the fill
  // inside its rim. The overlay is created after the fill area, so it draws on top of it.
  overlayRt->sizeDelta = {0, rt->sizeDelta.y - 4};
  Image* overlay = kit::ImageOn(overlayRt, Art("gauge_fill"));
  overlayRt->gameObject().SetActive(false);
  auto* gauge = inner->gameObject().AddComponent<KvuGauge>();
  gauge->slider = slider;
  gauge->foreground = fillImage;
  gauge->overlay = overlay;
  return gauge;
}

// ---- pooled templates (built inactive; the pool activates its copies)

GameObject* MakeTag(Transform* parent, const char* sprite, Color fallback, float size) {
  RectTransform* rt = RectTransform::Create("Tag", parent);
  rt->sizeDelta = {size, size};
  kit::ImageOn(rt, Art(sprite), fallback);
  rt->gameObject().AddComponent<KvuMinimapTag>();
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

GameObject* MakePotionItem(Transform* parent) {
  RectTransform* rt = RectTransform::Create("PotionItem", parent);
  rt->SetAnchor({1, 1}, {72, 72});
  Image* back = Sliced(rt, "panel", Color::FromBytes(38, 32, 51, 216));
  back->raycastTarget = true;
  RectTransform* iconRt = kit::Box(&rt->transform(), "Icon", {0.5f, 0.5f}, {56, 56}, {});
  Image* icon = kit::ImageOn(iconRt, nullptr);
  icon->preserveAspect = true;
  // The icon has no sprite yet, so the image stays off rather than draw an empty square.
  icon->setEnabled(false);
  auto* item = rt->gameObject().AddComponent<KvuPotionItem>();
  item->icon = icon;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([item] { item->OnClickPotion(); });
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

// G is the component that owns the bar and needs an hpGauge member that takes a KvuGauge pointer.
// Ordinary enemies, bosses and the hero share this builder and differ in G, size and colour.
template <class G>
GameObject* MakeLifeBar(Transform* parent, Vec2 size, Color fill) {
  RectTransform* rt = RectTransform::Create("HpGauge", parent);
  // Must come before GaugeOn, which reads this height for the overlay.
  rt->sizeDelta = size;
  auto* bar = rt->gameObject().AddComponent<G>();
  bar->hpGauge = GaugeOn(rt, fill);
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

GameObject* MakeWorkGauge(Transform* parent) {
  RectTransform* rt = RectTransform::Create("WorkGauge", parent);
  rt->sizeDelta = {96, 40};
  auto* gauge = rt->gameObject().AddComponent<KvuBuildingWorkGauge>();
  // Icon and slider share the width of 96: the icon, 40 wide around x 20, covers 0 to 40, and the
  // slider, 56 wide around x 68, covers 40 to 96.
  RectTransform* iconRt = kit::Box(&rt->transform(), "Icon", {0, 0.5f}, {40, 40}, {20, 0});
  gauge->icon = kit::ImageOn(iconRt, nullptr);
  gauge->icon->preserveAspect = true;
  gauge->icon->setEnabled(false);
  gauge->slider = Bar(&rt->transform(), "Slider", {0, 0.5f}, {56, 14}, {68, 0}, kWorkFill);
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

// ---- the dashboard's widgets

KvuTimeBox* MakeTimeBox(Transform* hud) {
  RectTransform* rt = kit::Box(hud, "TimeBox", {0, 1}, {140, 64}, {20, -20});
  // With the pivot in the same corner as the anchor, the position is the gap between the box's top
  // left corner and the screen layer's corner, whatever the size of the box.
  rt->pivot = {0, 1};
  Sliced(rt, "panel", Color::FromBytes(38, 32, 51, 216));
  auto* box = rt->gameObject().AddComponent<KvuTimeBox>();
  box->text = Label(&rt->transform(), "Text", 32, engine::TextAnchor::MiddleCenter);
  return box;
}

KvuMinimap* MakeMinimap(Transform* hud, KvuPopups* popups) {
  RectTransform* rt = kit::Box(hud, "Minimap", {1, 1}, {240, 150}, {-20, -20});
  rt->pivot = {1, 1};
  engine::Canvas* canvas = Surface(rt);
  Image* frame = Sliced(rt, "panel", Color::FromBytes(38, 32, 51, 216));
  // The button sits on this object, and its frame is the image that takes the touch.
  frame->raycastTarget = true;
  auto* map = rt->gameObject().AddComponent<KvuMinimap>();
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([map] { map->OnClickMinimap(); });

  RectTransform* window = kit::Stretched(&rt->transform(), "Window");
  window->sizeDelta = {-12, -12};
  // Clips the map and the tags to the window, as both reach beyond it when the anchor moves.
  window->gameObject().AddComponent<engine::RectMask2D>();
  // The window's middle is where the hero stands: the anchor moves the map under it.
  RectTransform* anchor = kit::Box(&window->transform(), "Anchor", {0.5f, 0.5f}, {0, 0}, {});
  RectTransform* mapRt = RectTransform::Create("Map", &anchor->transform());
  // Anchors and pivot at zero put the map's lower left corner on the anchor, so the map extends
  // right and up from there.
  mapRt->anchorMin = mapRt->anchorMax = mapRt->pivot = {0, 0};
  Image* mapImage = kit::ImageOn(mapRt, nullptr, Color::Clear());
  // White keeps the map sprite's own colours; the alpha lets a quarter of the world behind it show
  // through.
  mapImage->color = Color(1, 1, 1, 0.75f);
  // Tags mark the middle of their tile.
  auto box = [anchor](const char* name) {
    // The boxes are children of the anchor like the map image, so tags and map move together and
    // cannot drift apart.
    RectTransform* b = kit::Box(&anchor->transform(), name, {0.5f, 0.5f}, {0, 0},
                                {KvuMinimap::kUnitsPerTile / 2, KvuMinimap::kUnitsPerTile / 2});
    return b;
  };
  // Creation order is drawing order: objects lie over the map, enemies over objects, and the
  // hero's tag on top.
  map->objectBox = box("Objects");
  map->enemyBox = box("Enemies");
  map->heroBox = box("Hero");
  // Hangs on the minimap itself, not on the window, so it neither moves with the map nor gets
  // clipped.
  Text* floor = Label(&rt->transform(), "Floor", 22, engine::TextAnchor::LowerLeft);
  RectOf(*floor)->sizeDelta = {-20, -14};
  map->anchor = anchor;
  map->mapImage = mapImage;
  map->floorLabel = floor;
  map->canvas = canvas;
  map->popups = popups;
  // These are template paths. They work only once RegisterHudTemplates has registered a builder
  // under the same names.
  map->heroTag = hud::kHeroTag;
  map->enemyTag = hud::kEnemyTag;
  map->objectTag = hud::kObjectTag;
  return map;
}

KvuPotionBox* MakePotionBox(Transform* hud, KvuUIPresenter* ui) {
  RectTransform* rt = kit::Box(hud, "PotionBox", {1, 1}, {72, 72}, KvuPotionBox::kBelowMinimap);
  rt->pivot = {1, 1};
  auto* box = rt->gameObject().AddComponent<KvuPotionBox>();
  box->canvas = Surface(rt);
  box->itemTemplate = hud::kPotionItem;
  // Without an interface presenter the box is still built, just with no alerts to use.
  box->alerts = ui ? ui->alerts : nullptr;
  return box;
}

KvuTopDungeonNav* MakeTopNav(Transform* hud) {
  // The time box ends at 20 + 64 = 84 units from the top, so starting at 96 leaves a gap of 12
  // below it.
  RectTransform* rt = kit::Box(hud, "TopDungeonNav", {0, 1}, {236, 64}, {20, -96});
  rt->pivot = {0, 1};
  auto* nav = rt->gameObject().AddComponent<KvuTopDungeonNav>();
  nav->canvas = Surface(rt);
  Text* label = Label(&rt->transform(), "Name", 24, engine::TextAnchor::UpperLeft);
  RectOf(*label)->sizeDelta = {-8, -4};
  nav->nameLabel = label;
  return nav;
}

KvuNavVillage* MakeVillageNav(Transform* hud, KvuPopups* popups) {
  RectTransform* rt = kit::Box(hud, "VillageNav", {0.5f, 0}, {720, 150}, {0, KvuNavVillage::kShownY});
  rt->pivot = {0.5f, 0};
  auto* nav = rt->gameObject().AddComponent<KvuNavVillage>();
  nav->canvas = Surface(rt);
  nav->popups = popups;
  RectTransform* anchor = kit::Stretched(&rt->transform(), "Anchor");
  nav->anchor = anchor;
  // One variable serves both alert buttons: the second IconButton call overwrites it, so the first
  // dot has to be stored in its button component before that call.
  GameObject* alert = nullptr;
  engine::Button* build = IconButton(&anchor->transform(), "Build", {-140, 0}, "icon_build", &alert);
  nav->buildButton = build->gameObject().AddComponent<KvuBuildButton>();
  nav->buildButton->alertIcon = alert;
  // The listener keeps a plain pointer. That holds because the button is a descendant of the
  // object that carries nav and goes away with it.
  build->onClick.AddListener([nav] { nav->OnClickBuilding(); });
  engine::Button* unlock = IconButton(&anchor->transform(), "Unlock", {0, 0}, "icon_unlock", &alert);
  nav->unlockButton = unlock->gameObject().AddComponent<KvuUnlockButton>();
  nav->unlockButton->alertIcon = alert;
  unlock->onClick.AddListener([nav] { nav->OnClickUnlock(); });
  engine::Button* deck = IconButton(&anchor->transform(), "Deck", {140, 0}, "icon_deck");
  nav->deckButton = deck->gameObject().AddComponent<KvuDeckButton>();
  deck->onClick.AddListener([nav] { nav->OnClickDeck(); });
  return nav;
}

KvuNavDungeon* MakeDungeonNav(Transform* hud, KvuPopups* popups, KvuDashboard* dashboard) {
  // Same anchor, size and position as the village bar, so the two would overlap if both were
  // shown.
  RectTransform* rt = kit::Box(hud, "DungeonNav", {0.5f, 0}, {720, 150}, {0, KvuNavVillage::kShownY});
  rt->pivot = {0.5f, 0};
  auto* nav = rt->gameObject().AddComponent<KvuNavDungeon>();
  nav->canvas = Surface(rt);
  nav->popups = popups;
  RectTransform* anchor = kit::Stretched(&rt->transform(), "Anchor");
  nav->anchor = anchor;
  Transform* row = &anchor->transform();

  GameObject* alert = nullptr;
  // Slots are 132 apart and buttons 112 wide, which leaves gaps of 20. The five slots run from
  // -264 to 264, so the row covers -320 to 320 inside the width of 720.
  engine::Button* hero = IconButton(row, "Hero", {-264, 0}, "icon_hero", &alert);
  nav->heroButton = hero->gameObject().AddComponent<KvuHeroButton>();
  nav->heroButton->alertIcon = alert;
  nav->heroButton->expGauge = Bar(&hero->transform(), "Exp", {0.5f, 0}, {84, 14}, {0, 12}, kExpFill);
  hero->onClick.AddListener([nav] { nav->OnClickHero(); });

  // Gym shares the hero button's slot and, made later, would lie over it and take its touches. It
  // therefore starts inactive, and nav gets the object through gymIcon to switch it.
  engine::Button* gym = IconButton(row, "Gym", {-264, 0}, "icon_gym");
  gym->onClick.AddListener([nav] { nav->OnClickGym(); });
  nav->gymIcon = &gym->gameObject();
  gym->gameObject().SetActive(false);

  engine::Button* skill = IconButton(row, "Skill", {-132, 0}, "icon_skill");
  nav->skillButton = skill->gameObject().AddComponent<KvuSkillButton>();
  Text* remain = Label(&skill->transform(), "Remain", 28, engine::TextAnchor::LowerRight);
  RectOf(*remain)->sizeDelta = {-16, -12};
  nav->skillButton->remainText = remain;
  skill->onClick.AddListener([nav] { nav->OnClickSkill(); });

  engine::Button* bag = IconButton(row, "Bag", {0, 0}, "icon_bag");
  nav->bagInfo = bag->gameObject().AddComponent<KvuBagInfo>();
  nav->bagInfo->expGauge = Bar(&bag->transform(), "Fill", {0.5f, 0}, {84, 14}, {0, 12}, kWorkFill);
  Text* full = Label(&bag->transform(), "Full", 30, engine::TextAnchor::UpperRight, Color::FromBytes(255, 138, 128));
  RectOf(*full)->sizeDelta = {-16, -10};
  nav->bagInfo->amountText = full;
  bag->onClick.AddListener([nav] { nav->OnClickBag(); });

  engine::Button* exit = IconButton(row, "Exit", {132, 0}, "icon_exit");
  // Leaving goes to the dashboard, not to this bar, which is the reason the dashboard is passed in
  // and must exist before the bar is made.
  exit->onClick.AddListener([dashboard] { dashboard->OnClickExit(); });
  engine::Button* more = IconButton(row, "More", {264, 0}, "icon_gear");
  more->onClick.AddListener([nav] { nav->OnClickMore(); });
  return nav;
}

KvuTutorialMessage* MakeTutorialMessage(Transform* hud, KvuUIPresenter* ui) {
  RectTransform* rt = kit::Box(hud, "TutorialMessage", {0.5f, 0.5f}, {600, 96}, {0, 360});
  Sliced(rt, "panel", Color::FromBytes(38, 32, 51, 216));
  // Surface is not used here: the box gets a canvas without a GraphicRaycaster, as it has nothing
  // to press. The canvas starts off, so the empty box is not seen.
  auto* canvas = rt->gameObject().AddComponent<engine::Canvas>();
  canvas->setEnabled(false);
  rt->gameObject().AddComponent<engine::CanvasGroup>();
  Text* text = Label(&rt->transform(), "Text", 28, engine::TextAnchor::MiddleCenter);
  // Undoes the no-wrap setting of Label, because hints can be longer than one line. The margin
  // leaves 600 - 32 = 568 units for the text.
  text->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  RectOf(*text)->sizeDelta = {-32, -16};
  auto* message = rt->gameObject().AddComponent<KvuTutorialMessage>();
  message->text = text;
  message->touchPad = ui ? ui->touchPad : nullptr;
  return message;
}

KvuTotalBossHpGauge* MakeBossGauge(Transform* hud) {
  RectTransform* rt = kit::Box(hud, "TotalBossHpGauge", {0.5f, 1}, {440, 28}, {0, -186});
  rt->pivot = {0.5f, 1};
  auto* gauge = rt->gameObject().AddComponent<KvuTotalBossHpGauge>();
  // The box above has set the height of 28, which GaugeOn turns into an overlay of 24. Unlike the
  // bars over units, this gauge is a single object and not a pooled template.
  gauge->hpGauge = GaugeOn(rt, kBossFill);
  rt->gameObject().SetActive(false);
  return gauge;
}

// The dashboard's backup and import buttons run the sign-in flows of the world's auth presenter.
class KvuAuthFlowsLink : public engine::Component, public KvuIAuthFlows {
public:
  // Set by AddHud and not owned. While it is null, both flows finish at once and do nothing.
  KvuAuthPresenter* auth = nullptr;
  engine::Task<void> Backup() override { return Run(auth, true); }
  engine::Task<void> Import() override { return Run(auth, false); }

private:
  // Static with the pointer as a parameter, so the coroutine keeps its own copy and does not touch
  // this link after it has been suspended. The presenter itself must still outlive the task.
  static engine::Task<void> Run(KvuAuthPresenter* auth, bool backup) {
    if (!auth) co_return;
    if (backup) co_await auth->Backup();
    else co_await auth->Import();
  }
};

// The tutorial's hints show in the dashboard's hint box.
class KvuTutorialMessageLink : public engine::Component, public IKvuTutorialMessage {
public:
  KvuTutorialMessage* box = nullptr;
  void Display(const std::any& param) override {
    // Without a box the hint is dropped silently.
    if (box) box->Display(param);
  }
  void Hide() override {
    if (box) box->Hide();
  }
};

void AddHud(WorldSceneParts& parts) {
  // The tests run left to right, so defaultUI is asked only when there is a shell. If one of the
  // three is absent, the scene simply gets no HUD.
  if (!parts.shell || !parts.shell->defaultUI() || !parts.presenter) return;
  KvuUIPresenter* ui = parts.presenter->parts.ui;
  KvuHudParts hud = BuildHud(&parts.shell->defaultUI()->transform(), ui, parts.presenter->parts.mainCam);
  GameObject& world = parts.presenter->gameObject();
  if (auto* auth = world.GetComponent<KvuAuthPresenter>(); auth && hud.dashboard) {
    // The link goes on the world object beside the presenter it calls. The dashboard thus sees
    // only the flow interface, and without a presenter its authPresenter is left as it was.
    auto* link = world.AddComponent<KvuAuthFlowsLink>();
    link->auth = auth;
    hud.dashboard->authPresenter = link;
  }
  KvAreaPresenter* area = parts.presenter->parts.areaPresenter;
  // Only a KvTutorialPresenter has the messageBox to fill. A null area, a null tutorial presenter
  // or one of another type gives null here and skips the link.
  if (auto* tutorial = area ? dynamic_cast<KvTutorialPresenter*>(area->tutorialPresenter) : nullptr;
      tutorial && hud.tutorialMessage) {
    auto* link = world.AddComponent<KvuTutorialMessageLink>();
    link->box = hud.tutorialMessage;
    tutorial->messageBox = link;
  }
}

}  // namespace

void RegisterHudTemplates() {
  kit::Register(hud::kPotionItem, MakePotionItem);
  kit::Register(hud::kHeroTag, [](Transform* p) { return MakeTag(p, "tag_hero", kHeroFill, 14); });
  kit::Register(hud::kEnemyTag, [](Transform* p) { return MakeTag(p, "tag_enemy", kEnemyFill, 10); });
  kit::Register(hud::kObjectTag, [](Transform* p) { return MakeTag(p, "tag_object", kWorkFill, 10); });
  // Enemy and boss bars use the same component; only size and colour set them apart.
  kit::Register(hud::kEnemyBar, [](Transform* p) { return MakeLifeBar<KvuUnitHpGauge>(p, {64, 12}, kEnemyFill); });
  kit::Register(hud::kBossBar, [](Transform* p) { return MakeLifeBar<KvuUnitHpGauge>(p, {120, 16}, kBossFill); });
  kit::Register(hud::kHeroBar, [](Transform* p) {
    return MakeLifeBar<KvuHeroHpGauge>(p, {60, KvuHeroHpGauge::kHeight}, kHeroFill);
  });
  kit::Register(hud::kWorkGauge, MakeWorkGauge);
  kit::Register(hud::kStatCell, [](Transform* p) { return kit::MakeStatCell(p, 360, kLight); });
}

KvuHudParts BuildHud(Transform* layer, KvuUIPresenter* ui, KvCamera* camera) {
  // Comes first so that the paths given to the widgets and the gauge presenter below already have
  // builders.
  RegisterHudTemplates();
  KvuHudParts out;
  KvuPopups* popups = ui ? ui->popups : nullptr;
  // Above the touch input and the joystick, below the popups and alerts.
  int index = static_cast<int>(layer->childCount());
  for (size_t i = 0; i < layer->childCount(); ++i)
    if (layer->GetChild(i)->gameObject().name() == "Popups") {
      index = static_cast<int>(i);
      break;
    }

  RectTransform* gaugeLayer = kit::Stretched(layer, "UnitGauges");
  // With "Popups" as the third child, index is 2: the gauges move to 2 and push it to 3, then the
  // dashboard goes to 3 and pushes it to 4. The dashboard therefore draws over the unit gauges,
  // and the popups over both.
  gaugeLayer->transform().SetSiblingIndex(index);
  auto* gauges = gaugeLayer->gameObject().AddComponent<KvuUnitGaugePresenter>();
  gauges->normalTemplate = hud::kEnemyBar;
  gauges->bossTemplate = hud::kBossBar;
  gauges->heroTemplate = hud::kHeroBar;
  gauges->workTemplate = hud::kWorkGauge;
  gauges->camera = camera;

  RectTransform* hudRt = kit::Stretched(layer, "Dashboard");
  hudRt->transform().SetSiblingIndex(index + 1);
  auto* dashboard = hudRt->gameObject().AddComponent<KvuDashboard>();
  dashboard->canvas = Surface(hudRt);
  dashboard->cg = hudRt->gameObject().AddComponent<engine::CanvasGroup>();
  dashboard->popups = popups;
  Transform* hud = &hudRt->transform();
  dashboard->timeBox = MakeTimeBox(hud);
  engine::Button* menu = IconButton(hud, "Menu", {0, 0}, "icon_gear", nullptr, {72, 72});
  // IconButton anchors to the middle, so the menu button is anchored again at the top left. Its
  // 172 is 12 past the time box's right edge at 20 + 140 = 160.
  RectOf(*menu)->SetAnchor({0, 1}, {72, 72}, {172, -16});
  menu->onClick.AddListener([dashboard] { dashboard->OnClickMenu(); });
  dashboard->topNav = MakeTopNav(hud);
  dashboard->minimap = MakeMinimap(hud, popups);
  dashboard->potionBox = MakePotionBox(hud, ui);
  dashboard->villageNav = MakeVillageNav(hud, popups);
  dashboard->dungeonNav = MakeDungeonNav(hud, popups, dashboard);
  dashboard->tutorialMessage = MakeTutorialMessage(hud, ui);
  // Built under the dashboard although the gauge presenter holds it: it has a fixed place on the
  // screen, unlike the bars in the gauge layer.
  gauges->totalTotalBossHpGauge = MakeBossGauge(hud);

  // The presenter is optional. Without it the HUD is still complete, and the caller reaches it
  // through the returned parts.
  if (ui) {
    ui->dashboard = dashboard;
    ui->gaugePresenter = gauges;
  }
  out.dashboard = dashboard;
  out.gauges = gauges;
  out.tutorialMessage = dashboard->tutorialMessage;
  return out;
}

// Builds nothing yet: AddHud runs later with the parts of a world scene.
void RegisterHudScenes() { AddWorldSceneExtension({"hud", AddHud, nullptr}); }

}  // namespace kv
