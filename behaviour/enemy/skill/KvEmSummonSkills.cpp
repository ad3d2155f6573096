/*
 * Runs the enemy skills that spawn units by code. In both families Run stores the action, puts the
 * enemy in its attack state and waits for the animation, while an animation event arriving in the
 * meantime does the spawning. The cell family draws from free blueprint cells below the enemy and
 * reports the attack fired from the event; the side family spawns at fixed offsets and reports
 * from Run.
 */
#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "behaviour/enemy/skill/KvEmSkills.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvUtil.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/rules/RuleUnitRows.h"
#include "model/unit/KvUnitUtil.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

namespace {

KvArea* AreaOf(KvEnemy& e) { return e.ws() ? e.ws()->area() : nullptr; }

// Sets the clip on the body's core without calling SetState on the enemy; without a core nothing
// plays.
void Play(KvEnemy& e, KvUnitState clip) {
  if (KvUnitActorCore* core = KvEmAttackUtil::Core(e)) core->SetAnimation(clip);
}

}  // namespace

// ---- 22, 36 ----

KvEmCellSummonSkill::KvEmCellSummonSkill(KvEnemy& e, IWorldPresenter* p, int half, int max)
    : enemy(&e), presenters(p), helper(e.ws()), halfWidth(half), maxSpawns(max) {}

// For centre (10, 8) and half 2 this gives ten cells: (8, 6) to (12, 6), then (8, 5) to (12, 5).
// Half 4 gives eighteen.
std::vector<KvVecInt> KvEmCellSummonSkill::Candidates(KvVecInt centre, int half) {
  std::vector<KvVecInt> cells;
  for (int dy : {-2, -3})
    for (int dx = -half; dx <= half; ++dx) cells.push_back({centre.x + dx, centre.y + dy});
  return cells;
}

bool KvEmCellSummonSkill::IsFree(KvArea& area, KvVecInt cell) {
  const KvBluePrint& bp = area.bp();
  // The bounds must hold before map[y][x] is read. Each row's own length is tested, and a negative
  // coordinate cast to size_t becomes huge and fails the size test too.
  if (!bp.Contains(cell) || static_cast<size_t>(cell.y) >= bp.map.size() ||
      static_cast<size_t>(cell.x) >= bp.map[static_cast<size_t>(cell.y)].size())
    return false;
  if (bp.map[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)].type != BpTileType::Room) return false;
  return area.GetOccupant(cell) == nullptr;
}

std::vector<KvVecInt> KvEmCellSummonSkill::Pick(const std::vector<KvVecInt>& shuffled,
                                                const std::function<bool(KvVecInt)>& free, int max) {
  std::vector<KvVecInt> out;
  for (KvVecInt cell : shuffled) {
    // Tested before free is asked, so a max of 0 picks nothing. With too few free cells the result
    // is simply shorter.
    if (static_cast<int>(out.size()) >= max) break;
    if (free(cell)) out.push_back(cell);
  }
  return out;
}

// Occupancy is read at the moment of the call. The whole list is settled before Summon spawns
// anything, and as the candidates are distinct, two spawns of one summon never share a cell.
std::vector<KvVecInt> KvEmCellSummonSkill::ChooseCells() {
  KvArea* area = AreaOf(*enemy);
  if (!area) return {};
  std::vector<KvVecInt> cells = Candidates(enemy->pos().Round(), halfWidth);
  Shuffle(cells);
  return Pick(cells, [area](KvVecInt c) { return IsFree(*area, c); }, maxSpawns);
}

void KvEmCellSummonSkill::Summon() {
  if (!action) return;
  // Run normally has the row cached; the lookup is repeated only when that pointer is null.
  const RuleEnemySkill* row = skill ? skill : KvEmSkillRow(*enemy, action.get());
  if (row) {
    // v1 holds the unit code as a number and is rounded to an int. Each spawn point is the cell
    // plus half a unit, so cell (8, 6) gives (8.5, 6.5).
    const int code = KvUtil::Round(row->v1);
    for (KvVecInt cell : ChooseCells()) helper.Spawn(code, enemy->level(), 0, cell.ToKvVec().Add({0.5f, 0.5f}));
  }
  // Also when nothing could be summoned: the slot cools down all the same.
  enemy->NotifyAttackFired(*action);
}

