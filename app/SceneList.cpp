#include "app/SceneList.h"

#include "engine/testing/TestCard.h"
#include "ui/app/AppTypes.h"
#include "ui/scenes/ShellScenes.h"

namespace app {

// The intro is registered first: it is the build's scene 0, where start-up always begins.
void RegisterScenes() {
  kv::RegisterShellScenes();
  engine::TestCard::RegisterScene();
}

std::string FirstScene() { return kv::SceneName(kv::SceneType::Intro); }

}  // namespace app
