/*
 * Holds the parts that attacks embed as members: sounds, projectile shots, summons and the choice
 * of a landing cell. Each helper checks the services and world objects it depends on when called
 * and does nothing, or falls back, if one is absent. Shots take their damage from
 * KvEmAttackUtil::AttackOf, while summons and jumps work on the area directly.
 */
#include "behaviour/enemy/attack/KvEmHelpers.h"

#include <algorithm>

#include "behaviour/enemy/attack/KvEmAttackUtil.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvRandom.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/unit/KvUnitUtil.h"
#include "presentation/projectile/KvProjectile.h"
#include "presentation/projectile/KvProjectileAgency.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

KvEmSoundHelper::KvEmSoundHelper() {
  if (BeanContainer::ready()) BeanContainer::LazyDI(this);
}

void KvEmSoundHelper::PlayFx(const std::string& name, bool loop, float volume, bool eco) {
  if (soundService) soundService->PlayFx(name, loop, volume, eco);
}

// A non-zero code from the caller wins, then the code of the skill in that slot, shifted by
// kSkillBase so that it stays apart from enemy codes. A skill slot that is absent or empty falls
// through to the enemy's own code.
int KvEmProjectileHelper::ProjectileCode(KvUnitActionType type, int code) const {
  if (code != 0) return code;
  if (KvUnitUtil::IsSkill(KvUnitUtil::GetAttackState(type))) {
    auto it = enemy->skills.find(type);
    if (it != enemy->skills.end() && it->second) return KvProjectileAgency::kSkillBase + it->second->code;
  }
  return enemy->code();
}

void KvEmProjectileHelper::Fire(KvUnitActionType type, float rate, KvVec toPos, float power,
                                const std::vector<KvStat>* addAttacks, int code) {
  KvUnitFactory* units = presenters ? presenters->unitFactory() : nullptr;
  KvProjectileAgency* agency = units ? units->GetProjectileAgency(KvUnitType::Enemy) : nullptr;
  KvProjectile* prj = agency ? agency->Get(ProjectileCode(type, code)) : nullptr;
  if (!prj) {
    log::error("no project found for: ", enemy->code());
    return;
  }
  KvAttack attack = KvEmAttackUtil::AttackOf(*enemy, rate, power, addAttacks ? *addAttacks : std::vector<KvStat>{});
  attack.ricochet = 1;
  engine::Vec3 from{enemy->pos().x, enemy->pos().y, 0};
  // The start point improves step by step: the enemy's position, then the body's, then the anchor
  // chosen by prjIndex. With three anchors an index of 5 uses the last and -1 the first.
  if (KvUnitActorCore* body = KvEmAttackUtil::Core(*enemy)) {
    from = body->transform().position();
    // A body with too few anchors shoots from its last one.
    if (!body->projAnchors.empty())
      from = body->projAnchors[std::min<size_t>(static_cast<size_t>(std::max(prjIndex, 0)), body->projAnchors.size() - 1)]
                 ->position();
  }
  prj->Fire(enemy, attack, from, {toPos.x, toPos.y, 0});
}

KvEmAttackWombHelper::KvEmAttackWombHelper(KvISharedRes* shared) : ws(shared) {
  if (BeanContainer::ready()) BeanContainer::LazyDI(this);
}

void KvEmAttackWombHelper::Spawn(int code, int level, float rewardRate, KvVec position) {
  KvArea* area = ws ? ws->area() : nullptr;
  if (!area || !enemyService) return;
  // Outside a gym an area with no living enemy takes no summons, so a delayed one that comes due
  // after the last enemy fell adds nothing.
  if (!area->key().IsGym() && area->AliveEnemyCount() == 0) return;
  auto record = enemyService->NewEnemy(area->key(), code, level, rewardRate, position, false);
  if (!record) return;
  auto enemy = std::make_shared<KvEnemy>(record);
  // Booted into the world before the area receives it, so the area is never given an enemy without
  // a world.
  enemy->Boot(*ws);
  area->AddEnemy(enemy, true);
}

KvVec KvEmJumpHelper::GetMovePos(KvEnemy& enemy, int range, int minLen) const {
  KvHero* hero = KvEmAttackUtil::Hero(enemy);
  KvArea* area = enemy.ws() ? enemy.ws()->area() : nullptr;
  const KvVec heroPos = hero ? hero->pos() : enemy.pos();
  // Toward zero, as the cell of a point with non-negative coordinates.
  const KvVecInt c{static_cast<int>(heroPos.x), static_cast<int>(heroPos.y)};
  std::vector<KvVec> candidates;
  if (area) {
    const KvBluePrint& bp = area->bp();
    for (int dy = -range; dy <= range; ++dy)
      for (int dx = -range; dx <= range; ++dx) {
        const int d2 = dx * dx + dy * dy;
        // Keeps a ring of cells, compared in squares to avoid roots. With range 3 and minLen 1,
        // offset (1,0) gives 1 and is dropped, (1,1) gives 2 and stays, (3,0) gives 9 and stays,
        // (3,1) gives 10 and is dropped.
        if (d2 <= minLen * minLen || d2 > range * range) continue;
        const KvVecInt cell{c.x + dx, c.y + dy};
        // The row is checked before it is indexed, and its own length is used since rows are
        // separate vectors.
        if (!bp.Contains(cell) || static_cast<size_t>(cell.y) >= bp.map.size() ||
            static_cast<size_t>(cell.x) >= bp.map[static_cast<size_t>(cell.y)].size())
          continue;
        const BpTileType t = bp.map[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)].type;
        if (t != BpTileType::Room && t != BpTileType::Corridor) continue;
        if (area->GetOccupant(cell)) continue;
        candidates.push_back(cell.ToKvVec());
      }
  }
  // The fallback is the hero's own cell, or the enemy's without a hero, and it is taken without
  // the tile and occupant tests.
  if (candidates.empty()) return c.ToKvVec();
  return candidates[static_cast<size_t>(KvRandom::instance().NextInt(static_cast<int>(candidates.size())))];
}

}  // namespace kv
