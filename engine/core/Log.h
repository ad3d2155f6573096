// Engine log: typed messages to stderr and to every registered callback.
// Type Exception is the one the game shows to the player; the others are for developers.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

const char* LogTypeName(LogType type);

class Debug {
public:
  using Callback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(std::string_view message, std::string_view stackTrace = {});
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Returns an id for RemoveCallback.
  static int AddCallback(Callback callback);
  static void RemoveCallback(int id);

  // Messages of a lower type are not printed to stderr (callbacks still get them). Default Log.
  static void SetConsoleLevel(LogType minimum);
};

}  // namespace engine
