/*
 * Each log call ends in Write, which prints to stderr if the type reaches the console level and
 * then passes the message to the callbacks. The callback list and the level are shared without a
 * lock.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct Entry {
  int id;
  Debug::Callback callback;
};
std::vector<Entry>& Callbacks() {
  // Built on first use, so static initialisers elsewhere can register callbacks.
  static std::vector<Entry> callbacks;
  return callbacks;
}
int g_nextId = 1;
LogType g_consoleLevel = LogType::Log;
}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
  }
  return "?";
}

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::LogException(std::string_view m, std::string_view st) { Write(LogType::Exception, m, st); }

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  // Relies on the enum's order: with Warning as minimum, only Log is left out.
  if (type >= g_consoleLevel) {
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
  }
  std::string msg(message), trace(stackTrace);
  // Copy: a callback may add or remove callbacks.
  auto callbacks = Callbacks();
  // A callback removed during this loop still gets this message; one added waits for the next.
  for (auto& e : callbacks) e.callback(msg, trace, type);
}

int Debug::AddCallback(Callback callback) {
  int id = g_nextId++;
  Callbacks().push_back({id, std::move(callback)});
  return id;
}

void Debug::RemoveCallback(int id) {
  auto& c = Callbacks();
  std::erase_if(c, [id](const Entry& e) { return e.id == id; });
}

void Debug::SetConsoleLevel(LogType minimum) { g_consoleLevel = minimum; }

}  // namespace engine
