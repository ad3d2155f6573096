// The build's settings for outside services: ad unit ids per platform and the devices that get test
// ads. Read from the YAML resources "Env/Env" and "Env/Env.<phase>", the second merged over the first.
// Reading is strict: a key the record does not have fails the read.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {

struct EnvAdMob {
  std::optional<std::string> bannerUnitId;
  std::optional<std::string> interstitialUnitId;
  std::optional<std::string> rewardUnitId;
  // Each id the other has and that is not empty replaces this one's.
  void Merge(const std::optional<EnvAdMob>& other);
};

struct Environment {
  std::optional<EnvAdMob> admobAndroid;
  std::optional<EnvAdMob> admobIOS;
  std::optional<std::vector<std::string>> testDevices;

  const std::optional<EnvAdMob>& admob() const { return admobAndroid; }
  void Merge(const std::optional<Environment>& other);

  // None for empty text; throws EnvironmentError for text that is not an Environment.
  static std::optional<Environment> Parse(const std::string& yamlText, const std::string& name);
};

class EnvironmentError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace kv
