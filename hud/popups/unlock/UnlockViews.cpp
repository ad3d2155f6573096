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
#include "ui/widgets/TextLocale.h"

namespace kv {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vec2;

const Color kInk = Color::FromBytes(250, 244, 228);
const Color kPanel = Color::FromBytes(38, 32, 51, 240);

engine::SpritePtr Art(const char* name) { return engine::LoadSprite(unlockui::kSheet, name); }
engine::SpritePtr HudArt(const char* name) { return engine::LoadSprite("Art/UI/Hud", name); }

RectTransform* Rect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchor(anchor, size, pos);
  return rt;
}

RectTransform* Stretched(const std::string& name, Transform* parent) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Stretch();
  return rt;
}

Image* ImageOn(RectTransform* rt, engine::SpritePtr sprite, Color color = Color::White(), bool sliced = false) {
  auto* image = rt->gameObject().AddComponent<Image>();
  image->raycastTarget = false;
  image->sprite = std::move(sprite);
  image->color = color;
  if (sliced) {
    image->type = Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = 0.25f;
  }
  return image;
}

Text* Label(Transform* parent, const std::string& name, int size, engine::TextAnchor align, Vec2 box, Vec2 pos,
            const std::string& key = {}) {
  RectTransform* rt = Rect(name, parent, {0.5f, 0.5f}, box, pos);
  auto* t = rt->gameObject().AddComponent<Text>();
  t->fontSize = size;
  t->alignment = align;
  t->color = kInk;
  t->raycastTarget = false;
  t->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  t->verticalOverflow = engine::VerticalWrapMode::Overflow;
  if (!key.empty()) {
    auto* locale = rt->gameObject().AddComponent<TextLocale>();
    locale->key = key;
    locale->Refresh();
  }
  return t;
}

engine::Button* TextButton(Transform* parent, const std::string& name, Vec2 size, Vec2 pos, const std::string& key) {
  RectTransform* rt = Rect(name, parent, {0.5f, 0.5f}, size, pos);
  Image* face = ImageOn(rt, HudArt("button"), Color::White(), true);
  face->pixelsPerUnitMultiplier = 2;
  face->raycastTarget = true;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  Text* t = Label(&rt->transform(), "Label", 28, engine::TextAnchor::MiddleCenter, size, {0, 2}, key);
  (void)t;
  return button;
}

// A fade over the whole screen that the board opens behind.
class KvuUnlockTransition : public TransitionPanel {
public:
  engine::CanvasGroup* cg = nullptr;
  engine::RoutineHandle fade;
  void Display(std::function<void()> onDone) override {
    gameObject().SetActive(true);
    fade.Stop();
    if (cg) cg->alpha = 0;
    fade = StartRoutine(Fade(cg, 0.85f, 0.15f, std::move(onDone)));
  }
  void Hide(bool easing, std::function<void()> onDone) override {
    fade.Stop();
    fade = StartRoutine(Fade(cg, 0, easing ? 0.15f : 0, std::move(onDone)));
  }

private:
  static engine::Routine Fade(engine::CanvasGroup* cg, float to, float duration, std::function<void()> onDone) {
    if (cg && duration > 0) co_await TweenExtensions::AlphaTo(cg, EaseType::easeOutQuad, duration, to);
    else if (cg) cg->alpha = to;
    if (onDone) onDone();
  }
};

