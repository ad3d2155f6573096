// Scenes: registered by name with a builder that creates their root objects.
// A whole load replaces every loaded scene (objects marked DontDestroyOnLoad survive);
// an additive load puts a scene beside the others (the "Factory" scene of templates).
// Loads requested during a frame happen at its end, after deferred destroys.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
  explicit Scene(std::string name, bool persistent = false) : name_(std::move(name)), persistent_(persistent) {}
  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  bool isPersistent() const { return persistent_; }

private:
  friend class SceneManager;
  friend class ObjectSystem;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  bool persistent_ = false;
};

class SceneManager {
public:
  using Builder = std::function<void(Scene&)>;
  using LoadedCallback = std::function<void(Scene&, LoadSceneMode)>;
  using UnloadedCallback = std::function<void(const std::string& name)>;

  // The scene list: names in registration order (build index).
  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);
  static std::vector<std::string> SceneNames();

  // Queued: performed at the end of the current frame. The task completes after the load.
  static Task<void> LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
  // Performed now (start-up, tests).
  static bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void UnloadScene(std::string_view name);

  static Scene* GetActiveScene();
  static Scene* GetSceneByName(std::string_view name);
  static std::vector<Scene*> LoadedScenes();  // not counting the persistent one
  static Scene* PersistentScene();
  static void DontDestroyOnLoad(GameObject* go);

  static int AddLoadedCallback(LoadedCallback cb);
  static int AddUnloadedCallback(UnloadedCallback cb);
  static void RemoveCallback(int id);

  // Destroys every scene and object, clears the scene list and the scheduler (shutdown, tests).
  static void Reset();
};

// Runs one frame of the object world. The application and the headless runner call these in order.
class ObjectSystem {
public:
  static void RunStarts();
  static void RunUpdate();
  static void RunLateUpdate();
  // Deferred destroys, then queued scene loads.
  static void EndOfFrame();
  static size_t LiveBehaviourCount();
  static size_t ObjectCount();

  // Internal hooks used by GameObject and Component.
  static void Register(Component* c);
  static void Unregister(Component* c);
  static void QueueStart(Component* c);
  static void QueueDestroy(GameObject* go);
  static void QueueDestroy(Component* c);
  static void DestroyNow(GameObject* go);
  static void DestroyNow(Component* c);
  static void Call(Component* c, void (Component::*fn)());
  static Scene* TargetScene();

private:
  // One pass over the components that define Fn; the call is inline, as this loop is the frame's bulk.
  template <void (Component::*Fn)()>
  static void RunPhase(const std::vector<Component*>& items, const std::vector<uint8_t>& started);
};

}  // namespace engine
