/*
 * Holds the loaded scenes and drives the life of their components through one shared State.
 * Register lists a component for its per-frame calls and Unregister takes it out, while starts,
 * destroys and scene loads wait in queues. RunStarts empties the first queue, and RunUpdate and
 * RunLateUpdate walk the lists. EndOfFrame then carries out the destroys, closes the gaps in the
 * lists and performs the loads, so this queued work doesn't disturb a running pass.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {

struct QueuedLoad {
  std::string name;
  LoadSceneMode mode;
  // Completes the task that LoadScene returned, once the load was attempted; an unknown name
  // completes it too.
  TaskSource<void> done;
};

// Components with one per-frame call, in the order they went live, beside a dense copy of their
// started flags: the pass reads a component only to call it. Leaving nulls the slot, so an index
// loop over the frame's prefix stays valid; the holes close at the end of the frame.
struct PhaseList {
  std::vector<Component*> items;
  std::vector<uint8_t> started;
  size_t holes = 0;

  // slot is the component's own index field, set here so that Remove can find the entry without a
  // search. A value of -1 means not listed.
  void Add(Component* c, bool isStarted, int& slot) {
    slot = static_cast<int>(items.size());
    items.push_back(c);
    started.push_back(isStarted);
  }
  void Remove(int& slot) {
    items[slot] = nullptr;
    // RunPhase tests only this flag before it follows the pointer, so it must be cleared along
    // with the item.
    started[slot] = 0;
    slot = -1;
    ++holes;
  }
  void MarkStarted(int slot) {
    if (slot >= 0) started[slot] = 1;
  }
  // The member pointer says which of a component's index fields belongs to this list. Order is
  // kept: A, null, B becomes A, B, and B's slot changes from 2 to 1.
  void Compact(int Component::*slot) {
    if (!holes) return;
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i]) continue;
      items[kept] = items[i];
      started[kept] = started[i];
      items[kept]->*slot = static_cast<int>(kept);
      ++kept;
    }
    items.resize(kept);
    started.resize(kept);
    holes = 0;
  }
  void Clear() {
    items.clear();
    started.clear();
    holes = 0;
  }
};

struct State {
  PhaseList updates, lateUpdates;
  // Counts registered components, including those with no per-frame call.
  size_t live = 0;
  // Weak references let an object die while queued; its entry is then skipped.
  std::vector<Weak<Component>> pendingStarts;
  std::vector<Weak<GameObject>> destroyObjects;
  std::vector<Weak<Component>> destroyComponents;

  std::vector<std::pair<std::string, SceneManager::Builder>> registry;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> persistent;
  Scene* active = nullptr;
  // Set while a scene's builder runs, so that TargetScene sends new objects there.
  Scene* building = nullptr;
  std::vector<QueuedLoad> loads;

  int nextCallbackId = 1;
  std::vector<std::pair<int, SceneManager::LoadedCallback>> loaded;
  std::vector<std::pair<int, SceneManager::UnloadedCallback>> unloaded;
};

State& S() {
  static State s;
  return s;
}

Scene& Persistent() {
  auto& s = S();
  if (!s.persistent) {
    // Kept apart from the scenes list, so a Single load leaves its objects alone and LoadedScenes
    // doesn't report it.
    s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", true);
  }
  return *s.persistent;
}

void DestroyRootsOf(Scene& scene) {
  // Each destroyed root removes itself from the list.
  while (!scene.roots().empty()) ObjectSystem::DestroyNow(scene.roots().back().get());
}

}  // namespace

// ---- Scene ---------------------------------------------------------------------------------

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  // A snapshot of plain pointers: it doesn't follow later changes and doesn't keep the objects
  // alive.
  std::vector<GameObject*> out;
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

// ---- ObjectSystem --------------------------------------------------------------------------

void ObjectSystem::Call(Component* c, void (Component::*fn)()) {
  // An exception from a callback is logged and goes no further, so the caller can finish its own
  // steps.
  try {
    (c->*fn)();
  } catch (const std::exception& e) {
    Debug::LogException(e.what());
  } catch (...) {
    Debug::LogException("unknown exception in component callback");
  }
}

void ObjectSystem::Register(Component* c) {
  auto& s = S();
  if (c->registered_) return;
  c->registered_ = true;
  ++s.live;
  // Passing started_ along lets a component that is enabled again after its Start be updated
  // without another pass through RunStarts.
  if (c->framePhases_ & Component::kUpdatePhase) s.updates.Add(c, c->started_, c->updateSlot_);
  if (c->framePhases_ & Component::kLateUpdatePhase) s.lateUpdates.Add(c, c->started_, c->lateUpdateSlot_);
}

void ObjectSystem::Unregister(Component* c) {
  auto& s = S();
  if (!c->registered_) return;
  c->registered_ = false;
  --s.live;
  if (c->updateSlot_ >= 0) s.updates.Remove(c->updateSlot_);
  if (c->lateUpdateSlot_ >= 0) s.lateUpdates.Remove(c->lateUpdateSlot_);
}

void ObjectSystem::QueueStart(Component* c) {
  if (c->startQueued_) return;
  c->startQueued_ = true;
  S().pendingStarts.push_back(c->WeakSelf<Component>());
}

void ObjectSystem::RunStarts() {
  // Taking the list out first means that components queued by a Start call wait for the next
  // RunStarts.
  auto pending = std::move(S().pendingStarts);
  S().pendingStarts.clear();
  for (auto& w : pending) {
    Component* c = w.Get();
    if (!c) continue;
    // Cleared even if Start is skipped below, or QueueStart would refuse the component later.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
    // Set before the call, so a Start that throws isn't repeated and the component still gets its
    // updates.
    c->started_ = true;
    S().updates.MarkStarted(c->updateSlot_);
    S().lateUpdates.MarkStarted(c->lateUpdateSlot_);
    Call(c, &Component::Start);
  }
}

namespace {

// Kept out of line so that the logging code stays out of the update loop. It rethrows to learn the
// exception's type.
[[gnu::cold, gnu::noinline]] void LogCallbackException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Debug::LogException(ex.what());
  } catch (...) {
    Debug::LogException("unknown exception in component callback");
  }
}

}  // namespace

template <void (Component::*Fn)()>
void ObjectSystem::RunPhase(const std::vector<Component*>& items, const std::vector<uint8_t>& started) {
  // Components that go live during the pass wait for the next one; those that leave are skipped.
  // A listed component is live: leaving the list and going dark happen together.
  size_t n = items.size();
  // Uses indexes because a callback may add components and so move the vectors' storage.
  for (size_t i = 0; i < n; ++i) {
    if (!started[i]) continue;
    try {
      (items[i]->*Fn)();
    } catch (...) {
      LogCallbackException(std::current_exception());
    }
  }
}

void ObjectSystem::RunUpdate() {
  auto& s = S();
  RunPhase<&Component::Update>(s.updates.items, s.updates.started);
}

void ObjectSystem::RunLateUpdate() {
  auto& s = S();
  RunPhase<&Component::LateUpdate>(s.lateUpdates.items, s.lateUpdates.started);
}

void ObjectSystem::QueueDestroy(GameObject* go) {
  if (go->destroyed_ || go->destroyQueued_) return;
  // The flag keeps repeated requests to one entry; the object stays usable until EndOfFrame.
  go->destroyQueued_ = true;
  S().destroyObjects.push_back(go->WeakSelf());
}

void ObjectSystem::QueueDestroy(Component* c) {
  if (c->destroyed_ || c->destroyQueued_) return;
  c->destroyQueued_ = true;
  S().destroyComponents.push_back(c->WeakSelf<Component>());
}

void ObjectSystem::DestroyNow(Component* c) {
  if (c->destroyed_) return;
  // Holds the component until this method returns, since the erase at the end may drop its last
  // other owner.
  auto keep = c->shared_from_this();
  c->StopAllRoutines();
  if (c->live_) {
    c->live_ = false;
    // Leaves the lists before OnDisable runs, so the callback already finds it unregistered.
    Unregister(c);
    Call(c, &Component::OnDisable);
  }
  // Set before OnDestroy, so a destroy call made from inside that callback returns at once.
  c->destroyed_ = true;
  // A component that never awoke isn't told of its end.
  if (c->awoken_) Call(c, &Component::OnDestroy);
  std::erase(c->go_->components_, keep);
}

void ObjectSystem::DestroyNow(GameObject* go) {
  if (go->destroyed_) return;
  auto keep = go->shared_from_this();
  // Deactivation comes first, while nothing in the tree is marked destroyed yet.
  if (go->activeInHierarchy()) go->PropagateActivation(false);
  // Mark the whole tree first so callbacks see it as gone, then tell each component.
  std::vector<GameObject*> tree{go};
  // The vector grows as it is walked, which lists parents before their children. An index stays
  // valid when push_back moves the storage.
  for (size_t i = 0; i < tree.size(); ++i)
    for (auto& ch : tree[i]->children_) tree.push_back(ch.get());
  for (auto* g : tree) g->destroyed_ = true;
  for (auto* g : tree) {
    for (auto& c : g->components_) {
      if (c->destroyed_) continue;
      c->StopAllRoutines();
      if (c->live_) {
        c->live_ = false;
        Unregister(c.get());
      }
      c->destroyed_ = true;
      if (c->awoken_) Call(c.get(), &Component::OnDestroy);
    }
  }
  // The owner is either the parent's child list or, for a root, the scene's root list.
  auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
  std::erase(list, keep);
  go->parent_ = nullptr;
}

void ObjectSystem::EndOfFrame() {
  auto& s = S();
  // A destroy callback may queue more destroys: loop until the queues are empty.
  while (!s.destroyComponents.empty() || !s.destroyObjects.empty()) {
    auto comps = std::move(s.destroyComponents);
    s.destroyComponents.clear();
    // An entry reads as null if its component has gone since it was queued.
    for (auto& w : comps)
      if (auto* c = w.Get()) DestroyNow(c);
    auto objs = std::move(s.destroyObjects);
    s.destroyObjects.clear();
    for (auto& w : objs)
      if (auto* g = w.Get()) DestroyNow(g);
  }
  // Slots may move only here, with no pass running; during a pass a shift could skip a component
  // or call it twice.
  s.updates.Compact(&Component::updateSlot_);
  s.lateUpdates.Compact(&Component::lateUpdateSlot_);
  // Loads come after the destroys and in order of request. A load requested by a builder goes into
  // the emptied queue and waits for the next end of frame.
  auto loads = std::move(s.loads);
  s.loads.clear();
  for (auto& l : loads) {
    SceneManager::LoadSceneNow(l.name, l.mode);
    l.done.SetResult();
  }
}

size_t ObjectSystem::LiveBehaviourCount() { return S().live; }

size_t ObjectSystem::ObjectCount() {
  size_t n = 0;
  // A lambda can't name itself, so it receives itself as self in order to recurse.
  auto count = [&n](auto&& self, const GameObject& g) -> void {
    ++n;
    for (size_t i = 0; i < g.transform().childCount(); ++i) self(self, g.transform().GetChild(i)->gameObject());
  };
  auto scenes = SceneManager::LoadedScenes();
  scenes.push_back(&Persistent());
  for (Scene* sc : scenes)
    for (auto& r : sc->roots()) count(count, *r);
  return n;
}

Scene* ObjectSystem::TargetScene() {
  auto& s = S();
  // The scene being built wins over the active one, so an additive load fills its own scene.
  if (s.building) return s.building;
  if (!s.active) {
    // With no scene at all, an empty one is made so that new objects have a home.
    s.scenes.push_back(std::make_unique<Scene>("Untitled"));
    s.active = s.scenes.back().get();
  }
  return s.active;
}

// ---- SceneManager --------------------------------------------------------------------------

void SceneManager::Register(std::string name, Builder builder) {
  auto& reg = S().registry;
  for (auto& [n, b] : reg)
    if (n == name) {
      // Registering a name again replaces its builder and keeps its place in SceneNames.
      b = std::move(builder);
      return;
    }
  reg.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
  for (auto& [n, b] : S().registry)
    if (n == name) return true;
  return false;
}

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> out;
  for (auto& [n, b] : S().registry) out.push_back(n);
  return out;
}

Task<void> SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
  auto& s = S();
  s.loads.push_back({std::move(name), mode, {}});
  return s.loads.back().done.GetTask();
}

bool SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  auto& s = S();
  const Builder* builder = nullptr;
  for (auto& [n, b] : s.registry)
    if (n == name) builder = &b;
  // Checked before anything is torn down, so an unknown name leaves the loaded scenes as they
  // were.
  if (!builder) {
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the scene list");
    return false;
  }
  Builder build = *builder;  // the builder may register scenes
  if (mode == LoadSceneMode::Single) {
    // The old scenes leave the shared state before their objects die, so destroy callbacks no
    // longer find them by name.
    auto old = std::move(s.scenes);
    s.scenes.clear();
    s.active = nullptr;
    for (auto& sc : old) {
      DestroyRootsOf(*sc);
      // Loops over a copy, since a callback may add or remove callbacks.
      for (auto cbs = s.unloaded; auto& [id, cb] : cbs) cb(sc->name());
    }
  }
  s.scenes.push_back(std::make_unique<Scene>(std::string(name)));
  Scene* scene = s.scenes.back().get();
  // An additive scene becomes active only if there is no active one.
  if (mode == LoadSceneMode::Single || !s.active) s.active = scene;
  // Remembered so that a load made inside a builder hands the target back to the outer scene.
  Scene* prev = s.building;
  s.building = scene;
  try {
    // After a std::exception the scene stays with whatever was built, the loaded callbacks still
    // run and the result is true.
    build(*scene);
  } catch (const std::exception& e) {
    Debug::LogException(std::string("Scene '") + std::string(name) + "' failed to build: " + e.what());
  }
  s.building = prev;
  for (auto cbs = s.loaded; auto& [id, cb] : cbs) cb(*scene, mode);
  return true;
}

void SceneManager::UnloadScene(std::string_view name) {
  auto& s = S();
  for (size_t i = 0; i < s.scenes.size(); ++i) {
    if (s.scenes[i]->name() != name) continue;
    // Taken out of the list but kept alive here, because the destroy step and the callbacks still
    // use it.
    auto sc = std::move(s.scenes[i]);
    s.scenes.erase(s.scenes.begin() + i);
    DestroyRootsOf(*sc);
    // If the active scene goes, the oldest remaining one takes over.
    if (s.active == sc.get()) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
    for (auto cbs = s.unloaded; auto& [id, cb] : cbs) cb(sc->name());
    return;
  }
}

Scene* SceneManager::GetActiveScene() { return S().active; }

Scene* SceneManager::GetSceneByName(std::string_view name) {
  // If a name is loaded more than once, the scene loaded first is returned.
  for (auto& sc : S().scenes)
    if (sc->name() == name) return sc.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& sc : S().scenes) out.push_back(sc.get());
  return out;
}

Scene* SceneManager::PersistentScene() { return &Persistent(); }

// Only roots belong to a scene's list, so a child is traced up to its root and the whole tree
// moves.
void SceneManager::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  while (go->parent_) go = go->parent_;
  Scene& p = Persistent();
  if (go->scene_ == &p) return;
  // Keeps the object alive between leaving the old root list and joining the new one.
  auto self = go->shared_from_this();
  std::erase(go->scene_->roots_, self);
  p.roots_.push_back(self);
  std::vector<GameObject*> tree{go};
  for (size_t i = 0; i < tree.size(); ++i) {
    // Each object stores its own scene pointer, so children need the update too.
    tree[i]->scene_ = &p;
    for (auto& ch : tree[i]->children_) tree.push_back(ch.get());
  }
}

int SceneManager::AddLoadedCallback(LoadedCallback cb) {
  // Both callback kinds draw from one counter, so an id is unique across the two lists and
  // RemoveCallback can search both.
  int id = S().nextCallbackId++;
  S().loaded.emplace_back(id, std::move(cb));
  return id;
}

int SceneManager::AddUnloadedCallback(UnloadedCallback cb) {
  int id = S().nextCallbackId++;
  S().unloaded.emplace_back(id, std::move(cb));
  return id;
}

void SceneManager::RemoveCallback(int id) {
  std::erase_if(S().loaded, [id](auto& p) { return p.first == id; });
  std::erase_if(S().unloaded, [id](auto& p) { return p.first == id; });
}

void SceneManager::Reset() {
  auto& s = S();
  s.loads.clear();
  // Objects go first, while the lists that Unregister changes still hold their slots. The queues
  // are cleared afterwards because destroy callbacks may add to them.
  for (auto& sc : s.scenes) DestroyRootsOf(*sc);
  if (s.persistent) DestroyRootsOf(*s.persistent);
  s.scenes.clear();
  s.persistent.reset();
  s.active = nullptr;
  s.building = nullptr;
  s.registry.clear();
  s.loaded.clear();
  s.unloaded.clear();
  s.pendingStarts.clear();
  s.destroyObjects.clear();
  s.destroyComponents.clear();
  s.updates.Clear();
  s.lateUpdates.Clear();
  s.live = 0;
  Scheduler::Main().Clear();
}

}  // namespace engine
