#include "foundation/scene/util/GoContainer.h"

#include "engine/core/Scene.h"

namespace kv {

GoContainer* GoContainer::New(const std::string& name, bool keepAcrossScenes) {
  auto* go = engine::GameObject::Create(name);
  if (keepAcrossScenes) engine::SceneManager::DontDestroyOnLoad(go);
  return go->AddComponent<GoContainer>();
}

}  // namespace kv
