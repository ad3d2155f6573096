/*
 * Registers each canvas with UiSystem from Awake to OnDestroy and answers questions about its
 * place in the hierarchy and its scale. The root is found by walking up the parents, and screen
 * pixels become canvas units by dividing by scaleFactor.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
int g_canvasCounter = 0;
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  creationIndex_ = g_canvasCounter++;
  UiSystem::Get().AddCanvas(this);
}

void Canvas::OnDestroy() { UiSystem::Get().RemoveCanvas(this); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  // The walk goes on past the first canvas it meets, so the outermost one wins; without a canvas
  // above, the result is this one.
  Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

Vec2 Canvas::canvasSize() const {
  Application* app = Application::Current();
  Vec2 screen = app ? app->screenSize() : Vec2{};
  // A scale of zero or less counts as 1, which keeps the division valid. A 1080-pixel width at
  // scale 1.5 is 720 units.
  float sf = scaleFactor > 0 ? scaleFactor : 1;
  return screen / sf;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  // Repeats the walk of rootCanvas(), which is not const and so can't be called here.
  const Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  float sf = root->scaleFactor > 0 ? root->scaleFactor : 1;
  return screen / sf;
}

void Canvas::ForceUpdateCanvases() { UiSystem::Get().LayoutAll(true); }

GameObject* CreateRootCanvas(const std::string& name, bool withScaler) {
  GameObject* go = GameObject::Create(name);
  go->setLayer(5);
  go->AddComponent<RectTransform>();
  if (withScaler) go->AddComponent<CanvasScaler>();
  go->AddComponent<Canvas>();
  go->AddComponent<GraphicRaycaster>();
  // The scaler is added before the canvas, and a refresh made at that point finds no Canvas to
  // give a scaleFactor. This one runs with both in place.
  if (auto* s = go->GetComponent<CanvasScaler>()) s->Refresh();
  return go;
}

}  // namespace engine
