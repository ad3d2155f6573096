// Collects engine log messages while alive: all of them, or one type only.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

// Registers a log callback for exactly as long as the object lives. The callback holds this
// object's address and the destructor removes it by id, which is why copying is disabled. Each
// accepted message is stored in both entries and messages, in the same order; Contains looks for a
// substring among entries of the given type.
class LogCapture {
public:
  struct Entry {
    std::string message;
    LogType type;
  };

  LogCapture() : LogCapture(std::nullopt) {}
  explicit LogCapture(std::optional<LogType> only) {
    id_ = Debug::AddCallback([this, only](const std::string& m, const std::string&, LogType t) {
      if (only && t != *only) return;
      entries.push_back({m, t});
      messages.push_back(m);
    });
  }
  ~LogCapture() { Debug::RemoveCallback(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(const std::string& needle, LogType type) const {
    for (auto& e : entries)
      if (e.type == type && e.message.find(needle) != std::string::npos) return true;
    return false;
  }

  std::vector<Entry> entries;
  std::vector<std::string> messages;

private:
  int id_ = 0;
};

}  // namespace engine::testing
