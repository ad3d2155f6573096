/*
 * Brings new enemies into the area, on the "fire" animation event or a short while after the
 * summoner's death. The death handlers spawn nothing themselves: they queue a callback with
 * RunAfter, and that callback captures a Hold on the enemy. Where the attack object counts its
 * summons, the callback also locks a weak handle to that object and gives up if it is gone; the
 * other attacks need only the held enemy and its world. Positions are offsets built from the
 * direction to the hero or from a fixed ring of three.
 */
#include "behaviour/enemy/attack/summon/KvEmSummonAttacks.h"

#include <numbers>

#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "foundation/math/KvUtil.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyService.h"
#include "model/hero/KvHero.h"
#include "model/unit/KvUnitUtil.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
constexpr float kBroodRadius = 0.7f;

// The unit vector from the enemy to the hero; zero without a hero.
KvVec ToHero(KvEnemy& enemy) {
  KvHero* hero = KvEmAttackUtil::Hero(enemy);
  return hero ? KvUnitUtil::GetDirection(enemy.pos(), hero->pos()) : KvVec::zero;
}

}  // namespace

std::vector<KvVec> KvEmBroodOffsets() {
  std::vector<KvVec> out;
  // The loop starts at 1, so the last offset is the full turn, (0.7, 0) again; the other two have
  // x = -0.35 and y about 0.61 on either side.
  for (int i = 1; i <= 3; ++i) out.push_back(KvVec{kBroodRadius, 0}.Rotate(i * 2 * std::numbers::pi_v<float> / 3));
  return out;
}

// ---- 105 ----

void KvEmAttack105::OnDead() {
  KvISharedRes* ws = enemy->ws();
  KvArea* area = ws ? ws->area() : nullptr;
  if (!area) return;
  // Measured at death rather than after the delay, so the halves part across the line to the hero
  // as it was when the body fell; 315 and 815 measure it inside their callback.
  const KvVec d = ToHero(*enemy);
  // Kept by code because ws->area() may return a different area after the delay, and then nothing
  // is spawned.
  const int areaCode = area->key().code();
  KvEmAttackUtil::RunAfter(*enemy, kDelay, [hold = KvEmAttackUtil::Hold(*enemy), ws, d, areaCode] {
    KvEnemy* e = hold.get();
    KvArea* now = ws->area();
    if (!e) return;
    if (!now || now->key().code() != areaCode) return;
    auto* service = BeanContainer::GetBean<KvEnemyService>();
    if (!service) return;
    const int code = KvEmRoundHalfEven(e->rule ? e->rule->v1 : 0);
    const KvVec from = KvEmAttackUtil::SpawnPos(*e);
    // With d = (1, 0) the children stand one unit above and below the spawn position. Without a
    // hero d is zero and both start on that position itself.
    for (float turn : {kQuarterTurn, -kQuarterTurn}) {
      auto record = service->NewEnemy(now->key(), code, e->level(), kRewardRate, from.Add(d.Rotate(turn)), false);
      // A refused record skips only this child; the other side is still tried.
      if (!record) continue;
      auto child = std::make_shared<KvEnemy>(record);
      child->Boot(*ws);
      now->AddEnemy(child, true);
    }
  });
}

// ---- 220, 405 ----

void KvEmDelayedWomb::OnAnimEvent(const std::string& key) {
  if (key != "fire") return;
  IWorldPresenter* presenters = KvEmAttackUtil::Presenters();
  KvAreaPresenter* area = presenters ? presenters->areaPresenter() : nullptr;
  std::weak_ptr<KvEmAttackWomb*> self = self_;
  // The body never reads hold: it is captured to keep the enemy alive until the callback ends. act
  // is the action current at the event, so a later Run that replaces the member does not change
  // which action is reported.
  auto later = [self, hold = KvEmAttackUtil::Hold(*enemy), act = action] {
    auto me = self.lock();
    if (!me || !*me) return;
    (*me)->Spawn((*me)->SummonCode(), KvVec::zero);
    if (act) (*me)->enemy->NotifyAttackFired(*act);
  };
  // The timer goes on the area's container when there is one and on the enemy otherwise; the
  // callback is the same.
  if (area && area->container) SceneObjectExtensions::RunAfter(area->container, kDelay, later);
  else KvEmAttackUtil::RunAfter(*enemy, kDelay, later);
}

// ---- 315 ----

void KvEmAttack315::OnDead() {
  std::weak_ptr<KvEmAttackWomb*> self = self_;
  KvEmAttackUtil::RunAfter(*enemy, kDelay, [self, hold = KvEmAttackUtil::Hold(*enemy)] {
    auto me = self.lock();
    if (!me || !*me) return;
    KvEmAttackWomb* womb = *me;
    // Read once for both spawns, so they lie exactly opposite each other, 0.5 to each side. A zero
    // direction puts both at offset zero.
    const KvVec d = ToHero(*womb->enemy);
    womb->Spawn(womb->SummonCode(), d.Rotate(kQuarterTurn).Scalar(kSide));
    womb->Spawn(womb->SummonCode(), d.Rotate(-kQuarterTurn).Scalar(kSide));
  });
}

