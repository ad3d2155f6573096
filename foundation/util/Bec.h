// Button debouncer: a press under an entry name within the threshold (real time) after the last
// accepted press under that name is swallowed silently; an accepted press plays its sound.
#pragma once
#include <string>
#include <unordered_map>

namespace kv {

// What the debouncer needs of the sound service; the bean that plays sound implements it.
class IFxPlayer {
public:
  virtual ~IFxPlayer() = default;
  virtual void PlayEffect(const std::string& name, bool loop, float volume, bool eco) = 0;
};

class Bec {
public:
  static constexpr float defaultThreshold = 0.5f;

  static Bec& instance();

  bool Can() { return Can("default"); }
  bool Can(const std::string& name) { return CanEnter(name, defaultThreshold, "click"); }
  bool CanEnter(const std::string& name, float threshold, const std::string& fx = "click");
  void Clear();
  void Clear(const std::string& name) { map.erase(name); }

  // While set, every entry is refused.
  bool denyAll = false;

private:
  std::unordered_map<std::string, float> map;
};

}  // namespace kv
