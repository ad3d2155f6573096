// Collects engine log messages for the lifetime of the object.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace enginetest {

struct LogCapture {
  struct Entry {
    std::string message;
    engine::LogType type;
  };
  std::vector<Entry> entries;
  int id;
  LogCapture() {
    id = engine::Debug::AddCallback(
        [this](const std::string& m, const std::string&, engine::LogType t) { entries.push_back({m, t}); });
  }
  ~LogCapture() { engine::Debug::RemoveCallback(id); }
  bool Contains(const std::string& needle, engine::LogType type) const {
    for (auto& e : entries)
      if (e.type == type && e.message.find(needle) != std::string::npos) return true;
    return false;
  }
};

}  // namespace enginetest
