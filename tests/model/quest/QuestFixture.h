// The quest and reward services wired by hand over one world double, with quest rows built in code:
// quest 41 asks 5 of material 31, quest 42 the rescue of pet 3, quest 43 has no request kind.
#pragma once
#include <vector>

#include "model/combat/EconomyServices.h"
#include "model/combat/ServiceDoubles.h"
#include "model/pet/KvPetService.h"
#include "model/quest/KvQuestService.h"
#include "model/quest/KvRewardService.h"

namespace kv::testing {

// Only the code matters to the quest service.
class FakeNpc : public FakeUnit {
public:
  explicit FakeNpc(int npcCode) : FakeUnit(KvUnitType::Npc, npcCode) {}
  int code() const override { return id.no; }
};

class QuestServices : public EconomyServices<FakeWorldSource> {
public:
  FakeWorld& world = source.world;
  KvPetRepository petRepo;
  KvPetService pets;
  KvRewardService rewards;
  KvQuestRepository questRepo;
  KvQuestService quests;
  std::vector<KvQuestDAO*> completed;
  std::vector<KvReward*> received;
  int materialUpdates = 0;

  QuestServices() {
    AddQuest(41, KvQuestReqType::Material, "31", "5");
    AddQuest(42, KvQuestReqType::RescuePet, "3", "");
    AddQuest(43, KvQuestReqType::None, "", "");
    RuleMaterial m;
    m.code = 31;
    rules.materials.Add(31, m);

    pets.repository.Set(&petRepo);
    pets.worldService.Set({&source});
    pets.ruleService.Set(&rules);
    rewards.artifactService.Set(&artifacts);
    rewards.materialService.Set(&materials);
    rewards.worldService.Set({&source});
    rewards.Initialize().Result();
    quests.repository.Set(&questRepo);
    quests.worldService.Set({&source});
    quests.ruleService.Set(&rules);
    quests.materialService.Set(&materials);
    quests.playerService.Set(&players);
    quests.rewardService.Set(&rewards);
    quests.petService.Set(&pets);

    world.bus.onNpcQuestComplete.Add(this, [this](KvQuestDAO* q) { completed.push_back(q); });
    world.bus.onRewardReceived.Add(this, [this](KvReward* r) { received.push_back(r); });
    world.bus.onMaterialUpdate.Add(this, [this] { ++materialUpdates; });
  }
  ~QuestServices() { world.bus.RemoveAll(this); }

  void AddQuest(int code, KvQuestReqType type, const char* v1, const char* v2) {
    RuleQuest q;
    q.code = code;
    q.type = type;
    q.v1 = v1;
    q.v2 = v2;
    rules.quests.Add(code, q);
  }

  // Chest amount of a material; 0 when it has no stack.
  int InChest(int code) const {
    auto stack = materials.GetAtChest(code);
    return stack ? stack->amount : 0;
  }
};

}  // namespace kv::testing
