// Main-thread scheduler: resumes waiting coroutines once per frame and runs work posted from any thread.
//
// Routines (Routine) are frames owned by the scheduler once started; they stop when their owner stops.
// Tasks (Task<T>) own themselves and finish on the main thread. Both wait on the same awaitables:
// WaitSeconds (game time), WaitRealSeconds (unscaled), WaitFrames, WaitUntil.
//
// g++ 12 destroys twice a lambda with by-value captures written inside a co_await expression, and a
// co_await operand of class type with members to destroy. Name such a lambda before the co_await
// (auto cond = [s]{...}; co_await WaitUntil{cond};); the engine's awaiters are trivially destructible.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class Routine;

// Shared by every frame of one started routine (the root and the routines it awaits).
struct RoutineControl {
  bool stopped = false;
  bool finished = false;
  std::shared_ptr<bool> ownerStopped;  // set by the owning component when it stops its routines
  bool IsStopped() const { return stopped || (ownerStopped && *ownerStopped); }
};

// Names one started routine, to stop it or ask whether it still runs.
class RoutineHandle {
public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineControl> c) : ctl_(std::move(c)) {}
  void Stop() const;
  bool IsRunning() const;

private:
  std::weak_ptr<RoutineControl> ctl_;
};

class Scheduler {
public:
  static Scheduler& Main();

  // Registers a suspended frame to be resumed on the first tick where ready() holds.
  // Frames registered during a tick are first looked at on the next tick.
  void Wait(std::function<bool()> ready, std::coroutine_handle<> h, std::shared_ptr<RoutineControl> ctl);

  // Starts a routine: it runs at once up to its first wait. ownerStopped may be null.
  RoutineHandle Start(Routine routine, std::shared_ptr<bool> ownerStopped);

  // Thread-safe: fn runs on the main thread at the next DrainPosted (the start of the next frame).
  void Post(std::function<void()> fn);
  void DrainPosted();

  // Resumes ready waiters, then destroys finished and stopped routines.
  void Tick();

  // Conditions of WaitUntil awaiters between their construction and their suspension.
  uint64_t Park(std::function<bool()> fn);
  std::function<bool()> Unpark(uint64_t id);

  // Destroys every routine and every task frame that is still waiting (shutdown, test reset).
  void Clear();

  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  void AdoptCurrentThreadAsMain() { mainThread_ = std::this_thread::get_id(); }
  size_t WaitingCount() const { return waiters_.size() + added_.size(); }
  size_t RoutineCount() const { return roots_.size(); }

private:
  struct Waiter {
    std::function<bool()> ready;
    std::coroutine_handle<> h;
    std::shared_ptr<RoutineControl> ctl;
  };
  struct Root {
    std::coroutine_handle<> h;
    std::shared_ptr<RoutineControl> ctl;
  };
  void Sweep();

  std::vector<Waiter> waiters_, added_;
  std::vector<Root> roots_;
  bool ticking_ = false;
  uint64_t nextParked_ = 1;
  std::vector<std::pair<uint64_t, std::function<bool()>>> parked_;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  std::thread::id mainThread_ = std::this_thread::get_id();
};

namespace detail {
// The routine control of the frame that awaits, or null for a task frame.
template <class P>
std::shared_ptr<RoutineControl> ControlOf(P& promise) {
  if constexpr (requires { promise.ctl; }) {
    return promise.ctl;
  } else {
    return nullptr;
  }
}
inline constexpr double kTimeEpsilon = 1e-5;
double GameTimeNow();
double RealTimeNow();
long long FrameNow();
}  // namespace detail

// Waits this many seconds of game time (scaled by the time scale).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    double target = detail::GameTimeNow() + seconds;
    Scheduler::Main().Wait([target] { return detail::GameTimeNow() + detail::kTimeEpsilon >= target; }, h,
                           detail::ControlOf(h.promise()));
  }
  void await_resume() const noexcept {}
};

// Waits this many seconds of real time (unaffected by the time scale).
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    double target = detail::RealTimeNow() + seconds;
    Scheduler::Main().Wait([target] { return detail::RealTimeNow() + detail::kTimeEpsilon >= target; }, h,
                           detail::ControlOf(h.promise()));
  }
  void await_resume() const noexcept {}
};

// Waits this many frames (1: resume on the next frame).
struct WaitFrames {
  int frames = 1;
  bool await_ready() const noexcept { return frames <= 0; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    long long target = detail::FrameNow() + frames;
    Scheduler::Main().Wait([target] { return detail::FrameNow() >= target; }, h, detail::ControlOf(h.promise()));
  }
  void await_resume() const noexcept {}
};

// Waits until the condition holds; checked once per frame, first on the next frame.
// The condition is parked in the scheduler at once, which keeps the awaiter trivially destructible.
class WaitUntil {
public:
  WaitUntil(std::function<bool()> condition) : id_(Scheduler::Main().Park(std::move(condition))) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Scheduler::Main().Wait(Scheduler::Main().Unpark(id_), h, detail::ControlOf(h.promise()));
  }
  void await_resume() const noexcept {}

private:
  uint64_t id_;
};

}  // namespace engine
