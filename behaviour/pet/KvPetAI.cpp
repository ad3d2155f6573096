/*
 * Steers a pet by a behaviour tree whose steps read the pet and the hero and answer with a walk
 * action or an attack request. Boot must come first, as it sets the pet and hero and builds the
 * tree, whose steps hold this object's address. A step that fails passes the turn to the next one;
 * success or running ends the round there. The leash and patrol steps share their time stamps, so
 * a leash walk also holds back the next patrol.
 */
#include "behaviour/pet/KvPetAI.h"

#include <cmath>

#include "behaviour/pet/KvPetActor.h"
#include "foundation/math/KvTime.h"
#include "foundation/math/KvUtil.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/pet/KvPet.h"

namespace kv {

using engine::bt::Status;

namespace {

// A dead target counts as none.
KvEnemy* LivingTarget(const KvPet& pet) {
  KvEnemy* e = pet.target();
  return e && !e->IsDead() ? e : nullptr;
}

}  // namespace

void KvPetAI::Boot(KvPet& p) {
  pet = &p;
  KvISharedRes* ws = p.ws();
  hero = ws ? ws->hero() : nullptr;
  KvArea* area = ws ? ws->area() : nullptr;
  // Pets of one area differ in seed by their number: area code 12 gives pet 1 seed 13 and pet 2
  // seed 14.
  random_ = std::make_unique<KvRandom>((area ? area->key().code() : 0) + p.no());
  lastPatrol = 0;
  lastHarness = 0;
  tree = engine::bt::Builder()
             .Selector("selector")
             .ReturnFailure("return failure")
             .Wait("wait", kWait)
             .End()
             .Do("Harness", [this] { return Harness(); })
             .Do("Attack", [this] { return Attack(); })
             .Do("Trace", [this] { return Trace(); })
             .Do("Patrol", [this] { return Patrol(); })
             .End()
             .Build();
  if (KvPetActor* actor = KvPetActor::Of(p)) actor->AssignDebugBT(&tree);
}

void KvPetAI::OnTick(const KvTime& time) {
  if (tree) tree.Tick(time.timestamp());
}

float KvPetAI::Now() const {
  KvISharedRes* ws = pet ? pet->ws() : nullptr;
  return ws ? ws->time().timestamp() : 0;
}

float KvPetAI::LeashLength() const {
  if (LivingTarget(*pet) && hero && hero->rule) return hero->rule->attackRange;
  return static_cast<float>(harnessLength);
}

bool KvPetAI::InAttackRange() const {
  KvEnemy* e = pet->target();
  if (!e) return false;
  // The gap runs from edge to edge: centres 2 apart with radii 0.3 and 0.5 leave 1.2, which an
  // attack range of 1.5 reaches.
  const float gap = e->pos().Subtract(pet->pos()).Len() - pet->radius() - e->radius();
  return gap < pet->attackRange();
}

Status KvPetAI::Harness() {
  if (!pet || !hero) return Status::Failure;
  // The leash does not break off an attack under way.
  if (pet->state() == KvUnitState::Attack1) return Status::Failure;
  // Soon after a leash walk the distance is not measured again: a pet in Run holds the selector
  // here, and one in another state leaves the turn to the later steps.
  if (Now() - lastHarness < kHarnessPause) return pet->state() == KvUnitState::Run ? Status::Running : Status::Failure;
  if (hero->pos().Subtract(pet->pos()).Len() < LeashLength()) return Status::Failure;
  WanderMove();
  lastHarness = Now();
  return Status::Success;
}

Status KvPetAI::Attack() {
  if (!pet || !InAttackRange()) return Status::Failure;
  // Running keeps the selector from reaching Trace, which would clear the attack core in the
  // middle of the attack.
  if (pet->state() == KvUnitState::Attack1) return Status::Running;
  return pet->attackCore && pet->attackCore->MakeAttack() ? Status::Success : Status::Failure;
}

Status KvPetAI::Trace() {
  if (!pet || !pet->attackCore) return Status::Failure;
  pet->attackCore->Clear();
  KvEnemy* e = pet->target();
  if (!e) return Status::Failure;
  auto walk = std::make_shared<KvUnitAction>();
  walk->type = KvUnitActionType::Walk;
  walk->target = e->key();
  walk->to = pet->pos();
  // An attack range of 2 asks for a walk range of 1, well inside the reach that Attack tests.
  walk->range = pet->attackRange() * kTraceRange;
  pet->PlayAction(walk);
  return Status::Success;
}

Status KvPetAI::Patrol() {
  if (!pet || !hero) return Status::Failure;
  const float pause = hero->state() == KvUnitState::Walk ? kPatrolPauseWalking : kPatrolPause;
  const float now = Now();
  // Both stamps must be old enough, so a pet just called back by the leash does not set off again
  // at once.
  if (now - lastPatrol < pause || now - lastHarness < pause) return Status::Failure;
  WanderMove();
  lastPatrol = now;
  return Status::Success;
}

void KvPetAI::WanderMove() {
  auto walk = std::make_shared<KvUnitAction>();
  walk->type = KvUnitActionType::Walk;
  walk->to = WanderPosition();
  walk->range = kWanderRange;
  pet->PlayAction(walk);
}

KvVecInt KvPetAI::HeroCell(KvVec p) {
  // std::round sends halves away from zero.
  return {static_cast<int>(std::round(p.x)), static_cast<int>(std::round(p.y))};
}

std::vector<KvVecInt> KvPetAI::WanderCandidates(const KvBluePrint& bp, KvVecInt h, KvVec d, float limit, int r) {
  std::vector<KvVecInt> out;
  for (int i = -r; i <= r; ++i) {
    for (int j = -r; j <= r; ++j) {
      const KvVecInt cell{h.x + j, h.y + i};
      const int d2 = i * i + j * j;
      // With r = 4 the squared distance must lie from 4 to 16: offset (1,1) gives 2 and is too
      // near, (3,3) gives 18 and is too far. The lower bound also keeps the zero offset away from
      // Normalize.
      if (!bp.Contains(cell) || d2 < kMinWanderCells * kMinWanderCells || d2 > r * r) continue;
      const size_t y = static_cast<size_t>(cell.y), x = static_cast<size_t>(cell.x);
      if (y >= bp.map.size() || x >= bp.map[y].size()) continue;
      const BpTileType t = bp.map[y][x].type;
      if (t != BpTileType::Room && t != BpTileType::Corridor && t != BpTileType::Gate) continue;
      const KvVec offset = KvVec{static_cast<float>(j), static_cast<float>(i)}.Normalize();
      // For a hero facing (1,0), the cell at offset (2,2) scores 0.71 and passes a limit of 0.5;
      // (1,3) scores 0.32 and passes only the walking hero's 0.25. The score is a cosine only if
      // the direction has length 1.
      if (offset.x * d.x + offset.y * d.y < limit) continue;
      out.push_back(cell);
    }
  }
  return out;
}

KvVec KvPetAI::WanderPosition() {
  const KvVecInt h = HeroCell(hero->pos());
  KvISharedRes* ws = pet->ws();
  KvArea* area = ws ? ws->area() : nullptr;
  if (!area) return {static_cast<float>(h.x), static_cast<float>(h.y)};
  // A walking hero gets the wider arc, about 75 degrees to each side instead of 60.
  const float limit = hero->state() == KvUnitState::Walk ? 0.25f : 0.5f;
  const std::vector<KvVecInt> cells = WanderCandidates(area->bp(), h, hero->direction(), limit, harnessLength);
  if (cells.empty()) return {static_cast<float>(h.x), static_cast<float>(h.y)};
  const KvVecInt c = cells[static_cast<size_t>(random_->Range(0, static_cast<int>(cells.size())))];
  // Half a cell is added to reach the centre: cell (3,7) becomes (3.5,7.5).
  return {static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f};
}

void InstallPetAI() {
  // The constructor cuts the harness to whole cells, so 4.9 acts as 4.
  KvPet::SetAIMaker([](float harness) { return std::make_unique<KvPetAI>(harness); });
}

}  // namespace kv
