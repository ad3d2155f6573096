// The cut-scene layer of the world scene: the talk balloons, the letter-box bars, the monologue box,
// the interactive menu and the script presenter in the world's interface, and the balloon and menu
// button templates. Registered once, after the world scene.
#pragma once

namespace kv {

void RegisterScriptScenes();

}  // namespace kv
