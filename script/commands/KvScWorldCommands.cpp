/*
 * Gives each world-changing command block a play routine and registers it with the script
 * presenter. A routine finds what it needs through the presenter (world, current area, services)
 * or through BeanContainer, acts, and returns so that the presenter can go on to the next block.
 * When something it needs is missing it ends early, in some cases with a log line, and the script
 * continues. Popups and the review are awaited, while backup and the scene switch are started
 * without waiting. Rewards are only queued here, in the presenter's list, and granted when the
 * whole script ends.
 */
#include "script/commands/KvScWorldCommands.h"

#include <memory>

#include "foundation/core/Log.h"
#include "foundation/util/AsyncRunner.h"
#include "model/area/KvArea.h"
#include "model/artifact/KvArtifactService.h"
#include "model/hero/KvHero.h"
#include "model/npc/KvNpc.h"
#include "model/npc/KvNpcService.h"
#include "model/pet/KvPet.h"
#include "model/pet/KvPetService.h"
#include "model/save/WorldSaveService.h"
#include "online/account/AccountService.h"
#include "online/auth/KvuAuthPresenter.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/world/WorldPresenter.h"
#include "script/presenter/KvScriptPresenter.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/review/ReviewPresenter.h"

namespace kv {

namespace {

// Seconds a move holds the script, spent even when the NPC already was in the target area.
constexpr float kMoveNpcWait = 0.1f;
constexpr float kAfterPopup = 0.25f;
// What a random artifact reward becomes when the player owns every artifact.
constexpr int kNoArtifactMaterial = 52;
constexpr int kNoArtifactAmount = 3;

// Null until the presenter has a world and that world has an area, so callers test the result
// before use.
KvArea* AreaOf(KvScriptPresenter* p) { return p->world ? p->world->area() : nullptr; }

// The position a marker names plus the offset; the offset alone (from the map's origin) when the
// marker names nothing, which GetPos has logged.
KvVec PosOf(KvScriptPresenter* p, const std::string& marker, KvVec offset) {
  // With the marker at (10, 5) and an offset of (2, 1) the result is (12, 6); with a marker that
  // names nothing it is (2, 1).
  KvVec at;
  if (p->GetPos(marker, offset.x, offset.y, at)) return at;
  return offset;
}

// A new run-time NPC over the record, booted and shown in the current area.
void BringIn(KvScriptPresenter* p, KvArea& area, std::shared_ptr<KvNpcDAO> record) {
  // The NPC shares the record with its other holders, so later changes to the record reach the
  // live NPC. Boot comes before AddNpc so that the area receives an NPC that already knows its
  // world.
  auto npc = std::make_shared<KvNpc>(std::move(record));
  npc->Boot(*p->world);
  area.AddNpc(npc, true);
}

engine::Routine PlayChangeArea(KvScriptPresenter* p, const KvScChangeArea* b) {
  if (p->world) p->world->ChangeArea({KvAreaKey::From(b->area.value()), KvAreaEntranceMethod::Gate});
  co_return;
}

engine::Routine PlayMoveNpc(KvScriptPresenter* p, const KvScMoveNpc* b) {
  auto* service = BeanContainer::GetBean<KvNpcService>();
  KvArea* area = AreaOf(p);
  const KvAreaKey to = KvAreaKey::From(b->area.value());
  // The record is looked up by number in the service, not among the live NPCs, so an NPC that
  // stands in another area can be moved too.
  std::shared_ptr<KvNpcDAO> record = service ? service->Get(b->target.value().no) : nullptr;
  if (!record) {
    log::error("can not found npc ", b->target.value().ToString());
    co_return;
  }
  if (area && !(record->area == to)) {
    // Taken before ChangeArea, while the record still names the old area; afterwards the departure
    // could not be told from a move between two other areas.
    const bool wasHere = record->area == area->key();
    service->ChangeArea(record, to);
    record->pos = PosOf(p, b->marker.value(), b->offset.value());
    // With the world in area 3, a move from 5 to 3 brings a live NPC in, a move from 3 to 5 takes
    // it out, and a move from 5 to 6 touches the record alone. The GetNpc test keeps a second live
    // NPC from being made for the same number.
    if (to == area->key()) {
      if (!area->GetNpc(record->no)) BringIn(p, *area, record);
    } else if (wasHere) {
      area->RemoveNpc(record->no);
    }
  }
  co_await engine::WaitSeconds{kMoveNpcWait};
}

engine::Routine PlayNewNpc(KvScriptPresenter* p, const KvScNewNpc* b) {
  auto* service = BeanContainer::GetBean<KvNpcService>();
  KvArea* area = AreaOf(p);
  const int code = b->code.value();
  // An existing record of that code ends the command, so playing the block again does not create
  // the NPC twice.
  if (!service || !area || service->Get(code)) co_return;
  // A live NPC of that code left over in the area would hold the new one off.
  if (area->GetNpc(code)) area->RemoveNpc(code);
  BringIn(p, *area, service->NewNpc(area->key(), code, PosOf(p, b->marker.value(), b->offset.value())));
  co_return;
}

engine::Routine PlayRemoveNpc(KvScriptPresenter* p, const KvScRemoveNpc* b) {
  KvArea* area = AreaOf(p);
  const int code = b->code.value();
  // Only an NPC live in the current area can be removed; for one elsewhere the command logs the
  // miss and leaves its record alone.
  KvNpc* npc = area ? area->GetNpc(code) : nullptr;
  if (!npc) {
    log::error("can not found npc ", code);
    co_return;
  }
  // Kill needs the live object, so it comes before RemoveNpc. The raw pointer is not used after
  // that call, since the area may have held the last reference.
  npc->Kill();
  // Out of the area as well as off the screen: it must never be found again, and a later NewNpc of
  // the same code is then the only one.
  area->RemoveNpc(code);
  // The record goes last. PlayNewNpc refuses a code that still has one, so without this step the
  // NPC could not be created again.
  if (auto* service = BeanContainer::GetBean<KvNpcService>()) service->Delete(code);
}

engine::Routine PlayNewPet(KvScriptPresenter* p, const KvScNewPet* b) {
  auto* service = BeanContainer::GetBean<KvPetService>();
  KvHero* hero = p->world ? p->world->hero() : nullptr;
  const int code = b->code.value();
  if (!service || !hero) co_return;
  // One pet per code: the saved records are searched, so a pet that has a record but is not live
  // in the world also blocks a new one.
  for (const auto& record : service->repository->ReadAll())
    if (record && record->code == code) co_return;
  auto record = service->NewPet(code, PosOf(p, b->marker.value(), b->offset.value()));
  if (!record) co_return;
  auto pet = std::make_unique<KvPet>(record);
  pet->Boot(*p->world);
  // The code is entered in the hero's data as well as the pet in the world. The world takes
  // ownership with the move, so pet is empty after the next line.
  hero->dao->AddPet(code);
  p->world->AddPet(std::move(pet));
}

engine::Routine PlayRemoveMaterial(KvScriptPresenter* p, const KvScRemoveMaterial* b) {
  // Takes the whole stack: with 7 in the chest it reduces by 7. No stack of that code means
  // nothing to do, and nothing is logged.
  if (auto stack = p->materialService ? p->materialService->GetAtChest(b->code.value()) : nullptr)
    p->materialService->ReduceMaterialAtChest(b->code.value(), stack->amount);
  co_return;
}

engine::Routine PlayAddAreaFlag(KvScriptPresenter* p, const KvScAddAreaFlag* b) {
  if (KvArea* area = AreaOf(p)) area->dao->AddFlag(b->flag.value());
  co_return;
}

engine::Routine PlayHistory(KvScriptPresenter* p, const KvScHistory* b) {
  if (p->historyService) p->historyService->AddActionHistory(b->history.value());
  co_return;
}

engine::Routine PlayOpenPortal(KvScriptPresenter* p, const KvScOpenPortal* b) {
  KvArea* area = AreaOf(p);
  if (!area) co_return;
  // An exception is logged here and goes no further, so a portal that fails to open does not end
  // the script.
  try {
    area->OpenPortal(b->code.value(), b->value.value());
  } catch (const std::exception& e) {
    log::error("OpenPortal ", b->code.value(), ": ", e.what());
  }
}

engine::Routine PlayRecoverHero(KvScriptPresenter* p) {
  if (KvHero* hero = p->world ? p->world->hero() : nullptr) hero->dao->stats.RecoverAll();
  co_return;
}

engine::Routine PlayReward(KvScriptPresenter* p, const KvScReward* b) {
  // A copy, because the block belongs to a shared const profile and the random choice below must
  // not be written back into it.
  KvReward reward = b->reward.value();
  // Code 0 on an artifact asks for a random one. If the service is missing or also answers 0, the
  // reward becomes 3 of material 52.
  if (reward.type == KvRewardType::Artifact && reward.code == 0) {
    auto* artifacts = BeanContainer::GetBean<KvArtifactService>();
    reward.code = artifacts ? artifacts->GetRandomArtifactCode() : 0;
    if (reward.code == 0) {
      reward.type = KvRewardType::Material;
      reward.code = kNoArtifactMaterial;
      reward.amount = kNoArtifactAmount;
    }
  }
  // Queued after the random choice, so the event, the popup and the later grant all show the same
  // reward. OnScriptDone hands it to the reward service once the last block has played.
  p->rewards.push_back(reward);
  if (p->world) p->world->eventBus().onRewardReceived.Fire(&reward);
  if (p->script.rule.type == ScriptType::Quest && p->script.questState == KvQuestState::Complete && p->questService)
    p->questService->CompleteQuest(p->script.rule.code);
  engine::Routine popup = dc::OpenPopupWait(KvuPopupType::Reward, reward);
  co_await popup;
}

engine::Routine PlayQuest(KvScriptPresenter* p, const KvScQuest* b) {
  const KvUnitKey key = b->target.value();
  KvArea* area = AreaOf(p);
  KvNpc* npc = key.type == KvUnitType::Npc && area ? area->GetNpc(key.no) : nullptr;
  if (!npc || !p->questService) {
    log::error("can not found npc ", key.ToString());
    co_return;
  }
  // The quest code is that of the playing script's own rule; the block names only the NPC that
  // gives the quest. RefreshQuest follows so that the NPC sees the new entry.
  p->questService->AddNewQuest(*npc, p->script.rule.code);
  npc->RefreshQuest();
}

engine::Routine PlayQuestComplete(KvScriptPresenter* p, const KvScQuestComplete* b) {
  if (p->questService) p->questService->CompleteQuest(b->code.value());
  co_return;
}

engine::Routine PlayReadScroll(const KvScReadScroll* b) {
  engine::Routine popup = dc::OpenPopupWait(KvuPopupType::Blueprint, b->code.value());
  co_await popup;
  co_await engine::WaitSeconds{kAfterPopup};
}

engine::Routine PlayPopup(const KvScPopup* b) {
  engine::Routine popup = dc::OpenPopupWait(b->type.value());
  co_await popup;
}

engine::Routine PlayBackUp(KvScriptPresenter* p) {
  WorldService* service = p->worldService.get();
  // The service holds its presenters by a base type, so the cast finds out whether this scene has
  // a WorldPresenter, whose game object may carry the backup component.
  auto* presenter = service ? dynamic_cast<WorldPresenter*>(service->presenters) : nullptr;
  auto* auth = presenter ? presenter->gameObject().GetComponent<KvuAuthPresenter>() : nullptr;
  if (!auth) {
    log::error("no backup flow in this scene");
    co_return;
  }
  // Not awaited: the script goes on while the backup runs.
  AsyncRunner::RunAsync(auth->Backup());
}

engine::Routine PlayNewGame() {
  // The account first: its artifacts and world summaries outlive the world save.
  if (auto* account = BeanContainer::GetBean<AccountService>()) account->Save();
  if (auto* saves = BeanContainer::GetBean<WorldSaveService>()) saves->Clear();
  // Started last and not awaited, so the save and the clear have been called before the scene
  // begins to change.
  if (UIPresenter* ui = App::mainUI()) AsyncRunner::RunAsync(ui->SwitchScene(SceneType::Intro, nullptr));
  co_return;
}

engine::Routine PlayReview() {
  engine::Routine review = ReviewPresenter::ShowReviewPopup();
  co_await review;
}

// Ties a block class to its routine. The static_cast holds because PlayBlocks looks handlers up by
// the block's exact class. The routine keeps a raw pointer to the block across its waits, which
// works because PlayBlocks holds the profile until the routine ends.
template <class T, class F>
void On(KvScriptPresenter* p, F play) {
  p->RegisterHandler(T::StaticClass(), [p, play](const KvScBlock& b) { return play(p, static_cast<const T*>(&b)); });
}

}  // namespace

void RegisterWorldCommands(KvScriptPresenter& presenter) {
  KvScriptPresenter* p = &presenter;
  On<KvScChangeArea>(p, PlayChangeArea);
  On<KvScMoveNpc>(p, PlayMoveNpc);
  On<KvScNewNpc>(p, PlayNewNpc);
  On<KvScRemoveNpc>(p, PlayRemoveNpc);
  On<KvScNewPet>(p, PlayNewPet);
  On<KvScRemoveMaterial>(p, PlayRemoveMaterial);
  On<KvScAddAreaFlag>(p, PlayAddAreaFlag);
  On<KvScHistory>(p, PlayHistory);
  On<KvScOpenPortal>(p, PlayOpenPortal);
  // The lambdas from here on adapt routines that do not need the presenter, the block or either to
  // the two-argument form On expects.
  On<KvScRecoverHero>(p, [](KvScriptPresenter* q, const KvScRecoverHero*) { return PlayRecoverHero(q); });
  On<KvScReward>(p, PlayReward);
  On<KvScQuest>(p, PlayQuest);
  On<KvScQuestComplete>(p, PlayQuestComplete);
  On<KvScReadScroll>(p, [](KvScriptPresenter*, const KvScReadScroll* b) { return PlayReadScroll(b); });
  On<KvScPopup>(p, [](KvScriptPresenter*, const KvScPopup* b) { return PlayPopup(b); });
  On<KvScBackUp>(p, [](KvScriptPresenter* q, const KvScBackUp*) { return PlayBackUp(q); });
  On<KvScNewGame>(p, [](KvScriptPresenter*, const KvScNewGame*) { return PlayNewGame(); });
  On<KvScReview>(p, [](KvScriptPresenter*, const KvScReview*) { return PlayReview(); });
}

}  // namespace kv
