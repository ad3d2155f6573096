/*
 * Tests script rows against the current game state, picks one and builds a playable script from
 * it. CheckCondition runs a row through the checker table that RegisterCheckers fills, so
 * PostInitialize has to come first: with an empty table the conditions would be skipped. GetScript
 * hands an NPC a finished script, while the hero's goes in two steps, GetCurrentHeroScript for the
 * row and GetHeroScript for the script. Both ways end in AttachProfile, which reads the rule
 * already set in the script. DoneScript writes the play log that later checks read back.
 */
#include "script/service/KvScriptService.h"

#include <algorithm>
#include <stdexcept>

#include "areagen/block/BlockProfileLoader.h"
#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/hero/KvHero.h"
#include "model/npc/KvNpc.h"
#include "model/world/WorldService.h"

namespace kv {

KV_BEAN(KvScriptService)

namespace {

// Gives null for a null unit and for units of another type. Hero rows are checked with a null
// unit, so the conditions that go through here, TalkCount and QuestState, fail on them.
KvNpc* AsNpc(KvUnit* unit) {
  return unit && unit->type() == KvUnitType::Npc ? dynamic_cast<KvNpc*>(unit) : nullptr;
}

}  // namespace

KvScriptService::KvScriptService() = default;

void KvScriptService::PostInitialize() {
  if (WorldService* ws = worldService.get(); ws && ws->eventBus) {
    // The world is looked up when onBoot fires, since there may be none yet at this point; the
    // area-start subscription goes on the bus of the world current at that boot.
    ws->eventBus->onBoot.Add(this, [this] {
      WorldService* service = worldService.get();
      if (!service || !service->world) return;
      KvEventBus& bus = service->world->eventBus();
      bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) { OnAreaStart(); });
    });
    ws->eventBus->onPostBoot.Add(this, [this] { CheckStartSceneScript(); });
  }
  conditionCheckers.clear();
  RegisterCheckers();
}

KvISharedRes* KvScriptService::world() const {
  for (KvIWorldSource* source : worldSources)
    if (KvISharedRes* w = source ? source->sharedWorld() : nullptr) return w;
  return nullptr;
}

// A script without a log entry counts as played 0 times, so ScriptPlayCount with value 0 passes
// before the first play.
int KvScriptService::LogCount(int code) const {
  auto log = GetLog(code);
  return log ? log->count : 0;
}

int KvScriptService::ChestAmount(int code) const {
  if (!materialService) return 0;
  auto stack = materialService->GetAtChest(code);
  return stack ? stack->amount : 0;
}

