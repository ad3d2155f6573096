// The 73 topics of one game world, made empty together with the bus and never replaced.
// Units, records and rule rows travel as pointers (none where a topic allows it, as onHeroTarget
// and onAreaStart's gate); area keys and skill keys as values. The game-model types are only
// declared here, so this header stays below the model.
#pragma once
#include <vector>

#include "foundation/events/EventBusTopic.h"
#include "foundation/math/KvVec.h"

namespace kv {

class KvAreaKey;
class KvUnit;
class KvPet;
class KvEnemy;
class KvObject;
class KvResource;
class KvDropMaterial;
class KvDropItem;
class KvNpc;
class KvBuilding;
class KvBuildingWork;
class KvDamageSet;
class KvPotion;
class KvReward;
class KvQuestDAO;
class KvItemDAO;
class KvBuildingDAO;
class KvBuildingBpDAO;
class KvSkillKey;
class RuleScript;
enum class KvActionHistoryType : int;

class KvEventBus {
public:
  KvEventBus();
  KvEventBus(const KvEventBus&) = delete;
  KvEventBus& operator=(const KvEventBus&) = delete;

  // Drops every handler that owner added to any topic (call it before the owner is destroyed).
  void RemoveAll(const void* owner);
  const std::vector<EventBusTopicBase*>& topics() const { return topics_; }

  EventBusTopic<> onChangeState;
  EventBusTopic<> onTimeChange;
  EventBusTopic<KvAreaKey, KvAreaKey> onAreaEnd;                // from, to
  EventBusTopic<KvAreaKey> onAreaTearDown;
  EventBusTopic<KvAreaKey, KvAreaKey, KvUnit*> onAreaStart;     // from, to, gate (or none)
  EventBusTopic<KvAreaKey> onAreaExpand;
  EventBusTopic<> onAreaLandUpdate;
  EventBusTopic<KvAreaKey> onNewWaypoint;
  EventBusTopic<> onHeroDead;
  EventBusTopic<> onHeroBack;
  EventBusTopic<> onHeroSleep;
  EventBusTopic<> onHeroWakeup;
  EventBusTopic<KvUnit*> onHeroTarget;                          // none when cleared
  EventBusTopic<> onHeroExpUp;
  EventBusTopic<> onHeroLevelUp;
  EventBusTopic<> onHeroUpdated;
  EventBusTopic<> onHeroAuraUpdated;
  EventBusTopic<> onHeroStatUpdated;
  EventBusTopic<> onBonusLifeFired;
  EventBusTopic<KvPet*> onPetActorReturn;
  EventBusTopic<KvDamageSet*> onAttack;
  EventBusTopic<KvEnemy*> onEnemyBorn;
  EventBusTopic<KvEnemy*> onEnemyDead;
  EventBusTopic<KvEnemy*> onEnemyActorReturn;
  EventBusTopic<KvObject*> onObjectBorn;
  EventBusTopic<KvObject*> onObjectDead;
  EventBusTopic<KvObject*> onObjectActorReturn;
  EventBusTopic<KvResource*> onResourceBorn;
  EventBusTopic<KvResource*> onResourceDead;
  EventBusTopic<KvResource*> onResourceActorReturn;
  EventBusTopic<KvVec, KvDropMaterial*> onDropMaterialBorn;     // thrown from, material
  EventBusTopic<KvDropMaterial*> onDropMaterialDead;
  EventBusTopic<KvDropMaterial*> onDropMaterialActorReturn;
  EventBusTopic<KvVec, KvDropItem*> onDropItemBorn;             // thrown from, item
  EventBusTopic<KvDropItem*> onDropItemDead;
  EventBusTopic<KvDropItem*> onDropItemActorReturn;
  EventBusTopic<KvNpc*> onNpcBorn;
  EventBusTopic<KvNpc*> onNpcDead;
  EventBusTopic<KvNpc*> onNpcRemoved;
  EventBusTopic<KvNpc*> onNpcActorReturn;
  EventBusTopic<KvQuestDAO*> onNpcQuestComplete;
  EventBusTopic<> onMaterialUpdate;
  EventBusTopic<> onItemUpdate;
  EventBusTopic<KvItemDAO*> onItemDeleted;
  EventBusTopic<> onPickaxeLevelUp;
  EventBusTopic<> onUnlockPointUpdate;
  EventBusTopic<int> onUnlock;                                  // unlock number
  EventBusTopic<KvPotion*> onPotionGet;
  EventBusTopic<KvPotion*> onPotionDrink;
  EventBusTopic<KvReward*> onRewardReceived;
  EventBusTopic<KvBuilding*> onBuildingBorn;
  EventBusTopic<KvBuilding*> onBuildingDead;
  EventBusTopic<KvBuilding*> onBuildingActorReturn;
  EventBusTopic<KvBuilding*, KvBuildingWork*> onBuildingWorkStart;
  EventBusTopic<KvBuilding*, KvBuildingWork*> onBuildingWorkComplete;
  EventBusTopic<KvBuildingBpDAO*> onNewBuildingBp;
  EventBusTopic<KvBuildingDAO*> onBuildingLevelUp;
  EventBusTopic<KvPet*> onNewPet;
  EventBusTopic<KvItemDAO*> onItemNew;
  EventBusTopic<KvItemDAO*> onItemEquip;
  EventBusTopic<KvItemDAO*> onItemDetach;
  EventBusTopic<KvSkillKey> onSkillEquip;
  EventBusTopic<const RuleScript*> onStartSceneScript;
  EventBusTopic<const RuleScript*> onScriptPlayStart;
  EventBusTopic<const RuleScript*> onScriptPlayDone;
  EventBusTopic<> onMonologueStart;
  EventBusTopic<> onMonologueDone;
  EventBusTopic<> onInteractiveMenuStart;
  EventBusTopic<> onInteractiveMenuDone;
  EventBusTopic<KvActionHistoryType> onActionHistory;
  EventBusTopic<int> onEquipArtifact;                           // artifact code
  EventBusTopic<int> onDetachArtifact;                          // artifact code
  EventBusTopic<int> onNewArtifact;                             // artifact code

private:
  std::vector<EventBusTopicBase*> topics_;
};

}  // namespace kv
