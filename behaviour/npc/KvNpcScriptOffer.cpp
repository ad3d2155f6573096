/*
 * Keeps one shared provider, created empty on first use; until one is installed, Get answers
 * nullopt for every NPC.
 */
#include "behaviour/npc/KvNpcScriptOffer.h"

#include <utility>

namespace kv {

namespace {
KvNpcScriptOffer::Provider& Installed() {
  static KvNpcScriptOffer::Provider provider;
  return provider;
}
}  // namespace

std::optional<ScriptType> KvNpcScriptOffer::Get(KvNpc& npc) {
  return Installed() ? Installed()(npc) : std::nullopt;
}

void KvNpcScriptOffer::Install(Provider provider) { Installed() = std::move(provider); }

}  // namespace kv
