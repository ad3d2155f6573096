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
const Color kPaper = Color::FromBytes(250, 244, 228);
const Color kInk = Color::FromBytes(250, 244, 228);
const Color kDark = Color::FromBytes(52, 40, 36);
const Color kWood = Color::FromBytes(156, 107, 63);
const Color kNight = Color::FromBytes(18, 16, 34);

std::string Loc(const std::string& key) {
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  return sb ? sb->Get(key) : key;
}

// A popup body: the surface, rimmed with the HUD's panel art.
GameObject* Body(Transform* layer, const char* name, Vec2 size) {
  GameObject* go = MakePopupSurface(layer, name, size, Color::FromBytes(38, 32, 51, 240));
  if (auto* bg = go->GetComponent<Image>()) {
    bg->sprite = engine::LoadSprite(hud::kSheet, "panel");
    if (bg->sprite) {
      bg->type = Image::Type::Sliced;
      bg->pixelsPerUnitMultiplier = 2;
      bg->color = Color::White();
    }
  }
  return go;
}

Text* LabelAt(Transform* parent, const std::string& text, int size, Vec2 anchor, Vec2 box, Vec2 pos,
              engine::TextAnchor align = engine::TextAnchor::MiddleLeft, Color color = kInk) {
  Text* t = DefaultControls::Label(parent, text, size, box);
  RectOf(*t)->SetAnchor(anchor, box, pos);
  t->alignment = align;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

engine::Button* ButtonAt(Transform* parent, const std::string& text, Vec2 anchor, Vec2 size, Vec2 pos) {
  engine::Button* b = DefaultControls::LabeledButton(parent, text, size);
  RectOf(*b)->SetAnchor(anchor, size, pos);
  if (auto* img = b->GetComponent<Image>()) img->color = kWood;
  return b;
}

Radio* RadioAt(Transform* row) {
  RectTransform* rt = RectTransform::Create("Radio", row);
  rt->SetAnchor({1, 0.5f}, {100, 48}, {-24, 0});
  auto* back = rt->gameObject().AddComponent<Image>();
  back->raycastTarget = true;
  RectTransform* knobRt = RectTransform::Create("Knob", &rt->transform());
  knobRt->SetAnchor({0.5f, 0.5f}, {40, 40});
  auto* knob = knobRt->gameObject().AddComponent<Image>();
  knob->raycastTarget = false;
  knob->color = Color::White();
  auto* radio = rt->gameObject().AddComponent<Radio>();
  radio->background = back;
  radio->core = knob;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([radio] { radio->OnClickItem(); });
  return radio;
}

RectTransform* Row(Transform* parent, const std::string& label, float y) {
  RectTransform* rt = RectTransform::Create(label, parent);
  rt->SetAnchor({0.5f, 1}, {560, 72}, {0, y});
  auto* line = rt->gameObject().AddComponent<Image>();
  line->color = Color::FromBytes(255, 255, 255, 20);
  line->raycastTarget = false;
  LabelAt(&rt->transform(), Loc(label), 28, {0, 0.5f}, {300, 60}, {24, 0});
  return rt;
}

KvuSettingSelect* SelectAt(Transform* row, KvuPopups* popups) {
  engine::Button* b = ButtonAt(row, "", {1, 0.5f}, {220, 56}, {-24, 0});
  auto* select = b->gameObject().AddComponent<KvuSettingSelect>();
  select->valueText = b->gameObject().GetComponentInChildren<Text>();
  if (select->valueText) select->valueText->color = kPaper;
  select->popups = popups;
  b->onClick.AddListener([select] { select->OnClickItem(); });
  return select;
}

KvuSettingPopup* BuildSetting(Transform* layer, KvuPopups* popups) {
  GameObject* go = Body(layer, "SettingPopup", {620, 1100});
  auto* popup = go->AddComponent<KvuSettingPopup>();
  popup->popups = popups;
  Transform* t = &go->transform();
  LabelAt(t, Loc("setting.title"), 40, {0.5f, 1}, {560, 70}, {0, -56}, engine::TextAnchor::MiddleCenter);
  // The title strip hides ten tap keys, one per digit, left to right.
  for (int d = 0; d < 10; ++d) {
    RectTransform* key = RectTransform::Create("DevKey" + std::to_string(d), t);
    key->SetAnchor({0.5f, 1}, {56, 90}, {-252 + 56.f * static_cast<float>(d), -56});
    auto* hit = key->gameObject().AddComponent<Image>();
    hit->color = Color::Clear();
    hit->raycastTarget = true;
    auto* b = key->gameObject().AddComponent<engine::Button>();
    b->onClick.AddListener([popup, d] { popup->OnClickDevKey(d); });
  }
  float y = -130;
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
  RectTransform* landscapeRow = Row(t, "setting.landscape", y);
  popup->landscape = RadioAt(&landscapeRow->transform());
  popup->landscapeBox = &landscapeRow->gameObject();
  landscapeRow->gameObject().SetActive(false);
  RectTransform* account = Row(t, "setting.account", next());
  popup->oauthId = LabelAt(&account->transform(), "", 22, {1, 0.5f}, {300, 60}, {-24, 0}, engine::TextAnchor::MiddleRight);
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {240, 80}, {0, 36});
  close->onClick.AddListener([popup] { popup->OnClickHide(); });
  return popup;
}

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

