/*
 * Creates the objects, components and click listeners of a set of popups and leaves their
 * behaviour to the popup classes. RegisterSettingPopups stores AddSettingPopups as a scene
 * extension; that callback takes the popup registry from the shell and calls BuildSettingPopups.
 * There each builder hangs a tree under the registry's layer, fills the popup's public fields with
 * the widgets it made and ties buttons to its OnClick methods. Popups with lists get a factory
 * function instead, so cells are made later. The registry registers its children after the trees
 * exist, and the developer menu then goes to the dashboard.
 */
#include "hud/popups/setting/SettingPopupsScene.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "hud/HudScene.h"
#include "hud/dashboard/KvuDashboard.h"
#include "hud/dev/KvuDevMenu.h"
#include "hud/popups/ending/KvuEndingPopup.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "hud/popups/setting/KvuSettingPopup.h"
#include "hud/popups/small/KvuAboutPopup.h"
#include "hud/popups/small/KvuDeckAdsPopup.h"
#include "hud/popups/small/KvuGameHistoryPopup.h"
#include "hud/popups/small/KvuGymPopup.h"
#include "hud/popups/small/KvuLinkGiftPopup.h"
#include "hud/popups/tutorial/KvuTutorialPopup.h"
#include "presentation/world/KvuUIPresenter.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/panel/Panels.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/ShellScenes.h"
#include "ui/scenes/WorldUIPresenter.h"
#include "ui/widgets/SmallControls.h"

