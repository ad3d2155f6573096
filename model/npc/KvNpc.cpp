/*
 * Runs one NPC between its record, its scene actor and the hero. Boot binds the world and the rule
 * row, SetActor then picks the behaviour from that row, so Boot has to come first. OnTick drives
 * the behaviour and a throttled quest check while an actor is bound. A touch goes through the
 * hero's actions: OnTarget makes the hero walk up, and the end of that walk calls OnTouch, which
 * starts the talk.
 */
#include "model/npc/KvNpc.h"

#include "foundation/core/Log.h"
#include "foundation/math/KvTime.h"
#include "model/context/KvISharedRes.h"
#include "model/hero/KvHero.h"
#include "model/npc/KvNpcAIFactory.h"
#include "model/unit/KvUnitAction.h"

namespace kv {

// self_ owns only a slot that holds `this`, not the NPC itself. The slot dies with the NPC, so a
// weak copy tells a late callback that the NPC is gone.
KvNpc::KvNpc(std::shared_ptr<KvNpcDAO> record)
    : KvRecordUnit(std::move(record)), self_(std::make_shared<KvNpc*>(this)) {
  state_ = KvUnitState::Idle;
  Wire();
}

KvNpc::~KvNpc() = default;

void KvNpc::Boot(KvISharedRes& world) {
  ws_ = &world;
  state_ = KvUnitState::Idle;
  rule = ruleService ? ruleService->npc.Find(dao->code) : nullptr;
  // A save may name a code the tables lost; such an NPC still stands and talks, without behaviour.
  if (!rule) log::error("No npc rule for ", dao->code);
  RefreshQuest();
}

void KvNpc::SetActor(KvINpcActor* a) {
  actor = a;
  ai = KvNpcAIFactory::GetAI(rule ? rule->ai : KvNpcAIPattern::None);
  if (ai) ai->Boot(*this);
}

void KvNpc::RemoveActor() {
  actor = nullptr;
  ai.reset();
}

void KvNpc::WalkTo(KvVec to) {
  auto walk = std::make_shared<KvUnitAction>();
  walk->type = KvUnitActionType::Walk;
  walk->to = to;
  PlayActions({walk});
}

void KvNpc::OnTick(const KvTime& time) {
  // A quest check that falls due while a script plays is not lost: it runs on the first tick after
  // the script.
  if (!ws_ || ws_->isScriptPlaying() || !actor) return;
  if (ai) ai->OnTick(time);
  float now = time.timestamp();
  // A check at timestamp 10 sets the next to 11; a tick at exactly 11 still passes, and the first
  // one after it checks.
  if (nextQuestUpdated < now) {
    RefreshQuest();
    nextQuestUpdated = now + kQuestCheckInterval;
  }
}

void KvNpc::RefreshQuest() {
  if (quest) {
    if (quest->state == KvQuestState::InProgress) {
      bool was = questSatisfied;
      questSatisfied = questService && questService->IsSatisfied(*quest);
      if (questSatisfied != was) TellQuestUpdate();
    } else {
      // Handed in: the next open quest is taken up on a later check.
      quest = nullptr;
      questSatisfied = false;
      TellQuestUpdate();
    }
    return;
  }
  questSatisfied = false;
  quest = questService ? questService->GetInProgressNpcQuest(dao->code) : nullptr;
  // A quest taken up here counts as unsatisfied until the next check compares its request.
  if (quest) TellQuestUpdate();
}

void KvNpc::TellQuestUpdate() {
  if (actor) actor->OnQuestUpdate();
}

void KvNpc::OnTarget(KvHero* hero) {
  if (!hero) return;
  auto walk = std::make_shared<KvUnitAction>();
  walk->type = KvUnitActionType::Walk;
  walk->target = key();
  walk->to = dao->pos;
  walk->range = kTalkRange;
  std::weak_ptr<KvNpc*> me = self_;
  walk->onDone = [me] {
    if (auto npc = me.lock()) (*npc)->OnTouch();
  };
  hero->PlayAction(walk);
}

void KvNpc::OnTouch() {
  KvISharedRes* world = worldService.empty() ? nullptr : worldService[0]->sharedWorld();
  KvHero* hero = world ? world->hero() : nullptr;
  if (!hero) return;
  auto talk = std::make_shared<KvUnitAction>();
  talk->type = KvUnitActionType::Talk;
  talk->target = key();
  talk->irrevocable = true;
  hero->PlayAction(talk);
}

void KvNpc::Kill() {
  if (actor) actor->OnDead();
}

}  // namespace kv
