/*
 * Runs coroutines cooperatively, one pass per tick. Start resumes a routine up to its first wait,
 * awaiters hand suspended frames to Wait, and Tick resumes those whose condition holds before
 * Sweep destroys ended routines. A control block shared by a routine's frames and waiters carries
 * the stop flag, so stopping only marks it and a later tick cleans up. Posted work has its own
 * mutex-guarded queue; the other lists have no lock.
 */
#include "engine/core/Scheduler.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
double GameTimeNow() { return Time::time(); }
double RealTimeNow() { return Time::realtimeSinceStartup(); }
long long FrameNow() { return Time::frameCount(); }
}  // namespace detail

namespace {
std::string Describe(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

void RoutineHandle::Stop() const {
  if (auto c = ctl_.lock()) c->stopped = true;
}

bool RoutineHandle::IsRunning() const {
  auto c = ctl_.lock();
  return c && !c->finished && !c->IsStopped();
}

Scheduler& Scheduler::Main() {
  static Scheduler scheduler;
  return scheduler;
}

// Appending to waiters_ during a tick could reallocate it under the reference Tick holds, so new
// entries go to added_ until the pass ends.
void Scheduler::Wait(std::function<bool()> ready, std::coroutine_handle<> h, std::shared_ptr<RoutineControl> ctl) {
  (ticking_ ? added_ : waiters_).push_back({std::move(ready), h, std::move(ctl)});
}

RoutineHandle Scheduler::Start(Routine routine, std::shared_ptr<bool> ownerStopped) {
  if (!routine.Valid() || routine.Done()) return {};
  auto h = routine.Release();
  auto ctl = std::make_shared<RoutineControl>();
  ctl->ownerStopped = std::move(ownerStopped);
  // Must be set before the resume: awaiters copy the control from the promise when they suspend,
  // and Sweep matches waiters by it.
  h.promise().ctl = ctl;
  roots_.push_back({h, ctl});
  h.resume();  // a finished root is swept on the next tick
  return RoutineHandle(ctl);
}

uint64_t Scheduler::Park(std::function<bool()> fn) {
  uint64_t id = nextParked_++;
  parked_.emplace_back(id, std::move(fn));
  return id;
}

std::function<bool()> Scheduler::Unpark(uint64_t id) {
  for (size_t i = 0; i < parked_.size(); ++i) {
    if (parked_[i].first != id) continue;
    auto fn = std::move(parked_[i].second);
    parked_.erase(parked_.begin() + static_cast<long>(i));
    return fn;
  }
  // An unknown id yields an empty function, which Tick treats as ready.
  return {};
}

void Scheduler::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Scheduler::DrainPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(postMutex_);
    // Taking the whole batch lets callbacks run without the lock, so one that calls Post doesn't
    // deadlock and its work waits for the next drain.
    work.swap(posted_);
  }
  for (auto& fn : work) {
    try {
      fn();
    } catch (...) {
      Debug::LogException(Describe(std::current_exception()));
    }
  }
}

void Scheduler::Tick() {
  ticking_ = true;
  std::vector<Waiter> keep;
  keep.reserve(waiters_.size());
  // Index loop: a resumed frame may register new waiters (they go to added_).
  for (size_t i = 0; i < waiters_.size(); ++i) {
    Waiter& w = waiters_[i];
    if (w.ctl && w.ctl->IsStopped()) continue;
    bool ready = false;
    try {
      ready = !w.ready || w.ready();
    } catch (...) {
      Debug::LogException(Describe(std::current_exception()));
      continue;  // a wait whose condition throws is abandoned; its routine is swept below
    }
    if (!ready) {
      keep.push_back(std::move(w));
      continue;
    }
    auto h = w.h;
    h.resume();
  }
  ticking_ = false;
  for (auto& w : added_) keep.push_back(std::move(w));
  added_.clear();
  waiters_ = std::move(keep);
  Sweep();
}

void Scheduler::Sweep() {
  std::vector<Root> dead;
  for (size_t i = 0; i < roots_.size();) {
    Root& r = roots_[i];
    if (r.h.done() || r.ctl->IsStopped()) {
      dead.push_back(r);
      // The last root takes slot i, and i stays put so that root is tested too: with A, B, C and A
      // dead, C is checked next.
      roots_[i] = roots_.back();
      roots_.pop_back();
    } else {
      ++i;
    }
  }
  if (dead.empty()) return;
  // Waiters of a dead routine point into frames about to be destroyed.
  auto isDead = [&](const Waiter& w) {
    for (auto& d : dead)
      if (w.ctl == d.ctl) return true;
    return false;
  };
  // Task waiters hold a null control and never match, as Start gives each root its own.
  std::erase_if(waiters_, isDead);
  std::erase_if(added_, isDead);
  for (auto& d : dead) {
    auto typed = Routine::Handle::from_address(d.h.address());
    // Read before the destroy below, since the error lives in the frame's promise.
    if (typed.done() && typed.promise().error) {
      Debug::LogException(Describe(typed.promise().error));
    }
    d.ctl->finished = true;
    d.h.destroy();
  }
}

void Scheduler::Clear() {
  // Task frames (no control) are destroyed first; each takes the frames awaiting it along.
  auto waiters = std::move(waiters_);
  for (auto& w : added_) waiters.push_back(std::move(w));
  waiters_.clear();
  added_.clear();
  for (auto& w : waiters)
    if (!w.ctl) w.h.destroy();
  auto roots = std::move(roots_);
  roots_.clear();
  for (auto& r : roots) {
    r.ctl->finished = true;
    r.h.destroy();
  }
  // Destructors run by the destroys above may have registered new waits, so both lists are emptied
  // again.
  waiters_.clear();
  added_.clear();
  parked_.clear();
  std::lock_guard lock(postMutex_);
  posted_.clear();
}

}  // namespace engine

namespace engine::detail {
std::string DescribeException(std::exception_ptr e) { return Describe(e); }
}  // namespace engine::detail