// One checker per condition type; each reads the condition's text only as it needs it.
void KvScriptService::RegisterCheckers() {
  using T = ScriptConditionType;
  auto& c = conditionCheckers;
  // The helpers are locals, so the checkers capture them by value to outlive this call. They look
  // up the world and area at each test, which keeps the results right after an area change.
  auto area = [this]() -> KvArea* { KvISharedRes* w = world(); return w ? w->area() : nullptr; };
  // With no area the code is -1, so SceneStart fails for any other value.
  auto areaCode = [area]() { KvArea* a = area(); return a ? a->key().code() : -1; };
  // Without an area or the history service the count is 0: ClearCountEq 0 then passes and
  // ClearCountGe 1 fails. playCount follows the same rule.
  auto clearCount = [this, area]() {
    KvArea* a = area();
    return a && historyService ? historyService->GetClearedLevel(a->key()) : 0;
  };
  auto playCount = [this, area]() {
    KvArea* a = area();
    return a && historyService ? historyService->GetPlayedLevel(a->key()) : 0;
  };
  auto buildings = [this](int code) { return buildingService ? buildingService->GetBuildingsByCode(code).size() : 0; };
  auto hasAction = [this](const KvScriptCondition& k) {
    return historyService && historyService->HasActionHistory(k.GetEnumValue<KvActionHistoryType>());
  };

  c[T::JobState] = [](KvUnit*, const RuleScript&, const KvScriptCondition&) { return false; };
  c[T::TalkCount] = [](KvUnit* u, const RuleScript&, const KvScriptCondition& k) {
    KvNpc* npc = AsNpc(u);
    return npc && npc->dao->talkCount == k.valueInt();
  };
  c[T::ScriptPlayCount] = [this](KvUnit*, const RuleScript& r, const KvScriptCondition& k) {
    return LogCount(r.code) == k.valueInt();
  };
  c[T::QuestState] = [](KvUnit* u, const RuleScript&, const KvScriptCondition& k) {
    KvNpc* npc = AsNpc(u);
    return npc && npc->quest && npc->quest->state == k.GetEnumValue<KvQuestState>();
  };
  c[T::SceneStart] = [areaCode](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    return areaCode() == k.valueInt();
  };
  // Both day bounds are inclusive: DayGE 3 together with DayLE 5 passes on days 3, 4 and 5.
  c[T::DayGE] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    KvISharedRes* w = world();
    return w && w->time().days() >= k.valueInt();
  };
  c[T::DayLE] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    KvISharedRes* w = world();
    return w && w->time().days() <= k.valueInt();
  };
  // Here the value is the code of a script, often another one, whereas ScriptPlayCount looks up
  // the row's own code and takes the value as a count.
  c[T::Before] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) { return !GetLog(k.valueInt()); };
  c[T::After] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) { return GetLog(k.valueInt()) != nullptr; };
  // Value 0 asks HasScroll about scrolls in general; any other value is a material code that must
  // have a positive amount in the chest.
  c[T::Scroll] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    int code = k.valueInt();
    if (code == 0) return materialService && materialService->HasScroll();
    return ChestAmount(code) > 0;
  };
  c[T::Book] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) { return ChestAmount(k.valueInt()) > 0; };
  c[T::NoBuilding] = [buildings](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    return buildings(k.valueInt()) == 0;
  };
  c[T::NoAreaFlag] = [area](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    KvArea* a = area();
    return a && a->dao && !a->dao->HasFlag(k.GetEnumValue<KvAreaFlag>());
  };
  // Needs a living hero in the area with the given code and no enemy alive there; an area that has
  // no enemies at all passes as well.
  c[T::DungeonClear] = [this, area](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    KvISharedRes* w = world();
    KvArea* a = area();
    KvHero* hero = w ? w->hero() : nullptr;
    return hero && !hero->IsDead() && a && a->key().code() == k.valueInt() && a->AliveEnemyCount() == 0;
  };
  c[T::ClearCountEq] = [clearCount](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    return clearCount() == k.valueInt();
  };
  c[T::ClearCountGe] = [clearCount](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    return clearCount() >= k.valueInt();
  };
  c[T::HasBuilding] = [buildings](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    return buildings(k.valueInt()) > 0;
  };
  c[T::NoActionHistory] = [hasAction](KvUnit*, const RuleScript&, const KvScriptCondition& k) { return !hasAction(k); };
  c[T::HasActionHistory] = [hasAction](KvUnit*, const RuleScript&, const KvScriptCondition& k) { return hasAction(k); };
  // Asks for the village by its key, not for the current area, so the test does not depend on
  // where the hero is.
  c[T::HasLand] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    auto village = areaService ? areaService->GetArea(KvAreaKey::village) : nullptr;
    if (!village) return false;
    int id = k.valueInt();
    return std::find(village->unlocked.begin(), village->unlocked.end(), id) != village->unlocked.end();
  };
  c[T::HasNpc] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    return npcService && npcService->Get(k.valueInt()) != nullptr;
  };
  c[T::HasMaterial] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    return ChestAmount(k.valueInt()) > 0;
  };
  // Looks for a missing stack rather than a zero amount, and passes when there is no material
  // service.
  c[T::NoMaterial] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    return !materialService || !materialService->GetAtChest(k.valueInt());
  };
  c[T::HasPet] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    if (!petService || !petService->repository) return false;
    int code = k.valueInt();
    for (const auto& pet : petService->repository->ReadAll())
      if (pet && pet->code == code) return true;
    return false;
  };
  c[T::HasClearLog] = [this](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    return historyService && historyService->GetClearedLevel(KvAreaKey::From(k.valueInt())) > 0;
  };
  // Fails every time, so neither GetScript nor GetCurrentHeroScript picks a row with this
  // condition. GetHeroScript does not test its row and can still build a script from one.
  c[T::Manual] = [](KvUnit*, const RuleScript&, const KvScriptCondition&) { return false; };
  c[T::PlayCountEq] = [playCount](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    return playCount() == k.valueInt();
  };
  c[T::PlayCountGe] = [playCount](KvUnit*, const RuleScript&, const KvScriptCondition& k) {
    return playCount() >= k.valueInt();
  };
}

// The conditions are joined by "and", and the first failure ends the test; a row without
// conditions passes once the fire type and quest checks let it through. For a Onetime row a single
// log entry is enough to shut it out, whatever its count.
bool KvScriptService::CheckCondition(KvUnit* unit, const RuleScript& rule) {
  if (rule.fire == ScriptFireType::Onetime && GetLog(rule.code)) return false;
  if (rule.type == ScriptType::Quest && questService) {
    auto quest = questService->GetQuest(rule.code);
    if (quest && quest->state == KvQuestState::Complete) return false;
  }
  for (const KvScriptCondition& condition : rule.conditions) {
    if (condition.type == ScriptConditionType::None) continue;
    auto it = conditionCheckers.find(condition.type);
    // A type without a checker does not hold the row back, so a new condition type has no effect
    // until RegisterCheckers gets an entry for it.
    if (it == conditionCheckers.end() || !it->second) continue;
    // Stays false when the checker throws, for instance on text that is not a number, so one bad
    // row is logged and skipped while the rest are still tested.
    bool passed = false;
    try {
      passed = it->second(unit, rule, condition);
    } catch (const std::exception& e) {
      // A value the table cannot mean: the row does not play, and the author learns why.
      log::error("script ", rule.code, ": condition ", EnumName(condition.type), " '", condition.value, "': ", e.what());
    }
    if (!passed) return false;
  }
  return true;
}

