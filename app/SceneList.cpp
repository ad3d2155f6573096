#include "app/SceneList.h"

#include "engine/testing/TestCard.h"

namespace app {

void RegisterScenes() { engine::TestCard::RegisterScene(); }

std::string FirstScene() { return engine::TestCard::kSceneName; }

}  // namespace app
