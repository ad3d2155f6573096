// Collects engine log messages of one type while alive.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace kvtest {

class LogCapture {
public:
  explicit LogCapture(engine::LogType type = engine::LogType::Error) {
    // The callback keeps a pointer to this object, so the object must stay at its address until
    // the destructor removes the callback. A copy would share id_ and remove it too early.
    id_ = engine::Debug::AddCallback([this, type](const std::string& m, const std::string&, engine::LogType t) {
      if (t == type) messages.push_back(m);
    });
  }
  ~LogCapture() { engine::Debug::RemoveCallback(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> messages;

private:
  int id_ = 0;
};

}  // namespace kvtest
