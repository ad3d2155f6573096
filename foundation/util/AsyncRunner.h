// Starts a task from synchronous code without waiting for it. A failure reaches the engine's
// log as an exception (the type the application shows to the player), not the caller.
#pragma once
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Task.h"

namespace kv {

class AsyncRunner {
public:
  template <class T>
  static void RunAsync(engine::Task<T> task) {
    task.Then([](const engine::Task<T>& t) {
      if (!t.IsFaulted()) return;
      try {
        t.Result();
      } catch (const std::exception& e) {
        engine::Debug::LogException(e.what());
      } catch (...) {
        engine::Debug::LogException("unknown error");
      }
    });
  }
};

}  // namespace kv
