/*
 * Records what the player has done and condenses the running world into one summary record.
 * Callers report events by action type or area key; the totals are summed from the area records at
 * each request, so there is no separate running total to keep in step. Summary() joins those
 * totals with the played world and the player record.
 */
#include "model/history/KvHistoryService.h"

#include <cmath>

#include "foundation/events/KvEventBus.h"
#include "model/context/KvISharedRes.h"
#include "model/context/KvWorldBus.h"
#include "model/player/KvPlayerDAO.h"

namespace kv {

KV_BEAN(KvHistoryService)

KvEventBus* KvHistoryService::eventBus() const { return CurrentWorldBus(worldService.get()); }

bool KvHistoryService::HasActionHistory(KvActionHistoryType type) const {
  return actionHistoryRepository->Read(static_cast<int>(type)) != nullptr;
}

void KvHistoryService::AddActionHistory(KvActionHistoryType type) {
  if (HasActionHistory(type)) return;
  auto dao = std::make_shared<KvActionHistoryDAO>();
  dao->type = type;
  actionHistoryRepository->Create(dao);
  // The record is stored before the event fires, so a listener that asks HasActionHistory already
  // gets true. With no world running the action is still kept, just not announced.
  if (KvEventBus* bus = eventBus()) bus->onActionHistory.Fire(type);
}

void KvHistoryService::AddPlayHistory(const KvAreaKey& key) {
  if (auto dao = GetPlayHistory(key)) {
    dao->play += 1;
    // The count changes through the shared record and not through a repository call, so the table
    // is flagged by hand.
    playHistoryRepository->dirty = true;
    return;
  }
  auto dao = std::make_shared<KvPlayHistoryDAO>();
  dao->key = key;
  dao->play = 1;
  playHistoryRepository->Create(dao);
}

void KvHistoryService::AddClearHistory(const KvAreaKey& key) {
  if (auto dao = GetPlayHistory(key)) {
    dao->clear += 1;
    playHistoryRepository->dirty = true;
  }
}

void KvHistoryService::AddDeathHistory(const KvAreaKey& key) {
  if (auto dao = GetPlayHistory(key)) {
    dao->death += 1;
    playHistoryRepository->dirty = true;
  }
}

std::shared_ptr<KvPlayHistoryDAO> KvHistoryService::GetPlayHistory(const KvAreaKey& key) const {
  return playHistoryRepository->Read(key.code());
}

int KvHistoryService::GetPlayedLevel(const KvAreaKey& key) const {
  auto dao = GetPlayHistory(key);
  return dao ? dao->play : 0;
}

int KvHistoryService::GetClearedLevel(const KvAreaKey& key) const {
  auto dao = GetPlayHistory(key);
  return dao ? dao->clear : 0;
}

int KvHistoryService::GetTotalPlayLevel() const { return GetPlayLevel(0); }
int KvHistoryService::GetTotalClearLevel() const { return GetClearLevel(0); }

int KvHistoryService::GetTotalDeathCount() const {
  int sum = 0;
  for (const auto& dao : playHistoryRepository->ReadAll()) sum += dao->death;
  return sum;
}

// With 3 plays in act 1 and 2 plays in act 2, act 1 gives 3 and act 0 gives 5.
int KvHistoryService::GetPlayLevel(int act) const {
  int sum = 0;
  for (const auto& dao : playHistoryRepository->ReadAll()) {
    if (act == 0 || dao->key.act == act) sum += dao->play;
  }
  return sum;
}

int KvHistoryService::GetClearLevel(int act) const {
  int sum = 0;
  for (const auto& dao : playHistoryRepository->ReadAll()) {
    if (act == 0 || dao->key.act == act) sum += dao->clear;
  }
  return sum;
}

std::vector<std::shared_ptr<KvPlaySummaryDAO>> KvHistoryService::GetSummaries() const {
  return playSummaryRepository->ReadAll();
}

std::shared_ptr<KvPlaySummaryDAO> KvHistoryService::Summary() {
  std::optional<KvPlayedWorld> world;
  for (KvIPlayedWorldSource* source : playedWorld) {
    // The condition both stores the source's answer and tests it, so the loop ends at the first
    // running world and leaves it in world.
    if (source && (world = source->playedWorld())) break;
  }
  if (!world) return nullptr;
  KvPlayerDAO* player = nullptr;
  for (KvIWorldSource* source : worldService) {
    if (KvISharedRes* shared = source ? source->sharedWorld() : nullptr) {
      // The first shared world found decides: if it has no player record, later sources are not
      // tried and no summary is made.
      player = shared->player();
      break;
    }
  }
  if (!player) return nullptr;
  auto summary = std::make_shared<KvPlaySummaryDAO>();
  // Both fields take the world number, the same number RemoveSummary deletes by.
  summary->pk = world->no;
  summary->no = world->no;
  summary->mode = world->mode;
  summary->playTime = static_cast<int>(std::trunc(world->realPlayTime));
  summary->killCount = player->exp;  // the player's exp counts killed enemies
  summary->clearLevel = GetTotalClearLevel();
  summary->deathCount = GetTotalDeathCount();
  playSummaryRepository->CreateOrUpdate(summary);
  return summary;
}

void KvHistoryService::RemoveSummary(int no) { playSummaryRepository->Delete(no); }

}  // namespace kv
