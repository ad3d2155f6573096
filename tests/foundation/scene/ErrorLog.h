// Collects the engine's error messages while alive.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace scenetest {

class ErrorLog {
public:
  ErrorLog() {
    // The callback captures this, so the object must stay in place until the destructor removes
    // the callback. That is also why copying is deleted: a copy would hold the same id and remove
    // it a second time.
    id_ = engine::Debug::AddCallback([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Error) messages.push_back(m);
    });
  }
  ~ErrorLog() { engine::Debug::RemoveCallback(id_); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  bool Contains(const std::string& part) const {
    for (const auto& m : messages)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> messages;

private:
  int id_ = 0;
};

}  // namespace scenetest
