// Where scene-wide routines run: the current scene's presenter registers itself here, so timers that
// must outlive a deactivated object (an effect's self-return) keep running. Lower folders cannot see
// the presenter, hence the interface.
#pragma once
#include "engine/core/Routine.h"

namespace kv {

class IRoutineHost {
public:
  virtual ~IRoutineHost() = default;
  virtual engine::RoutineHandle Run(engine::Routine routine) = 0;
  virtual void Stop(const engine::RoutineHandle& handle) = 0;
};

class RoutineHost {
public:
  // The presenter sets itself when it becomes the scene's presenter and clears itself when it goes.
  static void Set(IRoutineHost* host) { current_ = host; }
  static IRoutineHost* Current() { return current_; }

private:
  static inline IRoutineHost* current_ = nullptr;
};

}  // namespace kv