std::unique_ptr<KvScript> KvScriptService::GetScript(KvNpc& npc) {
  const RuleScriptSet* set = ruleService ? ruleService->scripts.Find(npc.key()) : nullptr;
  if (!set || set->scripts.empty()) {
    log::error("no script for ", npc.key().ToString());
    return nullptr;
  }
  std::vector<const RuleScript*> passing;
  for (const RuleScript& rule : set->scripts)
    if (CheckCondition(&npc, rule)) passing.push_back(&rule);
  if (passing.empty()) return nullptr;
  std::stable_sort(passing.begin(), passing.end(),
                   [](const RuleScript* a, const RuleScript* b) { return a->priority > b->priority; });
  // Keeps only the top priority, so that the shuffle decides among equals: priorities 5, 9, 9, 1
  // sort to 9, 9, 5, 1 and shrink to 9, 9, of which either may come first. The top value is copied
  // into the lambda because erasing moves the elements about.
  std::erase_if(passing, [top = passing.front()->priority](const RuleScript* r) { return r->priority != top; });
  SceneObjectExtensions::Shuffle(passing);
  auto script = std::make_unique<KvScript>();
  script->rule = *passing.front();
  AttachProfile(*script);
  return script;
}

// Table order alone decides here; priority is not looked at. The result points into the rule
// table, so it is valid only as long as that table stays unchanged.
const RuleScript* KvScriptService::GetCurrentHeroScript() {
  const RuleScriptSet* set = ruleService ? ruleService->scripts.Find(KvUnitKey(KvUnitType::Hero, 1)) : nullptr;
  if (!set) return nullptr;
  for (const RuleScript& rule : set->scripts)
    if (CheckCondition(nullptr, rule)) return &rule;
  return nullptr;
}

KvScript KvScriptService::GetHeroScript(const RuleScript& rule) {
  KvScript script;
  script.rule = rule;
  AttachProfile(script);
  return script;
}

// Builds the path from the row's code: 105 gives "Script/Script105", and a Quest row whose quest
// is found adds "_Complete" or "_InProgress". A Quest row without a quest keeps the plain path and
// state None.
void KvScriptService::AttachProfile(KvScript& script) {
  std::string path = kProfilePath + std::to_string(script.rule.code);
  script.questState = KvQuestState::None;
  if (script.rule.type == ScriptType::Quest && questService) {
    if (auto quest = questService->GetQuest(script.rule.code)) {
      KvISharedRes* w = world();
      KvArea* area = w ? w->area() : nullptr;
      KvNpc* owner = area ? area->GetNpc(quest->owner) : nullptr;
      // Without its owner here the requirement cannot be read: the quest counts as still open.
      bool satisfied = owner && owner->questSatisfied;
      // This state comes from the owner's questSatisfied, not from the saved quest state, which
      // CheckCondition uses to shut out finished quests. Here Complete therefore means that the
      // requirement is met.
      script.questState = satisfied ? KvQuestState::Complete : KvQuestState::InProgress;
      path += satisfied ? "_Complete" : "_InProgress";
    }
  }
  script.profile = LoadProfile(path);
  if (!script.profile) log::error("no script profile for code ", script.rule.code);
}

std::shared_ptr<const KvScriptProfile> KvScriptService::LoadProfile(const std::string& path) {
  auto it = profiles.find(path);
  if (it != profiles.end()) return it->second;
  BlockLoadReport report;
  auto profile = BlockProfileLoader::Load<KvScriptProfile>(path, &report);
  profiles[path] = profile;
  return profile;
}

void KvScriptService::OnAreaStart() { CheckStartSceneScript(); }

// Announcing a row does not log it, so a Onetime row can be announced again at the next area start
// until DoneScript is called with its code.
void KvScriptService::CheckStartSceneScript() {
  const RuleScript* rule = GetCurrentHeroScript();
  KvISharedRes* w = world();
  if (rule && w) w->eventBus().onStartSceneScript.Fire(rule);
}

std::shared_ptr<KvScriptLogDAO> KvScriptService::GetLog(int code) const {
  return logRepository ? logRepository->Read(code) : nullptr;
}

// Code 0 is ignored. The first call for a code creates an entry with count 1, and each further
// call raises it, so three calls leave 3.
void KvScriptService::DoneScript(int code) {
  if (code == 0 || !logRepository) return;
  if (auto log = logRepository->Read(code)) {
    ++log->count;
    // The entry was changed in place, without a call to the repository, so the repository has to
    // be marked by hand.
    logRepository->dirty = true;
    return;
  }
  auto log = std::make_shared<KvScriptLogDAO>();
  log->no = code;
  log->count = 1;
  logRepository->Create(log);
}

}  // namespace kv
