// The NPC behaviours (follow the hero, wander about) live in the behaviour code, which installs a
// maker here; until then, and for every other pattern, NPCs get no behaviour.
#pragma once
#include <functional>
#include <memory>

#include "model/npc/KvINpcActor.h"
#include "model/rules/RuleEnums.h"

namespace kv {

using KvNpcAIMaker = std::function<std::unique_ptr<KvINpcAI>(KvNpcAIPattern)>;

class KvNpcAIFactory {
public:
  // A new behaviour for Follow and RandomWalk; none for any other pattern or without a maker.
  static std::unique_ptr<KvINpcAI> GetAI(KvNpcAIPattern pattern);
  // An empty maker removes the installed one.
  static void SetMaker(KvNpcAIMaker maker);
};

}  // namespace kv
