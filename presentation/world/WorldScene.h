// The scene "World": the shell's world interface (BuildWorldUI) with the material alert, and the
// object "World" whose presenter boots the world. Registered after the shell's scenes, it replaces
// the shell's interface-only "World" under the same name and place.
//
// The layers above the world presentation (the units' behaviour, scripts, the HUD) add their parts
// through extensions: each runs after the scene's own build, in the order added.
#pragma once
#include <string>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace kv {

class KvUnitFactory;
class WorldPresenter;
class WorldUIPresenter;

struct WorldSceneParts {
  engine::Scene* scene = nullptr;
  WorldPresenter* presenter = nullptr;
  // The world's interface, whose default layer holds the HUD.
  WorldUIPresenter* shell = nullptr;
};
struct FactorySceneParts {
  engine::Scene* scene = nullptr;
  engine::Transform* root = nullptr;
  KvUnitFactory* units = nullptr;
};

struct WorldSceneExtension {
  std::string name;
  void (*world)(WorldSceneParts&) = nullptr;
  void (*factory)(FactorySceneParts&) = nullptr;
};

void RegisterWorldScene();
// Adding a name again replaces that extension in its place.
void AddWorldSceneExtension(const WorldSceneExtension& extension);

}  // namespace kv
