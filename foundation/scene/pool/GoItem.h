// Poolable scene objects. Every poolable template's main component is a GoItem: the pool counts its
// hand-outs (useCount, never lowered), marks it parked (isInPool) and remembers its key
// (resourcePath: empty means the object was not made by a pool and is destroyed on return).
#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace kv {

class GoItem;

// What a GoItem needs of the pool that handed it out, so its owner can give it back.
class GoPool {
public:
  virtual ~GoPool() = default;
  virtual void Return(GoItem* item) = 0;
};

class GoItem : public engine::Component {
public:
  int useCount = 0;
  bool isInPool = false;
  std::string resourcePath;
  GoPool* pool = nullptr;

  virtual void Prepare() {}
  // Called at each hand-out, after the object was activated.
  virtual void OnGettingOutPool() {}
  // Called at each return, before the object is parked and deactivated.
  virtual void OnGoingIntoPool() {}

  bool IsActive() const { return gameObject().activeSelf(); }
};

// A stale-safe handle: empty once its target is destroyed, parked, or handed out again since the
// handle was taken, and it stays empty after that.
template <class T>
class GoItemRef {
public:
  GoItemRef() = default;
  GoItemRef(T* item) : useCount(item ? item->useCount : 0) {  // NOLINT: implicit by design
    if (item) target = item->template WeakSelf<T>();
  }

  T* Get() const {
    T* t = target.Get();
    if (!t || t->isDestroyed()) return nullptr;
    if (t->useCount != useCount || t->isInPool) return nullptr;
    return t;
  }
  operator T*() const { return Get(); }  // NOLINT: implicit by design
  T* operator->() const { return Get(); }

  engine::Weak<T> target;
  int useCount = 0;
};

}  // namespace kv
