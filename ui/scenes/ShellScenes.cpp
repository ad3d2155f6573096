/*
 * Builds the shell's scenes in code and registers a builder for each under its scene name. The
 * scenes with a user interface begin with BuildSceneCanvas, which returns the presenter; the intro
 * and world builders then create their widgets and hand the presenter pointers to them. The
 * transit scene has no canvas, just a SceneSwitcher. The alerts of the world scene share one
 * surface maker and start hidden.
 */
#include "ui/scenes/ShellScenes.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/alert/KvuIconAlert.h"
#include "ui/panel/SceneTransitionEffect.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/GameLogo.h"
#include "ui/scenes/IntroUIPresenter.h"
#include "ui/scenes/SceneCanvas.h"
#include "ui/scenes/SceneSwitcher.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

using engine::Color;
using engine::DefaultControls;

namespace {

void MakeSystemAlert(engine::Transform* parent);

void BuildIntro(engine::Scene&) {
  auto* presenter = BuildSceneCanvas<IntroUIPresenter>(SceneType::Intro);
  engine::Transform* main = &presenter->defaultUI()->transform();

  engine::Image* bg = DefaultControls::Panel(main, {720, 1400}, Color::FromBytes(24, 28, 44), "Background");
  RectOf(*bg)->Stretch();
  engine::RectTransform* logoRt = engine::RectTransform::Create("Logo", main);
  logoRt->sizeDelta = {600, 400};
  auto* group = logoRt->gameObject().AddComponent<engine::CanvasGroup>();
  // Invisible until GameLogo::Play fades it in, which the intro does only once the beans are up.
  group->alpha = 0;
  engine::Image* icon = DefaultControls::Panel(&logoRt->transform(), {160, 160}, Color::FromBytes(250, 196, 64), "Icon");
  RectOf(*icon)->anchoredPosition = {0, 80};
  // The art's own colours; the flat panel stays as it is when the sheet is missing.
  if ((icon->sprite = engine::LoadSprite(GameLogo::kIconSprite))) icon->color = Color::White();
  // Empty here because GameLogo::Start fills it in by language; titleLabel must be set before that
  // runs.
  engine::Text* title = DefaultControls::Label(&logoRt->transform(), "", 56, {600, 90}, "Title");
  title->alignment = engine::TextAnchor::MiddleCenter;
  title->color = Color::White();
  RectOf(*title)->anchoredPosition = {0, -70};
  auto* logo = logoRt->gameObject().AddComponent<GameLogo>();
  logo->group = group;
  logo->icon = icon;
  logo->titleLabel = title;
  presenter->logo = logo;

  // The loading effect covers everything, above the push layer.
  engine::Image* cover =
      DefaultControls::Panel(&presenter->transform(), {6000, 6000}, Color::FromBytes(8, 8, 12), "Loading");
  // The cover lies over the whole interface, so it must not catch taps meant for what is beneath.
  cover->raycastTarget = false;
  auto* cv = cover->gameObject().AddComponent<engine::Canvas>();
  cover->gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0;
  // IntroUIPresenter::StartUp passes this effect to SwitchScene. With alpha 0 and its canvas off,
  // the cover starts out of sight.
  presenter->loading = cover->gameObject().AddComponent<SceneTransitionEffect>();
  cv->setEnabled(false);
}

void MakeSystemAlert(engine::Transform* parent) {
  engine::GameObject* go = MakePopupSurface(parent, "SystemAlert", {560, 200}, Color::FromBytes(250, 246, 232));
  engine::Text* label = DefaultControls::Label(&go->transform(), "", 30, {500, 150}, "Message");
  label->color = Color::FromBytes(40, 32, 28);
  label->raycastTarget = false;
  RectOf(*label)->Stretch();
  // On stretched anchors sizeDelta is relative to the parent: -40 leaves 520 x 160 of the 560 x
  // 200 surface, a margin of 20 on each side, in place of the size given to Label.
  RectOf(*label)->sizeDelta = {-40, -40};
  auto* alert = go->AddComponent<KvuSystemAlert>();
  alert->messageLabel = label;
}

void BuildEmpty(engine::Scene&) { engine::GameObject::Create("SceneSwitcher")->AddComponent<SceneSwitcher>(); }

void BuildTest(engine::Scene&) { BuildSceneCanvas<TestUIPresenter>(SceneType::Intro); }

}  // namespace

WorldUIPresenter* BuildWorldUI() {
  auto* presenter = BuildSceneCanvas<WorldUIPresenter>(SceneType::World);
  engine::RectTransform* popups = engine::RectTransform::Create("Popups", &presenter->defaultUI()->transform());
  popups->Stretch();
  presenter->kvuPopups = popups->gameObject().AddComponent<KvuPopups>();
  // Created after Popups, so that alerts are drawn over popups.
  engine::RectTransform* alerts = engine::RectTransform::Create("Alerts", &presenter->defaultUI()->transform());
  alerts->Stretch();
  MakeSystemAlert(&alerts->transform());
  presenter->kvuAlerts = alerts->gameObject().AddComponent<KvuAlerts>();
  engine::GameObject* craft = MakePopupSurface(&alerts->transform(), "CraftAlert", {160, 160}, Color::FromBytes(250, 246, 232));
  RectOf(*craft->GetComponent<engine::Image>())->anchoredPosition = {0, 120};
  engine::Image* icon = DefaultControls::Panel(&craft->transform(), {128, 128}, Color::White(), "Icon");
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  presenter->craftAlert = craft->AddComponent<KvuCraftAlert>();
  presenter->craftAlert->matIcon = icon;
  engine::Text* dev = DefaultControls::Label(&presenter->pushLayer()->transform(), "Development", 24, {300, 40}, "DevMessage");
  dev->color = Color::FromBytes(255, 120, 120);
  dev->raycastTarget = false;
  // Top left corner, 20 units in from the left and 20 down.
  RectOf(*dev)->SetAnchor({0, 1}, {300, 40}, {20, -20});
  presenter->devMessage = &dev->gameObject();
  // Starts hidden; the presenter keeps the pointer through which it can be shown.
  dev->gameObject().SetActive(false);
  return presenter;
}

// The canvas and raycaster start disabled, so a new surface is neither drawn nor touchable. The
// CanvasGroup is there for the pop and bubble easers, which look it up when constructed and cannot
// fade a popup without it.
engine::GameObject* MakePopupSurface(engine::Transform* parent, const char* name, engine::Vec2 size, Color color) {
  engine::Image* bg = DefaultControls::Panel(parent, size, color, name);
  engine::GameObject* go = &bg->gameObject();
  go->AddComponent<engine::Canvas>()->setEnabled(false);
  go->AddComponent<engine::GraphicRaycaster>()->setEnabled(false);
  go->AddComponent<engine::CanvasGroup>();
  return go;
}

void RegisterShellScenes() {
  engine::SceneManager::Register(SceneName(SceneType::Intro), BuildIntro);
  engine::SceneManager::Register(UIPresenterBase::kTransitScene, BuildEmpty);
  // The lambda drops the presenter that BuildWorldUI returns, as the other registered builders
  // return nothing.
  engine::SceneManager::Register(SceneName(SceneType::World), [](engine::Scene&) { BuildWorldUI(); });
  engine::SceneManager::Register(SceneName(SceneType::Test), BuildTest);
}

}  // namespace kv
