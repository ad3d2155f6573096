// The app shell's scenes: "Intro" (start-up, the build's first scene), "Empty" (transit), "World"
// and "Test". Register "Intro" first: the first registered scene is scene 0.
#pragma once

namespace kv {

void RegisterShellScenes();

}  // namespace kv
