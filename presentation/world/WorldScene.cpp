#include "presentation/world/WorldScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/ui/KvuMaterialAlert.h"
#include "ui/alert/KvuAlerts.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/world/KvuUIPresenter.h"
#include "presentation/world/WorldPresenter.h"
#include "ui/app/AppTypes.h"
#include "ui/scenes/ShellScenes.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

namespace {

using engine::Color;
using engine::DefaultControls;

KvuMaterialAlert* MakeMaterialAlert(engine::Transform* layer) {
  engine::GameObject* go = MakePopupSurface(layer, "MaterialAlert", {520, 120}, Color::FromBytes(250, 246, 232));
  engine::RectOf(*go->GetComponent<engine::Image>())->anchoredPosition = {0, 360};
  engine::Image* icon = DefaultControls::Panel(&go->transform(), {96, 96}, Color::White(), "Icon");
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

void BuildWorld(engine::Scene&) {
  WorldUIPresenter* shell = BuildWorldUI();
  engine::Transform* alerts = shell->kvuAlerts ? &shell->kvuAlerts->transform() : &shell->transform();
  KvuMaterialAlert* materialAlert = MakeMaterialAlert(alerts);

  engine::GameObject* root = engine::GameObject::Create("World");
  auto* ui = root->AddComponent<KvuUIPresenter>();
  ui->popups = shell->kvuPopups;
  ui->alerts = shell->kvuAlerts;
  auto* presenter = root->AddComponent<WorldPresenter>();
  presenter->areaPresenter = BuildAreaPresenter();
  presenter->ui = ui;
  presenter->materialAlert = materialAlert;
}

}  // namespace

void RegisterWorldScene() { engine::SceneManager::Register(SceneName(SceneType::World), BuildWorld); }

}  // namespace kv
