// The scene "World": the shell's world interface (BuildWorldUI) with the material alert, and the
// object "World" whose presenter boots the world. Registered after the shell's scenes, it replaces
// the shell's interface-only "World" under the same name and place.
#pragma once

namespace kv {

void RegisterWorldScene();

}  // namespace kv