namespace kv {

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vec2;

constexpr const char* kCardSheet = "Art/UI/Tutorial";
// Same value as kInk below: kInk is the default label color in LabelAt, kPaper is named where a
// light color is picked on purpose, so changing one does not change the other.
const Color kPaper = Color::FromBytes(250, 244, 228);
const Color kInk = Color::FromBytes(250, 244, 228);
// For text on light backgrounds, such as the dawn and cloud scenes and the yellow ad badge, where
// kInk would hardly show.
const Color kDark = Color::FromBytes(52, 40, 36);
const Color kWood = Color::FromBytes(156, 107, 63);
const Color kNight = Color::FromBytes(18, 16, 34);

// Falls back to the key itself when no string service is registered, so a missing service shows as
// raw keys on screen rather than as a crash. Callers store the result as plain text, so the lookup
// happens once, while the popup is being built.
std::string Loc(const std::string& key) {
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  return sb ? sb->Get(key) : key;
}

// A popup body: the surface, rimmed with the HUD's panel art.
GameObject* Body(Transform* layer, const char* name, Vec2 size) {
  GameObject* go = MakePopupSurface(layer, name, size, Color::FromBytes(38, 32, 51, 240));
  if (auto* bg = go->GetComponent<Image>()) {
    bg->sprite = engine::LoadSprite(hud::kSheet, "panel");
    // The fill turns white only when the panel art was found; without it the dark color given to
    // MakePopupSurface stays, and the popup still has a visible body.
    if (bg->sprite) {
      kit::Slice(bg, 2);
      bg->color = Color::White();
    }
  }
  return go;
}

// Anchor and pos go together: with anchor {0.5, 1} a negative y moves down from the parent's top
// edge, with {0.5, 0} a positive y moves up from its bottom. The box is passed twice, once to
// create the label and once more because SetAnchor takes the size as well.
Text* LabelAt(Transform* parent, const std::string& text, int size, Vec2 anchor, Vec2 box, Vec2 pos,
              engine::TextAnchor align = engine::TextAnchor::MiddleLeft, Color color = kInk) {
  Text* t = DefaultControls::Label(parent, text, size, box);
  RectOf(*t)->SetAnchor(anchor, box, pos);
  t->alignment = align;
  t->color = color;
  // Labels lie on top of buttons and tap areas, for instance the arrow in a credit entry, so they
  // must not take the pointer from what is under them.
  t->raycastTarget = false;
  return t;
}

// The label child exists even for an empty text, and SelectAt relies on that to find the Text it
// hands to the select.
engine::Button* ButtonAt(Transform* parent, const std::string& text, Vec2 anchor, Vec2 size, Vec2 pos) {
  engine::Button* b = DefaultControls::LabeledButton(parent, text, size);
  RectOf(*b)->SetAnchor(anchor, size, pos);
  if (auto* img = b->GetComponent<Image>()) img->color = kWood;
  return b;
}

// Builds the switch at the right end of a row. The background catches the pointer for the whole
// 100 by 48 area while the knob lets it through, so a press on the knob counts as a press on the
// switch.
Radio* RadioAt(Transform* row) {
  RectTransform* rt = kit::Box(row, "Radio", {1, 0.5f}, {100, 48}, {-24, 0});
  auto* back = rt->gameObject().AddComponent<Image>();
  back->raycastTarget = true;
  RectTransform* knobRt = kit::Box(&rt->transform(), "Knob", {0.5f, 0.5f}, {40, 40}, {});
  auto* knob = knobRt->gameObject().AddComponent<Image>();
  knob->raycastTarget = false;
  knob->color = Color::White();
  auto* radio = rt->gameObject().AddComponent<Radio>();
  radio->background = back;
  radio->core = knob;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  // The listener keeps a raw pointer, which holds because the button and the radio are components
  // of the same object.
  button->onClick.AddListener([radio] { radio->OnClickItem(); });
  return radio;
}

// The label serves as both object name and string key, so it has to be a key and not display text.
// y is the offset from the parent's top and grows more negative downwards. A row is 72 high: the
// settings list steps by 82 and leaves a gap of 10, the history detail steps by 76 and leaves 4.
RectTransform* Row(Transform* parent, const std::string& label, float y) {
  RectTransform* rt = kit::Box(parent, label, {0.5f, 1}, {560, 72}, {0, y});
  auto* line = rt->gameObject().AddComponent<Image>();
  line->color = Color::FromBytes(255, 255, 255, 20);
  line->raycastTarget = false;
  LabelAt(&rt->transform(), Loc(label), 28, {0, 0.5f}, {300, 60}, {24, 0});
  return rt;
}

// Builds a button with an empty caption and turns that caption into the select's value text. The
// select gets the registry pointer as well, unlike a radio, which works from its own two images.
KvuSettingSelect* SelectAt(Transform* row, KvuPopups* popups) {
  engine::Button* b = ButtonAt(row, "", {1, 0.5f}, {220, 56}, {-24, 0});
  auto* select = b->gameObject().AddComponent<KvuSettingSelect>();
  select->valueText = b->gameObject().GetComponentInChildren<Text>();
  if (select->valueText) select->valueText->color = kPaper;
  select->popups = popups;
  b->onClick.AddListener([select] { select->OnClickItem(); });
  return select;
}

// Lays the rows out from top to bottom with a running y, so the order of the statements is the
// order on screen. Moving a line moves its row, and a new row pushes down those that follow it.
KvuSettingPopup* BuildSetting(Transform* layer, KvuPopups* popups) {
  GameObject* go = Body(layer, "SettingPopup", {620, 1100});
  auto* popup = go->AddComponent<KvuSettingPopup>();
  popup->popups = popups;
  Transform* t = &go->transform();
  LabelAt(t, Loc("setting.title"), 40, {0.5f, 1}, {560, 70}, {0, -56}, engine::TextAnchor::MiddleCenter);
  // The title strip hides ten tap keys, one per digit, left to right.
  for (int d = 0; d < 10; ++d) {
    // Key centers run from -252 for digit 0 to 252 for digit 9. The step of 56 equals the key
    // width, so the keys touch without overlapping and together span -280 to 280, the same 560 as
    // the title label, at the same height.
    RectTransform* key =
        kit::Box(t, "DevKey" + std::to_string(d), {0.5f, 1}, {56, 90}, {-252 + 56.f * static_cast<float>(d), -56});
    auto* hit = key->gameObject().AddComponent<Image>();
    // Fully transparent yet still a raycast target: the key is pressed without being seen, and the
    // title, which ignores the pointer, does not block it.
    hit->color = Color::Clear();
    hit->raycastTarget = true;
    auto* b = key->gameObject().AddComponent<engine::Button>();
    // The digit is captured by value, so each key keeps its own; a reference would refer to a loop
    // variable that is gone by the time of the tap.
    b->onClick.AddListener([popup, d] { popup->OnClickDevKey(d); });
  }
  float y = -130;
  // Returns the current y and then steps down by 82. The first call gives -130, the second -212
  // and the ninth, for vibration, -786, which leaves y at -868.
  auto next = [&y] { const float at = y; y -= 82; return at; };
  popup->bgm = RadioAt(&Row(t, "setting.bgm", next())->transform());
  popup->soundFx = RadioAt(&Row(t, "setting.soundfx", next())->transform());
  popup->heroAura = RadioAt(&Row(t, "setting.aura", next())->transform());
  popup->shadowEffect = RadioAt(&Row(t, "setting.shadow", next())->transform());
  popup->langSelect = SelectAt(&Row(t, "setting.language", next())->transform(), popups);
  popup->graphicSelect = SelectAt(&Row(t, "setting.graphic", next())->transform(), popups);
  popup->resolutionSelect = SelectAt(&Row(t, "setting.resolution", next())->transform(), popups);
  popup->padOpacity = SelectAt(&Row(t, "setting.pad", next())->transform(), popups);
  popup->vibrationIntensity = SelectAt(&Row(t, "setting.vibration", next())->transform(), popups);
  // Takes y without stepping, so this row and the account row share the slot at -868. Showing the
  // landscape row while the account row is visible would draw one over the other.
  RectTransform* landscapeRow = Row(t, "setting.landscape", y);
  popup->landscape = RadioAt(&landscapeRow->transform());
  // Keeps the whole row, background and caption included, so that it can be switched as one piece;
  // the radio pointer alone would leave the caption behind.
  popup->landscapeBox = &landscapeRow->gameObject();
  landscapeRow->gameObject().SetActive(false);
  RectTransform* account = Row(t, "setting.account", next());
  popup->oauthId = LabelAt(&account->transform(), "", 22, {1, 0.5f}, {300, 60}, {-24, 0}, engine::TextAnchor::MiddleRight);
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {240, 80}, {0, 36});
  close->onClick.AddListener([popup] { popup->OnClickHide(); });
  return popup;
}

