// Awaitable task: a coroutine that starts at once, owns itself, and finishes on the main thread.
//
//   Task<int> LoadCount();            // co_return 3;
//   int n = co_await LoadCount();     // inside another Task or a Routine
//   TaskSource<bool> src; ... src.SetResult(true);  // hand a result in from a callback, any thread
//
// An awaiting task resumes inline when the awaited one finishes; an awaiting routine polls it once per
// frame, so a stopped routine is never resumed. A faulted task nobody awaited logs its exception.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

template <class T>
class Task;

namespace detail {

std::string DescribeException(std::exception_ptr e);

template <class T>
struct TaskState {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  std::optional<Stored> value;
  std::exception_ptr error;
  bool done = false;
  bool observed = false;
  std::coroutine_handle<> continuation;
  std::vector<std::function<void()>> thens;

  ~TaskState() {
    if (error && !observed) Debug::LogException("Unobserved task failure: " + DescribeException(error));
  }

  // Marks the task finished; returns the frame to resume, if any.
  std::coroutine_handle<> Finish() {
    done = true;
    auto callbacks = std::move(thens);
    thens.clear();
    for (auto& fn : callbacks) fn();
    return std::exchange(continuation, {});
  }
};

template <class T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

  std::suspend_never initial_suspend() noexcept { return {}; }
  struct Final {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto st = h.promise().state;
      st->done = true;  // before destroy: the promise must not take its awaiter down with it
      h.destroy();
      st->done = false;
      auto next = st->Finish();
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  Final final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->error = std::current_exception(); }

  ~TaskPromiseBase() {
    // Destroyed before it finished (shutdown): the frame awaiting it can never resume, so it goes too.
    if (state && !state->done) {
      if (auto c = std::exchange(state->continuation, {})) c.destroy();
    }
  }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& v) {
    this->state->value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  Task<void> get_return_object();
  void return_void() { this->state->value.emplace(); }
};

}  // namespace detail

template <class T = void>
class Task {
public:
  using promise_type = detail::TaskPromise<T>;
  using State = detail::TaskState<T>;

  Task() = default;
  explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}

  bool IsValid() const { return static_cast<bool>(state_); }
  bool IsCompleted() const { return state_ && state_->done; }
  bool IsFaulted() const { return IsCompleted() && state_->error; }
  std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }

  // The result of a completed task; rethrows its exception.
  decltype(auto) Result() const {
    if (!IsCompleted()) throw std::logic_error("Task is not completed");
    state_->observed = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
  }

  // Runs fn on the main thread once the task has finished (at once if it has).
  void Then(std::function<void(const Task&)> fn) const {
    if (!state_) return;
    if (state_->done) {
      fn(*this);
      return;
    }
    // Weak: the state must not keep itself alive through its own callback when it never finishes.
    std::weak_ptr<State> weak = state_;
    state_->thens.push_back([weak, fn = std::move(fn)] {
      if (auto s = weak.lock()) fn(Task(std::move(s)));
    });
  }

  static Task FromResult(typename State::Stored v = {}) {
    auto s = std::make_shared<State>();
    s->value.emplace(std::move(v));
    s->done = true;
    return Task(std::move(s));
  }
  static Task FromException(std::exception_ptr e) {
    auto s = std::make_shared<State>();
    s->error = e;
    s->done = true;
    return Task(std::move(s));
  }

  bool await_ready() const noexcept { return !state_ || state_->done; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    if (auto ctl = detail::ControlOf(h.promise())) {
      auto st = state_;
      Scheduler::Main().Wait([st] { return st->done; }, h, std::move(ctl));
    } else if (!state_->continuation) {
      state_->continuation = h;
    } else {
      state_->thens.push_back([h] { h.resume(); });
    }
  }
  auto await_resume() const {
    if (!state_) throw std::logic_error("await on an empty Task");
    state_->observed = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return T(*state_->value);
  }

private:
  std::shared_ptr<State> state_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() { return Task<void>(this->state); }
}  // namespace detail

// Hands a result in from a callback. Safe to complete from any thread: off the main thread the
// completion is posted and happens at the start of the next frame. A source dropped without a result
// faults its task, so nothing waits forever.
template <class T = void>
class TaskSource {
  using State = detail::TaskState<T>;
  struct Core {
    std::shared_ptr<State> state = std::make_shared<State>();
    bool set = false;
    ~Core() {
      if (!set) Complete(state, {}, std::make_exception_ptr(std::runtime_error("TaskSource abandoned")));
    }
  };

public:
  TaskSource() : core_(std::make_shared<Core>()) {}
  Task<T> GetTask() const { return Task<T>(core_->state); }
  bool IsSet() const { return core_->set; }

  template <class U = T>
    requires(!std::is_void_v<U>)
  bool SetResult(U v) const {
    if (core_->set) return false;
    core_->set = true;
    Complete(core_->state, typename State::Stored(std::move(v)), nullptr);
    return true;
  }
  template <class U = T>
    requires std::is_void_v<U>
  bool SetResult() const {
    if (core_->set) return false;
    core_->set = true;
    Complete(core_->state, std::monostate{}, nullptr);
    return true;
  }
  bool SetException(std::exception_ptr e) const {
    if (core_->set) return false;
    core_->set = true;
    Complete(core_->state, {}, e);
    return true;
  }

private:
  static void Complete(std::shared_ptr<State> st, std::optional<typename State::Stored> v, std::exception_ptr e) {
    auto apply = [st, v = std::move(v), e]() mutable {
      if (st->done) return;
      if (e) st->error = e; else st->value = std::move(v);
      if (auto next = st->Finish()) next.resume();
    };
    if (Scheduler::Main().IsMainThread()) apply();
    else Scheduler::Main().Post(std::move(apply));
  }
  std::shared_ptr<Core> core_;
};

// Delays for use inside tasks: co_await DelayFrames(2); co_await DelaySeconds(1.5f, /*realtime=*/true);
inline Task<void> DelayFrames(int frames) { co_await WaitFrames{frames}; }
inline Task<void> DelaySeconds(float seconds, bool realtime = false) {
  if (realtime) co_await WaitRealSeconds{seconds};
  else co_await WaitSeconds{seconds};
}

}  // namespace engine