engine::Routine KvEmCellSummonSkill::Run(KvUnitActionPtr a) {
  // Stored before the attack state starts, because Summon, called from the animation event,
  // returns at once without an action.
  action = a;
  skill = KvEmSkillRow(*enemy, a.get());
  KvEnemy* e = enemy;
  const KvUnitState state = KvUnitUtil::GetAttackState(a->type);
  KvHero* hero = KvEmAttackUtil::Hero(*e);
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*e); actor && hero) actor->AttackTo(*hero, state);
  else e->SetState(state);
  engine::Routine wait = KvEmAttackUtil::WaitForAnimDone(e, state, 1);
  co_await wait;
  // A death during the wait must not be overwritten by Idle.
  if (!e->IsDead()) e->SetState(KvUnitState::Idle);
}

// The key is not looked at: each event that arrives once an action is stored summons again and
// reports the attack fired again.
void KvEmCellSummonSkill::OnAnimEvent(const std::string&) { Summon(); }

void KvEmSkill22::Shuffle(std::vector<KvVecInt>& cells) {
  if (KvISharedRes* ws = enemy->ws()) SceneObjectExtensions::Shuffle(cells, ws->random());
  else SceneObjectExtensions::Shuffle(cells);
}

void KvEmSkill36::Shuffle(std::vector<KvVecInt>& cells) { SceneObjectExtensions::Shuffle(cells); }

// ---- 26, 33, 44 ----

KvEmSideSummonSkill::KvEmSideSummonSkill(KvEnemy& e, IWorldPresenter* p, std::vector<int> codes)
    : candidates(std::move(codes)), enemy(&e), presenters(p), helper(e.ws()) {}

engine::Routine KvEmSideSummonSkill::Run(KvUnitActionPtr a) {
  action = a;
  KvEnemy* e = enemy;
  const KvUnitState state = KvUnitUtil::GetAttackState(a->type);
  e->SetState(state);
  engine::Routine wait = KvEmAttackUtil::WaitForAnimDone(e, state, 1);
  co_await wait;
  // An enemy that died while the clip played neither returns to Idle nor reports the attack.
  if (e->IsDead()) co_return;
  e->SetState(KvUnitState::Idle);
  e->NotifyAttackFired(*a);
}

void KvEmSideSummonSkill::OnAnimEvent(const std::string& key) {
  if (key != "fire" || !Accepts() || candidates.empty()) return;
  KvISharedRes* ws = enemy->ws();
  // One draw serves all offsets, so 44 places two 835 or two 840, not one of each. Without a ws
  // the first candidate is taken. The empty check above keeps the index valid.
  const int draw = ws ? ws->random().NextInt(static_cast<int>(candidates.size())) : 0;
  const int code = candidates[static_cast<size_t>(draw)];
  for (KvVec offset : Offsets()) helper.Spawn(code, enemy->level(), 0, enemy->pos().Add(offset));
}

bool KvEmSkill33::Accepts() const { return enemy->state() == KvUnitState::Skill3; }

bool KvEmSkill44::Accepts() const { return enemy->state() == KvUnitState::Skill4; }

// Wind-up, summon, rest. The wind-up and rest clips go through Play; SetState is called only for
// the summon part and the closing Idle, which matters because Accepts looks at the state.
engine::Routine KvEmSkill44::Run(KvUnitActionPtr a) {
  action = a;
  KvEnemy* e = enemy;
  const KvUnitState state = KvUnitUtil::GetAttackState(a->type);
  Play(*e, KvUnitState::Sp1);
  engine::Routine windUp = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp1, 1);
  co_await windUp;
  if (e->IsDead()) co_return;
  e->SetState(state);
  engine::Routine wait = KvEmAttackUtil::WaitForAnimDone(e, state, 1);
  co_await wait;
  // Reported ahead of the death check, so dying during the summon clip still counts as fired,
  // whereas dying in the wind-up does not.
  e->NotifyAttackFired(*a);
  if (e->IsDead()) co_return;
  Play(*e, KvUnitState::Sp3);
  engine::Routine rest = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Sp3, 1);
  co_await rest;
  if (!e->IsDead()) e->SetState(KvUnitState::Idle);
}

}  // namespace kv