// The fps object is not created here. It is stored as it came in, which from AddSettingPopups is
// the shell's devMessage.
KvuDevPasswordPopup* BuildPassword(Transform* layer, KvuPopups* popups, GameObject* fps) {
  GameObject* go = Body(layer, "DevPasswordPopup", {520, 300});
  auto* popup = go->AddComponent<KvuDevPasswordPopup>();
  popup->popups = popups;
  popup->fps = fps;
  Transform* t = &go->transform();
  popup->inputField = DefaultControls::TextField(t, "", {420, 70});
  // Typed characters show as stars.
  popup->inputField->contentType = engine::InputField::ContentType::Password;
  RectOf(*popup->inputField)->SetAnchor({0.5f, 0.5f}, {420, 70}, {0, 40});
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {200, 72}, {0, 60});
  close->onClick.AddListener([popup] { popup->OnClickHide(); });
  return popup;
}

// Prepares everything the tutorial can show in one popup: a picture, a text and both sets of
// buttons. Picture and text start empty, and the cards are loaded up front into the images list.
KvuTutorialPopup* BuildTutorial(Transform* layer, KvuPopups* popups) {
  GameObject* go = Body(layer, "TutorialPopup", {600, 580});
  auto* popup = go->AddComponent<KvuTutorialPopup>();
  popup->popups = popups;
  Transform* t = &go->transform();
  popup->snapImage = kit::Icon(t, "Snap", {0.5f, 1}, {520, 260}, {0, -40});
  // Card numbers start at 1 and list positions at 0, so card_1 lands at index 0 and card_5 at
  // index 4. A sprite that comes back null is still pushed, which keeps the later cards at their
  // index.
  for (int i = 1; i <= 5; ++i) popup->images.push_back(engine::LoadSprite(kCardSheet, "card_" + std::to_string(i)));
  popup->desc = LabelAt(t, "", 26, {0.5f, 0}, {540, 130}, {0, 136}, engine::TextAnchor::MiddleCenter);
  // Close spans -110 to 110 and overlaps both Yes, from -220 to -20, and No, from 20 to 220, in
  // the same strip. Either Close or the Yes and No pair can be visible, not all three together.
  popup->btnClose = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {220, 76}, {0, 40});
  popup->btnClose->onClick.AddListener([popup] { popup->OnClickHide(); });
  popup->btnYes = ButtonAt(t, Loc("alert.yes"), {0.5f, 0}, {200, 76}, {-120, 40});
  popup->btnYes->onClick.AddListener([popup] { popup->OnClickYes(); });
  popup->btnNo = ButtonAt(t, Loc("alert.no"), {0.5f, 0}, {200, 76}, {120, 40});
  popup->btnNo->onClick.AddListener([popup] { popup->OnClickNo(); });
  return popup;
}

// Plain text with no button and no registry pointer, so nothing in this tree closes it; that is up
// to whoever holds the tutorialMessage part.
KvuTutorialMessagePopup* BuildTutorialMessage(Transform* layer) {
  GameObject* go = Body(layer, "TutorialMessagePopup", {520, 160});
  auto* popup = go->AddComponent<KvuTutorialMessagePopup>();
  LabelAt(&go->transform(), Loc("tutorial.snap.hint"), 28, {0.5f, 0.5f}, {480, 120}, {}, engine::TextAnchor::MiddleCenter);
  return popup;
}

// ---- the ending's scenes

RectTransform* SceneRoot(Transform* anchor, const std::string& name) {
  RectTransform* rt = kit::Stretched(anchor, name);
  // The canvas starts disabled, so a scene can be fully built and stacked over the others without
  // drawing. Scenes fetch this canvas from the object afterwards, so it has to be added before
  // their components are wired.
  rt->gameObject().AddComponent<engine::Canvas>()->setEnabled(false);
  rt->gameObject().AddComponent<engine::CanvasGroup>();
  return rt;
}

template <class Item>
Item* ItemOn(Image* image) {
  // The component goes on the image's own object, so moving that object moves the picture.
  return image->gameObject().AddComponent<Item>();
}

