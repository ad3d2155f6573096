#include "online/env/Environment.h"

#include <yaml-cpp/yaml.h>

#include <set>

namespace kv {

namespace {

[[noreturn]] void Fail(const std::string& name, const std::string& what) { throw EnvironmentError(name + ": " + what); }

std::optional<std::string> Text(const YAML::Node& n, const std::string& name, const std::string& key) {
  if (!n || n.IsNull()) return std::nullopt;
  if (!n.IsScalar()) Fail(name, key + " is not a text");
  return n.as<std::string>();
}

void CheckKeys(const YAML::Node& map, const std::set<std::string>& known, const std::string& name,
               const std::string& where) {
  for (const auto& kv : map) {
    std::string key = kv.first.as<std::string>();
    if (!known.count(key)) Fail(name, "unknown key \"" + key + "\"" + (where.empty() ? "" : " in " + where));
  }
}

std::optional<EnvAdMob> ReadAdMob(const YAML::Node& n, const std::string& name, const std::string& key) {
  if (!n || n.IsNull()) return std::nullopt;
  if (!n.IsMap()) Fail(name, key + " is not a mapping");
  CheckKeys(n, {"bannerUnitId", "interstitialUnitId", "rewardUnitId"}, name, key);
  EnvAdMob a;
  a.bannerUnitId = Text(n["bannerUnitId"], name, "bannerUnitId");
  a.interstitialUnitId = Text(n["interstitialUnitId"], name, "interstitialUnitId");
  a.rewardUnitId = Text(n["rewardUnitId"], name, "rewardUnitId");
  return a;
}

}  // namespace

void EnvAdMob::Merge(const std::optional<EnvAdMob>& other) {
  if (!other) return;
  auto take = [](std::optional<std::string>& mine, const std::optional<std::string>& theirs) {
    if (theirs && !theirs->empty()) mine = theirs;
  };
  take(bannerUnitId, other->bannerUnitId);
  take(interstitialUnitId, other->interstitialUnitId);
  take(rewardUnitId, other->rewardUnitId);
}

void Environment::Merge(const std::optional<Environment>& other) {
  if (!other) return;
  for (auto [mine, theirs] : {std::pair{&admobAndroid, &other->admobAndroid}, std::pair{&admobIOS, &other->admobIOS}}) {
    if (*mine) (*mine)->Merge(*theirs);
    else *mine = *theirs;
  }
  if (other->testDevices) {
    // An overlay may bring the first list: a base without one starts from the overlay's.
    if (!testDevices) testDevices.emplace();
    testDevices->insert(testDevices->end(), other->testDevices->begin(), other->testDevices->end());
  }
}

std::optional<Environment> Environment::Parse(const std::string& yamlText, const std::string& name) {
  YAML::Node root;
  try {
    root = YAML::Load(yamlText);
  } catch (const YAML::Exception& e) {
    Fail(name, e.what());
  }
  if (!root || root.IsNull()) return std::nullopt;
  if (!root.IsMap()) Fail(name, "not a mapping");
  try {
    CheckKeys(root, {"admobAndroid", "admobIOS", "testDevices"}, name, "");
    Environment env;
    env.admobAndroid = ReadAdMob(root["admobAndroid"], name, "admobAndroid");
    env.admobIOS = ReadAdMob(root["admobIOS"], name, "admobIOS");
    YAML::Node devices = root["testDevices"];
    if (devices && !devices.IsNull()) {
      if (!devices.IsSequence()) Fail(name, "testDevices is not a list");
      env.testDevices.emplace();
      for (const auto& d : devices) {
        if (!d.IsScalar()) Fail(name, "a test device is not a text");
        env.testDevices->push_back(d.as<std::string>());
      }
    }
    return env;
  } catch (const YAML::Exception& e) {
    Fail(name, e.what());
  }
}

}  // namespace kv
