// The app shell's scenes: "Intro" (start-up, the build's first scene), "Empty" (transit), "World"
// and "Test". Register "Intro" first: the first registered scene is scene 0. The shell's "World" is
// only its interface; the world's own builder registers the same name again and reuses BuildWorldUI.
#pragma once
#include "engine/core/GameObject.h"

namespace kv {

class WorldUIPresenter;

void RegisterShellScenes();
// The world scene's interface: canvas and layers, the popup layer with its registry, the alert layer
// with the system alert.
WorldUIPresenter* BuildWorldUI();

// A popup's surface, hidden: its own switchable canvas, hit-testing, group alpha and a background.
engine::GameObject* MakePopupSurface(engine::Transform* parent, const char* name, engine::Vec2 size, engine::Color color);

}  // namespace kv