// Builds a black full-size root, an anchor group inside it and three scene roots inside the
// anchor. The popup receives the scenes through its scenes list, where the push order 1, 2, 3 is
// the order of the story. It works with the alerts object and is not given the registry.
KvuEndingPopup* BuildEnding(Transform* layer, KvuAlerts* alerts) {
  RectTransform* rt = kit::Stretched(layer, "EndingPopup");
  kit::Surface(rt);
  auto* back = rt->gameObject().AddComponent<Image>();
  // The scene backdrops have a fixed size of 720 by 1560, so on a larger area black shows around
  // them.
  back->color = Color::Black();
  auto* popup = rt->gameObject().AddComponent<KvuEndingPopup>();
  popup->alerts = alerts;

  RectTransform* anchorRt = kit::Stretched(&rt->transform(), "Anchor");
  popup->anchor = anchorRt->gameObject().AddComponent<engine::CanvasGroup>();
  Transform* anchor = &anchorRt->transform();

  // 1: the night sky drifting past a small figure, then a white flash.
  RectTransform* s1 = SceneRoot(anchor, "Scene1");
  kit::Panel(&s1->transform(), "Sky", {0.5f, 0.5f}, {720, 1560}, {}, kNight);
  // A fixed scatter of stars (a small linear congruential sequence), the same on every play.
  unsigned seed = 12345;
  // Returns a whole number from 0 to range - 1 as a float. The seed is a local variable that
  // restarts at 12345 on each build. The multiplication is meant to overflow, which for unsigned
  // values wraps in a defined way.
  auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    // The lowest bits of such a sequence repeat after very few steps, so the upper part is used.
    return static_cast<float>((seed >> 16) % range);
  };
  for (int i = 0; i < 40; ++i) {
    // x falls in -340 to 339 and y in -700 to 799. With 32-bit unsigned the first star draws 516
    // and 756 and lands at (176, 56). The two draws are separate statements because their order
    // decides the picture; as arguments of one call the order would be up to the compiler.
    const float x = next(680) - 340;
    const float y = next(1500) - 700;
    auto* star = ItemOn<KvuEndingMoving>(kit::Panel(&s1->transform(), "Star", {0.5f, 0.5f}, {6, 6}, {x, y}, kPaper));
    // Three speeds take turns, -12, -20 and -28, so neighbouring stars in the sequence drift down
    // at different rates and the sky seems to have depth.
    star->speed = {0, -12.f - static_cast<float>(i % 3) * 8};
    star->step = 3;
  }
  Image* figure = kit::Panel(&s1->transform(), "Hero", {0.5f, 0.5f}, {96, 96}, {0, -120}, Color::White());
  figure->sprite = engine::LoadSprite(kCardSheet, "ending_hero");
  // Without the hero art the figure becomes a plain yellow square, which still stands out from the
  // night sky.
  if (!figure->sprite) figure->color = Color::FromBytes(242, 193, 78);
  LabelAt(&s1->transform(), Loc("ending.1"), 32, {0.5f, 0.5f}, {600, 120}, {0, 260}, engine::TextAnchor::MiddleCenter, kPaper);
  auto* scene1 = s1->gameObject().AddComponent<KvuEndingScene1>();
  scene1->canvas = s1->gameObject().GetComponent<engine::Canvas>();
  // Created after sky, stars, hero and text, so it lies above all of them. At alpha 0 it is
  // invisible until the scene raises it, and adding another panel after it would leave that panel
  // out of the flash.
  scene1->foreGround = kit::Panel(&s1->transform(), "Foreground", {0.5f, 0.5f}, {720, 1560}, {}, Color(1, 1, 1, 0));
  popup->scenes.push_back(scene1);

  // 2: the village at dawn, the sun panning up.
  RectTransform* s2 = SceneRoot(anchor, "Scene2");
  kit::Panel(&s2->transform(), "Dawn", {0.5f, 0.5f}, {720, 1560}, {}, Color::FromBytes(248, 176, 120));
  Image* sunImage = kit::Panel(&s2->transform(), "Sun", {0.5f, 0.5f}, {180, 180}, {0, -340}, Color::White());
  sunImage->sprite = engine::LoadSprite(kCardSheet, "sun");
  auto* sun = ItemOn<KvuEndingKenBurns>(sunImage);
  // The sun starts at y -340 and is 180 high, so it reaches up to -250. The ground, added after it
  // and therefore drawn over it, ends at -260, which leaves a sliver of 10 showing before the sun
  // moves.
  sun->toPos = {0, 140};
  sun->duration = 5;
  sun->easeType = EaseType::easeOutQuad;
  kit::Panel(&s2->transform(), "Ground", {0.5f, 0.5f}, {720, 520}, {0, -520}, Color::FromBytes(92, 150, 84));
  // Houses stand at x -220, 0 and 220. Each spans y -276 to -164, so its foot sinks 16 into the
  // ground, whose top is at -260, and no gap shows below it.
  for (int i = 0; i < 3; ++i) {
    Image* house = kit::Panel(&s2->transform(), "House", {0.5f, 0.5f}, {128, 112},
                              {-220.f + 220.f * static_cast<float>(i), -220}, Color::White());
    house->sprite = engine::LoadSprite(kCardSheet, "house");
  }
  LabelAt(&s2->transform(), Loc("ending.2"), 32, {0.5f, 0.5f}, {600, 160}, {0, 420}, engine::TextAnchor::MiddleCenter, kDark);
  auto* scene2 = s2->gameObject().AddComponent<KvuEndingSceneBase>();
  scene2->canvas = s2->gameObject().GetComponent<engine::Canvas>();
  scene2->cg = s2->gameObject().GetComponent<engine::CanvasGroup>();
  popup->scenes.push_back(scene2);

  // 3: the thanks card, clouds drifting by.
  RectTransform* s3 = SceneRoot(anchor, "Scene3");
  kit::Panel(&s3->transform(), "Sky", {0.5f, 0.5f}, {720, 1560}, {}, Color::FromBytes(120, 180, 255));
  // The clouds form a falling diagonal: (-300, 420), (-150, 160), (0, -100) and (150, -360). The
  // text is added after them, so a cloud passes behind it.
  for (int i = 0; i < 4; ++i) {
    Image* cloudImage =
        kit::Panel(&s3->transform(), "Cloud", {0.5f, 0.5f}, {192, 60},
                   {-300.f + 150.f * static_cast<float>(i), 420.f - 260.f * static_cast<float>(i)}, Color::White());
    cloudImage->sprite = engine::LoadSprite(kCardSheet, "cloud");
    auto* cloud = ItemOn<KvuEndingMoving>(cloudImage);
    cloud->speed = {20, 0};
  }
  LabelAt(&s3->transform(), Loc("ending.3"), 40, {0.5f, 0.5f}, {600, 200}, {0, 0}, engine::TextAnchor::MiddleCenter, kDark);
  auto* scene3 = s3->gameObject().AddComponent<KvuEndingSceneBase>();
  scene3->canvas = s3->gameObject().GetComponent<engine::Canvas>();
  scene3->cg = s3->gameObject().GetComponent<engine::CanvasGroup>();
  // Set on this scene alone: nothing follows the thanks card, so hiding it would leave just the
  // black background.
  scene3->hideAfterPlay = false;
  popup->scenes.push_back(scene3);
  // The anchor is inactive in addition to the disabled canvas of each scene, so both have to be
  // switched on before a scene can be seen.
  anchorRt->gameObject().SetActive(false);
  return popup;
}

