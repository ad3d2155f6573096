// Chooses the cut-scene script a unit plays from the rows of the "Script" table: tests each row's
// fire type, quest state and up to three conditions, picks an NPC's row by priority with a shuffle
// among equals and the hero's first passing row, loads the row's profile ("Script/Script{code}",
// cached, missing ones too) and keeps the play log. On every area start and after the world has
// booted it announces the first passing hero row (onStartSceneScript).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/area/KvAreaService.h"
#include "model/building/KvBuildingService.h"
#include "model/context/KvIWorldSource.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"
#include "model/npc/KvNpcService.h"
#include "model/pet/KvPetService.h"
#include "model/quest/KvQuestService.h"
#include "model/rules/RuleService.h"
#include "model/save/KvScriptLogDAO.h"
#include "model/world/WorldService.h"
#include "script/KvScript.h"

namespace kv {

class KvEventBus;
class KvISharedRes;
class KvNpc;
class KvUnit;

class KvScriptService : public Bean {
  KV_BEAN_CLASS(KvScriptService)

public:
  static constexpr const char* kProfilePath = "Script/Script";

  AutoWired<RuleService> ruleService{this};
  AutoWired<WorldService> worldService{this};
  AutoWired<std::vector<KvIWorldSource*>> worldSources{this};
  AutoWired<KvQuestService> questService{this};
  AutoWired<KvMaterialService> materialService{this};
  AutoWired<KvBuildingService> buildingService{this};
  AutoWired<KvNpcService> npcService{this};
  AutoWired<KvScriptLogRepository> logRepository{this};
  AutoWired<KvHistoryService> historyService{this};
  AutoWired<KvPetService> petService{this};
  AutoWired<KvAreaService> areaService{this};

  using Checker = std::function<bool(KvUnit* unit, const RuleScript& rule, const KvScriptCondition& condition)>;

  KvScriptService();
  void PostInitialize();

  // The script an NPC plays now, or null (no rows, or none passes).
  std::unique_ptr<KvScript> GetScript(KvNpc& npc);
  // The first hero row, in table order, whose conditions pass without a unit; null when none does.
  const RuleScript* GetCurrentHeroScript();
  KvScript GetHeroScript(const RuleScript& rule);
  void CheckStartSceneScript();
  bool CheckCondition(KvUnit* unit, const RuleScript& rule);

  std::shared_ptr<KvScriptLogDAO> GetLog(int code) const;
  void DoneScript(int code);

  // The profile at a resource path, cached for the rest of the run, a missing one as null.
  std::shared_ptr<const KvScriptProfile> LoadProfile(const std::string& path);

  std::map<std::string, std::shared_ptr<const KvScriptProfile>> profiles;
  std::map<ScriptConditionType, Checker> conditionCheckers;

private:
  void RegisterCheckers();
  void AttachProfile(KvScript& script);
  KvISharedRes* world() const;
  void OnAreaStart();
  int LogCount(int code) const;
  int ChestAmount(int code) const;

  // The world each subscription was made on, so a new world's bus gets its own.
  std::vector<KvEventBus*> subscribed_;
};

}  // namespace kv
