#include "behaviour/hero/skill/KvWpSkillMagicBomb.h"

#include <vector>

#include "foundation/core/Log.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvUtil.h"
#include "foundation/scene/pool/GoItem.h"
#include "model/area/KvArea.h"
#include "model/context/KvWorldTickHelper.h"
#include "model/hero/KvHero.h"
#include "model/world/World.h"
#include "presentation/projectile/KvProjectile.h"

namespace kv {

namespace {

// One bomb's throw, run later on the world's ticker after the skill object is gone: the hero is read
// back from the running world and the bomb through a handle that empties once it is destroyed or
// given back; the attack is made from the stats of that moment. The ticker outlives an area change,
// and a point of the area it was cast in means nothing in the next one: that bomb is not thrown.
void Throw(WorldService* service, const GoItemRef<KvProjectile>& ref, const RuleSkill& rule, KvVec target,
           KvAreaKey area) {
  KvProjectile* bomb = ref.Get();
  if (!bomb) return;
  World* world = service ? service->world.get() : nullptr;
  KvHero* hero = world ? world->hero() : nullptr;
  if (!hero || !world->area() || world->area()->key() != area) {
    bomb->ReturnSelf();
    return;
  }
  const KvVec from = hero->pos();
  const KvAttack attack =
      KvWpSkill::SkillAttack(*hero, rule, KvStatType::FireAttack, KvWpSkillMagicBomb::kPower, KvCamShake::High);
  bomb->Fire(hero, attack, {from.x, from.y, 0}, {target.x, target.y, 0});
}

}  // namespace

int KvWpSkillMagicBomb::BombCount() const {
  return KvUtil::Round(rule.v2) + KvUtil::Round(hero->stats()->GetAvgSum(KvStatType::MagicBombBM));
}

KvAttack KvWpSkillMagicBomb::GetAttack() const {
  return SkillAttack(*hero, rule, KvStatType::FireAttack, kPower, KvCamShake::High);
}

engine::Routine KvWpSkillMagicBomb::Run(KvUnitActionPtr a) {
  if (!ReadRule(std::move(a))) co_return;
  KvISharedRes* ws = hero->ws();
  KvWorldTickHelper* ticks = ws ? ws->tickHelper() : nullptr;
  if (!ticks) {
    log::error("no world ticker for the bombs of skill ", rule.code);
    co_return;
  }
  // A negative count would take every point of the disc.
  const int count = BombCount();
  if (count <= 0) co_return;
  const std::vector<KvVec> offsets = KvUtil::RandomCirclePositions(ws->random(), count, kGrid);
  const KvVec at = hero->pos();
  const KvAreaKey area = ws->area() ? ws->area()->key() : KvAreaKey();
  for (size_t k = 0; k < offsets.size(); ++k) {
    KvProjectile* bomb = TakeProjectile();
    if (!bomb) co_return;
    const KvVec target = at.Add(offsets[k].Scalar(kReach));
    auto throwLater = [service = worldService.get(), ref = GoItemRef<KvProjectile>(bomb), row = rule, target, area] {
      Throw(service, ref, row, target, area);
    };
    ticks->RunAfter(static_cast<float>(k) * kGap, std::move(throwLater));
  }
}

}  // namespace kv