// The buttons form one column whose length depends on the number of configured links, and mail,
// credit and close are placed relative to where the links end. With two links these sit at 140 and
// 30, then mail at -80, credit at -190 and close at -340.
KvuAboutPopup* BuildAbout(Transform* layer, KvuPopups* popups) {
  RectTransform* rt = kit::Stretched(layer, "AboutPopup");
  kit::Surface(rt);
  auto* back = rt->gameObject().AddComponent<Image>();
  back->color = kNight;
  // The page covers the whole screen, beyond the safe area the layer keeps to.
  kit::Panel(&rt->transform(), "Backdrop", {0.5f, 0.5f}, {1440, 3120}, {}, kNight);
  auto* popup = rt->gameObject().AddComponent<KvuAboutPopup>();
  popup->popups = popups;
  RectTransform* anchorRt = kit::Stretched(&rt->transform(), "Anchor");
  popup->anchor = anchorRt->gameObject().AddComponent<engine::CanvasGroup>();
  Transform* t = &anchorRt->transform();
  LabelAt(t, Loc("about.title"), 44, {0.5f, 0.5f}, {600, 80}, {0, 360}, engine::TextAnchor::MiddleCenter);
  LabelAt(t, Loc("ending.3"), 28, {0.5f, 0.5f}, {600, 60}, {0, 280}, engine::TextAnchor::MiddleCenter);
  float y = 140;
  // The links are read while building; one added to the config afterwards gets no button in this
  // popup.
  for (const std::string& link : KvuAboutConfig::instance().links) {
    engine::Button* b = ButtonAt(t, Loc("about.link"), {0.5f, 0.5f}, {360, 80}, {0, y});
    // Although the loop variable is a reference, the capture copies the string, so the listener
    // does not depend on the config's list staying as it is.
    b->onClick.AddListener([popup, link] { popup->OnClickURL(link); });
    y -= 110;
  }
  engine::Button* mail = ButtonAt(t, Loc("about.mail"), {0.5f, 0.5f}, {360, 80}, {0, y});
  mail->onClick.AddListener([popup] { popup->OnClickMail(); });
  engine::Button* credit = ButtonAt(t, Loc("about.credit"), {0.5f, 0.5f}, {360, 80}, {0, y - 110});
  credit->onClick.AddListener([popup] { popup->OnClickCredit(); });
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0.5f}, {240, 80}, {0, y - 260});
  close->onClick.AddListener([popup] { popup->OnClickHide(); });
  return popup;
}

// Factory for one credit line, stored as the popup's makeItem. It gives no position, since placing
// cells is the popup's task, and leaves both texts empty. The value text stops 48 short of the
// right edge to leave room for the arrow.
KvuCreditItem* MakeCreditItem(Transform* content) {
  RectTransform* rt = kit::Box(content, "CreditItem", {0.5f, 1}, {520, 90}, {});
  auto* hit = rt->gameObject().AddComponent<Image>();
  hit->color = Color::FromBytes(255, 255, 255, 20);
  auto* item = rt->gameObject().AddComponent<KvuCreditItem>();
  item->keyText = LabelAt(&rt->transform(), "", 22, {0, 0.5f}, {200, 80}, {16, 0});
  item->valueText = LabelAt(&rt->transform(), "", 24, {1, 0.5f}, {280, 80}, {-48, 0}, engine::TextAnchor::MiddleRight);
  Text* arrow = LabelAt(&rt->transform(), ">", 28, {1, 0.5f}, {32, 80}, {-12, 0}, engine::TextAnchor::MiddleCenter);
  // Kept as an object and not as a Text, so that the arrow can be shown or hidden per entry.
  item->arrow = &arrow->gameObject();
  auto* b = rt->gameObject().AddComponent<engine::Button>();
  b->onClick.AddListener([item] { item->OnClickItem(); });
  return item;
}