KvuTutorialPopup* BuildTutorial(Transform* layer, KvuPopups* popups) {
  GameObject* go = Body(layer, "TutorialPopup", {600, 580});
  auto* popup = go->AddComponent<KvuTutorialPopup>();
  popup->popups = popups;
  Transform* t = &go->transform();
  RectTransform* snapRt = RectTransform::Create("Snap", t);
  snapRt->SetAnchor({0.5f, 1}, {520, 260}, {0, -40});
  popup->snapImage = snapRt->gameObject().AddComponent<Image>();
  popup->snapImage->preserveAspect = true;
  popup->snapImage->raycastTarget = false;
  for (int i = 1; i <= 5; ++i) popup->images.push_back(engine::LoadSprite(kCardSheet, "card_" + std::to_string(i)));
  popup->desc = LabelAt(t, "", 26, {0.5f, 0}, {540, 130}, {0, 136}, engine::TextAnchor::MiddleCenter);
  popup->btnClose = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {220, 76}, {0, 40});
  popup->btnClose->onClick.AddListener([popup] { popup->OnClickHide(); });
  popup->btnYes = ButtonAt(t, Loc("alert.yes"), {0.5f, 0}, {200, 76}, {-120, 40});
  popup->btnYes->onClick.AddListener([popup] { popup->OnClickYes(); });
  popup->btnNo = ButtonAt(t, Loc("alert.no"), {0.5f, 0}, {200, 76}, {120, 40});
  popup->btnNo->onClick.AddListener([popup] { popup->OnClickNo(); });
  return popup;
}

KvuTutorialMessagePopup* BuildTutorialMessage(Transform* layer) {
  GameObject* go = Body(layer, "TutorialMessagePopup", {520, 160});
  auto* popup = go->AddComponent<KvuTutorialMessagePopup>();
  LabelAt(&go->transform(), Loc("tutorial.snap.hint"), 28, {0.5f, 0.5f}, {480, 120}, {}, engine::TextAnchor::MiddleCenter);
  return popup;
}

// ---- the ending's scenes

Image* Fill(Transform* parent, const std::string& name, Color color, Vec2 size, Vec2 pos, Vec2 anchor = {0.5f, 0.5f}) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchor(anchor, size, pos);
  auto* image = rt->gameObject().AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

RectTransform* SceneRoot(Transform* anchor, const std::string& name) {
  RectTransform* rt = RectTransform::Create(name, anchor);
  rt->Stretch();
  rt->gameObject().AddComponent<engine::Canvas>()->setEnabled(false);
  rt->gameObject().AddComponent<engine::CanvasGroup>();
  return rt;
}

template <class Item>
Item* ItemOn(Image* image) {
  return image->gameObject().AddComponent<Item>();
}

