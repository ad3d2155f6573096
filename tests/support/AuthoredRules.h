// The authored rule tables (resources/Rules) as the game loads them, once per test program.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "model/rules/RuleService.h"
#include "support/LogCapture.h"

namespace kvtest {

struct AuthoredRules {
  std::unique_ptr<kv::RuleService> rules;
  bool loaded = false;
  // The errors logged while loading.
  std::vector<std::string> loadErrors;
};

inline const AuthoredRules& Authored() {
  static const AuthoredRules authored = [] {
    AuthoredRules a;
    engine::Resources::ClearCache();
    LogCapture errors;
    a.rules = std::make_unique<kv::RuleService>();
    auto task = a.rules->Initialize();
    a.loaded = task.IsCompleted() && !task.IsFaulted() && task.Result();
    a.loadErrors = errors.messages;
    return a;
  }();
  return authored;
}

}  // namespace kvtest