// A heading has neither image nor button, so unlike an entry it does not react to a tap.
KvuCreditItemTitle* MakeCreditTitle(Transform* content) {
  RectTransform* rt = kit::Box(content, "CreditTitle", {0.5f, 1}, {520, 56}, {});
  auto* title = rt->gameObject().AddComponent<KvuCreditItemTitle>();
  title->title = LabelAt(&rt->transform(), "", 28, {0.5f, 0.5f}, {520, 56}, {}, engine::TextAnchor::MiddleCenter,
                         Color::FromBytes(242, 193, 78));
  return title;
}

KvuCreditPopup* BuildCredit(Transform* layer) {
  GameObject* go = Body(layer, "CreditPopup", {600, 900});
  auto* popup = go->AddComponent<KvuCreditPopup>();
  Transform* t = &go->transform();
  // Cells are placed by the popup itself at fixed steps from the top.
  RectTransform* content = kit::Box(t, "Content", {0.5f, 1}, {540, 0}, {0, -40});
  popup->content = content;
  popup->makeItem = MakeCreditItem;
  popup->makeTitle = MakeCreditTitle;
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {240, 80}, {0, 40});
  close->onClick.AddListener([popup] { popup->OnClickHide(); });
  return popup;
}

// Factory for one leaf in the sand box. It is anchored to the middle of the box's lower edge, so
// positions given to it count from there, with x running both ways.
KvuLeafItem* MakeLeaf(Transform* field) {
  RectTransform* rt = kit::Box(field, "Leaf", {0.5f, 0}, {48, 48}, {});
  auto* image = rt->gameObject().AddComponent<Image>();
  image->sprite = engine::LoadSprite(kCardSheet, "leaf");
  auto* leaf = rt->gameObject().AddComponent<KvuLeafItem>();
  leaf->image = image;
  leaf->button = rt->gameObject().AddComponent<engine::Button>();
  leaf->button->onClick.AddListener([leaf] { leaf->OnClickItem(); });
  return leaf;
}

KvuDeckAdsPopup* BuildDeck(Transform* layer, KvuPopups* popups) {
  GameObject* go = Body(layer, "DeckAdsPopup", {600, 760});
  auto* popup = go->AddComponent<KvuDeckAdsPopup>();
  popup->popups = popups;
  Transform* t = &go->transform();
  LabelAt(t, Loc("deck.title"), 36, {0.5f, 1}, {540, 60}, {0, -40}, engine::TextAnchor::MiddleCenter);
  Image* field = kit::Panel(t, "SandBox", {0.5f, 1}, {480, 260}, {0, -130}, Color::FromBytes(200, 170, 110));
  // With the pivot on the top edge the box hangs down from y -130 by its 260 and ends at -390,
  // just above the leaf count at -420. Leaf positions are relative to this box.
  field->rectTransform()->pivot = {0.5f, 1};
  popup->sandBox = field->rectTransform();
  popup->makeLeaf = MakeLeaf;
  popup->leavesText = LabelAt(t, "0", 40, {0.5f, 1}, {300, 60}, {0, -420}, engine::TextAnchor::MiddleCenter,
                              Color::FromBytes(242, 193, 78));
  RectTransform* box = kit::Box(t, "MessageBox", {0.5f, 1}, {540, 90}, {0, -490});
  // The popup gets the box as well as the text in it, so the message can be switched off without
  // clearing its words.
  popup->messageBox = &box->gameObject();
  popup->messageText = LabelAt(&box->transform(), "", 24, {0.5f, 0.5f}, {540, 90}, {}, engine::TextAnchor::MiddleCenter);
  popup->adsButton = ButtonAt(t, Loc("deck.ads"), {0.5f, 0}, {240, 76}, {-130, 130});
  popup->adsButton->onClick.AddListener([popup] { popup->OnClickAds(); });
  popup->getButton = ButtonAt(t, Loc("deck.get"), {0.5f, 0}, {240, 76}, {130, 130});
  popup->getButton->onClick.AddListener([popup] { popup->OnClickDeck(); });
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {220, 72}, {0, 36});
  close->onClick.AddListener([popup] { popup->OnClickClose(); });
  return popup;
}

// Factory for one line of the history. The red dot is handed over as an object in activeAlert, so
// it can be switched per entry, and the play time ends 50 from the right edge to keep clear of it.
KvuGameHistoryItem* MakeHistoryItem(Transform* content) {
  RectTransform* rt = kit::Box(content, "HistoryItem", {0.5f, 1}, {520, 80}, {});
  auto* hit = rt->gameObject().AddComponent<Image>();
  hit->color = Color::FromBytes(255, 255, 255, 20);
  auto* item = rt->gameObject().AddComponent<KvuGameHistoryItem>();
  item->noText = LabelAt(&rt->transform(), "", 30, {0, 0.5f}, {80, 70}, {40, 0}, engine::TextAnchor::MiddleCenter,
                         Color::FromBytes(242, 193, 78));
  item->modeText = LabelAt(&rt->transform(), "", 24, {0, 0.5f}, {160, 70}, {130, 0});
  item->playTimeText = LabelAt(&rt->transform(), "", 24, {1, 0.5f}, {200, 70}, {-50, 0}, engine::TextAnchor::MiddleRight);
  Image* alert = kit::Panel(&rt->transform(), "Current", {1, 0.5f}, {16, 16}, {-20, 0}, Color::FromBytes(214, 64, 52));
  item->activeAlert = &alert->gameObject();
  auto* b = rt->gameObject().AddComponent<engine::Button>();
  b->onClick.AddListener([item] { item->OnClickItem(); });
  return item;
}

