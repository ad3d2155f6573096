/*
 * Runs activation, the transform hierarchy and layer names for the scene tree. Attach, setEnabled
 * and PropagateActivation share one waking sequence: Awake once, then registration with
 * ObjectSystem, OnEnable and a queued Start. The awoken_, live_ and started_ flags keep nested
 * callbacks from repeating a step. SetActive and SetParent compare activeInHierarchy before and
 * after their change and propagate only a real difference. World positions come from walking up
 * parent_, with Refresh storing the result until MarkDirty invalidates it. Ownership lies in the
 * children_ and roots_ lists, so code that unlinks an object or runs callbacks holds its own
 * shared_ptr meanwhile.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// ---- Component -----------------------------------------------------------------------------

Transform& Component::transform() const { return go_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && go_->activeInHierarchy(); }

// On an inactive object only the flag is stored; PropagateActivation reads it when the object
// becomes active.
void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (destroyed_ || !go_->activeInHierarchy()) return;
  if (value) {
    // Awake can still be due here: while an object is being activated, one component's callback
    // may enable a later one that PropagateActivation has not reached yet.
    if (!awoken_) {
      awoken_ = true;
      ObjectSystem::Call(this, &Component::Awake);
    }
    // Tested again because Awake may have disabled or destroyed this component, or a nested call
    // may already have made it live.
    if (!live_ && enabled_ && !destroyed_) {
      live_ = true;
      ObjectSystem::Register(this);
      ObjectSystem::Call(this, &Component::OnEnable);
      if (!started_) ObjectSystem::QueueStart(this);
    }
  } else if (live_) {
    live_ = false;
    ObjectSystem::Unregister(this);
    ObjectSystem::Call(this, &Component::OnDisable);
  }
}

// Only the object's activity matters: a disabled component on an active object can start routines.
// A refusal is logged and returns an empty handle.
RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroyed_ || !go_->activeInHierarchy()) {
    Debug::LogError("Routine couldn't be started because the game object '" + go_->name() + "' is inactive");
    return {};
  }
  // One flag is shared by the routines started since the last StopAllRoutines. Setting it to true
  // stops them together, and dropping it afterwards gives later routines a new flag, so they are
  // not stopped as well.
  if (!routineOwner_) routineOwner_ = std::make_shared<bool>(false);
  return Scheduler::Main().Start(std::move(routine), routineOwner_);
}

void Component::StopAllRoutines() {
  if (routineOwner_) {
    *routineOwner_ = true;
    routineOwner_.reset();
  }
}

// ---- Transform -----------------------------------------------------------------------------

namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.f;

// Scales, then rotates, then offsets; InverseTransformPoint undoes these in reverse. With scale 2,
// rotation 90 and offset (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 Apply(Vec3 p, Vec3 scale, float rotDeg, Vec3 offset) {
  float sx = p.x * scale.x, sy = p.y * scale.y;
  float c = std::cos(rotDeg * kDeg2Rad), s = std::sin(rotDeg * kDeg2Rad);
  return {sx * c - sy * s + offset.x, sx * s + sy * c + offset.y, p.z * scale.z + offset.z};
}
}  // namespace

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = Apply(local, localScale_, localRotation_, localPosition_);
  return owner_->parent_ ? owner_->parent_->transform_.TransformPoint(p) : p;
}

// Goes from the root down: the parent's inverse is taken first, then this transform's own. An axis
// with zero scale cannot be inverted and yields 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = owner_->parent_ ? owner_->parent_->transform_.InverseTransformPoint(world) : world;
  Vec3 d = p - localPosition_;
  float c = std::cos(-localRotation_ * kDeg2Rad), s = std::sin(-localRotation_ * kDeg2Rad);
  float rx = d.x * c - d.y * s, ry = d.x * s + d.y * c;
  auto div = [](float v, float by) { return by != 0 ? v / by : 0.f; };
  return {div(rx, localScale_.x), div(ry, localScale_.y), div(d.z, localScale_.z)};
}

// The local position is already in the parent's space, so this transform's own scale and rotation
// play no part.
Vec3 Transform::UncachedPosition() const {
  return owner_->parent_ ? owner_->parent_->transform_.TransformPoint(localPosition_) : localPosition_;
}

void Transform::MarkDirty() {
  if (world_.dirty) return;
  world_.dirty = true;
  for (auto& ch : owner_->children_) ch->transform_.MarkDirty();
}

// For a destroyed owner fresh() stays false, so each read recomputes here and gets a new version.
void Transform::Refresh() const {
  static uint64_t versions = 0;
  // Ancestors first: a clean transform under a dirty one would miss that one's next change.
  if (GameObject* p = owner_->parent_; p && !p->transform_.fresh()) p->transform_.Refresh();
  // Through the same point transforms as an uncached read, so the values match it exactly.
  world_.position = UncachedPosition();
  world_.frame = {TransformPoint({0, 0, 0}), TransformPoint({1, 0, 0}), TransformPoint({0, 1, 0})};
  // The counter is shared by all transforms, so two refreshes do not get the same number, even on
  // different transforms.
  world_.version = ++versions;
  world_.dirty = false;
}

void Transform::setPosition(Vec3 world) {
  localPosition_ = owner_->parent_ ? owner_->parent_->transform_.InverseTransformPoint(world) : world;
  MarkDirty();
}

// Angles are summed without wrapping: 270 under a parent at 180 reads as 450.
float Transform::rotation() const {
  return localRotation_ + (owner_->parent_ ? owner_->parent_->transform_.rotation() : 0.f);
}

Vec3 Transform::lossyScale() const {
  if (!owner_->parent_) return localScale_;
  Vec3 p = owner_->parent_->transform_.lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

size_t Transform::childCount() const { return owner_->children_.size(); }

Transform* Transform::GetChild(size_t i) const {
  return i < owner_->children_.size() ? &owner_->children_[i]->transform_ : nullptr;
}

// An empty path returns this transform. Inactive children match, destroyed ones are skipped, and
// among equal names the first sibling wins, with no return to a later one if the rest of the path
// fails.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (auto& ch : cur->owner_->children_)
      if (ch->name_ == head && !ch->destroyed_) {
        next = &ch->transform_;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return static_cast<int>(i);
  return -1;
}

// The index counts positions after removal, so it is the final place: moving A to 2 in A, B, C, D
// gives B, C, A, D. Values out of range are clamped.
void Transform::SetSiblingIndex(int index) {
  auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
  int cur = GetSiblingIndex();
  if (cur < 0) return;
  // This copy keeps the object alive while the list does not hold it.
  auto self = list[cur];
  list.erase(list.begin() + cur);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, self);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

namespace {
// scene_ is private to GameObject, so the caller passes in the assignment; SetParent's lambda has
// access because Transform is a friend.
void SetSceneRecursive(GameObject& go, Scene* scene, void (*assign)(GameObject&, Scene*)) {
  assign(go, scene);
  for (size_t i = 0; i < go.transform().childCount(); ++i)
    SetSceneRecursive(go.transform().GetChild(i)->gameObject(), scene, assign);
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* np = newParent ? newParent->owner_ : nullptr;
  if (np == owner_->parent_) return;
  // The walk starts at the new parent itself, so parenting an object to itself is refused too.
  for (GameObject* p = np; p; p = p->parent_) {
    if (p == owner_) {
      Debug::LogError("SetParent: '" + owner_->name_ + "' cannot become a child of its own descendant");
      return;
    }
  }
  // World values and activity must be read before relinking, as they depend on the old parent.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool was = owner_->activeInHierarchy();

  auto self = owner_->shared_from_this();
  auto& oldList = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
  std::erase(oldList, self);
  Scene* scene = np ? np->scene_ : owner_->scene_;
  if (np) np->children_.push_back(self);
  else scene->roots_.push_back(self);
  owner_->parent_ = np;
  if (scene != owner_->scene_)
    SetSceneRecursive(*owner_, scene, [](GameObject& g, Scene* s) { g.scene_ = s; });

  if (worldPositionStays) {
    // parent_ already points to the new parent, so this converts into its space. Rotation and
    // scale follow: world rotation 90 under a parent at 30 becomes 60, and world scale 2 under 4
    // becomes 0.5. A zero parent scale keeps the world scale as the local one.
    setPosition(worldPos);
    localRotation_ = worldRot - (np ? np->transform_.rotation() : 0.f);
    Vec3 ps = np ? np->transform_.lossyScale() : Vec3{1, 1, 1};
    auto div = [](float v, float by) { return by != 0 ? v / by : v; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Needed when the local values are kept: nothing has marked the transform by then, yet the new
  // parent changes its world values.
  MarkDirty();
  bool now = owner_->activeInHierarchy();
  // Sent last, so that callbacks see the new parent and the final placement.
  if (was != now) owner_->PropagateActivation(now);
}

// ---- GameObject ----------------------------------------------------------------------------

GameObject::GameObject(Key, std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  // The Key argument lets make_shared use a public constructor that outside code cannot call,
  // since Key is private.
  auto go = std::make_shared<GameObject>(Key{}, std::move(name));
  GameObject* raw = go.get();
  if (parent) {
    raw->parent_ = parent->owner_;
    raw->scene_ = parent->owner_->scene_;
    parent->owner_->children_.push_back(std::move(go));
  } else {
    Scene* scene = ObjectSystem::TargetScene();
    raw->scene_ = scene;
    scene->roots_.push_back(std::move(go));
  }
  return raw;
}

namespace {
// Depth first, parents before children. An inactive object hides its whole subtree.
GameObject* FindIn(GameObject& go, std::string_view name) {
  if (!go.activeInHierarchy()) return nullptr;
  if (go.name() == name) return &go;
  for (size_t i = 0; i < go.transform().childCount(); ++i)
    if (auto* f = FindIn(go.transform().GetChild(i)->gameObject(), name)) return f;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  auto scenes = SceneManager::LoadedScenes();
  scenes.push_back(SceneManager::PersistentScene());
  for (Scene* s : scenes)
    for (auto& root : s->roots())
      if (auto* f = FindIn(*root, name)) return f;
  return nullptr;
}

bool GameObject::parentChainActive() const { return !parent_ || parent_->activeInHierarchy(); }

bool GameObject::activeInHierarchy() const { return activeSelf_ && !destroyed_ && parentChainActive(); }

// Under an inactive parent only activeSelf_ changes; callbacks wait until the parent is activated.
void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || destroyed_) return;
  bool was = activeInHierarchy();
  activeSelf_ = value;
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

// On an inactive object the component is only stored, and its Awake waits for PropagateActivation.
// A disabled component on an active object still gets Awake, but not OnEnable.
void GameObject::Attach(std::shared_ptr<Component> c, uint8_t framePhases) {
  Component* raw = c.get();
  raw->go_ = this;
  raw->framePhases_ = framePhases;
  components_.push_back(std::move(c));
  if (!activeInHierarchy()) return;
  // Set before the call, so that an activation change made inside Awake does not wake it twice.
  raw->awoken_ = true;
  ObjectSystem::Call(raw, &Component::Awake);
  if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy() && !raw->live_) {
    raw->live_ = true;
    ObjectSystem::Register(raw);
    ObjectSystem::Call(raw, &Component::OnEnable);
    if (!raw->started_) ObjectSystem::QueueStart(raw);
  }
}

void GameObject::PropagateActivation(bool active) {
  // Callbacks may drop the last other reference to this object.
  auto keep = shared_from_this();
  if (active) {
    // Indexed, because a callback may add components and reallocate the vector; the loop then
    // reaches those as well.
    for (size_t i = 0; i < components_.size(); ++i) {
      auto c = components_[i];
      if (c->destroyed_) continue;
      if (!activeInHierarchy()) return;  // a callback switched us off again
      if (!c->awoken_) {
        c->awoken_ = true;
        ObjectSystem::Call(c.get(), &Component::Awake);
      }
      if (c->enabled_ && !c->live_ && !c->destroyed_ && activeInHierarchy()) {
        c->live_ = true;
        ObjectSystem::Register(c.get());
        ObjectSystem::Call(c.get(), &Component::OnEnable);
        if (!c->started_) ObjectSystem::QueueStart(c.get());
      }
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      auto c = components_[i];
      // Done for components that are not live too, as a disabled one may still have routines
      // running.
      c->StopAllRoutines();
      if (c->live_) {
        c->live_ = false;
        ObjectSystem::Unregister(c.get());
        ObjectSystem::Call(c.get(), &Component::OnDisable);
      }
    }
  }
  // Iterates over a copy, since callbacks may add or move children. The parent_ test skips those
  // moved elsewhere meanwhile, and children switched off themselves keep their state.
  auto children = children_;
  for (auto& ch : children)
    if (ch->activeSelf_ && !ch->destroyed_ && ch->parent_ == this) ch->PropagateActivation(active);
}

void Destroy(GameObject* go) {
  if (go) ObjectSystem::QueueDestroy(go);
}
void Destroy(Component* c) {
  if (c) ObjectSystem::QueueDestroy(c);
}
void DestroyImmediate(GameObject* go) {
  if (go) ObjectSystem::DestroyNow(go);
}

// ---- Layers --------------------------------------------------------------------------------

namespace {
// Built on first use, so it is ready whenever a caller needs it. An empty entry means the layer
// has no name.
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

// Unnamed layers are skipped, so an empty name gives -1 rather than the first free layer.
int Layers::NameToLayer(std::string_view name) {
  auto& n = LayerNames();
  for (int i = 0; i < 32; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? LayerNames()[layer] : ""; }

// Replaces an existing name; a layer out of range is ignored.
void Layers::Define(int layer, std::string name) {
  if (layer >= 0 && layer < 32) LayerNames()[layer] = std::move(name);
}

// Sets one bit per known name: "Default" (0) and "UI" (5) give 1 | 32 = 33. Unknown names add
// nothing, so a list of only unknown names gives 0.
int Layers::Mask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

}  // namespace engine
