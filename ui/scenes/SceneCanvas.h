// Builds a scene's user-interface canvas in code: a scaled root canvas with the main, alert, waiting
// and push layers, and the presenter on the root.
#pragma once
#include "engine/core/GameObject.h"
#include "ui/base/UIPresenterBase.h"

namespace kv {

template <class Presenter>
Presenter* BuildSceneCanvas(SceneType type);

// Non-template part: makes the canvas and its layers and fills the presenter's layer fields.
engine::GameObject* MakeSceneCanvas();
void AttachLayers(engine::GameObject* canvas, UIPresenterBase* presenter, SceneType type);

template <class Presenter>
Presenter* BuildSceneCanvas(SceneType type) {
  engine::GameObject* canvas = MakeSceneCanvas();
  // The layers first: the presenter's Start reads them.
  auto* presenter = canvas->AddComponent<Presenter>();
  AttachLayers(canvas, presenter, type);
  return presenter;
}

}  // namespace kv
