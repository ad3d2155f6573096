// Game objects, transforms and components.
//
// A scene holds root objects; each object holds its children and components. Callers keep raw
// pointers for the current frame and Weak<T> across frames: a Weak reads as empty once its object
// (or component) is destroyed. Destroy is deferred to the end of the frame.
//
// Lifecycle, as a component sees it: Awake (first time its object is active), OnEnable, Start
// (before its first Update), Update, LateUpdate, OnDisable, OnDestroy (only if it woke). The frame
// loop calls Update and LateUpdate only on classes that override them (seen in AddComponent).
// Deactivating an object stops the routines of its components; disabling a component does not.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// A weak reference to an object or component; empty once it is destroyed.
template <class T>
class Weak {
public:
  Weak() = default;
  Weak(std::weak_ptr<void> ref, T* ptr) : ref_(std::move(ref)), ptr_(ptr) {}
  T* Get() const { return ref_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Weak& o) const { return Get() == o.Get(); }
  void Reset() { ref_.reset(); ptr_ = nullptr; }

private:
  std::weak_ptr<void> ref_;
  T* ptr_ = nullptr;
};

class Component : public std::enable_shared_from_this<Component> {
public:
  virtual ~Component() = default;
  GameObject& gameObject() const { return *go_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }

  // Starts a routine on this component; it stops when the object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;
  template <class T>
  Weak<T> WeakSelf() {
    return Weak<T>(weak_from_this(), dynamic_cast<T*>(this));
  }

protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

private:
  friend class GameObject;
  friend class ObjectSystem;
  GameObject* go_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  bool startQueued_ = false;
  bool registered_ = false;  // counted live by the object system
  // The per-frame calls the class defines (set when added), and its places in their lists.
  enum FramePhase : uint8_t { kUpdatePhase = 1, kLateUpdatePhase = 2 };
  uint8_t framePhases_ = kUpdatePhase | kLateUpdatePhase;
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;
  std::shared_ptr<bool> routineOwner_;
};

// World values are cached: any local change (or a new parent) marks the transform and its
// descendants dirty, and the next read recomputes them the same way as an uncached walk would, so
// cached and fresh values agree to the bit.
class Transform {
public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
  }
  // Rotation about the z axis, degrees, counter-clockwise.
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float deg) {
    localRotation_ = deg;
    MarkDirty();
  }

  // The world images of the local origin and of the local points (1, 0, 0) and (0, 1, 0).
  struct WorldFrame {
    Vec3 origin, right, up;
  };
  const WorldFrame& worldFrame() const {
    if (!fresh()) Refresh();
    return world_.frame;
  }
  // Changes whenever the world values may have changed, so that caches built on them can tell.
  uint64_t worldVersion() const {
    if (!fresh()) Refresh();
    return world_.version;
  }

  Vec3 position() const {
    if (!fresh()) Refresh();
    return world_.position;
  }
  void setPosition(Vec3 world);
  float rotation() const;
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const;
  // worldPositionStays keeps the world position; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const;
  Transform* GetChild(size_t i) const;
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

private:
  friend class GameObject;
  struct World {
    Vec3 position;
    WorldFrame frame;
    uint64_t version = 0;
    bool dirty = true;
  };
  Vec3 UncachedPosition() const;
  // A dirty transform's descendants are dirty too, so marking stops at the first dirty one.
  void MarkDirty();
  bool fresh() const;
  void Refresh() const;

  GameObject* owner_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
  mutable World world_;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
  // Creates an active object under parent, or as a root of the scene being loaded (else the active scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // An active object with this name in any loaded scene, or null.
  static GameObject* Find(std::string_view name);

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool isDestroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), FramePhasesOf<T>());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  Weak<GameObject> WeakSelf() { return Weak<GameObject>(weak_from_this(), this); }

private:
  friend class Transform;
  friend class ObjectSystem;
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  struct Key {};

public:
  GameObject(Key, std::string name);

private:
  // Which of Update and LateUpdate T overrides, so the frame loop calls only those. Here, in a
  // friend of Component, Component's own member can be named through T; an override declared
  // protected or private in T cannot be, which reads as overridden too.
  template <class T>
  static constexpr uint8_t FramePhasesOf() {
    using Own = void (Component::*)();
    constexpr bool inheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), Own>; };
    constexpr bool inheritsLate = requires { requires std::is_same_v<decltype(&T::LateUpdate), Own>; };
    return (inheritsUpdate ? 0 : Component::kUpdatePhase) | (inheritsLate ? 0 : Component::kLateUpdatePhase);
  }
  void Attach(std::shared_ptr<Component> c, uint8_t framePhases);
  void PropagateActivation(bool active);
  bool parentChainActive() const;

  std::string name_;
  Transform transform_{this};
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
};

// Destruction unlinks a tree without telling its transforms, so a destroyed object (which someone
// may still hold) is never read from the cache.
inline bool Transform::fresh() const { return !world_.dirty && !owner_->destroyed_; }

template <class T>
T* Component::GetComponent() const {
  return go_->GetComponent<T>();
}

// Deferred destruction (end of the frame) of an object with its children, or of one component.
void Destroy(GameObject* go);
void Destroy(Component* c);
// Now, with OnDisable/OnDestroy; for tear-down code that cannot wait for the frame's end.
void DestroyImmediate(GameObject* go);

// Layers by name: 32 layers; "Default" is 0 and "UI" is 5.
class Layers {
public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static void Define(int layer, std::string name);
  static int Mask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