// ---- 430 ----

void KvEmAttack430::OnDead() {
  std::weak_ptr<KvEmAttackWomb*> self = self_;
  KvEmAttackUtil::RunAfter(*enemy, kDelay, [self, hold = KvEmAttackUtil::Hold(*enemy)] {
    auto me = self.lock();
    if (!me || !*me) return;
    for (KvVec offset : KvEmBroodOffsets()) (*me)->Spawn((*me)->SummonCode(), offset);
  });
}

// ---- 810 ----

void KvEmAttack810::OnSpawn() {
  KvEmAttackUtil::RunAfter(*enemy, kSoundDelay, [] { KvEmAttackUtil::PlayFx("pyo"); });
}

void KvEmAttack810::OnDead() {
  std::weak_ptr<KvEmAttackWomb*> self = self_;
  KvEmAttackUtil::RunAfter(*enemy, kDeathDelay, [self, hold = KvEmAttackUtil::Hold(*enemy)] {
    auto me = self.lock();
    if (!me || !*me) return;
    KvEmAttackWomb* womb = *me;
    // A missing rule gives code 0 here, while the other womb attacks take their code from
    // SummonCode().
    womb->Spawn(KvUtil::Round(womb->enemy->rule ? womb->enemy->rule->v2 : 0), KvVec::zero);
  });
}

// ---- 600 ----

void KvEmAttack600::OnDead() {
  KvEnemy* e = enemy;
  if (KvEnemyActor* actor = KvEmAttackUtil::Actor(*e)) actor->SetReturnEasingDuration(0);
  // The length of the Death clip is the delay, so the child appears as the clip ends, at the
  // position the held body has then.
  const float delay = KvEmAttackUtil::AnimLen(*e, KvUnitState::Death);
  KvEmAttackUtil::RunAfter(*e, delay, [hold = KvEmAttackUtil::Hold(*e), ws = e->ws()] {
    if (hold) KvEmAttackWombHelper(ws).Spawn(kChild, hold->level(), 1, hold->pos());
  });
}

// ---- 815 ----

void KvEmAttack815::OnDead() {
  KvEmAttackUtil::RunAfter(*enemy, kDelay, [hold = KvEmAttackUtil::Hold(*enemy), ws = enemy->ws()] {
    KvEnemy* e = hold.get();
    if (!e) return;
    // One sideways offset serves both children: it is added for the first and subtracted for the
    // second.
    const KvVec d = ToHero(*e).Rotate(kQuarterTurn).Scalar(kSide);
    KvEmAttackWombHelper helper(ws);
    helper.Spawn(kChild, e->level(), 1, e->pos().Add(d));
    helper.Spawn(kChild, e->level(), 1, e->pos().Subtract(d));
  });
}

// ---- 740 ----

KvEmAttack740::KvEmAttack740(KvEnemy& e, IWorldPresenter*)
    : enemy(&e), helper(e.ws()), self_(std::make_shared<KvEmAttack740*>(this)) {}

// Empties the shared slot, so a callback that already holds a locked copy reads null; once self_
// is destroyed as well, lock() itself fails.
KvEmAttack740::~KvEmAttack740() { *self_ = nullptr; }

engine::Routine KvEmAttack740::Run(KvUnitActionPtr a) {
  action = a;
  KvEnemy* e = enemy;
  e->SetState(KvUnitState::Attack1);
  engine::Routine wait = KvEmAttackUtil::WaitForAnimDone(e, KvUnitState::Attack1, 1);
  co_await wait;
  e->SetState(KvUnitState::Idle);
}

void KvEmAttack740::Spawn(int code, KvVec offset) {
  const KvVec at = KvEmAttackUtil::SpawnPos(*enemy).Add(offset);
  // The rate is looked up with the count before this summon, so the increment must come after. One
  // "fire" uses counts 0 and 1, and a brood released later starts at 2; an enemy killed before
  // firing starts its brood at 0.
  helper.Spawn(code, enemy->level(), KvEmAttackWomb::RewardRate(spawnCount), at);
  ++spawnCount;
}

void KvEmAttack740::OnAnimEvent(const std::string& key) {
  if (key != "fire") return;
  const int code = KvEmRoundHalfEven(enemy->rule ? enemy->rule->v2 : 0);
  Spawn(code, {-kPairOffset, 0});
  Spawn(code, {kPairOffset, 0});
  if (action) enemy->NotifyAttackFired(*action);
}

void KvEmAttack740::OnDead() {
  std::weak_ptr<KvEmAttack740*> self = self_;
  KvEmAttackUtil::RunAfter(*enemy, kDelay, [self, hold = KvEmAttackUtil::Hold(*enemy)] {
    auto me = self.lock();
    if (!me || !*me) return;
    const int code = KvEmRoundHalfEven((*me)->enemy->rule ? (*me)->enemy->rule->v2 : 0);
    for (KvVec offset : KvEmBroodOffsets()) (*me)->Spawn(code, offset);
  });
}

}  // namespace kv