KvuEndingPopup* BuildEnding(Transform* layer, KvuAlerts* alerts) {
  RectTransform* rt = RectTransform::Create("EndingPopup", layer);
  rt->Stretch();
  rt->gameObject().AddComponent<engine::Canvas>()->setEnabled(false);
  rt->gameObject().AddComponent<engine::GraphicRaycaster>()->setEnabled(false);
  rt->gameObject().AddComponent<engine::CanvasGroup>();
  auto* back = rt->gameObject().AddComponent<Image>();
  back->color = Color::Black();
  auto* popup = rt->gameObject().AddComponent<KvuEndingPopup>();
  popup->alerts = alerts;

  RectTransform* anchorRt = RectTransform::Create("Anchor", &rt->transform());
  anchorRt->Stretch();
  popup->anchor = anchorRt->gameObject().AddComponent<engine::CanvasGroup>();
  Transform* anchor = &anchorRt->transform();

  // 1: the night sky drifting past a small figure, then a white flash.
  RectTransform* s1 = SceneRoot(anchor, "Scene1");
  Fill(&s1->transform(), "Sky", kNight, {720, 1560}, {});
  // A fixed scatter of stars (a small linear congruential sequence), the same on every play.
  unsigned seed = 12345;
  auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 16) % range);
  };
  for (int i = 0; i < 40; ++i) {
    const float x = next(680) - 340;
    const float y = next(1500) - 700;
    auto* star = ItemOn<KvuEndingMoving>(Fill(&s1->transform(), "Star", kPaper, {6, 6}, {x, y}));
    star->speed = {0, -12.f - static_cast<float>(i % 3) * 8};
    star->step = 3;
  }
  Image* figure = Fill(&s1->transform(), "Hero", Color::White(), {96, 96}, {0, -120});
  figure->sprite = engine::LoadSprite(kCardSheet, "ending_hero");
  if (!figure->sprite) figure->color = Color::FromBytes(242, 193, 78);
  LabelAt(&s1->transform(), Loc("ending.1"), 32, {0.5f, 0.5f}, {600, 120}, {0, 260}, engine::TextAnchor::MiddleCenter, kPaper);
  auto* scene1 = s1->gameObject().AddComponent<KvuEndingScene1>();
  scene1->canvas = s1->gameObject().GetComponent<engine::Canvas>();
  scene1->foreGround = Fill(&s1->transform(), "Foreground", Color(1, 1, 1, 0), {720, 1560}, {});
  popup->scenes.push_back(scene1);

  // 2: the village at dawn, the sun panning up.
  RectTransform* s2 = SceneRoot(anchor, "Scene2");
  Fill(&s2->transform(), "Dawn", Color::FromBytes(248, 176, 120), {720, 1560}, {});
  Image* sunImage = Fill(&s2->transform(), "Sun", Color::White(), {180, 180}, {0, -340});
  sunImage->sprite = engine::LoadSprite(kCardSheet, "sun");
  auto* sun = ItemOn<KvuEndingKenBurns>(sunImage);
  sun->toPos = {0, 140};
  sun->duration = 5;
  sun->easeType = EaseType::easeOutQuad;
  Fill(&s2->transform(), "Ground", Color::FromBytes(92, 150, 84), {720, 520}, {0, -520});
  for (int i = 0; i < 3; ++i) {
    Image* house = Fill(&s2->transform(), "House", Color::White(), {128, 112}, {-220.f + 220.f * static_cast<float>(i), -220});
    house->sprite = engine::LoadSprite(kCardSheet, "house");
  }
  LabelAt(&s2->transform(), Loc("ending.2"), 32, {0.5f, 0.5f}, {600, 160}, {0, 420}, engine::TextAnchor::MiddleCenter, kDark);
  auto* scene2 = s2->gameObject().AddComponent<KvuEndingSceneBase>();
  scene2->canvas = s2->gameObject().GetComponent<engine::Canvas>();
  scene2->cg = s2->gameObject().GetComponent<engine::CanvasGroup>();
  popup->scenes.push_back(scene2);

  // 3: the thanks card, clouds drifting by.
  RectTransform* s3 = SceneRoot(anchor, "Scene3");
  Fill(&s3->transform(), "Sky", Color::FromBytes(120, 180, 255), {720, 1560}, {});
  for (int i = 0; i < 4; ++i) {
    Image* cloudImage = Fill(&s3->transform(), "Cloud", Color::White(), {192, 60},
                             {-300.f + 150.f * static_cast<float>(i), 420.f - 260.f * static_cast<float>(i)});
    cloudImage->sprite = engine::LoadSprite(kCardSheet, "cloud");
    auto* cloud = ItemOn<KvuEndingMoving>(cloudImage);
    cloud->speed = {20, 0};
  }
  LabelAt(&s3->transform(), Loc("ending.3"), 40, {0.5f, 0.5f}, {600, 200}, {0, 0}, engine::TextAnchor::MiddleCenter, kDark);
  auto* scene3 = s3->gameObject().AddComponent<KvuEndingSceneBase>();
  scene3->canvas = s3->gameObject().GetComponent<engine::Canvas>();
  scene3->cg = s3->gameObject().GetComponent<engine::CanvasGroup>();
  scene3->hideAfterPlay = false;
  popup->scenes.push_back(scene3);
  anchorRt->gameObject().SetActive(false);
  return popup;
}

