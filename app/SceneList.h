// The scene list: every scene the game can load, by name, in build order.
#pragma once
#include <string>

namespace app {

void RegisterScenes();
std::string FirstScene();

}  // namespace app
