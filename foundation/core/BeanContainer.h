// Bean container: creates every long-lived service (a bean) once, fills its wired fields and runs its
// Initialize in bean order (Modules, Services, Repositories, Controllers; inside a kind, table order).
//
// A bean is a class derived from kv::Bean with a parameterless constructor:
//
//   class TimeService : public Bean {
//     KV_BEAN_CLASS(TimeService)
//   public:
//     AutoWired<StringBundleService> sb{this};   // filled when the beans are created
//     engine::Task<bool> Initialize();           // optional; false stops start-up
//     void PostInitialize();                     // optional; runs once every Initialize said true
//   };
//   KV_BEAN(TimeService)                         // in TimeService.cpp, inside namespace kv
//
// and one line in the bean table (foundation/core/BeanRegistry.cpp). Objects that are not beans
// derive from kv::WiredObject, declare LazyWired<T> fields and call BeanContainer::LazyDI(this).
// A field of type std::vector<I*> with I abstract receives every bean implementing I, in bean order.
// Fields are matched to beans by the simple (namespace-free) name of their type.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/core/Log.h"

namespace kv {

enum class BeanKind { Module = 0, Service = 1, Repository = 2, Controller = 3 };

// "kv::TimeService" -> "TimeService"; template arguments are dropped.
std::string SimpleTypeName(const std::type_info& type);
template <class T>
const std::string& SimpleNameOf() {
  static const std::string name = SimpleTypeName(typeid(T));
  return name;
}

// A bean registered under a name that does not hold the requested class.
class BeanTypeError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

class WiredItem;

// Base of every object whose fields the container fills. Not copyable: the field list points into it.
class WiredObject {
public:
  WiredObject() = default;
  WiredObject(const WiredObject&) = delete;
  WiredObject& operator=(const WiredObject&) = delete;
  virtual ~WiredObject() = default;

private:
  friend class WiredItem;
  friend class BeanContainer;
  std::vector<WiredItem*> autoWired_, lazyWired_;
};

class Bean : public WiredObject {};

// One field to be filled; registers itself with its owner, in declaration order.
class WiredItem {
public:
  WiredItem(const WiredItem&) = delete;
  WiredItem& operator=(const WiredItem&) = delete;
  virtual ~WiredItem() = default;

protected:
  WiredItem(WiredObject* owner, bool lazy) { (lazy ? owner->lazyWired_ : owner->autoWired_).push_back(this); }

private:
  friend class BeanContainer;
  virtual void Wire(const WiredObject& owner) = 0;
};

namespace detail {
// Looks a bean up by simple name: false when no bean has that name (found may then be null too).
bool FindBean(const std::string& name, Bean*& found);
// Every created bean instance, in bean order.
const std::vector<Bean*>& BeanInstances();
void ReportMissingBean(const std::string& type, const WiredObject& owner);
[[noreturn]] void ThrowBeanType(const std::string& name, const Bean& found);
}  // namespace detail

template <class T, bool Lazy>
class WiredField : public WiredItem {
public:
  explicit WiredField(WiredObject* owner) : WiredItem(owner, Lazy) {}
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  void Set(T* value) { ptr_ = value; }

private:
  void Wire(const WiredObject& owner) override {
    Bean* found = nullptr;
    if (!detail::FindBean(SimpleNameOf<T>(), found)) {
      detail::ReportMissingBean(SimpleNameOf<T>(), owner);
      return;
    }
    if (!found) {
      ptr_ = nullptr;
      return;
    }
    T* typed = dynamic_cast<T*>(found);
    if (!typed) detail::ThrowBeanType(SimpleNameOf<T>(), *found);
    ptr_ = typed;
  }
  T* ptr_ = nullptr;
};

// Array of an interface: every bean implementing I. Left unchanged when none does, or when I is a class.
template <class I, bool Lazy>
class WiredField<std::vector<I*>, Lazy> : public WiredItem {
public:
  explicit WiredField(WiredObject* owner) : WiredItem(owner, Lazy) {}
  const std::vector<I*>& get() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  I* operator[](size_t i) const { return items_[i]; }
  void Set(std::vector<I*> value) { items_ = std::move(value); }

private:
  void Wire(const WiredObject&) override {
    if constexpr (std::is_abstract_v<I>) {
      std::vector<I*> found;
      for (Bean* b : detail::BeanInstances()) {
        if (auto* i = dynamic_cast<I*>(b)) found.push_back(i);
      }
      if (!found.empty()) items_ = std::move(found);
    }
  }
  std::vector<I*> items_;
};

template <class T>
using AutoWired = WiredField<T, false>;
template <class T>
using LazyWired = WiredField<T, true>;

// How to make, start and post-start one bean class.
struct BeanDef {
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Bean>()> make;
  std::function<engine::Task<bool>(Bean&)> initialize;  // empty: the class has none
  std::function<void(Bean&)> postInitialize;            // empty: the class has none
};

template <class T>
BeanDef MakeBeanDef() {
  static_assert(std::is_base_of_v<Bean, T>, "a bean derives from kv::Bean");
  BeanDef d;
  d.type = typeid(T);
  d.make = [] { return std::unique_ptr<Bean>(new T()); };
  if constexpr (requires(T& t) { t.Initialize(); }) {
    static_assert(std::is_same_v<decltype(std::declval<T&>().Initialize()), engine::Task<bool>>,
                  "a bean's Initialize returns engine::Task<bool>");
    d.initialize = [](Bean& b) { return static_cast<T&>(b).Initialize(); };
  }
  if constexpr (requires(T& t) { t.PostInitialize(); }) {
    d.postInitialize = [](Bean& b) { static_cast<T&>(b).PostInitialize(); };
  }
  return d;
}

// Registers a bean class under its name, for rows of the table that name it (done by KV_BEAN).
bool RegisterBeanDef(const std::string& name, BeanDef def);

// One row of the bean table. An empty def means "the class registered under name".
struct BeanRow {
  BeanKind kind;
  std::string name;
  BeanDef def = {};
};
template <class T>
BeanRow BeanRowOf(BeanKind kind) {
  return {kind, SimpleNameOf<T>(), MakeBeanDef<T>()};
}

class BeanContainer {
public:
  using Callback = std::function<void(const std::string& beanName)>;

