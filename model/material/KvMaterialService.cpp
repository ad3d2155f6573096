/*
 * Keeps material stacks in two stores that share one adding routine, while payments touch the
 * chest alone. A payment checks everything before it changes anything, then removes stacks that
 * reach zero, and fires its event once at the end. ChestHolds depends on that removal, as it takes
 * the presence of a record as proof of stock.
 */
#include "model/material/KvMaterialService.h"

#include <map>

#include "foundation/core/Log.h"
#include "model/context/KvWorldBus.h"
#include "model/rules/RuleService.h"

namespace kv {

KV_BEAN(KvMaterialService)

void KvMaterialService::Add(Repository1<KvMaterialDAO>& store, int code, int amount) {
  if (Ptr stack = store.Read(code)) {
    stack->amount += amount;
    store.dirty = true;
  } else {
    store.Create(std::make_shared<KvMaterialDAO>(KvMaterialDAO::Build(code, amount)));
  }
}

void KvMaterialService::AddToBag(int code, int amount, bool needFire) {
  Add(*bagRepository, code, amount);
  // The event carries no data, so a caller adding several stacks can ask for it on the last one
  // only.
  if (needFire) FireUpdate();
}

void KvMaterialService::AddToChest(int code, int amount, bool needFire) {
  Add(*chestRepository, code, amount);
  if (needFire) FireUpdate();
}

bool KvMaterialService::HasEnough(const std::vector<KvMaterialDAO>& recipe) const {
  for (const KvMaterialDAO& entry : recipe) {
    Ptr stack = chestRepository->Read(entry.code);
    if (!stack || stack->amount < entry.amount) return false;
  }
  return true;
}

bool KvMaterialService::ReduceMaterialAtChest(const std::vector<KvMaterialDAO>& recipe) {
  if (!HasEnough(recipe)) return false;
  // Checked per code over the whole list too, so a list naming one code twice can never drive a
  // stack below zero halfway through a payment.
  std::map<int, int> total;
  for (const KvMaterialDAO& entry : recipe) total[entry.code] += entry.amount;
  for (const auto& [code, amount] : total) {
    // HasEnough has already found a stack for every code, so this read has a record to look at.
    // With 5 in stock and two entries of 3, each entry passes alone but the total of 6 fails here.
    if (chestRepository->Read(code)->amount < amount) return false;
  }
  for (const KvMaterialDAO& entry : recipe) {
    Ptr stack = chestRepository->Read(entry.code);
    if (!stack) continue;  // emptied by an earlier entry of the same code
    stack->amount -= entry.amount;
    if (stack->amount <= 0) {
      chestRepository->Delete(entry.code);
    } else {
      chestRepository->dirty = true;
    }
  }
  // Fires after the last stack is settled, so listeners never see a half-paid list. An empty list
  // also gets here and counts as paid.
  FireUpdate();
  return true;
}

bool KvMaterialService::ReduceMaterialAtChest(int code, int amount) {
  Ptr stack = chestRepository->Read(code);
  if (!stack) {
    log::error("no material ", code);
    return false;
  }
  if (stack->amount < amount) {
    log::error("not enough material ", code);
    return false;
  }
  stack->amount -= amount;
  // A stack paid down to exactly zero is deleted rather than kept empty, so a later check finds no
  // record for the code.
  if (stack->amount <= 0) {
    chestRepository->Delete(code);
  } else {
    chestRepository->dirty = true;
  }
  FireUpdate();
  return true;
}

bool KvMaterialService::ChestHolds(KvResourceCategory category) const {
  for (const Ptr& stack : chestRepository->ReadAll()) {
    const RuleMaterial* rule = ruleService->materials.Find(stack->code);
    if (!rule) {
      log::error("No material rule for ", stack->code);
      // A stack without a rule row is logged and passed over, so it cannot hide a match further
      // on.
      continue;
    }
    if (rule->category == category) return true;
  }
  return false;
}

void KvMaterialService::OnReadyDungeon() { bagRepository->Clear(); }

void KvMaterialService::FireUpdate() {
  // The stores have already changed by now; without a world only the announcement is lost.
  if (KvEventBus* bus = CurrentWorldBus(worldService.get())) {
    bus->onMaterialUpdate.Fire();
  } else {
    log::error("No world to announce a material update");
  }
}

}  // namespace kv
