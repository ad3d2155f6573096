// The script service on the game's model beans: rule rows built in code, a running world double
// with a hero and a current area (act 2, level 3), and known facts for every condition kind.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaService.h"
#include "model/building/KvBuildingDAO.h"
#include "model/building/KvBuildingService.h"
#include "model/hero/KvHero.h"
#include "model/hero/ModelDoubles.h"
#include "model/history/KvHistoryService.h"
#include "model/history/WorldDoubles.h"
#include "model/material/KvMaterialRepository.h"
#include "model/npc/KvNpc.h"
#include "model/npc/KvNpcService.h"
#include "model/pet/KvPetRepository.h"
#include "model/quest/KvQuestService.h"
#include "script/service/KvScriptService.h"

namespace scripttest {

using namespace kv;

// Builds a rule row as if it came from the table. The list of conditions may be shorter than
// three, and a row given none passes on its conditions.
inline RuleScript Row(int code, KvUnitKey owner, ScriptPriority priority = ScriptPriority::Normal,
                      ScriptFireType fire = ScriptFireType::Normal, ScriptType type = ScriptType::Light,
                      std::vector<KvScriptCondition> conditions = {}) {
  RuleScript r;
  r.code = code;
  r.unitType = owner.type;
  r.unitCode = owner.no;
  r.priority = priority;
  r.fire = fire;
  r.type = type;
  // Pads a short list with default conditions so that the three indexed reads below are valid;
  // entries after the third are dropped.
  conditions.resize(3);
  r.condition1Type = conditions[0].type;
  r.condition1Value = conditions[0].value;
  r.condition2Type = conditions[1].type;
  r.condition2Value = conditions[1].value;
  r.condition3Type = conditions[2].type;
  r.condition3Value = conditions[2].value;
  // The row was not read from a table, so the hook is called by hand, and last, when all the
  // fields it might look at are set.
  r.OnAfterRead();
  return r;
}

// Rule tables filled in the constructor with just the codes the tests name; its Initialize loads
// nothing and reports success at once.
class ScriptRules : public RuleService {
public:
  engine::Task<bool> Initialize() { co_return true; }
  ScriptRules() {
    for (int act : {0, 1, 2}) acts.Add(act, RuleAct{act, 9});
    // 21 and 55 share a category and 40 is the scroll. Condition tests rely on this: the chest
    // gets some of 21 and 40 but an empty stack of 55.
    for (auto [code, category] : {std::pair{21, KvResourceCategory::Nature}, {40, KvResourceCategory::Scroll},
                                  {55, KvResourceCategory::Nature}}) {
      RuleMaterial m;
      m.code = code;
      m.category = category;
      materials.Add(code, m);
    }
    // The same code as kNpc in the fixture; the two must stay equal for Npc() to build its NPC
    // from this rule.
    npc.Add(12, RuleNpc{12, KvNpcAIPattern::None, KvWalkSpeed::Slow});
    quests.Add(45, RuleQuest{45, KvQuestReqType::Material, "21", "1"});
  }
  void AddScript(const RuleScript& row) {
    KvUnitKey key = row.unitKey();
    // The set for a unit is made on its first row, and later rows are appended, so the order of
    // AddScript calls is the table order that the hero's choice depends on.
    scripts.GetOrAdd(key, [](const KvUnitKey& k) { return RuleScriptSet(k); }).scripts.push_back(row);
  }
};

// Holds plain pointers to models that the fixture owns. They are null until SetUp fills them, and
// TearDown nulls them again before the models go.
class ScriptWorld : public kv::testing::WorldWithPlayer {
public:
  KvHero* heroModel = nullptr;
  KvArea* areaModel = nullptr;
  KvHero* hero() override { return heroModel; }
  KvArea* area() override { return areaModel; }
};

// Makes the world double reachable as a bean. sharedWorld hands out the address of a member, so
// that pointer is good just as long as the bean lives.
class ScriptWorldHolder : public Bean, public KvIWorldSource {
public:
  ScriptWorld world;
  KvISharedRes* sharedWorld() override { return &world; }
};

// The model beans the script service reads, with the rules above; the caller adds its world holder.
inline std::vector<BeanRow> ScriptModelRows() {
  auto rows = kv::testing::AreaLootRows();
  for (const BeanRow& row :
       kv::testing::GameRows({"KvNpcService", "KvNpcRepository", "KvQuestService", "KvQuestRepository",
                              "KvHistoryService", "KvActionHistoryRepository", "KvPlayHistoryRepository",
                              "KvPlaySummaryRepository", "KvBuildingService", "KvBuildingRepository", "KvPetService",
                              "KvPetRepository", "KvAreaService", "KvAreaRepository", "KvScriptLogRepository",
                              "KvScriptService", "KvRewardService", "KvArtifactService", "KvArtifactRepository",
                              "KvPlayerService", "KvPlayerRepository", "StringBundleService", "SettingService"}))
    rows.push_back(row);
  // The bean carries the name RuleService but is built as ScriptRules, so a lookup by the base
  // type finds the test tables and SetUp can cast the result down to add rows.
  rows.push_back({BeanKind::Service, "RuleService", MakeBeanDef<ScriptRules>()});
  return rows;
}

class ScriptServiceTest : public ::testing::Test {
protected:
  static constexpr int kNpc = 12;
  // Condition values write an area as act * 100 + level, so this one is "203" in the tests, and
  // "204" is an area the hero is not in.
  const KvAreaKey here{2, 3};