  // Creates and wires the beans on the first call; then awaits every bean's Initialize in order.
  // The first false calls onBeanFailed and ends with false; an error ends it with that error.
  static engine::Task<bool> Initialize(Callback onBeanStart = {}, Callback onBeanSuccess = {},
                                       Callback onBeanFailed = {});

  // The bean registered under T's simple name, or null; a bean of another class is a BeanTypeError.
  template <class T>
  static T* GetBean() {
    Bean* found = nullptr;
    if (!detail::FindBean(SimpleNameOf<T>(), found) || !found) return nullptr;
    T* typed = dynamic_cast<T*>(found);
    if (!typed) detail::ThrowBeanType(SimpleNameOf<T>(), *found);
    return typed;
  }

  // Fills obj's LazyWired fields; before the beans exist it only logs "Bean is not ready".
  static void LazyDI(WiredObject* obj);

  // True once the beans are created and wired (before they initialise); never cleared.
  static bool ready();

  // Bean names in bean order (empty before the beans exist).
  static std::vector<std::string> BeanNames();

  // Tests: forget every bean and take this table for the next Initialize (the game's table when empty).
  static void Reset(std::vector<BeanRow> table = {});

private:
  static void ReadyBean();
  static void Wire(WiredObject& obj, const std::vector<WiredItem*>& fields);
};

}  // namespace kv

// In the class body: gives the class an out-of-line destructor, so the object file holding KV_BEAN
// (and its registration) is linked whenever the class is used anywhere.
#define KV_BEAN_CLASS(Class) \
public:                      \
  ~Class() override;         \
                             \
private:

// In the class's .cpp, inside namespace kv.
#define KV_BEAN(Class)       \
  Class::~Class() = default; \
  [[maybe_unused]] static const bool kvBeanRegistered_##Class = ::kv::RegisterBeanDef(#Class, ::kv::MakeBeanDef<Class>());
