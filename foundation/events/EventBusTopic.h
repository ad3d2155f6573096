// A typed, synchronous publish-and-subscribe point with zero to three arguments.
//
//   EventBusTopic<KvEnemy*> onEnemyDead;
//   onEnemyDead.Add(this, &Presenter::OnEnemyDead);      // bound to a subscriber and its operation
//   onEnemyDead.Remove(this, &Presenter::OnEnemyDead);   // an equal handler made anew removes it
//   onEnemyDead.Add(this, [this](KvEnemy* e) { ... });   // a closure owned by this: RemoveAll(this)
//   onEnemyDead.Fire(enemy);
//
// Handlers run in subscription order. Fire works on the list as it was when it began, so handlers
// added or removed meanwhile count from the next Fire; an exception from a handler stops the rest and
// reaches the publisher. The list is immutable and swapped by compare-and-swap, so Add and Remove are
// safe from any thread. A subscriber must remove its handlers before it dies (RemoveAll(owner)).
#pragma once
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace kv {

// What every topic offers its bus, whatever its arguments.
class EventBusTopicBase {
public:
  EventBusTopicBase() = default;
  EventBusTopicBase(const EventBusTopicBase&) = delete;
  EventBusTopicBase& operator=(const EventBusTopicBase&) = delete;
  virtual ~EventBusTopicBase() = default;
  // Removes every handler bound to owner.
  virtual void RemoveAll(const void* owner) = 0;
  virtual size_t size() const = 0;
};

// Identity of a handler's operation: a member function, or a closure (never equal to another).
struct EventBusOperation {
  std::type_index type = typeid(void);
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};
  unsigned long long closure = 0;

  template <class M>
  static EventBusOperation Of(M method) {
    static_assert(sizeof(M) <= sizeof(bytes), "member function pointer too large");
    EventBusOperation op;
    op.type = typeid(M);
    std::memcpy(op.bytes.data(), &method, sizeof(M));
    return op;
  }
  static EventBusOperation Closure() {
    static std::atomic<unsigned long long> next{1};
    EventBusOperation op;
    op.closure = next++;
    return op;
  }
  bool operator==(const EventBusOperation& o) const {
    return closure == o.closure && type == o.type && bytes == o.bytes;
  }
};

template <class... Args>
class EventBusTopic : public EventBusTopicBase {
  static_assert(sizeof...(Args) <= 3, "topics take at most three arguments");

public:
  using Fn = std::function<void(const Args&...)>;
  struct Handler {
    const void* owner;
    EventBusOperation operation;
    Fn fn;
    bool SameAs(const Handler& o) const { return owner == o.owner && operation == o.operation; }
  };
  using List = std::vector<Handler>;

  EventBusTopic() : handler(std::make_shared<const List>()) {}

  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  void Add(C* subscriber, M method) {
    Change([&](List& list) { list.push_back(Bind(subscriber, method)); });
  }

  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  void Remove(C* subscriber, M method) {
    Handler probe = Bind(subscriber, method);
    Change([&](List& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->SameAs(probe)) {
          list.erase(std::next(it).base());
          return;
        }
      }
    });
  }

  // A closure owned by owner; it is only removed with RemoveAll(owner).
  template <class F>
    requires(!std::is_member_function_pointer_v<F> && std::is_invocable_v<F&, const Args&...>)
  void Add(const void* owner, F&& fn) {
    Handler h{owner, EventBusOperation::Closure(), Fn(std::forward<F>(fn))};
    Change([&](List& list) { list.push_back(h); });
  }

  void RemoveAll(const void* owner) override {
    Change([&](List& list) { std::erase_if(list, [owner](const Handler& h) { return h.owner == owner; }); });
  }

  // Drops every handler, whoever added it.
  void Clear() {
    Change([](List& list) { list.clear(); });
  }

  size_t size() const override { return handler.load()->size(); }

  void Fire(const Args&... args) const {
    std::shared_ptr<const List> list = handler.load();
    for (const Handler& h : *list) h.fn(args...);
  }

private:
  template <class C, class M>
  static Handler Bind(C* subscriber, M method) {
    return Handler{static_cast<const void*>(subscriber), EventBusOperation::Of(method),
                   [subscriber, method](const Args&... args) { (subscriber->*method)(args...); }};
  }

  template <class Edit>
  void Change(Edit edit) {
    std::shared_ptr<const List> current = handler.load();
    for (;;) {
      auto next = std::make_shared<List>(*current);
      edit(*next);
      std::shared_ptr<const List> replacement = std::move(next);
      if (handler.compare_exchange_weak(current, replacement)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> handler;
};

}  // namespace kv
