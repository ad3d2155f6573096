// The script being played: the rule row that chose it, its commands (null when no profile was
// found) and, for a quest script, the state of the quest when it was chosen.
#pragma once
#include <memory>

#include "model/quest/KvQuestDAO.h"
#include "model/rules/RuleScriptRows.h"
#include "script/profile/KvScriptProfile.h"

namespace kv {

struct KvScript {
  RuleScript rule;
  std::shared_ptr<const KvScriptProfile> profile;
  KvQuestState questState = KvQuestState::None;
};

}  // namespace kv
