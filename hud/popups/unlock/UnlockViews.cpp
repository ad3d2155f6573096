/*
 * Assembles in code the object trees of the unlock board and its information popup, and wires
 * their buttons to the components that act on them. RegisterUnlockPopups hooks AddUnlockPopups
 * into world scenes; given a popup layer, that calls BuildUnlockViews, which registers the cell,
 * prerequisite and circle factories before building the parts that name their keys. BuildBoard and
 * BuildInfo then create children under the layer and fill the component fields with raw pointers
 * to them. Later siblings draw over earlier ones, so the order of creation is part of the layout.
 */
#include "hud/popups/unlock/UnlockViews.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "hud/popups/book/BookViews.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "hud/popups/unlock/KvuPuzzleLock.h"
#include "hud/popups/unlock/KvuUnlockCell.h"
#include "hud/popups/unlock/KvuUnlockEffect.h"
#include "hud/popups/unlock/KvuUnlockPage.h"
#include "hud/popups/unlock/KvuUnlockPopup.h"
#include "presentation/world/WorldScene.h"
#include "ui/panel/Panels.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/ShellScenes.h"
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

const Color kPanel = Color::FromBytes(38, 32, 51, 240);

engine::SpritePtr Art(const char* name) { return engine::LoadSprite(unlockui::kSheet, name); }
engine::SpritePtr HudArt(const char* name) { return engine::LoadSprite("Art/UI/Hud", name); }

// A fade over the whole screen that the board opens behind.
class KvuUnlockTransition : public TransitionPanel {
public:
  engine::CanvasGroup* cg = nullptr;
  engine::RoutineHandle fade;
  // Stops a running fade first, so two fades don't drive the same group, then restarts from alpha
  // 0. It ends at 0.85, which leaves the screen behind faintly visible.
  void Display(std::function<void()> onDone) override {
    gameObject().SetActive(true);
    fade.Stop();
    if (cg) cg->alpha = 0;
    fade = StartRoutine(Fade(cg, 0.85f, 0.15f, std::move(onDone)));
  }
  // Without easing the duration is 0, so Fade sets alpha directly instead of running a tween. The
  // object stays active afterwards, at alpha 0.
  void Hide(bool easing, std::function<void()> onDone) override {
    fade.Stop();
    fade = StartRoutine(Fade(cg, 0, easing ? 0.15f : 0, std::move(onDone)));
  }

private:
  // Static, with arguments taken by value, so the coroutine keeps its own onDone across the
  // co_await. With a null cg neither branch runs, yet onDone is still called and the caller's
  // sequence goes on.
  static engine::Routine Fade(engine::CanvasGroup* cg, float to, float duration, std::function<void()> onDone) {
    if (cg && duration > 0) co_await TweenExtensions::AlphaTo(cg, EaseType::easeOutQuad, duration, to);
    else if (cg) cg->alpha = to;
    if (onDone) onDone();
  }
};

