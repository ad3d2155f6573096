// The run-time NPC: wraps its record, walks to and talks with the hero through its actor, keeps the
// quest it gave and whether that quest can be handed in, and carries its optional behaviour.
// An NPC cannot be hurt and never dies in combat; Kill only ends its actor.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/context/KvIWorldSource.h"
#include "model/npc/KvINpcActor.h"
#include "model/npc/KvNpcDAO.h"
#include "model/quest/KvQuestService.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvNpc : public KvUnit, public WiredObject {
public:
  static constexpr int kLife = 100;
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

  engine::Vec3 camFocusPos() const override { return {dao->pos.x, dao->pos.y, 0}; }
  engine::Vec3 talkBoxPos() const override;
  int no() const override { return dao->no; }
  int code() const override { return dao->code; }
  KvUnitType type() const override { return KvUnitType::Npc; }
  KvUnitKey key() const override { return {KvUnitType::Npc, dao->no}; }
  KvVec pos() const override { return dao->pos; }
  void pos(KvVec p) { dao->pos = p; }
  KvVec gatePos() const override { return dao->pos; }
  KvVec direction() const override { return direction_; }
  void direction(KvVec d) { direction_ = d; }
  KvVec size() const override { return KvVec::one; }
  KvStats* stats() override { return nullptr; }
  KvIUnitActorCore* core() override { return actor ? actor->core() : nullptr; }
  KvISharedRes* ws() override { return ws_; }
  KvUnitState state() const override { return state_; }
  float radius() const override { return 0.5f; }
  float hpRate() const override { return static_cast<float>(hp_) / kLife; }
  int hp() const override { return hp_; }
  int totalLife() const override { return kLife; }

  void WalkTo(KvVec to) override;
  bool IsDead() const override { return false; }
  void SetState(KvUnitState state) override;
  void SetPosition(KvVec pos) override;
  void SetFaceSide(KvUnitFaceSide side) override;
  void OnTick(const KvTime& time) override;
  // The hero walks up to the NPC and then talks.
  void OnTarget(KvHero* hero) override;
  // The current world's hero starts the talk that plays the NPC's script.
  void OnTouch();
  void PlayAction(KvUnitActionPtr action) override;
  void PlayActions(std::vector<KvUnitActionPtr> actions) override;
  void Kill() override;
  void LookAt(KvVec to) override;
  std::string GetName() const override;
  float Hit(KvDamageSet&) override { return 0; }
  void Attack(KvUnit&, KvDamageSet&) override {}
  void OnActionStart(const KvUnitAction&) {}
  void OnActionDone(const KvUnitAction&) {}

  std::shared_ptr<KvNpcDAO> dao;
  KvINpcActor* actor = nullptr;
  const RuleNpc* rule = nullptr;
  // The open quest this NPC gave, or none; whether its request is met.
  std::shared_ptr<KvQuestDAO> quest;
  bool questSatisfied = false;
  std::unique_ptr<KvINpcAI> ai;
  // World timestamp of the next quest check.
  float nextQuestUpdated = 0;
  LazyWired<RuleService> ruleService{this};
  LazyWired<KvQuestService> questService{this};
  LazyWired<std::vector<KvIWorldSource*>> worldService{this};
  LazyWired<StringBundleService> sb{this};

private:
  void TellQuestUpdate();

  KvVec direction_;
  KvUnitState state_ = KvUnitState::Idle;
  KvISharedRes* ws_ = nullptr;
  int hp_ = kLife;
  // Actions outlive the NPC in the actor's queue; their callbacks hold it weakly.
  std::shared_ptr<KvNpc*> self_;
};

}  // namespace kv