  void SetUp() override {
    auto rows = ScriptModelRows();
    rows.push_back(BeanRowOf<ScriptWorldHolder>(BeanKind::Service));
    // The world holder has to be in the rows before Reset, and the lookups come after Initialize
    // has finished; Result() takes the outcome of that task.
    BeanContainer::Reset(rows);
    ASSERT_TRUE(BeanContainer::Initialize().Result());
    holder = BeanContainer::GetBean<ScriptWorldHolder>();
    service = BeanContainer::GetBean<KvScriptService>();
    rules = dynamic_cast<ScriptRules*>(BeanContainer::GetBean<RuleService>());
    ASSERT_TRUE(holder && service && rules);

    heroRecord->no = 1;
    heroRecord->stats.totalLife = 100;
    Get<KvHeroRepository>().Create(heroRecord);
    hero = std::make_unique<KvHero>(heroRecord);
    // The model and the fixture share heroRecord, so a test can change the hero's stats through
    // the record after the model is built.
    hero->SetActor(&heroActor);
    holder->world.heroModel = hero.get();

    auto areaRecord = std::make_shared<KvAreaDAO>();
    areaRecord->key = here;
    // The one flag set on the area: conditions asking for its absence fail, those asking about
    // BossEndTalk pass.
    areaRecord->AddFlag(KvAreaFlag::BossStartTalk);
    area = std::make_unique<KvArea>(areaRecord, nullptr);
    area->Boot(holder->world);
    holder->world.areaModel = area.get();
  }
  void TearDown() override {
    // The order matters: first the world lets go of its pointers, then the models are destroyed,
    // and the container goes last because holder, and the world inside it, belong to a bean.
    holder->world.areaModel = nullptr;
    holder->world.heroModel = nullptr;
    npc.reset();
    area.reset();
    hero.reset();
    BeanContainer::Reset();
  }

  template <class T>
  T& Get() {
    return *BeanContainer::GetBean<T>();
  }
  ScriptWorld& world() { return holder->world; }

  // The NPC of code 12 in the village, with that many finished talks.
  KvNpc& Npc(int talkCount = 0) {
    // An existing record is reused, so repeated calls change the talk count of one NPC and do not
    // add a second.
    auto record = Get<KvNpcService>().Get(kNpc);
    if (!record) record = Get<KvNpcService>().NewNpc(KvAreaKey::village, kNpc, {4, 5});
    record->talkCount = talkCount;
    // Replaces the previous model. A reference from an earlier call dangles afterwards unless
    // something else, such as the area's npcs, shares the old one.
    npc = std::make_shared<KvNpc>(record);
    npc->Boot(world());
    return *npc;
  }
  void Log(int code, int times) {
    // Goes through DoneScript, the service's own way to count a play; zero times leaves the code
    // without a log.
    for (int i = 0; i < times; ++i) service->DoneScript(code);
  }

  ScriptWorldHolder* holder = nullptr;
  KvScriptService* service = nullptr;
  ScriptRules* rules = nullptr;
  std::shared_ptr<KvHeroDAO> heroRecord = std::make_shared<KvHeroDAO>();
  std::unique_ptr<KvHero> hero;
  kv::testing::FakeHeroActor heroActor;
  std::unique_ptr<KvArea> area;
  std::shared_ptr<KvNpc> npc;
};

}  // namespace scripttest
