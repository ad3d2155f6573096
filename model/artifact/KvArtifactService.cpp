/*
 * Keeps the owned artifacts as repository records and joins them with the rule tables by code. A
 * new code is usually drawn by GetRandomArtifactCode, which only reads, and becomes owned through
 * NewArtifact, which stores the record and then fires the event. Player and bus are looked up
 * through the world sources on each call, so without a running world the records still work, but
 * no event is fired and player-dependent unlocks count as closed.
 */
#include "model/artifact/KvArtifactService.h"

#include "foundation/core/Log.h"
#include "foundation/math/KvRandom.h"
#include "model/context/KvWorldBus.h"
#include "model/player/KvPlayerDAO.h"

namespace kv {

KV_BEAN(KvArtifactRepository)
KV_BEAN(KvArtifactService)

KvEventBus* KvArtifactService::eventBus() const { return CurrentWorldBus(worldService.get()); }

// The first source that has a world decides, even if that world's player is null; later sources
// are not asked.
KvPlayerDAO* KvArtifactService::player() const {
  for (KvIWorldSource* source : worldService) {
    if (!source) continue;
    if (KvISharedRes* world = source->sharedWorld()) return world->player();
  }
  return nullptr;
}

std::vector<KvArtifactService::Ptr> KvArtifactService::GetArtifacts() const { return repository->ReadAll(); }

KvArtifactService::Ptr KvArtifactService::GetArtifact(int code) const { return repository->Read(code); }

KvArtifactService::Ptr KvArtifactService::NewArtifact(int code) {
  if (code == 0) return nullptr;
  if (Ptr owned = repository->Read(code)) {
    log::error("you already have this artifact ", code);
    return owned;
  }
  auto record = std::make_shared<KvArtifactDAO>();
  record->code = code;
  // Stored before the event, so a handler that looks the code up already finds it owned.
  repository->Create(record);
  if (KvEventBus* bus = eventBus()) bus->onNewArtifact.Fire(code);
  return record;
}

void KvArtifactService::Delete(int code) { repository->Delete(code); }

// Compares counts, not codes.
bool KvArtifactService::IsFull() const { return repository->ReadAll().size() == ruleService->artifacts.size(); }

std::vector<KvStat> KvArtifactService::GetStat(int code) const {
  const RuleArtifact* row = ruleService->artifacts.Find(code);
  if (!row) {
    log::error("No artifact rule for ", code);
    return {};
  }
  return {KvStat(row->type, row->minV, row->maxV, KvStatMagicType::None, row->cc)};
}

std::vector<KvStat> KvArtifactService::GetAllStats(const std::vector<int>& codes) const {
  std::vector<KvStat> all;
  for (int code : codes) {
    for (KvStat& s : GetStat(code)) all.push_back(std::move(s));
  }
  return all;
}

// The category plays no part: each one gets 3 slots, or 5 once unlocked.
int KvArtifactService::GetSlotCount(KvArtifactCategory) const {
  return IsAdditionalSlotUnlocked() ? kMoreSlots : kBaseSlots;
}

// The first ArtifactSlots row alone decides. Without a player it counts as locked; without such a
// row nothing has to be unlocked, hence true at the end.
bool KvArtifactService::IsAdditionalSlotUnlocked() const {
  for (const RuleUnlock& row : ruleService->unlocks) {
    if (row.type != KvResourceType::ArtifactSlots) continue;
    KvPlayerDAO* p = player();
    return p && p->IsUnlocked(row.no);
  }
  return true;
}

int KvArtifactService::GetRandomArtifactCode() const {
  KvPlayerDAO* p = player();
  // Takes at least 8 unlocked entries; with 7, unowned specials go to the reserve list and are
  // drawn only if the main list is empty.
  bool specialAllowed = p && p->unlockedSet.size() > 7;
  std::vector<int> main, reserve;
  for (const RuleArtifact& row : ruleService->artifacts) {
    if (repository->Read(row.code)) continue;
    if (row.category != KvArtifactCategory::Special || specialAllowed) {
      main.push_back(row.code);
    } else {
      reserve.push_back(row.code);
    }
  }
  // Special artifacts still drop once everything else is owned.
  if (main.empty()) main = std::move(reserve);
  if (main.empty()) {
    log::error("Already full");
    return 0;
  }
  // The list cannot be empty here, so the bound is at least 1 and each candidate has one entry.
  return main[static_cast<size_t>(KvRandom::instance().NextInt(static_cast<int>(main.size())))];
}

}  // namespace kv