KvuGameHistoryPopup* BuildHistory(Transform* layer, KvuPopups* popups) {
  GameObject* go = Body(layer, "GameHistoryPopup", {600, 800});
  auto* popup = go->AddComponent<KvuGameHistoryPopup>();
  popup->popups = popups;
  Transform* t = &go->transform();
  LabelAt(t, Loc("history.title"), 36, {0.5f, 1}, {540, 60}, {0, -40}, engine::TextAnchor::MiddleCenter);
  RectTransform* content = kit::Box(t, "Content", {0.5f, 1}, {520, 0}, {0, -120});
  popup->content = content;
  popup->makeItem = MakeHistoryItem;
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {220, 72}, {0, 36});
  close->onClick.AddListener([popup] { popup->OnClickHide(); });
  return popup;
}

KvuGameHistoryDetailPopup* BuildHistoryDetail(Transform* layer) {
  GameObject* go = Body(layer, "GameHistoryDetailPopup", {600, 560});
  auto* popup = go->AddComponent<KvuGameHistoryDetailPopup>();
  Transform* t = &go->transform();
  // The addresses of the popup's own text fields, paired by index with the string keys below. Both
  // arrays must keep the same order and length, or a value appears beside the wrong caption; a
  // sixth entry also needs the loop limit raised.
  Text** fields[] = {&popup->modeText, &popup->playTimeText, &popup->clearLevelText, &popup->killCountText,
                     &popup->deathCountText};
  const char* labels[] = {"history.mode", "history.time", "history.floor", "history.kills", "history.deaths"};
  for (int i = 0; i < 5; ++i) {
    // Rows start at -40, -116, -192, -268 and -344.
    RectTransform* row = Row(t, labels[i], -40 - 76.f * static_cast<float>(i));
    *fields[i] = LabelAt(&row->transform(), "", 26, {1, 0.5f}, {240, 60}, {-24, 0}, engine::TextAnchor::MiddleRight);
  }
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {220, 72}, {0, 36});
  close->onClick.AddListener([popup] { popup->OnClickHide(); });
  return popup;
}

KvuDLCPopup* BuildDLC(Transform* layer) {
  GameObject* go = Body(layer, "DLCPopup", {560, 420});
  auto* popup = go->AddComponent<KvuDLCPopup>();
  Transform* t = &go->transform();
  LabelAt(t, Loc("dlc.title"), 34, {0.5f, 1}, {500, 60}, {0, -40}, engine::TextAnchor::MiddleCenter);
  Text* body = LabelAt(t, Loc("dlc.desc"), 24, {0.5f, 0.5f}, {480, 160}, {0, 10}, engine::TextAnchor::MiddleCenter);
  // Lets a long description break into lines inside its 480 width instead of running past the
  // popup's edge.
  body->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {220, 72}, {0, 36});
  close->onClick.AddListener([popup] { popup->OnClickClose(); });
  return popup;
}

// Factory for one gym cell. It is anchored to the content's top left corner, which suits a grid: x
// grows to the right and y falls. Three cells of 160 take 480 of the 510 wide content.
KvuGymItem* MakeGymItem(Transform* content) {
  RectTransform* rt = kit::Box(content, "GymItem", {0, 1}, {160, 160}, {});
  auto* back = rt->gameObject().AddComponent<Image>();
  back->color = Color::FromBytes(255, 255, 255, 24);
  auto* item = rt->gameObject().AddComponent<KvuGymItem>();
  item->icon = kit::Icon(&rt->transform(), "Icon", {0.5f, 0.5f}, {112, 112}, {0, 12});
  item->killCount = LabelAt(&rt->transform(), "", 22, {0.5f, 0}, {150, 36}, {0, 4}, engine::TextAnchor::MiddleCenter);
  Image* ads = kit::Panel(&rt->transform(), "Ads", {1, 1}, {34, 24}, {-8, -8}, Color::FromBytes(242, 193, 78));
  LabelAt(&ads->transform(), "AD", 16, {0.5f, 0.5f}, {34, 24}, {}, engine::TextAnchor::MiddleCenter, kDark);
  item->adsIcon = &ads->gameObject();
  auto* b = rt->gameObject().AddComponent<engine::Button>();
  b->onClick.AddListener([item] { item->OnClickItem(); });
  return item;
}

