/*
 * Hands out NPC behaviours through one process-wide maker, which SetMaker replaces and GetAI calls
 * for the two patterns it lets through.
 */
#include "model/npc/KvNpcAIFactory.h"

#include <utility>

namespace kv {

namespace {
KvNpcAIMaker& Maker() {
  static KvNpcAIMaker maker;
  return maker;
}
}  // namespace

std::unique_ptr<KvINpcAI> KvNpcAIFactory::GetAI(KvNpcAIPattern pattern) {
  if (pattern != KvNpcAIPattern::Follow && pattern != KvNpcAIPattern::RandomWalk) return nullptr;
  // Calling an empty std::function would throw, hence the test.
  return Maker() ? Maker()(pattern) : nullptr;
}

void KvNpcAIFactory::SetMaker(KvNpcAIMaker maker) { Maker() = std::move(maker); }

}  // namespace kv
