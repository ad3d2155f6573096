/*
 * A quest record is created in progress and turns complete once, with both moments stamped from
 * the world clock. What it asks for lives in the rule row of the same code, whose values are read
 * as numbers at each check. IsSatisfied only looks, while CompleteQuest takes payment and changes
 * the record. CompleteQuest does not call IsSatisfied: a material quest is tested by the payment
 * itself, but for other kinds the caller has to check the condition beforehand.
 */
#include "model/quest/KvQuestService.h"

#include <stdexcept>

#include "foundation/core/Log.h"
#include "foundation/math/KvTime.h"
#include "foundation/math/KvUtil.h"
#include "model/context/KvWorldBus.h"

namespace kv {

KV_BEAN(KvQuestService)

namespace {
// The request's two numbers; false (logged) when the row's text is not a number.
bool ReadValues(const RuleQuest& rule, int& v1, int& v2) {
  try {
    v1 = rule.v1Int();
    // The second value is an amount and matters to material requests only; for other kinds its
    // text is not parsed, so it cannot make the read fail.
    v2 = rule.type == KvQuestReqType::Material ? rule.v2Int() : 0;
    return true;
  } catch (const std::invalid_argument& e) {
    log::error("Quest rule ", rule.code, ": ", e);
    return false;
  }
}
}  // namespace

const RuleQuest* KvQuestService::Rule(int code) const {
  const RuleQuest* rule = ruleService->quests.Find(code);
  if (!rule) log::error("No quest rule for ", code);
  return rule;
}

KvEventBus* KvQuestService::eventBus() const { return CurrentWorldBus(worldService.get()); }

// Uses the first source with a running world, rounded down, so 59.8 seconds gives 59. Without a
// world the result is 0.
int KvQuestService::Timestamp() const {
  for (KvIWorldSource* source : worldService) {
    if (KvISharedRes* world = source ? source->sharedWorld() : nullptr) {
      return KvUtil::Floor(world->time().timestamp());
    }
  }
  return 0;
}

KvQuestService::Ptr KvQuestService::AddNewQuest(const KvUnit& npc, int code) {
  // A quest is never reopened: a second opening (a replayed script) keeps the first record.
  if (Ptr existing = GetQuest(code)) {
    log::error("Quest ", code, " is already opened");
    return existing;
  }
  auto quest = std::make_shared<KvQuestDAO>();
  quest->code = code;
  quest->owner = npc.code();
  quest->state = KvQuestState::InProgress;
  quest->openAt = Timestamp();
  repository->Create(quest);
  return quest;
}

bool KvQuestService::IsSatisfied(const KvQuestDAO& quest) const {
  const RuleQuest* rule = Rule(quest.code);
  if (!rule) return false;
  int v1 = 0, v2 = 0;
  switch (rule->type) {
    case KvQuestReqType::Material: {
      if (!ReadValues(*rule, v1, v2)) return false;
      auto held = materialService->GetAtChest(v1);
      // Holding exactly the amount asked for is enough; a material with no chest record fails.
      return held && held->amount >= v2;
    }
    case KvQuestReqType::RescuePet: {
      if (!ReadValues(*rule, v1, v2)) return false;
      auto pet = petService->Get(v1);
      return pet && pet->owner == kHeroOwner;
    }
    default:
      log::error("Need request type check logic:", EnumName(rule->type));
      return false;
  }
}

KvQuestService::Ptr KvQuestService::GetInProgressNpcQuest(int npcCode) const {
  for (const Ptr& quest : repository->ReadAllIndex1(npcCode)) {
    if (quest->state == KvQuestState::InProgress) return quest;
  }
  return nullptr;
}

void KvQuestService::CompleteQuest(int code) {
  Ptr quest = GetQuest(code);
  // Stops a second call from charging the chest and firing the event again.
  if (!quest || quest->state != KvQuestState::InProgress) return;
  const RuleQuest* rule = Rule(code);
  if (!rule) return;
  if (rule->type == KvQuestReqType::Material) {
    int v1 = 0, v2 = 0;
    // Payment precedes the state change, so a failed one returns with the quest still in progress
    // and no event fired.
    if (!ReadValues(*rule, v1, v2) || !materialService->ReduceMaterialAtChest(v1, v2)) return;
  }
  quest->state = KvQuestState::Complete;
  quest->doneAt = Timestamp();
  repository->dirty = true;
  // Handlers get a raw pointer; the local shared pointer keeps the record alive while the event
  // fires.
  if (KvEventBus* bus = eventBus()) bus->onNpcQuestComplete.Fire(quest.get());
}

}  // namespace kv
