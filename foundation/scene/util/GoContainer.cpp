/*
 * Creates the scene object that carries a container, and turns JSON text from native code into a
 * NativeMessage, which reaches onNative only when both parsing and field conversion succeed.
 */
#include "foundation/scene/util/GoContainer.h"

#include "engine/assets/JsonText.h"
#include "engine/core/Scene.h"
#include "foundation/core/Log.h"

namespace kv {

GoContainer* GoContainer::New(const std::string& name, bool keepAcrossScenes) {
  auto* go = engine::GameObject::Create(name);
  if (keepAcrossScenes) engine::SceneManager::DontDestroyOnLoad(go);
  return go->AddComponent<GoContainer>();
}

void GoContainer::OnNative(const std::string& message) {
  NativeMessage m;
  std::string error;
  auto json = engine::ParseJson<Json>(message, error);
  // The tests run in this order so that *json is not read after a failed parse; valid JSON that is
  // no object, such as [1], never reaches FromJson.
  if (!json || !json->is_object() || !FromJson(*json, m, error)) {
    // The text may carry a sign-in token: only its size is logged.
    log::error("Bad native message (", message.size(), " bytes)", error.empty() ? "" : ": " + error);
    return;
  }
  onNative.Fire(m);
}

}  // namespace kv
