/*
 * Folds a list of crowd-control effects into one look and hands it to the actor as its base
 * values. Each effect type maps to a small object that overwrites only the option fields it cares
 * about, so effects on different fields combine and those on the same field replace each other.
 */
#include "presentation/unit/KvCcEffectPresenter.h"

#include "foundation/util/ColorUtil.h"
#include "model/combat/KvStats.h"
#include "model/unit/KvUnit.h"
#include "presentation/unit/KvUnitActor.h"

namespace kv {

void KvCcEffectCold::Display(KvUnitActor&, KvCcEffectOption& option) {
  option.color = {0, 0, 1, 1};
  option.tint = {0.3f, 0.5f, 0.9f, 1};
}

void KvCcEffectPoison::Display(KvUnitActor&, KvCcEffectOption& option) {
  option.color = {0, 1, 0, 1};
  option.tint = {0.5f, 0.7f, 0.5f, 1};
}

void KvCcEffectBlood::Display(KvUnitActor&, KvCcEffectOption& option) {
  option.color = ColorUtil::FromHex("ff6b6b");
  option.tint = {0.25f, 0, 0, 1};
}

// Leaves colour and tint alone: Cold then Ghost gives a blue unit at opacity 0.5, while Cold then
// Poison is simply green.
void KvCcEffectGhost::Display(KvUnitActor&, KvCcEffectOption& option) { option.opacity = 0.5f; }

KvCcEffectPresenter::KvCcEffectPresenter() {
  presenters.emplace(KvCcEffectType::Cold, std::make_unique<KvCcEffectCold>());
  presenters.emplace(KvCcEffectType::Poison, std::make_unique<KvCcEffectPoison>());
  presenters.emplace(KvCcEffectType::Blood, std::make_unique<KvCcEffectBlood>());
  presenters.emplace(KvCcEffectType::Ghost, std::make_unique<KvCcEffectGhost>());
}

void KvCcEffectPresenter::Display(KvUnitActor& actor, const std::vector<KvCcEffectType>& effects) {
  // Starts from the neutral defaults on each call, so an effect missing from the list leaves no
  // trace.
  KvCcEffectOption option;
  for (KvCcEffectType type : effects) {
    auto it = presenters.find(type);
    // A type without an entry is skipped and changes nothing.
    if (it != presenters.end()) it->second->Display(actor, option);
  }
  // The colour first goes out with the old opacity, then again with the new one.
  actor.SetBaseColor(option.color);
  // This is also the tint that a running hit flash fades back to.
  actor.SetBaseTint(option.tint);
  actor.SetOpacity(option.opacity);
  KvUnit* unit = actor.unit();
  KvStats* stats = unit ? unit->stats() : nullptr;
  actor.SetBaseAnimSpeed(stats ? stats->atkSpdBoost : 1.0f);
}

void KvCcEffectPresenter::Clear() {
  for (auto& [type, effect] : presenters) effect->Clear();
}

}  // namespace kv