// Anchored to the parent's top left corner but pivoted at its own centre, so a cell's position is
// the distance from that corner to the cell's middle.
GameObject* MakeCell(Transform* parent) {
  RectTransform* rt = RectTransform::Create("UnlockCell", parent);
  rt->SetAnchor({0, 1}, {120, 120});
  rt->pivot = {0.5f, 0.5f};
  auto* cell = rt->gameObject().AddComponent<KvuUnlockCell>();
  cell->cg = rt->gameObject().AddComponent<engine::CanvasGroup>();
  // Arms first, so the cell draws over their inner ends.
  auto arm = [&](const char* name, Vec2 size, Vec2 pos) {
    RectTransform* a = kit::Box(&rt->transform(), name, {0.5f, 0.5f}, size, pos);
    kit::Slice(kit::ImageOn(a, Art("arm"), Color::FromBytes(242, 193, 78), true), 2);
    a->gameObject().SetActive(false);
    return &a->gameObject();
  };
  // Each arm is 40 long and centred 70 from the cell's middle, so it spans 50 to 90. The cell's
  // edge at 60 covers the inner 10. With cells 140 apart the neighbour starts at 80, so the arm
  // bridges the 20-unit gap and overlaps by 10.
  cell->armL = arm("ArmL", {40, 16}, {-70, 0});
  cell->armR = arm("ArmR", {40, 16}, {70, 0});
  cell->armT = arm("ArmT", {16, 40}, {0, 70});
  cell->armB = arm("ArmB", {16, 40}, {0, -70});
  RectTransform* back = kit::Stretched(&rt->transform(), "Background");
  cell->background = kit::Slice(kit::ImageOn(back, Art("cell")), 0.4f);
  // The root has no graphic of its own, so the Button on it relies on this image to be hit.
  cell->background->raycastTarget = true;
  RectTransform* iconRt = kit::Box(&rt->transform(), "Icon", {0.5f, 0.5f}, {84, 84}, {});
  cell->icon = kit::ImageOn(iconRt, nullptr);
  cell->icon->preserveAspect = true;
  cell->colorLocked = Color::FromBytes(70, 64, 84);
  cell->colorCanSee = Color::FromBytes(120, 110, 150);
  cell->colorOpened = Color::FromBytes(90, 170, 220);
  cell->colorLearned = Color::FromBytes(242, 193, 78);
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([cell] { cell->OnClickCell(); });
  // Handed back inactive, with the arms off as well, so nothing shows until the cell is switched
  // on.
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

GameObject* MakeRequiredItem(Transform* parent) {
  RectTransform* rt = RectTransform::Create("RequiredItem", parent);
  // Anchor and pivot both sit at the left middle, so an item's x is its left edge: 0, 90, 180 for
  // a row without gaps.
  rt->SetAnchor({0, 0.5f}, {90, 90});
  rt->pivot = {0, 0.5f};
  auto* item = rt->gameObject().AddComponent<KvuUnlockRequiredItem>();
  item->background = kit::Slice(
      kit::ImageOn(kit::Stretched(&rt->transform(), "Background"), Art("cell"), Color::FromBytes(90, 170, 220), true),
      0.4f);
  RectTransform* iconRt = kit::Box(&rt->transform(), "Icon", {0.5f, 0.5f}, {64, 64}, {});
  item->icon = kit::ImageOn(iconRt, nullptr);
  item->icon->preserveAspect = true;
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

GameObject* MakeCircle(Transform* parent) {
  RectTransform* rt = RectTransform::Create("Circle", parent);
  rt->SetAnchor({0.5f, 0.5f}, {72, 72});
  auto* circle = rt->gameObject().AddComponent<KvuUnlockEffectCircle>();
  // Fills the frames in order before the image takes front(), which is undefined on an empty
  // vector.
  for (const char* name : {"circle0", "circle1", "circle2", "circle3"}) circle->circles.push_back(Art(name));
  circle->image = kit::ImageOn(rt, circle->circles.front());
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

// The lock of a page: three rolling buttons on the lock box; the answers are the page's secret.
KvuRollingLock* MakeRollingLock(Transform* box, const std::vector<int>& answers) {
  RectTransform* rt = kit::Box(box, "RollingLock", {0.5f, 0.5f}, {400, 260}, {0, -60});
  rt->gameObject().AddComponent<engine::Canvas>();
  auto* raycaster = rt->gameObject().AddComponent<engine::GraphicRaycaster>();
  auto* group = rt->gameObject().AddComponent<engine::CanvasGroup>();
  auto* lock = rt->gameObject().AddComponent<KvuRollingLock>();
  lock->canvasGroup = group;
  lock->graphicRaycaster = raycaster;
  lock->background = kit::Slice(
      kit::ImageOn(kit::Stretched(&rt->transform(), "Background"), Art("cell"), Color::FromBytes(60, 80, 130), true),
      0.4f);
  std::vector<engine::SpritePtr> faces{Art("face0"), Art("face1"), Art("face2"), Art("face3")};
  for (size_t i = 0; i < answers.size(); ++i) {
    // Centres the row on the box: three answers give x -120, 0 and 120. With buttons 100 wide the
    // row reaches 170 to each side, inside the box's 200; a fourth would push it to 230. The
    // unsigned size() - 1 can't wrap, because an empty list never enters the loop.
    const float x = (static_cast<float>(i) - (answers.size() - 1) * 0.5f) * 120;
    RectTransform* b = kit::Box(&rt->transform(), "Button" + std::to_string(i), {0.5f, 0.5f}, {100, 100}, {x, 0});
    kit::Slice(kit::ImageOn(b, HudArt("button")), 2)->raycastTarget = true;
    auto* button = b->gameObject().AddComponent<KvuRollingButton>();
    button->sprites = faces;
    button->answer = answers[i];
    // Set together with faces[0] below, so the face shown at the start agrees with the value.
    button->value = 0;
    button->icon = kit::ImageOn(kit::Box(&b->transform(), "Icon", {0.5f, 0.5f}, {72, 72}, {}), faces[0]);
    auto* press = b->gameObject().AddComponent<engine::Button>();
    press->onClick.AddListener([button] { button->OnClickButton(); });
    lock->buttons.push_back(button);
  }
  return lock;
}

// One entry of the page table. With a lock of None the page gets no lock box and answers is not
// read; otherwise each answer makes one rolling button.
struct PageDef {
  int page;
  float x;
  KvActionHistoryType lock;
  std::vector<int> answers;
};

// Adds the children from back to front. The lock box has to stay last, so that it covers both the
// cells and the hint.
KvuUnlockPage* MakePage(Transform* strip, const PageDef& def, KvuPopups* popups) {
  RectTransform* rt = kit::Box(strip, "Page" + std::to_string(def.page), {0.5f, 0.5f}, {440, 640}, {def.x, 0});
  auto* page = rt->gameObject().AddComponent<KvuUnlockPage>();
  page->page = def.page;
  page->popups = popups;
  page->cellTemplate = unlockui::kCell;
  kit::Slice(kit::ImageOn(kit::Stretched(&rt->transform(), "Back"), HudArt("panel")), 2);
  kit::Localise(kit::Label(&rt->transform(), "Title", {0.5f, 0.5f}, {400, 40}, {0, 290}, 28,
                           engine::TextAnchor::MiddleCenter, kit::kLight, engine::VerticalWrapMode::Overflow),
                "ul.page." + std::to_string(def.page));
  // Column 0, row 0 at the top left of a 3 x 3 grid of 140-unit cells.
  RectTransform* body = kit::Box(&rt->transform(), "Body", {0.5f, 0.5f}, {420, 560}, {-140, 150});
  // At size 0 the body is a single point, so a cell's top left anchor falls exactly on it. Columns
  // are centred at x -140, 0 and 140, and with 120-unit cells the grid spans -200 to 200, within
  // the 440-wide page.
  body->pivot = {0, 1};
  body->sizeDelta = {0, 0};
  page->body = &body->transform();
  RectTransform* hintRt = kit::Box(&rt->transform(), "Hint", {0.5f, 0.5f}, {72, 72}, {170, -270});
  kit::Slice(kit::ImageOn(hintRt, HudArt("button")), 2)->raycastTarget = true;
  kit::Label(&hintRt->transform(), "Mark", {0.5f, 0.5f}, {72, 72}, {0, 2}, 36, engine::TextAnchor::MiddleCenter,
             kit::kLight, engine::VerticalWrapMode::Overflow)
      ->setText("?");
  page->hint = hintRt->gameObject().AddComponent<KvuUnlockHint>();
  hintRt->gameObject().AddComponent<engine::Button>()->onClick.AddListener([hint = page->hint] { hint->OnClickInfo(); });
  hintRt->gameObject().SetActive(false);
  // A page without a lock keeps lockBox, lockBoxGroup and lockItem at their defaults, so code
  // using them has to allow for that.
  if (def.lock != KvActionHistoryType::None) {
    RectTransform* box = kit::Stretched(&rt->transform(), "LockBox");
    page->lockBox = kit::Slice(kit::ImageOn(box, Art("lockbox")), 0.3f);
    page->lockBox->raycastTarget = true;  // the cells below take no touch while locked
    page->lockBoxGroup = box->gameObject().AddComponent<engine::CanvasGroup>();
    kit::ImageOn(kit::Box(&box->transform(), "Padlock", {0.5f, 0.5f}, {120, 120}, {0, 150}), Art("padlock"));
    page->unlockHistory = def.lock;
    page->lockItem = MakeRollingLock(&box->transform(), def.answers);
  }
  return page;
}

// Makes three layers from back to front: the dark fade, the scrolling pattern and the contents.
// Each has its own canvas group, so their alphas change independently.
void BuildBoard(Transform* layer, KvuPopups* popups, UnlockViews& out) {
  GameObject* go = MakePopupSurface(layer, "UnlockPopup", {720, 1560}, Color::Clear());
  // Stretch replaces the 720 x 1560 given above, so the surface fills the layer. Its image is
  // transparent but remains a raycast target, to catch touches meant for what lies behind.
  RectOf(*go->GetComponent<Image>())->Stretch();
  go->GetComponent<Image>()->raycastTarget = true;
  Transform* root = &go->transform();

  RectTransform* fadeRt = kit::Stretched(root, "Transition");
  kit::ImageOn(fadeRt, nullptr, Color::FromBytes(12, 10, 20));
  auto* transition = fadeRt->gameObject().AddComponent<KvuUnlockTransition>();
  transition->cg = fadeRt->gameObject().AddComponent<engine::CanvasGroup>();
  transition->cg->alpha = 0;

  RectTransform* bgRt = kit::Stretched(root, "Background");
  auto* bg = bgRt->gameObject().AddComponent<KvuUnlockBg>();
  bg->canvasGroup = bgRt->gameObject().AddComponent<engine::CanvasGroup>();
  bg->background = kit::ImageOn(bgRt, nullptr, Color::FromBytes(44, 62, 107));
  // A holder without size that carries all the tiles, so moving it scrolls them together. The 11 x
  // 17 tiles reach 660 sideways and 1020 up and down; shifted by a whole tile they still reach 540
  // and 900, past the 360 and 780 of a 720 x 1560 screen. Tile spacing equals the wrap distance,
  // so the jump from almost 1 back to 0 doesn't show.
  RectTransform* pattern = kit::Box(&bgRt->transform(), "Pattern", {0.5f, 0.5f}, {0, 0}, {});
  bg->pattern = pattern;
  // Enough tiles to cover a tall screen and one tile of scroll in each direction.
  for (int y = -8; y <= 8; ++y)
    for (int x = -5; x <= 5; ++x)
      kit::ImageOn(
          kit::Box(&pattern->transform(), "Tile", {0.5f, 0.5f}, bg->tileSize, {x * bg->tileSize.x, y * bg->tileSize.y}),
          Art("bgtile"));

  RectTransform* anchorRt = kit::Stretched(root, "Anchor");
  auto* anchor = anchorRt->gameObject().AddComponent<engine::CanvasGroup>();
  Transform* a = &anchorRt->transform();
  kit::Localise(kit::Label(a, "Title", {0.5f, 0.5f}, {600, 60}, {0, 560}, 40, engine::TextAnchor::MiddleCenter,
                           kit::kLight, engine::VerticalWrapMode::Overflow),
                "ul.title");
  Text* points = kit::Label(a, "RemainPoint", {0.5f, 0.5f}, {600, 40}, {0, 500}, 28, engine::TextAnchor::MiddleCenter,
                            kit::kLight, engine::VerticalWrapMode::Overflow);
  engine::Slider* gauge = engine::DefaultControls::HorizontalSlider(a, {420, 24}, "ExpGauge");
  RectOf(*gauge)->SetAnchor({0.5f, 0.5f}, {420, 24}, {0, 455});
  gauge->interactable = false;
  if (auto handle = gauge->handleRect.Get()) handle->gameObject().SetActive(false);

  RectTransform* stripRt = kit::Box(a, "PageBox", {0.5f, 0.5f}, {1320, 660}, {0, 40});
  auto* dragArea = stripRt->gameObject().AddComponent<Image>();
  dragArea->color = Color::Clear();
  auto* box = stripRt->gameObject().AddComponent<KvuUnlockPageBox>();
  // WireDrag takes no argument, so the trigger is stored in the box before the call.
  box->eventTrigger = stripRt->gameObject().AddComponent<engine::EventTrigger>();
  box->WireDrag();
  // Pages are 440 wide and 445 apart, which leaves a gap of 5. Only page 2 has a lock, with three
  // buttons for its three answers.
  const std::vector<PageDef> pages{{1, -445, KvActionHistoryType::None, {}},
                                    {2, 0, KvActionHistoryType::GuideBook2Page1, {2, 1, 3}},
                                    {3, 445, KvActionHistoryType::None, {}}};
  for (const PageDef& def : pages) box->pages.push_back(MakePage(&stripRt->transform(), def, popups));

  engine::Button* close =
      kit::SpriteButton(a, "Close", HudArt("button"), {0.5f, 0.5f}, {220, 80}, {0, -400}, "ul.close");

  auto* board = go->AddComponent<KvuUnlockPopup>();
  board->transitionPanel = transition;
  board->background = bg;
  board->anchor = anchor;
  board->remainPointText = points;
  board->pageBox = box;
  board->expGauge = gauge;
  close->onClick.AddListener([board] { board->OnClickHide(); });
  // The state before the first opening: pattern off, contents and fade at alpha 0.
  bgRt->gameObject().SetActive(false);
  anchor->alpha = 0;
  out.board = board;
}

void BuildInfo(Transform* layer, KvuPopups* popups, UnlockViews& out) {
  // The effect and the flash cover the whole screen above the board.
  RectTransform* effectRt = kit::Stretched(layer, "UnlockEffect");
  // The effect hangs under the layer rather than the information popup, so deactivating the popup
  // doesn't take the effect with it. Its canvas starts disabled and its flash at alpha 0.
  auto* effectCanvas = effectRt->gameObject().AddComponent<engine::Canvas>();
  auto* effect = effectRt->gameObject().AddComponent<KvuUnlockEffect>();
  effect->canvas = effectCanvas;
  effect->circleTemplate = unlockui::kCircle;
  effect->rect = kit::ImageOn(kit::Stretched(&effectRt->transform(), "Rect"), nullptr, Color{1, 1, 1, 0});
  effectCanvas->setEnabled(false);

  GameObject* go = MakePopupSurface(layer, "UnlockInfoPopup", {600, 760}, Color::White());
  Image* panel = go->GetComponent<Image>();
  panel->sprite = HudArt("panel");
  kit::Slice(panel, 2);
  Transform* root = &go->transform();
  RectTransform* iconBack = kit::Box(root, "IconBack", {0.5f, 0.5f}, {160, 160}, {0, 260});
  kit::Slice(kit::ImageOn(iconBack, Art("cell"), Color::FromBytes(90, 170, 220), true), 0.4f);
  Image* icon = kit::Icon(&iconBack->transform(), "Icon", {0.5f, 0.5f}, {112, 112}, {});
  Text* typeText = kit::Label(root, "Type", {0.5f, 0.5f}, {540, 36}, {0, 150}, 24, engine::TextAnchor::MiddleCenter,
                              kit::kLight, engine::VerticalWrapMode::Overflow);
  typeText->color = Color::FromBytes(242, 193, 78);
  Text* title = kit::Label(root, "Title", {0.5f, 0.5f}, {540, 50}, {0, 105}, 36, engine::TextAnchor::MiddleCenter,
                           kit::kLight, engine::VerticalWrapMode::Overflow);
  Text* desc = kit::Label(root, "Desc", {0.5f, 0.5f}, {520, 200}, {0, -20}, 24, engine::TextAnchor::UpperCenter,
                          kit::kLight, engine::VerticalWrapMode::Overflow);
  RectTransform* reqRt = kit::Box(root, "Required", {0.5f, 0.5f}, {540, 100}, {-270, -180});
  // Moving the pivot to the left edge while x stays -270 makes the 540-wide box span -270 to 270,
  // centred in the popup. Six items of 90 fill it exactly.
  reqRt->pivot = {0, 0.5f};
  auto* required = reqRt->gameObject().AddComponent<KvuUnlockRequired>();
  required->content = &reqRt->transform();
  required->itemTemplate = unlockui::kRequiredItem;
  engine::Button* open =
      kit::SpriteButton(root, "Open", HudArt("button"), {0.5f, 0.5f}, {220, 80}, {-125, -310}, "ul.open");
  engine::Button* close =
      kit::SpriteButton(root, "Close", HudArt("button"), {0.5f, 0.5f}, {220, 80}, {125, -310}, "ul.close");

  auto* info = go->AddComponent<KvuUnlockInfoPopup>();
  info->title = title;
  info->typeText = typeText;
  info->desc = desc;
  info->icon = icon;
  info->btnOpen = open;
  info->btnClose = close;
  info->unlockEffect = effect;
  info->requiredBox = required;
  info->popups = popups;
  open->onClick.AddListener([info] { info->OnClickOpen(); });
  close->onClick.AddListener([info] { info->OnClickClose(); });
  out.info = info;
}

// Does nothing without a shell or popup layer. A non-null popups implies that parts.shell is set,
// so it is used unchecked below. RegisterChildren comes last, when the new popups are already
// children of the layer.
void AddUnlockPopups(WorldSceneParts& parts) {
  KvuPopups* popups = parts.shell ? parts.shell->kvuPopups : nullptr;
  if (!popups) return;
  BuildUnlockViews(popups);
  BuildBookViews(popups, parts.shell->kvuAlerts);
  popups->RegisterChildren();
}

}  // namespace

// Ties each key to the function that makes its object. The builders store only the keys, so a new
// template needs an entry here too.
void RegisterUnlockTemplates() {
  kit::Register(unlockui::kCell, MakeCell);
  kit::Register(unlockui::kRequiredItem, MakeRequiredItem);
  kit::Register(unlockui::kCircle, MakeCircle);
}

// Templates are registered even when popups is null; both result fields are then null, so callers
// have to check them. The board is built first, which places the effect and the information popup
// after it among the siblings.
UnlockViews BuildUnlockViews(KvuPopups* popups) {
  RegisterUnlockTemplates();
  UnlockViews out;
  if (!popups) return out;
  BuildBoard(&popups->transform(), popups, out);
  BuildInfo(&popups->transform(), popups, out);
  return out;
}

void RegisterUnlockPopups() { AddWorldSceneExtension({"unlock-popups", AddUnlockPopups, nullptr}); }

}  // namespace kv
