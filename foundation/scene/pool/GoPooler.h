// The pool service: hands out scene objects by key and takes them back, parked and inactive.
//
// A key is a template path in the engine's template registry ("Sound/GoSfx"), or, for a template
// object, its identifier as decimal text. Hand-out pops the most recently returned live object of the
// key (last in, first out) or makes a new one; either way the object comes out under the parent, at
// local (0, 9999, 0), unit scale, active, with useCount raised. Parked objects are held weakly: one
// the engine destroys simply drops out. A whole scene load empties the pools; an additive one keeps them.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "foundation/scene/util/SceneLoadSubscription.h"

namespace kv {

class GoPooler : public Bean, public GoPool {
  KV_BEAN_CLASS(GoPooler)

public:
  static constexpr engine::Vec3 kParkedPosition{0, 9999, 0};

  GoPooler() = default;

  // Subscribes to scene loads (once, however often it runs).
  engine::Task<bool> Initialize();

  template <class T>
  T* Get(const std::string& path, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = GetObject(path, parent);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Keys by the template's identifier and remembers the template under that key.
  template <class T>
  T* Get(engine::GameObject* templateObject, engine::GameObject* parent) {
    std::string key = Remember(templateObject);
    return key.empty() ? nullptr : Get<T>(key, parent);
  }
  template <class T>
  T* Get(GoItem* templateItem, engine::GameObject* parent) {
    return Get<T>(templateItem ? &templateItem->gameObject() : nullptr, parent);
  }
  template <class T>
  T* Get(GoItem* templateItem, engine::Transform* parent) {
    return Get<T>(templateItem, parent ? &parent->gameObject() : nullptr);
  }

  void Return(GoItem* item) override;
  template <class T>
  void Return(std::vector<T*>& items, bool clearList) {
    for (T* item : items) Return(item);
    if (clearList) items.clear();
  }

  // Returns the item after delay seconds of game time, unless it was handed out again meanwhile.
  // The caller starts it on one of its own components.
  engine::Routine ReturnWithDelay(GoItem* item, float delay);

  // Parked objects of a key, newest last (dead entries included until the next hand-out).
  size_t ParkedCount(const std::string& key) const;

  std::unordered_map<std::string, std::vector<engine::Weak<engine::GameObject>>> storedObjects;
  // An empty reference stands for the registered factory of a path key.
  std::unordered_map<std::string, engine::Weak<GoTemplate>> storedTemplates;

private:
  engine::GameObject* GetObject(const std::string& path, engine::GameObject* parent);
  std::string Remember(engine::GameObject* templateObject);
  engine::GameObject* MakeLocal(const std::string& path);
  std::vector<engine::Weak<engine::GameObject>>& GetStack(const std::string& path);
  engine::GameObject* PopLive(const std::string& path);
  void SetReady(engine::GameObject* itemObj, engine::GameObject* parent);
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

  SceneLoadSubscription sceneLoaded_;
};

}  // namespace kv