KvuAboutPopup* BuildAbout(Transform* layer, KvuPopups* popups) {
  RectTransform* rt = RectTransform::Create("AboutPopup", layer);
  rt->Stretch();
  rt->gameObject().AddComponent<engine::Canvas>()->setEnabled(false);
  rt->gameObject().AddComponent<engine::GraphicRaycaster>()->setEnabled(false);
  rt->gameObject().AddComponent<engine::CanvasGroup>();
  auto* back = rt->gameObject().AddComponent<Image>();
  back->color = kNight;
  // The page covers the whole screen, beyond the safe area the layer keeps to.
  Fill(&rt->transform(), "Backdrop", kNight, {1440, 3120}, {});
  auto* popup = rt->gameObject().AddComponent<KvuAboutPopup>();
  popup->popups = popups;
  RectTransform* anchorRt = RectTransform::Create("Anchor", &rt->transform());
  anchorRt->Stretch();
  popup->anchor = anchorRt->gameObject().AddComponent<engine::CanvasGroup>();
  Transform* t = &anchorRt->transform();
  LabelAt(t, Loc("about.title"), 44, {0.5f, 0.5f}, {600, 80}, {0, 360}, engine::TextAnchor::MiddleCenter);
  LabelAt(t, Loc("ending.3"), 28, {0.5f, 0.5f}, {600, 60}, {0, 280}, engine::TextAnchor::MiddleCenter);
  float y = 140;
  for (const std::string& link : KvuAboutConfig::instance().links) {
    engine::Button* b = ButtonAt(t, Loc("about.link"), {0.5f, 0.5f}, {360, 80}, {0, y});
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

KvuCreditItem* MakeCreditItem(Transform* content) {
  RectTransform* rt = RectTransform::Create("CreditItem", content);
  rt->SetAnchor({0.5f, 1}, {520, 90});
  auto* hit = rt->gameObject().AddComponent<Image>();
  hit->color = Color::FromBytes(255, 255, 255, 20);
  auto* item = rt->gameObject().AddComponent<KvuCreditItem>();
  item->keyText = LabelAt(&rt->transform(), "", 22, {0, 0.5f}, {200, 80}, {16, 0});
  item->valueText = LabelAt(&rt->transform(), "", 24, {1, 0.5f}, {280, 80}, {-48, 0}, engine::TextAnchor::MiddleRight);
  Text* arrow = LabelAt(&rt->transform(), ">", 28, {1, 0.5f}, {32, 80}, {-12, 0}, engine::TextAnchor::MiddleCenter);
  item->arrow = &arrow->gameObject();
  auto* b = rt->gameObject().AddComponent<engine::Button>();
  b->onClick.AddListener([item] { item->OnClickItem(); });
  return item;
}

KvuCreditItemTitle* MakeCreditTitle(Transform* content) {
  RectTransform* rt = RectTransform::Create("CreditTitle", content);
  rt->SetAnchor({0.5f, 1}, {520, 56});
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
  RectTransform* content = RectTransform::Create("Content", t);
  content->SetAnchor({0.5f, 1}, {540, 0}, {0, -40});
  popup->content = content;
  popup->makeItem = MakeCreditItem;
  popup->makeTitle = MakeCreditTitle;
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {240, 80}, {0, 40});
  close->onClick.AddListener([popup] { popup->OnClickHide(); });
  return popup;
}

KvuLeafItem* MakeLeaf(Transform* field) {
  RectTransform* rt = RectTransform::Create("Leaf", field);
  rt->SetAnchor({0.5f, 0}, {48, 48});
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
  Image* field = Fill(t, "SandBox", Color::FromBytes(200, 170, 110), {480, 260}, {0, -130}, {0.5f, 1});
  field->rectTransform()->pivot = {0.5f, 1};
  popup->sandBox = field->rectTransform();
  popup->makeLeaf = MakeLeaf;
  popup->leavesText = LabelAt(t, "0", 40, {0.5f, 1}, {300, 60}, {0, -420}, engine::TextAnchor::MiddleCenter,
                              Color::FromBytes(242, 193, 78));
  RectTransform* box = RectTransform::Create("MessageBox", t);
  box->SetAnchor({0.5f, 1}, {540, 90}, {0, -490});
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

KvuGameHistoryItem* MakeHistoryItem(Transform* content) {
  RectTransform* rt = RectTransform::Create("HistoryItem", content);
  rt->SetAnchor({0.5f, 1}, {520, 80});
  auto* hit = rt->gameObject().AddComponent<Image>();
  hit->color = Color::FromBytes(255, 255, 255, 20);
  auto* item = rt->gameObject().AddComponent<KvuGameHistoryItem>();
  item->noText = LabelAt(&rt->transform(), "", 30, {0, 0.5f}, {80, 70}, {40, 0}, engine::TextAnchor::MiddleCenter,
                         Color::FromBytes(242, 193, 78));
  item->modeText = LabelAt(&rt->transform(), "", 24, {0, 0.5f}, {160, 70}, {130, 0});
  item->playTimeText = LabelAt(&rt->transform(), "", 24, {1, 0.5f}, {200, 70}, {-50, 0}, engine::TextAnchor::MiddleRight);
  Image* alert = Fill(&rt->transform(), "Current", Color::FromBytes(214, 64, 52), {16, 16}, {-20, 0}, {1, 0.5f});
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
  RectTransform* content = RectTransform::Create("Content", t);
  content->SetAnchor({0.5f, 1}, {520, 0}, {0, -120});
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
  Text** fields[] = {&popup->modeText, &popup->playTimeText, &popup->clearLevelText, &popup->killCountText,
                     &popup->deathCountText};
  const char* labels[] = {"history.mode", "history.time", "history.floor", "history.kills", "history.deaths"};
  for (int i = 0; i < 5; ++i) {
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
  body->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  engine::Button* close = ButtonAt(t, Loc("setting.close"), {0.5f, 0}, {220, 72}, {0, 36});
  close->onClick.AddListener([popup] { popup->OnClickClose(); });
  return popup;
}

KvuGymItem* MakeGymItem(Transform* content) {
  RectTransform* rt = RectTransform::Create("GymItem", content);
  rt->SetAnchor({0, 1}, {160, 160});
  auto* back = rt->gameObject().AddComponent<Image>();
  back->color = Color::FromBytes(255, 255, 255, 24);
  auto* item = rt->gameObject().AddComponent<KvuGymItem>();
  RectTransform* iconRt = RectTransform::Create("Icon", &rt->transform());
  iconRt->SetAnchor({0.5f, 0.5f}, {112, 112}, {0, 12});
  item->icon = iconRt->gameObject().AddComponent<Image>();
  item->icon->preserveAspect = true;
  item->icon->raycastTarget = false;
  item->killCount = LabelAt(&rt->transform(), "", 22, {0.5f, 0}, {150, 36}, {0, 4}, engine::TextAnchor::MiddleCenter);
  Image* ads = Fill(&rt->transform(), "Ads", Color::FromBytes(242, 193, 78), {34, 24}, {-8, -8}, {1, 1});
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
  for (int a = 1; a <= KvuGymPopup::kActs; ++a) {
    engine::Button* tab = ButtonAt(t, Loc("gym.act." + std::to_string(a)), {0.5f, 1}, {124, 56},
                                   {-201 + 134.f * static_cast<float>(a - 1), -110});
    Image* marker = Fill(&tab->transform(), "Selected", Color::FromBytes(242, 193, 78), {110, 6}, {0, 4}, {0.5f, 0});
    popup->selected.push_back(&marker->gameObject());
    tab->onClick.AddListener([popup, a] { popup->OnClickAct(a); });
  }
  RectTransform* view = RectTransform::Create("Viewport", t);
  view->SetAnchor({0.5f, 1}, {510, 620}, {0, -160});
  view->gameObject().AddComponent<engine::RectMask2D>();
  RectTransform* content = RectTransform::Create("Content", &view->transform());
  content->SetAnchor({0, 1}, {510, 0});
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->content = content->WeakSelf<RectTransform>();
  scroll->viewport = view->WeakSelf<RectTransform>();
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
  if (!parts.shell || !parts.shell->kvuPopups) return;
  KvuSettingPopupParts built = BuildSettingPopups(parts.shell->kvuPopups, parts.shell->kvuAlerts, parts.shell->devMessage);
  KvuUIPresenter* ui = parts.presenter ? parts.presenter->parts.ui : nullptr;
  if (auto* dashboard = ui ? dynamic_cast<KvuDashboard*>(ui->dashboard) : nullptr) dashboard->devMenu = built.devMenu;
}

}  // namespace

KvuSettingPopupParts BuildSettingPopups(KvuPopups* popups, KvuAlerts* alerts, GameObject* fps) {
  KvuSettingPopupParts parts;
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
  BuildHistory(layer, popups);
  BuildHistoryDetail(layer);
  BuildDLC(layer);
  BuildGym(layer, popups);
  BuildLinkGift(layer, popups);
  parts.devMenu = popups->gameObject().AddComponent<KvuDevMenu>();
  parts.devMenu->popups = popups;
  popups->RegisterChildren();
  return parts;
}

void RegisterSettingPopups() { AddWorldSceneExtension({"settingpopups", AddSettingPopups, nullptr}); }

}  // namespace kv
