// A scene-loaded callback that unsubscribes itself with its owner (the callback points at the owner).
#pragma once
#include <functional>

#include "engine/core/Scene.h"

namespace kv {

class SceneLoadSubscription {
public:
  SceneLoadSubscription() = default;
  SceneLoadSubscription(const SceneLoadSubscription&) = delete;
  SceneLoadSubscription& operator=(const SceneLoadSubscription&) = delete;
  ~SceneLoadSubscription() { Reset(); }

  // Replaces any earlier subscription, so the owner is subscribed once however often it asks.
  void Set(engine::SceneManager::LoadedCallback cb) {
    Reset();
    id_ = engine::SceneManager::AddLoadedCallback(std::move(cb));
  }
  void Reset() {
    if (id_) engine::SceneManager::RemoveCallback(id_);
    id_ = 0;
  }

private:
  int id_ = 0;
};

}  // namespace kv