KvuGymPopup* BuildGym(Transform* layer, KvuPopups* popups) {
  GameObject* go = Body(layer, "GymPopup", {600, 900});
  auto* popup = go->AddComponent<KvuGymPopup>();
  popup->popups = popups;
  Transform* t = &go->transform();
  LabelAt(t, Loc("gym.title"), 36, {0.5f, 1}, {540, 60}, {0, -40}, engine::TextAnchor::MiddleCenter);
  // Acts count from 1, while their markers are pushed from index 0, so act a owns selected[a - 1].
  // Tabs step by 134 with a width of 124; the start at -201 centers a row of exactly four, at
  // -201, -67, 67 and 201, so another number of acts needs another start.
  for (int a = 1; a <= KvuGymPopup::kActs; ++a) {
    engine::Button* tab = ButtonAt(t, Loc("gym.act." + std::to_string(a)), {0.5f, 1}, {124, 56},
                                   {-201 + 134.f * static_cast<float>(a - 1), -110});
    Image* marker =
        kit::Panel(&tab->transform(), "Selected", {0.5f, 0}, {110, 6}, {0, 4}, Color::FromBytes(242, 193, 78));
    popup->selected.push_back(&marker->gameObject());
    tab->onClick.AddListener([popup, a] { popup->OnClickAct(a); });
  }
  RectTransform* view = kit::Box(t, "Viewport", {0.5f, 1}, {510, 620}, {0, -160});
  // Clips the cells to the 510 by 620 window; without it, scrolled cells would draw over the tabs
  // and the close button.
  view->gameObject().AddComponent<engine::RectMask2D>();
  RectTransform* content = kit::Box(&view->transform(), "Content", {0, 1}, {510, 0}, {});
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->content = content->WeakSelf<RectTransform>();
  scroll->viewport = view->WeakSelf<RectTransform>();
  // The content is as wide as the viewport, so there is nothing to reveal sideways.
  scroll->horizontal = false;
  popup->scrollRect = scroll;
  popup->content = content;
  popup->makeItem = MakeGymItem;
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {220, 72}, {0, 36});
  close->onClick.AddListener([popup] { popup->OnClickHide(); });
  return popup;
}

KvuLinkGiftPopup* BuildLinkGift(Transform* layer, KvuPopups* popups) {
  GameObject* go = Body(layer, "LinkGiftPopup", {560, 440});
  auto* popup = go->AddComponent<KvuLinkGiftPopup>();
  popup->popups = popups;
  Transform* t = &go->transform();
  LabelAt(t, Loc("linkgift.title"), 34, {0.5f, 1}, {500, 60}, {0, -40}, engine::TextAnchor::MiddleCenter);
  Text* body = LabelAt(t, Loc("linkgift.desc"), 24, {0.5f, 0.5f}, {480, 140}, {0, 30}, engine::TextAnchor::MiddleCenter);
  body->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  popup->playButton = ButtonAt(t, Loc("linkgift.play"), {0.5f, 0}, {200, 72}, {-115, 36});
  popup->playButton->onClick.AddListener([popup] { popup->OnClickOpen(); });
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {200, 72}, {115, 36});
  close->onClick.AddListener([popup] { popup->OnClickHide(); });
  return popup;
}

void AddSettingPopups(WorldSceneParts& parts) {
  // A scene without a shell or popup registry is left as it is, with no popup built.
  if (!parts.shell || !parts.shell->kvuPopups) return;
  KvuSettingPopupParts built = BuildSettingPopups(parts.shell->kvuPopups, parts.shell->kvuAlerts, parts.shell->devMessage);
  KvuUIPresenter* ui = parts.presenter ? parts.presenter->parts.ui : nullptr;
  // The presenter holds its dashboard under a more general type, hence the cast. With no presenter
  // or another kind of dashboard the popups are still built, and just the menu is not handed over.
  if (auto* dashboard = ui ? dynamic_cast<KvuDashboard*>(ui->dashboard) : nullptr) dashboard->devMenu = built.devMenu;
}

}  // namespace

KvuSettingPopupParts BuildSettingPopups(KvuPopups* popups, KvuAlerts* alerts, GameObject* fps) {
  KvuSettingPopupParts parts;
  // Without a registry there is no layer to build in, so the caller gets a struct of null pointers
  // and has to check them.
  if (!popups) return parts;
  Transform* layer = &popups->transform();
  parts.setting = BuildSetting(layer, popups);
  parts.password = BuildPassword(layer, popups, fps);
  parts.tutorial = BuildTutorial(layer, popups);
  parts.tutorialMessage = BuildTutorialMessage(layer);
  parts.ending = BuildEnding(layer, alerts);
  parts.about = BuildAbout(layer, popups);
  parts.credit = BuildCredit(layer);
  parts.deck = BuildDeck(layer, popups);
  // These five return values are dropped: the popups have no field in the parts struct and are
  // reached through the registry.
  BuildHistory(layer, popups);
  BuildHistoryDetail(layer);
  BuildDLC(layer);
  BuildGym(layer, popups);
  BuildLinkGift(layer, popups);
  // The developer menu is a component on the registry's own object, not a popup under the layer.
  parts.devMenu = popups->gameObject().AddComponent<KvuDevMenu>();
  parts.devMenu->popups = popups;
  // Has to follow the builders, so that all the popups are already children of the layer when the
  // registry goes through them. A new builder belongs above this line.
  popups->RegisterChildren();
  return parts;
}

void RegisterSettingPopups() { AddWorldSceneExtension({"settingpopups", AddSettingPopups, nullptr}); }

}  // namespace kv