GameObject* MakeCell(Transform* parent) {
  RectTransform* rt = RectTransform::Create("UnlockCell", parent);
  rt->SetAnchor({0, 1}, {120, 120});
  rt->pivot = {0.5f, 0.5f};
  auto* cell = rt->gameObject().AddComponent<KvuUnlockCell>();
  cell->cg = rt->gameObject().AddComponent<engine::CanvasGroup>();
  // Arms first, so the cell draws over their inner ends.
  auto arm = [&](const char* name, Vec2 size, Vec2 pos) {
    RectTransform* a = Rect(name, &rt->transform(), {0.5f, 0.5f}, size, pos);
    ImageOn(a, Art("arm"), Color::FromBytes(242, 193, 78), true)->pixelsPerUnitMultiplier = 2;
    a->gameObject().SetActive(false);
    return &a->gameObject();
  };
  cell->armL = arm("ArmL", {40, 16}, {-70, 0});
  cell->armR = arm("ArmR", {40, 16}, {70, 0});
  cell->armT = arm("ArmT", {16, 40}, {0, 70});
  cell->armB = arm("ArmB", {16, 40}, {0, -70});
  RectTransform* back = Stretched("Background", &rt->transform());
  cell->background = ImageOn(back, Art("cell"), Color::White(), true);
  cell->background->raycastTarget = true;
  cell->background->pixelsPerUnitMultiplier = 0.4f;
  RectTransform* iconRt = Rect("Icon", &rt->transform(), {0.5f, 0.5f}, {84, 84}, {});
  cell->icon = ImageOn(iconRt, nullptr);
  cell->icon->preserveAspect = true;
  cell->colorLocked = Color::FromBytes(70, 64, 84);
  cell->colorCanSee = Color::FromBytes(120, 110, 150);
  cell->colorOpened = Color::FromBytes(90, 170, 220);
  cell->colorLearned = Color::FromBytes(242, 193, 78);
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([cell] { cell->OnClickCell(); });
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

GameObject* MakeRequiredItem(Transform* parent) {
  RectTransform* rt = RectTransform::Create("RequiredItem", parent);
  rt->SetAnchor({0, 0.5f}, {90, 90});
  rt->pivot = {0, 0.5f};
  auto* item = rt->gameObject().AddComponent<KvuUnlockRequiredItem>();
  item->background = ImageOn(Stretched("Background", &rt->transform()), Art("cell"), Color::FromBytes(90, 170, 220), true);
  item->background->pixelsPerUnitMultiplier = 0.4f;
  RectTransform* iconRt = Rect("Icon", &rt->transform(), {0.5f, 0.5f}, {64, 64}, {});
  item->icon = ImageOn(iconRt, nullptr);
  item->icon->preserveAspect = true;
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

GameObject* MakeCircle(Transform* parent) {
  RectTransform* rt = RectTransform::Create("Circle", parent);
  rt->SetAnchor({0.5f, 0.5f}, {72, 72});
  auto* circle = rt->gameObject().AddComponent<KvuUnlockEffectCircle>();
  for (const char* name : {"circle0", "circle1", "circle2", "circle3"}) circle->circles.push_back(Art(name));
  circle->image = ImageOn(rt, circle->circles.front());
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

void Register(const char* path, engine::Templates::Factory factory) {
  if (!engine::Templates::Has(path)) engine::Templates::Register(path, std::move(factory));
}

// The lock of a page: three rolling buttons on the lock box; the answers are the page's secret.
KvuRollingLock* MakeRollingLock(Transform* box, const std::vector<int>& answers) {
  RectTransform* rt = Rect("RollingLock", box, {0.5f, 0.5f}, {400, 260}, {0, -60});
  rt->gameObject().AddComponent<engine::Canvas>();
  auto* raycaster = rt->gameObject().AddComponent<engine::GraphicRaycaster>();
  auto* group = rt->gameObject().AddComponent<engine::CanvasGroup>();
  auto* lock = rt->gameObject().AddComponent<KvuRollingLock>();
  lock->canvasGroup = group;
  lock->graphicRaycaster = raycaster;
  lock->background = ImageOn(Stretched("Background", &rt->transform()), Art("cell"), Color::FromBytes(60, 80, 130), true);
  lock->background->pixelsPerUnitMultiplier = 0.4f;
  std::vector<engine::SpritePtr> faces{Art("face0"), Art("face1"), Art("face2"), Art("face3")};
  for (size_t i = 0; i < answers.size(); ++i) {
    const float x = (static_cast<float>(i) - (answers.size() - 1) * 0.5f) * 120;
    RectTransform* b = Rect("Button" + std::to_string(i), &rt->transform(), {0.5f, 0.5f}, {100, 100}, {x, 0});
    Image* face = ImageOn(b, HudArt("button"), Color::White(), true);
    face->pixelsPerUnitMultiplier = 2;
    face->raycastTarget = true;
    auto* button = b->gameObject().AddComponent<KvuRollingButton>();
    button->sprites = faces;
    button->answer = answers[i];
    button->value = 0;
    button->icon = ImageOn(Rect("Icon", &b->transform(), {0.5f, 0.5f}, {72, 72}, {}), faces[0]);
    auto* press = b->gameObject().AddComponent<engine::Button>();
    press->onClick.AddListener([button] { button->OnClickButton(); });
    lock->buttons.push_back(button);
  }
  return lock;
}

struct PageDef {
  int page;
  float x;
  KvActionHistoryType lock;
  std::vector<int> answers;
};

KvuUnlockPage* MakePage(Transform* strip, const PageDef& def, KvuPopups* popups) {
  RectTransform* rt = Rect("Page" + std::to_string(def.page), strip, {0.5f, 0.5f}, {440, 640}, {def.x, 0});
  auto* page = rt->gameObject().AddComponent<KvuUnlockPage>();
  page->page = def.page;
  page->popups = popups;
  page->cellTemplate = unlockui::kCell;
  Image* back = ImageOn(Stretched("Back", &rt->transform()), HudArt("panel"), Color::White(), true);
  back->pixelsPerUnitMultiplier = 2;
  Label(&rt->transform(), "Title", 28, engine::TextAnchor::MiddleCenter, {400, 40}, {0, 290},
        "ul.page." + std::to_string(def.page));
  // Column 0, row 0 at the top left of a 3 x 3 grid of 140-unit cells.
  RectTransform* body = Rect("Body", &rt->transform(), {0.5f, 0.5f}, {420, 560}, {-140, 150});
  body->pivot = {0, 1};
  body->sizeDelta = {0, 0};
  page->body = &body->transform();
  RectTransform* hintRt = Rect("Hint", &rt->transform(), {0.5f, 0.5f}, {72, 72}, {170, -270});
  Image* hintFace = ImageOn(hintRt, HudArt("button"), Color::White(), true);
  hintFace->pixelsPerUnitMultiplier = 2;
  hintFace->raycastTarget = true;
  Label(&hintRt->transform(), "Mark", 36, engine::TextAnchor::MiddleCenter, {72, 72}, {0, 2})->setText("?");
  page->hint = hintRt->gameObject().AddComponent<KvuUnlockHint>();
  hintRt->gameObject().AddComponent<engine::Button>()->onClick.AddListener([hint = page->hint] { hint->OnClickInfo(); });
  hintRt->gameObject().SetActive(false);
  if (def.lock != KvActionHistoryType::None) {
    RectTransform* box = Stretched("LockBox", &rt->transform());
    page->lockBox = ImageOn(box, Art("lockbox"), Color::White(), true);
    page->lockBox->pixelsPerUnitMultiplier = 0.3f;
    page->lockBox->raycastTarget = true;  // the cells below take no touch while locked
    page->lockBoxGroup = box->gameObject().AddComponent<engine::CanvasGroup>();
    ImageOn(Rect("Padlock", &box->transform(), {0.5f, 0.5f}, {120, 120}, {0, 150}), Art("padlock"));
    page->unlockHistory = def.lock;
    page->lockItem = MakeRollingLock(&box->transform(), def.answers);
  }
  return page;
}

void BuildBoard(Transform* layer, KvuPopups* popups, UnlockViews& out) {
  GameObject* go = MakePopupSurface(layer, "UnlockPopup", {720, 1560}, Color::Clear());
  RectOf(*go->GetComponent<Image>())->Stretch();
  go->GetComponent<Image>()->raycastTarget = true;
  Transform* root = &go->transform();

  RectTransform* fadeRt = Stretched("Transition", root);
  ImageOn(fadeRt, nullptr, Color::FromBytes(12, 10, 20));
  auto* transition = fadeRt->gameObject().AddComponent<KvuUnlockTransition>();
  transition->cg = fadeRt->gameObject().AddComponent<engine::CanvasGroup>();
  transition->cg->alpha = 0;

  RectTransform* bgRt = Stretched("Background", root);
  auto* bg = bgRt->gameObject().AddComponent<KvuUnlockBg>();
  bg->canvasGroup = bgRt->gameObject().AddComponent<engine::CanvasGroup>();
  bg->background = ImageOn(bgRt, nullptr, Color::FromBytes(44, 62, 107));
  RectTransform* pattern = Rect("Pattern", &bgRt->transform(), {0.5f, 0.5f}, {0, 0}, {});
  bg->pattern = pattern;
  // Enough tiles to cover a tall screen and one tile of scroll in each direction.
  for (int y = -8; y <= 8; ++y)
    for (int x = -5; x <= 5; ++x)
      ImageOn(Rect("Tile", &pattern->transform(), {0.5f, 0.5f}, bg->tileSize, {x * bg->tileSize.x, y * bg->tileSize.y}),
              Art("bgtile"));

  RectTransform* anchorRt = Stretched("Anchor", root);
  auto* anchor = anchorRt->gameObject().AddComponent<engine::CanvasGroup>();
  Transform* a = &anchorRt->transform();
  Label(a, "Title", 40, engine::TextAnchor::MiddleCenter, {600, 60}, {0, 560}, "ul.title");
  Text* points = Label(a, "RemainPoint", 28, engine::TextAnchor::MiddleCenter, {600, 40}, {0, 500});
  engine::Slider* gauge = engine::DefaultControls::HorizontalSlider(a, {420, 24}, "ExpGauge");
  RectOf(*gauge)->SetAnchor({0.5f, 0.5f}, {420, 24}, {0, 455});
  gauge->interactable = false;
  if (auto handle = gauge->handleRect.Get()) handle->gameObject().SetActive(false);

  RectTransform* stripRt = Rect("PageBox", a, {0.5f, 0.5f}, {1320, 660}, {0, 40});
  auto* dragArea = stripRt->gameObject().AddComponent<Image>();
  dragArea->color = Color::Clear();
  auto* box = stripRt->gameObject().AddComponent<KvuUnlockPageBox>();
  box->eventTrigger = stripRt->gameObject().AddComponent<engine::EventTrigger>();
  box->WireDrag();
  const std::vector<PageDef> pages{{1, -445, KvActionHistoryType::None, {}},
                                    {2, 0, KvActionHistoryType::GuideBook2Page1, {2, 1, 3}},
                                    {3, 445, KvActionHistoryType::None, {}}};
  for (const PageDef& def : pages) box->pages.push_back(MakePage(&stripRt->transform(), def, popups));

  engine::Button* close = TextButton(a, "Close", {220, 80}, {0, -400}, "ul.close");

  auto* board = go->AddComponent<KvuUnlockPopup>();
  board->transitionPanel = transition;
  board->background = bg;
  board->anchor = anchor;
  board->remainPointText = points;
  board->pageBox = box;
  board->expGauge = gauge;
  close->onClick.AddListener([board] { board->OnClickHide(); });
  bgRt->gameObject().SetActive(false);
  anchor->alpha = 0;
  out.board = board;
}

void BuildInfo(Transform* layer, KvuPopups* popups, UnlockViews& out) {
  // The effect and the flash cover the whole screen above the board.
  RectTransform* effectRt = Stretched("UnlockEffect", layer);
  auto* effectCanvas = effectRt->gameObject().AddComponent<engine::Canvas>();
  auto* effect = effectRt->gameObject().AddComponent<KvuUnlockEffect>();
  effect->canvas = effectCanvas;
  effect->circleTemplate = unlockui::kCircle;
  effect->rect = ImageOn(Stretched("Rect", &effectRt->transform()), nullptr, Color{1, 1, 1, 0});
  effectCanvas->setEnabled(false);

  GameObject* go = MakePopupSurface(layer, "UnlockInfoPopup", {600, 760}, Color::White());
  Image* panel = go->GetComponent<Image>();
  panel->sprite = HudArt("panel");
  panel->type = Image::Type::Sliced;
  panel->pixelsPerUnitMultiplier = 2;
  Transform* root = &go->transform();
  RectTransform* iconBack = Rect("IconBack", root, {0.5f, 0.5f}, {160, 160}, {0, 260});
  ImageOn(iconBack, Art("cell"), Color::FromBytes(90, 170, 220), true)->pixelsPerUnitMultiplier = 0.4f;
  Image* icon = ImageOn(Rect("Icon", &iconBack->transform(), {0.5f, 0.5f}, {112, 112}, {}), nullptr);
  icon->preserveAspect = true;
  Text* typeText = Label(root, "Type", 24, engine::TextAnchor::MiddleCenter, {540, 36}, {0, 150});
  typeText->color = Color::FromBytes(242, 193, 78);
  Text* title = Label(root, "Title", 36, engine::TextAnchor::MiddleCenter, {540, 50}, {0, 105});
  Text* desc = Label(root, "Desc", 24, engine::TextAnchor::UpperCenter, {520, 200}, {0, -20});
  RectTransform* reqRt = Rect("Required", root, {0.5f, 0.5f}, {540, 100}, {-270, -180});
  reqRt->pivot = {0, 0.5f};
  auto* required = reqRt->gameObject().AddComponent<KvuUnlockRequired>();
  required->content = &reqRt->transform();
  required->itemTemplate = unlockui::kRequiredItem;
  engine::Button* open = TextButton(root, "Open", {220, 80}, {-125, -310}, "ul.open");
  engine::Button* close = TextButton(root, "Close", {220, 80}, {125, -310}, "ul.close");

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

void AddUnlockPopups(WorldSceneParts& parts) {
  KvuPopups* popups = parts.shell ? parts.shell->kvuPopups : nullptr;
  if (!popups) return;
  BuildUnlockViews(popups);
  BuildBookViews(popups, parts.shell->kvuAlerts);
  popups->RegisterChildren();
}

}  // namespace

void RegisterUnlockTemplates() {
  Register(unlockui::kCell, MakeCell);
  Register(unlockui::kRequiredItem, MakeRequiredItem);
  Register(unlockui::kCircle, MakeCircle);
}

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
