/*
 * Each request loads the single player record, runs its checks, changes the record and then tells
 * the current world's event bus. Without a record the requests do nothing, and without a running
 * world the change still happens but no event fires. Handlers therefore see the record already
 * updated. Artifact slots are not stored: the free count is worked out from the equipped codes
 * whenever it is needed.
 */
#include "model/player/KvPlayerService.h"

#include <algorithm>

#include "foundation/core/Log.h"
#include "model/context/KvWorldBus.h"

namespace kv {

KV_BEAN(KvPlayerService)

KvEventBus* KvPlayerService::eventBus() const { return CurrentWorldBus(worldService.get()); }

// If the rule row is missing the player is still created, with both sizes left at 0.
KvPlayerService::Ptr KvPlayerService::NewPlayer(int worldNo) {
  auto p = std::make_shared<KvPlayerDAO>();
  if (const RulePlayer* row = ruleService->players.Find(1)) {
    p->bagSize = row->bagSize;
    p->inventorySize = row->inventorySize;
  } else {
    log::error("No player rule 1");
  }
  p->no = kPlayerNo;
  if (worldNo > 1) {
    p->AddUnlocked(4);
    p->AddUnlocked(18);
  }
  repository->CreateOrUpdate(p);
  return p;
}

bool KvPlayerService::ReqPickaxeLevelUp() {
  Ptr p = GetPlayer();
  if (!p) return false;
  int next = p->pickaxeLevel + 1;
  // The cap is inclusive: with a maximum of 10, level 9 may still rise to 10, while level 10 is
  // refused.
  if (next > ruleService->maxPickaxeLevel) return false;
  const RulePickaxe* row = ruleService->pickaxes.Find(next);
  // Paying comes last among the checks, so a refusal for the cap or a missing row takes nothing
  // from the chest.
  if (!row || !materialService->ReduceMaterialAtChest(row->recipe)) return false;
  p->pickaxeLevel = next;
  repository->dirty = true;
  if (KvEventBus* bus = eventBus()) bus->onPickaxeLevelUp.Fire();
  return true;
}

void KvPlayerService::AddWaypoint(const KvAreaKey& key) {
  Ptr p = GetPlayer();
  if (!p || p->IsVisited(key)) return;
  p->AddWaypoint(key);
  if (KvEventBus* bus = eventBus()) bus->onNewWaypoint.Fire(key);
}

void KvPlayerService::PaidUnlock(const RuleUnlock& rule) {
  Ptr p = GetPlayer();
  if (!p) return;
  // A number already held must not cost a point (a double tap would otherwise waste it).
  if (p->IsUnlocked(rule.no)) {
    log::error("already unlocked");
    return;
  }
  if (p->remainUnlockPoint <= 0) {
    log::error("no remain unlock count");
    return;
  }
  p->AddUnlocked(rule.no);
  p->remainUnlockPoint -= 1;
  if (KvEventBus* bus = eventBus()) {
    bus->onUnlockPointUpdate.Fire();
    bus->onUnlock.Fire(rule.no);
  }
}

// Costs no point, unlike PaidUnlock, so onUnlockPointUpdate is not fired here.
void KvPlayerService::FreeUnlock(int no) {
  Ptr p = GetPlayer();
  if (!p) return;
  p->AddUnlocked(no);
  if (KvEventBus* bus = eventBus()) bus->onUnlock.Fire(no);
}

// Experience is compared and never spent, so the rows hold running totals. From level 1 with 25
// exp and rows of 10, 20 and 30 for levels 2, 3 and 4, the player reaches level 3 and gains two
// unlock points.
void KvPlayerService::RefreshPlayerExp() {
  Ptr p = GetPlayer();
  if (!p) return;
  bool gained = false;
  for (int level = p->level + 1; level < ruleService->maxPlayerLevel; ++level) {
    const RulePlayerExp* row = ruleService->playerExp.Find(level);
    if (!row) {
      log::error("No player exp rule for level ", level);
      continue;
    }
    // Strictly more is needed: exp equal to the row's value does not yet give the level.
    if (p->exp > row->exp) {
      p->level += 1;
      p->remainUnlockPoint += 1;
      gained = true;
    }
  }
  // One event covers the whole call, however many levels were gained.
  if (gained) {
    if (KvEventBus* bus = eventBus()) bus->onUnlockPointUpdate.Fire();
  }
}

int KvPlayerService::GetRemainSlot(KvArtifactCategory category) const {
  Ptr p = GetPlayer();
  if (!p) return 0;
  int used = 0;
  for (int code : p->artifacts) {
    const RuleArtifact* row = ruleService->artifacts.Find(code);
    if (row && row->category == category) ++used;
  }
  // Three slots with two artifacts of this category leave 1. The clamp keeps the result at 0 if
  // more are equipped than there are slots. Codes without a rule row take up no slot.
  return std::max(0, artifactService->GetSlotCount(category) - used);
}

void KvPlayerService::EquipArtifact(int code) {
  Ptr p = GetPlayer();
  if (!p) return;
  if (!artifactService->GetArtifact(code)) {
    log::error("no artifact ", code);
    return;
  }
  // The row is needed for its category, which decides the slots to count.
  const RuleArtifact* row = ruleService->artifacts.Find(code);
  if (!row) {
    log::error("no artifact ", code);
    return;
  }
  if (std::find(p->artifacts.begin(), p->artifacts.end(), code) != p->artifacts.end()) {
    log::error("already attached ", code);
    return;
  }
  if (GetRemainSlot(row->category) <= 0) {
    log::error("no empty place ", code);
    return;
  }
  p->artifacts.push_back(code);
  if (KvEventBus* bus = eventBus()) bus->onEquipArtifact.Fire(code);
}

void KvPlayerService::DetachArtifact(int code) {
  Ptr p = GetPlayer();
  if (!p) return;
  // EquipArtifact refuses a code already in the list, so erasing one match is enough.
  auto it = std::find(p->artifacts.begin(), p->artifacts.end(), code);
  if (it != p->artifacts.end()) p->artifacts.erase(it);
  if (KvEventBus* bus = eventBus()) bus->onDetachArtifact.Fire(code);
}

}  // namespace kv
