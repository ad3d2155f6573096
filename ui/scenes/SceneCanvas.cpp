/*
 * Creates the root canvas with its layers, then copies the layers into the presenter's fields,
 * finding them by name. The layers stack in order of creation, from Main at the bottom to Blink on
 * top.
 */
#include "ui/scenes/SceneCanvas.h"

#include "engine/ui/Canvas.h"
#include "ui/panel/Panels.h"
#include "ui/panel/MyLayoutScaler.h"

namespace kv {

engine::GameObject* MakeSceneCanvas() {
  engine::GameObject* go = engine::GameObject::Create("Canvas");
  go->setLayer(5);
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<MyLayoutScaler>();
  go->AddComponent<engine::Canvas>();
  go->AddComponent<engine::GraphicRaycaster>();
  auto layer = [go](const char* name) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, &go->transform());
    rt->Stretch();
    return rt;
  };
  engine::RectTransform* main = layer("Main");
  // Takes back the stretch for this layer: it is pinned to the centre, and the scaler gets it as
  // its target below.
  main->anchorMin = main->anchorMax = {0.5f, 0.5f};
  layer("Alert");
  layer("Waiting");
  layer("Push");
  // Topmost, so a fade or a flash covers popups and alerts too; off until a fade begins.
  BlinkPanel::Create(&go->transform(), "Blink");
  auto* scaler = go->GetComponent<MyLayoutScaler>();
  scaler->target = main->WeakSelf<engine::RectTransform>();
  scaler->Refresh();
  return go;
}

void AttachLayers(engine::GameObject* canvas, UIPresenterBase* p, SceneType type) {
  // Main, Alert, Waiting and Push must be children under exactly these names before this runs;
  // only Blink may be absent.
  auto find = [canvas](const char* name) { return canvas->transform().Find(name)->gameObject().GetComponent<engine::RectTransform>(); };
  p->sceneType_ = type;
  p->defaultUI_ = find("Main");
  p->alertLayer_ = find("Alert");
  p->waitingLayer_ = find("Waiting");
  p->pushLayer_ = find("Push");
  if (engine::Transform* blink = canvas->transform().Find("Blink")) p->blinkPanel_ = blink->gameObject().GetComponent<BlinkPanel>();
  p->canvasScaler_ = canvas->GetComponent<MyLayoutScaler>();
}

}  // namespace kv
