// Per-frame routine: a coroutine started on a component (or the scheduler) and resumed once per frame.
// A routine may co_await the waits of Scheduler.h, another Routine (run inline as a child) or a Task.
#pragma once
#include <exception>
#include <utility>

#include "engine/core/Scheduler.h"

namespace engine {

class Routine {
public:
  struct promise_type {
    std::shared_ptr<RoutineControl> ctl;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.parent) return p.parent;
        if (p.ctl) p.ctl->finished = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaited by another coroutine: the child starts at once and shares the parent's control.
  bool await_ready() const noexcept { return Done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
    auto ctl = detail::ControlOf(parent.promise());
    // A child of a task gets a control of its own, so it is never mistaken for a task frame.
    h_.promise().ctl = ctl ? ctl : std::make_shared<RoutineControl>();
    h_.promise().parent = parent;
    return h_;
  }
  void await_resume() const {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

}  // namespace engine
