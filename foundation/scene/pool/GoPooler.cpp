/*
 * Keeps a stack of parked objects for each key and makes a new object when the stack has no live
 * one left. A hand-out runs PopLive, then MakeLocal if nothing was popped, then SetReady; Return
 * is the way back onto the stack. The useCount raised in SetReady ties a delayed return to one
 * particular hand-out. Stacks and remembered templates are dropped together on a non-additive
 * scene load.
 */
#include "foundation/scene/pool/GoPooler.h"

#include "engine/assets/Resources.h"
#include "foundation/core/Log.h"

namespace kv {

KV_BEAN(GoPooler)

using engine::GameObject;

engine::Task<bool> GoPooler::Initialize() {
  sceneLoaded_.Set([this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
  co_return true;
}

// Runs at each request made with a template object, so the key works again after OnSceneLoaded has
// cleared the map. The empty key returned on failure makes Get answer null.
std::string GoPooler::Remember(GameObject* templateObject) {
  auto* t = templateObject ? templateObject->GetComponent<GoTemplate>() : nullptr;
  if (!t) {
    log::error("Not a template object: ", templateObject ? templateObject->name() : std::string("null"));
    return {};
  }
  std::string key = t->key();
  storedTemplates[key] = t->WeakSelf<GoTemplate>();
  return key;
}

GameObject* GoPooler::GetObject(const std::string& path, GameObject* parent) {
  GameObject* obj = PopLive(path);
  if (!obj) obj = MakeLocal(path);
  if (!obj) return nullptr;
  SetReady(obj, parent);
  return obj;
}

// Entries are popped before they are tested, so dead ones are discarded on the way: with A below a
// destroyed B, B is dropped and A returned.
GameObject* GoPooler::PopLive(const std::string& path) {
  auto it = storedObjects.find(path);
  if (it == storedObjects.end()) return nullptr;
  auto& stack = it->second;
  while (!stack.empty()) {
    GameObject* obj = stack.back().Get();
    stack.pop_back();
    if (obj && !obj->isDestroyed()) return obj;
  }
  return nullptr;
}

GameObject* GoPooler::MakeLocal(const std::string& path) {
  GameObject* obj = nullptr;
  auto it = storedTemplates.find(path);
  if (GoTemplate* t = it != storedTemplates.end() ? it->second.Get() : nullptr; t && !t->isDestroyed()) {
    obj = t->Instantiate();
  } else {
    // The registry is asked again each time, so a template registered later is found then.
    storedTemplates[path] = {};
    if (engine::Templates::Has(path)) obj = engine::Templates::Instantiate(path);
  }
  if (!obj) {
    log::error("Can not instantiate template: ", path);
    return nullptr;
  }
  auto* item = obj->GetComponent<GoItem>();
  if (!item) {
    log::error("Doesn't have GoItem:", path);
    engine::Destroy(obj);  // not left behind in the scene
    return nullptr;
  }
  // This is the key Return parks the object under; left empty, the object would be destroyed on
  // return.
  item->resourcePath = path;
  obj->transform().setLocalScale({1, 1, 1});
  return obj;
}

void GoPooler::SetReady(GameObject* itemObj, GameObject* parent) {
  auto& t = itemObj->transform();
  // Without a parent, a reused object stays under the one it had before.
  if (parent) t.SetParent(&parent->transform(), false);
  t.setLocalPosition(kParkedPosition);
  t.setLocalScale({1, 1, 1});
  itemObj->SetActive(true);
  if (auto* item = itemObj->GetComponent<GoItem>()) {
    item->isInPool = false;
    // Raised before the hook runs, so a GoItemRef taken inside OnGettingOutPool already carries
    // the new count and stays valid.
    item->useCount += 1;
    item->pool = this;
    item->OnGettingOutPool();
  }
}

std::vector<engine::Weak<GameObject>>& GoPooler::GetStack(const std::string& path) { return storedObjects[path]; }

void GoPooler::Return(GoItem* item) {
  if (!item || item->isDestroyed() || item->gameObject().isDestroyed()) return;
  GameObject& obj = item->gameObject();
  if (item->resourcePath.empty()) {
    engine::Destroy(&obj);
    return;
  }
  // A second return must not push the object again, or two later hand-outs would share it.
  if (item->isInPool) return;
  GetStack(item->resourcePath).push_back(obj.WeakSelf());
  // Set before the hook, so a Return called from inside OnGoingIntoPool ends at the check above.
  item->isInPool = true;
  item->OnGoingIntoPool();
  obj.transform().setLocalPosition(kParkedPosition);
  obj.SetActive(false);
}

namespace {
engine::Routine ReturnLater(GoPooler* pooler, engine::Weak<GoItem> item, int useCount, float delay) {
  co_await engine::WaitSeconds{delay};
  GoItem* live = item.Get();
  // If useCount was 3 when the delay began and the object has since been returned and handed out
  // again, it is now 4 and the new owner keeps it.
  if (live && !live->isDestroyed() && live->useCount == useCount) pooler->Return(live);
}
engine::Routine Nothing() { co_return; }
}  // namespace

engine::Routine GoPooler::ReturnWithDelay(GoItem* item, float delay) {
  // Null still yields a routine, one that ends at once, so the caller can start the result
  // unchecked.
  if (!item) return Nothing();
  return ReturnLater(this, item->WeakSelf<GoItem>(), item->useCount, delay);
}

size_t GoPooler::ParkedCount(const std::string& key) const {
  // Looks up with find, because operator[] as in GetStack would add an empty stack for an unknown
  // key.
  auto it = storedObjects.find(key);
  return it == storedObjects.end() ? 0 : it->second.size();
}

void GoPooler::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode mode) {
  if (mode == engine::LoadSceneMode::Additive) return;
  for (auto& [key, stack] : storedObjects) stack.clear();
  storedObjects.clear();
  storedTemplates.clear();
}

}  // namespace kv
