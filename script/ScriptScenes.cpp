/*
 * Builds the script's interface in code and connects it. Talk boxes and menu items are registered
 * as templates, to be made on demand, while the crop bars, monologue, menu and fade panel are
 * built once for each world by the scene extension. Each builder creates the objects first and
 * then fills the fields of the component that drives them, so a new part also needs its field set.
 * RegisterScriptScenes ties this to the engine and also gives the NPCs their way to ask for a
 * waiting script.
 */
#include "script/ScriptScenes.h"

#include "behaviour/npc/KvNpcScriptOffer.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"
#include "script/presenter/KvScriptPresenter.h"
#include "script/service/KvScriptService.h"
#include "script/views/KvuInteractiveMenu.h"
#include "script/views/KvuMonologue.h"
#include "script/views/KvuScriptCropBox.h"
#include "script/views/KvuTalkBox.h"
#include "script/views/KvuTalkBoxPooler.h"
#include "ui/panel/Panels.h"
#include "ui/scenes/WorldUIPresenter.h"
#include "ui/widgets/TextFitters.h"

namespace kv {

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

const Color kInk = Color::FromBytes(40, 32, 28);

// Keeps a decorative image from catching clicks meant for what lies under it. It returns its
// argument so that it can wrap the call that creates the image.
engine::Image* Quiet(engine::Image* image) {
  image->raycastTarget = false;
  return image;
}

// Anchor (moved over the speaker) -> pointer at the anchor point, bubble above it with the line,
// the done mark in its lower right corner and the name tab on its upper left.
GameObject* MakeTalkBox(Transform* parent) {
  RectTransform* root = RectTransform::Create("TalkBox", parent);
  root->Stretch();
  auto* canvas = root->gameObject().AddComponent<engine::Canvas>();
  // The anchor has no size, so it is a single point. Pointer and bubble are its children, and
  // moving it carries the whole balloon.
  RectTransform* anchor = RectTransform::Create("Anchor", &root->transform());
  anchor->sizeDelta = {0, 0};
  // The tail: a stepped pixel triangle hanging from the bubble to the anchor point.
  engine::Image* pointer = Quiet(DefaultControls::Panel(&anchor->transform(), {24, 8}, Color::White(), "Pointer"));
  // Its pivot two heights below it: at the anchor point the widest step touches the bubble.
  RectOf(*pointer)->pivot = {0.5f, -2};
  // Together with the pointer these make rows 24, 16 and 8 wide. The pointer covers 16 to 24 above
  // the anchor point, so its middle is at 20; the offsets -12 and -20 put the lower rows at 8 and
  // 0, each 8 high, without gaps.
  for (auto [w, y] : {std::pair{16.f, -12.f}, {8.f, -20.f}}) {
    engine::Image* step = Quiet(DefaultControls::Panel(&pointer->transform(), {w, 8}, Color::White(), "Step"));
    RectOf(*step)->pivot = {0.5f, 0};
    RectOf(*step)->anchoredPosition = {0, y};
  }
  engine::Image* bubble = Quiet(DefaultControls::Panel(&anchor->transform(), {120, 60}, Color::White(), "Bubble"));
  RectTransform* brt = RectOf(*bubble);
  // With the pivot on its bottom edge the bubble grows upwards, away from the speaker. The 24
  // below it is the height of the three pointer rows.
  brt->pivot = {0.5f, 0};
  brt->anchoredPosition = {0, 24};
  engine::Text* text = DefaultControls::Label(&bubble->transform(), "", 32, {100, 40}, "Message");
  text->raycastTarget = false;
  text->alignment = engine::TextAnchor::MiddleLeft;
  RectOf(*text)->anchoredPosition = {0, -6};
  auto* fitter = bubble->gameObject().AddComponent<TextOutFitterLimit>();
  fitter->target = text;
  fitter->padding = {40, 56};
  fitter->minWidth = 60;
  fitter->maxWidth = 560;
  engine::Image* done = Quiet(DefaultControls::Panel(&bubble->transform(), {12, 12}, kInk, "Done"));
  // Tied to the lower right corner, so the mark follows it when the bubble changes size with its
  // text.
  RectOf(*done)->SetAnchor({1, 0}, {12, 12}, {-14, 12});
  engine::Image* nameTab = Quiet(DefaultControls::Panel(&bubble->transform(), {80, 36}, Color::FromBytes(52, 56, 72), "Name"));
  RectTransform* nrt = RectOf(*nameTab);
  nrt->anchorMin = nrt->anchorMax = {0, 1};
  // The tab's middle lies on the bubble's top edge, so 18 of its 36 units stand above it. The left
  // pivot makes a longer name grow to the right.
  nrt->pivot = {0, 0.5f};
  nrt->anchoredPosition = {12, 0};
  engine::Text* name = DefaultControls::Label(&nameTab->transform(), "", 32, {60, 30}, "Text");
  name->raycastTarget = false;
  name->alignment = engine::TextAnchor::MiddleCenter;
  auto* nameFitter = nameTab->gameObject().AddComponent<TextOutFitterLimit>();
  nameFitter->target = name;
  nameFitter->padding = {24, 8};
  nameFitter->minWidth = 40;
  // The box reaches its parts through these pointers. The talker field takes the tab's fitter, not
  // its label, so the name is set through the component that sizes the tab.
  auto* box = root->gameObject().AddComponent<KvuTalkBox>();
  box->canvas = canvas;
  box->anchor = anchor;
  box->talker = nameFitter;
  box->message = text;
  box->textFitter = fitter;
  box->background = bubble;
  box->pointer = pointer;
  box->doneIcon = done;
  box->heroBgColor = Color::FromBytes(52, 56, 72);
  box->npcBgColor = Color::FromBytes(255, 250, 224);
  box->enemyBgColor = Color::FromBytes(240, 200, 196);
  box->offset = {0, 8};
  return &root->gameObject();
}

GameObject* MakeMenuItem(Transform* parent) {
  engine::Button* button = DefaultControls::LabeledButton(parent, "", {560, 80}, "MenuItem");
  GameObject* go = &button->gameObject();
  RectTransform* rt = RectOf(*button);
  // Anchored at the bottom centre with a bottom pivot, so an item's position counts upwards from
  // its parent's lower edge.
  rt->anchorMin = rt->anchorMax = {0.5f, 0};
  rt->pivot = {0.5f, 0};
  auto* item = go->AddComponent<KvuInteractiveMenuItem>();
  item->background = go->GetComponent<engine::Image>();
  if (item->background) item->background->color = Color::White();
  item->menuText = go->GetComponentInChildren<engine::Text>();
  if (item->menuText) {
    item->menuText->color = kInk;
    item->menuText->fontSize = 32;  // the font's own 16 pixels on the designed screen
  }
  item->rt = rt;
  // The listener holds the object weakly and looks the component up at the click, so it does not
  // keep the item alive and does nothing once the item is gone.
  auto weak = go->WeakSelf();
  button->onClick.AddListener([weak] {
    if (GameObject* g = weak.Get())
      if (auto* i = g->GetComponent<KvuInteractiveMenuItem>()) i->OnClickItem();
  });
  return go;
}

KvuScriptCropBox* MakeCropBox(Transform* layer) {
  engine::Canvas* canvas = DefaultControls::Surface(layer, "ScriptCropBox");
  // The canvas starts switched off, so the bars are not drawn until something enables it.
  canvas->setEnabled(false);
  auto bar = [&](const char* name, float anchorY) {
    engine::Image* image = Quiet(DefaultControls::Panel(&canvas->transform(), {0, 1200}, Color::Black(), name));
    RectTransform* rt = RectOf(*image);
    // The anchors span the full width of the screen, so a width of 0 in sizeDelta means exactly as
    // wide as the screen. The height of 1200 leaves plenty of bar beyond the edge when it is moved
    // in.
    rt->anchorMin = {0, anchorY};
    rt->anchorMax = {1, anchorY};
    // The edge facing the screen's middle sits at the anchor: an offset of t covers t units.
    rt->pivot = {0.5f, 1 - anchorY};
    rt->sizeDelta = {0, 1200};
    // The signs mirror each other: the top bar covers the screen by moving down, the bottom bar by
    // moving up.
    rt->anchoredPosition = {0, anchorY > 0 ? -KvuScriptCropBox::kOut : KvuScriptCropBox::kOut};
    return rt;
  };
  auto* box = canvas->gameObject().AddComponent<KvuScriptCropBox>();
  box->canvas = canvas;
  box->top = bar("Top", 1);
  box->bottom = bar("Bottom", 0);
  return box;
}

KvuMonologue* MakeMonologue(Transform* layer) {
  engine::Canvas* canvas = DefaultControls::Surface(layer, "Monologue");
  engine::Image* panel = Quiet(DefaultControls::Panel(&canvas->transform(), {680, 120}, Color(0, 0, 0, 0.8f), "Box"));
  RectTransform* prt = RectOf(*panel);
  prt->anchorMin = prt->anchorMax = {0.5f, 0};
  // The bottom pivot fixes the lower edge 140 above the screen's edge, so a longer text makes the
  // box grow upwards.
  prt->pivot = {0.5f, 0};
  prt->anchoredPosition = {0, 140};
  engine::Text* text = DefaultControls::Label(&panel->transform(), "", 32, {620, 60}, "Message");
  text->raycastTarget = false;
  text->color = Color::White();
  text->alignment = engine::TextAnchor::MiddleLeft;
  auto* fitter = panel->gameObject().AddComponent<TextOutFitterLimit>();
  fitter->target = text;
  fitter->padding = {40, 48};
  // Equal limits pin the width, unlike the talk box, whose limits of 60 and 560 let it follow its
  // line.
  fitter->minWidth = 620;
  fitter->maxWidth = 620;
  engine::Image* done = Quiet(DefaultControls::Panel(&panel->transform(), {12, 12}, Color::White(), "Done"));
  RectOf(*done)->SetAnchor({1, 0}, {12, 12}, {-16, 14});
  auto* mono = canvas->gameObject().AddComponent<KvuMonologue>();
  mono->canvas = canvas;
  mono->message = text;
  mono->textFitter = fitter;
  mono->doneIcon = done;
  canvas->setEnabled(false);
  return mono;
}

KvuInteractiveMenu* MakeMenu(Transform* layer) {
  engine::Canvas* canvas = DefaultControls::Surface(layer, "InteractiveMenu");
  RectTransform* origin = RectTransform::Create("Items", &canvas->transform());
  origin->anchorMin = origin->anchorMax = {0.5f, 0};
  // A point without size, 360 above the bottom edge: items placed under it measure their positions
  // from there.
  origin->sizeDelta = {0, 0};
  origin->anchoredPosition = {0, 360};
  auto* menu = origin->gameObject().AddComponent<KvuInteractiveMenu>();
  menu->canvas = canvas;
  canvas->setEnabled(false);
  return menu;
}

BlinkPanel* MakeFadePanel(Transform* layer) {
  BlinkPanel* panel = BlinkPanel::Create(layer, "ScriptFade");
  // Even when the panel is fully black, its image lets clicks through to the parts that continue
  // the story.
  Quiet(panel->background);
  return panel;
}

void AddScriptParts(WorldSceneParts& built) {
  // Without a presenter to receive the parts or a shell to hold them, nothing is built, so no
  // half-connected script interface is left behind.
  if (!built.presenter || !built.shell) return;
  Transform* layer = built.shell->defaultUI() ? &built.shell->defaultUI()->transform() : &built.shell->transform();
  // Under the balloons and bars: a story line can be told over a black screen.
  BlinkPanel* fade = MakeFadePanel(layer);
  // Creation order is drawing order within the layer: fade, talk boxes, crop bars, monologue, then
  // the menu on top. Moving a call changes what covers what.
  RectTransform* balloons = RectTransform::Create("TalkBoxes", layer);
  balloons->Stretch();
  auto* pooler = balloons->gameObject().AddComponent<KvuTalkBoxPooler>();
  KvuScriptCropBox* crop = MakeCropBox(layer);
  KvuMonologue* monologue = MakeMonologue(layer);
  KvuInteractiveMenu* menu = MakeMenu(layer);
  GameObject* go = GameObject::Create("ScriptPresenter");
  auto* presenter = go->AddComponent<KvScriptPresenter>();
  presenter->talkBoxPooler = pooler;
  presenter->cropBox = crop;
  presenter->monologueBox = monologue;
  presenter->menBox = menu;
  presenter->fadePanel = fade;
  // The script presenter is handed over last, when all its fields are set, so the world does not
  // receive it half filled.
  built.presenter->parts.scriptPresenter = presenter;
}

}  // namespace

void RegisterScriptScenes() {
  // A template that is already registered under this name is kept, so an earlier registration
  // takes precedence over the ones here.
  if (!engine::Templates::Has(KvuTalkBox::kTemplate)) engine::Templates::Register(KvuTalkBox::kTemplate, MakeTalkBox);
  if (!engine::Templates::Has(KvuInteractiveMenuItem::kTemplate))
    engine::Templates::Register(KvuInteractiveMenuItem::kTemplate, MakeMenuItem);
  AddWorldSceneExtension({"script", AddScriptParts, nullptr});
  // The NPCs' ready alert asks what the script service would play for them now.
  KvNpcScriptOffer::Install([](KvNpc& npc) -> std::optional<ScriptType> {
    // The service is looked up at each question rather than captured, so the hook can be installed
    // before the service exists. No service and no fitting script both give an empty answer.
    auto* service = BeanContainer::GetBean<KvScriptService>();
    std::unique_ptr<KvScript> script = service ? service->GetScript(npc) : nullptr;
    if (!script) return std::nullopt;
    // The script is built just to learn its type and is released on return; asking does not hand
    // it to the presenter.
    return script->rule.type;
  });
}

}  // namespace kv
