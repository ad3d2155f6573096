/*
 * Builds the "World" and "Factory" scenes in code and lets higher layers add to both.
 * RegisterWorldScene only hands the two builders to the scene manager; they run when a scene of
 * that name is loaded. BuildWorld makes the interface, then the "World" object, and fills
 * WorldPresenter::parts, which the presenter reads later in its boot. BuildFactory makes the
 * effect and unit factories with their templates. Both end by running the extensions from one
 * shared list, so an extension finds the scene's own parts in place.
 */
#include "presentation/world/WorldScene.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/auth/KvuAuthPresenter.h"
#include "presentation/ui/KvuMaterialAlert.h"
#include "ui/alert/KvuAlerts.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/camera/KvLifeAlert.h"
#include "presentation/effect/EffectTemplates.h"
#include "presentation/factory/UnitTemplates.h"
#include "presentation/projectile/ProjectileTemplates.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/radar/KvUnitRadar.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "presentation/world/KvuUIPresenter.h"
#include "presentation/hint/KvTutorialPresenter.h"
#include "presentation/village/VillageEditTemplates.h"
#include "presentation/weather/KvWeatherPresenter.h"
#include "presentation/factory/PlacedActorTemplates.h"
#include "presentation/world/WorldPresenter.h"
#include "ui/app/AppTypes.h"
#include "ui/scenes/ShellScenes.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

