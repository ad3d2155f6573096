// The analytics kit: a dependency check, a predefined login event and named events with at most one
// text parameter. The desktop has no analytics network: DesktopAnalyticsKit keeps the latest events
// in memory and writes each to the debug log.
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kv {

enum class AnalyticsDependencyStatus { Available = 0, UnavailableDisabled = 1, UnavailableMissing = 2, UnavailableOther = 3 };
const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status);

class IAnalyticsKit {
public:
  virtual ~IAnalyticsKit() = default;
  // done may run on another thread.
  virtual void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) = 0;
  virtual void LogLogin() = 0;
  virtual void LogEvent(const std::string& key) = 0;
  virtual void LogEvent(const std::string& key, const std::string& subKey, const std::string& subValue) = 0;
};

class DesktopAnalyticsKit : public IAnalyticsKit {
public:
  struct Event {
    std::string key, subKey, subValue;
    bool operator==(const Event&) const = default;
  };
  static constexpr size_t kKept = 256;
  // The login event is kept under this name.
  static constexpr const char* kLoginEvent = "login";

  void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) override;
  void LogLogin() override;
  void LogEvent(const std::string& key) override;
  void LogEvent(const std::string& key, const std::string& subKey, const std::string& subValue) override;

  // Oldest first; the oldest give way past kKept.
  std::vector<Event> events() const;

private:
  void Keep(Event e);
  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

}  // namespace kv
