/*
 * Turns a building record and its rule row into a unit that works through a queue of paid jobs.
 * Boot must run first, because it supplies the world, the rule row and the gate position the other
 * methods use. AddWork pays through ReadyWork and appends to the record's queue; OnTick later
 * finishes the front entry through CompleteWork, which drops the material. The actor is told
 * before the world bus at both start and completion, and either may be absent.
 */
#include "model/building/KvBuilding.h"

#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvTime.h"
#include "model/area/KvArea.h"
#include "model/building/KvBuildingService.h"
#include "model/context/KvISharedRes.h"
#include "model/ground/KvDropMaterialService.h"
#include "model/ground/KvDropUnit.h"
#include "model/hero/KvHero.h"
#include "model/material/KvMaterialService.h"

namespace kv {

namespace {
constexpr float kDropBelowDoor = 0.4f;
}  // namespace

KvBuilding::KvBuilding(std::shared_ptr<KvBuildingDAO> record) : KvRecordUnit(std::move(record)) { Wire(); }

KvBuilding::~KvBuilding() = default;

void KvBuilding::Boot(KvISharedRes& ws) {
  ws_ = &ws;
  rule = &ruleService->buildings.at(dao->code);
  gatePos_ = dao->pos.Add(rule->gatePos);
  size_ = {static_cast<float>(rule->width), static_cast<float>(rule->height)};
}

void KvBuilding::OnTarget(KvHero* hero) {
  if (hero && core()) core()->OnTouch(*hero);
}

void KvBuilding::Kill() {
  if (KvArea* area = ws_ ? ws_->area() : nullptr) area->RemoveBuilding(dao->code);
}

// Has a side effect: true means the recipe has already been taken from the chest, so calling it
// again pays again.
bool KvBuilding::ReadyWork(const KvBuildingWork& work) {
  if (work.type == KvBuildingWorkType::MaterialCrafting) {
    return materialService->ReduceMaterialAtChest(ruleService->materials.at(work.code).recipe);
  }
  log::error("Not ready to building work: ", EnumName(work.type));
  return false;
}

bool KvBuilding::AddWork(const KvBuildingWork& work) {
  if (!ReadyWork(work)) return false;
  dao->works.push_back(work);
  // The reference points into the queue's storage, so it is good only until the queue grows or
  // shrinks.
  KvBuildingWork& queued = dao->works.back();
  if (actor) actor->OnWorkStart(queued);
  if (ws_) ws_->eventBus().onBuildingWorkStart.Fire(this, &queued);
  return true;
}

void KvBuilding::OnTick(const KvTime& time) {
  if (dao->works.empty()) return;
  // Only the front entry is looked at. With start 100 and duration 30, nothing happens at 129 and
  // it completes at 130. A later entry that is also due waits for the next tick.
  if (time.timestamp() < dao->works.front().completeAt()) return;
  // A copy: handlers may queue more works, which moves the queue's storage.
  KvBuildingWork done = dao->works.front();
  CompleteWork(done);
  if (actor) actor->OnWorkDone(done);
  if (ws_) ws_->eventBus().onBuildingWorkComplete.Fire(this, &done);
  // Removed only after the handlers have run, so they still see the finished work at the front.
  // New works go to the back, so the front is still the finished one.
  dao->works.erase(dao->works.begin());
  if (!dao->works.empty() && ws_) ws_->eventBus().onBuildingWorkStart.Fire(this, &dao->works.front());
}

void KvBuilding::CompleteWork(KvBuildingWork& work) {
  if (work.type != KvBuildingWorkType::MaterialCrafting) return;
  KvArea* area = ws_ ? ws_->area() : nullptr;
  if (!area) {
    log::error("No area for the work of building ", dao->no);
    return;
  }
  // Half the building's height plus a small gap below the gate: gate y 5 and height 2 give 5 - 1 -
  // 0.4 = 3.6.
  KvVec door{dao->pos.x, gatePos_.y - static_cast<float>(rule->height) * 0.5f - kDropBelowDoor};
  KvRandom& random = ws_->random();
  // A small random scatter, so that successive drops do not all land on one point.
  float dx = random.Range(-0.25f, 0.25f);
  float dy = random.Range(-0.1f, 0.1f);
  area->DropMaterialAt(work.code, work.amount, {door.x + dx, door.y + dy}, door);
}

}  // namespace kv
