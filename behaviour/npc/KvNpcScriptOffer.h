// What the NPC actors need of the cut-scene layer, which lives above them: the type of the script the
// NPC would play if talked to now (none when it has none). The script layer installs the provider.
#pragma once
#include <functional>
#include <optional>

#include "model/rules/RuleEnums.h"

namespace kv {

class KvNpc;

class KvNpcScriptOffer {
public:
  using Provider = std::function<std::optional<ScriptType>(KvNpc&)>;
  static std::optional<ScriptType> Get(KvNpc& npc);
  // An empty provider removes the installed one.
  static void Install(Provider provider);
};

}  // namespace kv
