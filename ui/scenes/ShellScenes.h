// The app shell's scenes: "Intro" (start-up, the build's first scene), "Empty" (transit), "World"
// and "Test". Register "Intro" first: the first registered scene is scene 0.
#pragma once
#include "engine/core/GameObject.h"

namespace kv {

void RegisterShellScenes();

// A popup's surface, hidden: its own switchable canvas, hit-testing, group alpha and a background.
engine::GameObject* MakePopupSurface(engine::Transform* parent, const char* name, engine::Vec2 size, engine::Color color);

}  // namespace kv
