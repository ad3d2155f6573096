// A world ticked by the test instead of the scene: delayed calls counted down by the frames the test
// steps, and a world machine that seeds the world and boots it with them.
#pragma once
#include <functional>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/context/KvWorldTickHelper.h"
#include "model/world/WorldService.h"

namespace kvtest {

// Delayed calls counted down by the frames the test ticks, in scaled game time.
class FrameTicks : public kv::KvWorldTickHelper {
public:
  void RunAfter(float delay, std::function<void()> action) override {
    if (delay <= 0) {
      action();
      return;
    }
    pending_.push_back({delay, std::move(action)});
  }
  void Advance(float dt) {
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
      it->remain -= dt;
      // Float sums of frames land a hair off the delay.
      if (it->remain <= 1e-4f) {
        due.push_back(std::move(it->action));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& action : due) action();
  }
  size_t pending() const { return pending_.size(); }

private:
  struct Pending {
    float remain;
    std::function<void()> action;
  };
  std::vector<Pending> pending_;
};

// Stands in for the scene's world machine: seeds the world and boots it with the frame ticks.
class HeadlessMachine : public kv::Bean, public kv::KvIWorldMachine {
public:
  static inline int64_t seed = 1;
  FrameTicks ticks;
  void Boot(kv::World& world) override {
    world.rand = kv::KvRandom(seed);
    world.Boot(&ticks);
  }
};

}  // namespace kvtest