namespace {

using engine::Color;
using engine::DefaultControls;

// Builds the banner for ground materials: a 520 by 120 panel with an icon on the left and a text
// beside it. With centred anchors the icon spans -244 to -148 and the text -140 to 240, inside a
// panel from -260 to 260, so changing one width means moving the other part too.
KvuMaterialAlert* MakeMaterialAlert(engine::Transform* layer) {
  engine::GameObject* go = MakePopupSurface(layer, "MaterialAlert", {520, 120}, Color::FromBytes(250, 246, 232));
  engine::RectOf(*go->GetComponent<engine::Image>())->anchoredPosition = {0, 360};
  engine::Image* icon = DefaultControls::Panel(&go->transform(), {96, 96}, Color::White(), "Icon");
  // Neither the icon nor the text takes touches.
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  engine::RectOf(*icon)->anchoredPosition = {-196, 0};
  engine::Text* desc = DefaultControls::Label(&go->transform(), "", 30, {380, 100}, "Desc");
  desc->color = Color::FromBytes(40, 32, 28);
  desc->raycastTarget = false;
  desc->alignment = engine::TextAnchor::MiddleLeft;
  engine::RectOf(*desc)->anchoredPosition = {50, 0};
  auto* alert = go->AddComponent<KvuMaterialAlert>();
  alert->matIcon = icon;
  alert->descLabel = desc;
  return alert;
}

// The game camera: the followed object, the anchor the shake moves, the view and the fade mask under
// it, the radar of the visible area beside the anchor (it follows the camera but not its shake), and
// the low-life alert over the screen.
KvCamera* MakeCamera() {
  engine::GameObject* root = engine::GameObject::Create("MainCamera");
  engine::GameObject* anchor = engine::GameObject::Create("Anchor", &root->transform());
  engine::GameObject* view = engine::GameObject::Create("Cam", &anchor->transform());
  engine::GameObject* mask = engine::GameObject::Create("Mask", &anchor->transform());
  engine::GameObject* alertGo = engine::CreateRootCanvas("LifeAlert", false);
  alertGo->AddComponent<engine::CanvasGroup>();
  auto* camera = root->AddComponent<KvCamera>();
  camera->cam = view->AddComponent<engine::Camera>();
  camera->cam->backgroundColor = Color::Black();
  camera->anchor = &anchor->transform();
  camera->mask = mask->AddComponent<engine::SpriteRenderer>();
  // A plain white sprite, so the renderer's colour alone decides what the mask looks like.
  camera->mask->sprite = engine::Sprite::White();
  // Over every tile and actor of the area.
  camera->mask->sortingOrder = 32000;
  camera->mask->color = Color::Clear();
  // Starts clear and disabled, so it draws nothing until it is enabled.
  camera->mask->setEnabled(false);
  camera->lifeAlert = alertGo->AddComponent<KvLifeAlert>();
  engine::GameObject* radar = engine::GameObject::Create("Radar", &root->transform());
  // A trigger reports what enters the circle without pushing it.
  radar->AddComponent<engine::CircleCollider2D>()->setIsTrigger(true);
  camera->radar = radar->AddComponent<KvUnitRadar>();
  return camera;
}

// A function-local static is made on first use, so extensions can be added before any scene is
// built, whatever the order of static initialisation.
std::vector<WorldSceneExtension>& Extensions() {
  static std::vector<WorldSceneExtension> list;
  return list;
}

void BuildWorld(engine::Scene& scene) {
  WorldUIPresenter* shell = BuildWorldUI();
  // Without an alert registry the banner hangs from the shell itself, so it is still built.
  engine::Transform* alerts = shell->kvuAlerts ? &shell->kvuAlerts->transform() : &shell->transform();
  KvuMaterialAlert* materialAlert = MakeMaterialAlert(alerts);

  engine::GameObject* root = engine::GameObject::Create("World");
  auto* ui = root->AddComponent<KvuUIPresenter>();
  // The interface, sign-in and tutorial presenters share the shell's registries. Any of these
  // pointers may be null, and KvuUIPresenter::Boot tests them before use.
  ui->popups = shell->kvuPopups;
  ui->alerts = shell->kvuAlerts;
  auto* presenter = root->AddComponent<WorldPresenter>();
  root->AddComponent<KvuAuthPresenter>()->alerts = shell->kvuAlerts;
  WorldPresenter::Parts& parts = presenter->parts;
  parts.areaPresenter = BuildAreaPresenter();
  // The camera has to exist before SetCamera and BuildWeatherPresenter, which both take it.
  parts.mainCam = MakeCamera();
  parts.areaPresenter->SetCamera(parts.mainCam);
  parts.ui = ui;
  parts.materialAlert = materialAlert;
  parts.areaPresenter->weatherPresenter = BuildWeatherPresenter(&root->transform(), parts.mainCam);
  auto* tutorial = engine::GameObject::Create("Tutorial", &root->transform())->AddComponent<KvTutorialPresenter>();
  tutorial->popups = shell->kvuPopups;
  parts.areaPresenter->tutorialPresenter = tutorial;
  // The default layer may be missing; the village editor then gets a null parent for its
  // interface.
  BuildVillageEdit(parts.areaPresenter, &root->transform(), shell->defaultUI() ? &shell->defaultUI()->transform() : nullptr);
  AddPlacedPresenters(presenter, materialAlert);
  WorldSceneParts built{&scene, presenter, shell};
  // Runs last, when parts is filled, so an extension can read the parts or set ones not assigned
  // here, such as scriptPresenter. An extension must not add another one from inside its callback:
  // push_back could move the list during this loop.
  for (const WorldSceneExtension& e : Extensions())
    if (e.world) e.world(built);
}

// The templates of pooled scene objects, loaded beside the world scene. The root is active so the
// factories wake and index their templates; the templates themselves stay inactive.
void BuildFactory(engine::Scene& scene) {
  engine::GameObject* root = engine::GameObject::Create("Factory");
  KvEffectFactory* effects = BuildEffectFactory(&root->transform());
  KvUnitFactory* units = BuildUnitFactory(&root->transform());
  // Projectiles and placed actors belong to the unit factory and are skipped without it.
  if (units) {
    units->_effectFactory = effects;
    units->AddProjectileAgencies(BuildProjectileAgencies(&root->transform()));
    AddPlacedActorTemplates(units);
  }
  // The extensions run even without a unit factory, so each must test units for null before using
  // it.
  FactorySceneParts built{&scene, &root->transform(), units};
  for (const WorldSceneExtension& e : Extensions())
    if (e.factory) e.factory(built);
}

}  // namespace

void RegisterWorldScene() {
  engine::SceneManager::Register(SceneName(SceneType::World), BuildWorld);
  // Uses the same constant that WorldPresenter loads by, so the two names cannot drift apart.
  engine::SceneManager::Register(WorldPresenter::kFactoryScene, BuildFactory);
}

void AddWorldSceneExtension(const WorldSceneExtension& extension) {
  for (WorldSceneExtension& e : Extensions()) {
    if (e.name == extension.name) {
      // The whole entry is overwritten, both callbacks included: replacing {"a", w, f} with {"a",
      // w2, nullptr} also drops f. The place in the run order stays. Scenes already built do not
      // change.
      e = extension;
      return;
    }
  }
  Extensions().push_back(extension);
}

}  // namespace kv
