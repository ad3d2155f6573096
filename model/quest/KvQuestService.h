// Opens the quests NPCs give through scripts, tells whether an open quest's request is met and
// completes it (taking the materials asked for from the chest).
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/context/KvIWorldSource.h"
#include "model/material/KvMaterialService.h"
#include "model/pet/KvPetService.h"
#include "model/player/KvPlayerService.h"
#include "model/quest/KvQuestRepository.h"
#include "model/quest/KvRewardService.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvUnit.h"

namespace kv {

class KvEventBus;

class KvQuestService : public Bean {
  KV_BEAN_CLASS(KvQuestService)

public:
  using Ptr = std::shared_ptr<KvQuestDAO>;
  // The value of a pet record's owner once the pet is the hero's.
  static constexpr int kHeroOwner = 1;

  AutoWired<KvQuestRepository> repository{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};
  AutoWired<KvMaterialService> materialService{this};
  AutoWired<KvPlayerService> playerService{this};
  AutoWired<KvRewardService> rewardService{this};
  AutoWired<KvPetService> petService{this};

  Ptr GetQuest(int code) const { return repository->Read(code); }
  void Delete(int code) { repository->Delete(code); }
  // Opened by npc (its code is the owner). A code already opened keeps its record, which is returned.
  Ptr AddNewQuest(const KvUnit& npc, int code);
  // False for a quest without a rule row.
  bool IsSatisfied(const KvQuestDAO& quest) const;
  bool IsSatisfied(const Ptr& quest) const { return quest && IsSatisfied(*quest); }
  // The first open quest of that NPC, or none.
  Ptr GetInProgressNpcQuest(int npcCode) const;
  // Only an open quest; a material quest the chest cannot pay stays open.
  void CompleteQuest(int code);

private:
  const RuleQuest* Rule(int code) const;
  int Timestamp() const;
  KvEventBus* eventBus() const;
};

}  // namespace kv
