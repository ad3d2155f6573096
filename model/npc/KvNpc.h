// The run-time NPC: wraps its record, walks to and talks with the hero through its actor, keeps the
// quest it gave and whether that quest can be handed in, and carries its optional behaviour.
// An NPC cannot be hurt and never dies in combat; Kill only ends its actor.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/context/KvIWorldSource.h"
#include "model/npc/KvINpcActor.h"
#include "model/npc/KvNpcDAO.h"
#include "model/quest/KvQuestService.h"
#include "model/rules/RuleService.h"
#include "model/unit/KvRecordUnit.h"

namespace kv {

class KvNpc : public KvRecordUnit<KvNpcDAO, RuleNpc, KvINpcActor, KvUnitType::Npc> {
public:
  static constexpr int kLife = kFullLife;
  // How close the hero walks before it talks.
  static constexpr float kTalkRange = 1.5f;
  // Game seconds between two quest checks.
  static constexpr float kQuestCheckInterval = 1;

  explicit KvNpc(std::shared_ptr<KvNpcDAO> dao);
  ~KvNpc() override;

  void Boot(KvISharedRes& ws);
  // Makes and boots the behaviour of the rule's pattern, when the factory gives one.
  void SetActor(KvINpcActor* actor);
  void RemoveActor();
  // Re-reads the held quest, or takes up the NPC's next open one; tells the actor what changed.
  void RefreshQuest();

  using KvRecordUnit::direction;
  using KvRecordUnit::pos;

  void WalkTo(KvVec to) override;
  void OnTick(const KvTime& time) override;
  // The hero walks up to the NPC and then talks.
  void OnTarget(KvHero* hero) override;
  // The current world's hero starts the talk that plays the NPC's script.
  void OnTouch();
  void Kill() override;
  void OnActionStart(const KvUnitAction&) {}
  void OnActionDone(const KvUnitAction&) {}

  // The open quest this NPC gave, or none; whether its request is met.
  std::shared_ptr<KvQuestDAO> quest;
  bool questSatisfied = false;
  std::unique_ptr<KvINpcAI> ai;
  // World timestamp of the next quest check.
  float nextQuestUpdated = 0;
  LazyWired<KvQuestService> questService{this};
  LazyWired<std::vector<KvIWorldSource*>> worldService{this};

private:
  void TellQuestUpdate();

  // Actions outlive the NPC in the actor's queue; their callbacks hold it weakly.
  std::shared_ptr<KvNpc*> self_;
};

}  // namespace kv
