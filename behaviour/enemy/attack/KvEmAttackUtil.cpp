/*
 * Gathers the lookups and small services that attack classes call while they run. Each lookup
 * walks from the enemy to its world, area, actor or body and gives null, zero or a plain position
 * when a link is absent, so an attack can run without any presentation. Nothing is cached: every
 * call reads the present state, which matters to routines that resume frames later.
 */
#include "behaviour/enemy/attack/KvEmAttackUtil.h"

#include "behaviour/enemy/KvEnemyActor.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvUtil.h"
#include "foundation/sound/SoundService.h"
#include "model/area/KvArea.h"
#include "model/context/KvISharedRes.h"
#include "model/context/KvWorldTickHelper.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/world/WorldService.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/effect/KvPxEffect.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

IWorldPresenter* KvEmAttackUtil::Presenters() {
  auto* worlds = BeanContainer::GetBean<WorldService>();
  return worlds ? worlds->presenters : nullptr;
}

KvHero* KvEmAttackUtil::Hero(KvEnemy& enemy) { return enemy.ws() ? enemy.ws()->hero() : nullptr; }

KvHero* KvEmAttackUtil::LiveHero(KvEnemy& enemy) {
  KvHero* hero = Hero(enemy);
  return hero && !hero->IsDead() ? hero : nullptr;
}

KvEnemyActor* KvEmAttackUtil::Actor(KvEnemy& enemy) { return KvEnemyActor::Of(enemy); }

KvUnitActorCore* KvEmAttackUtil::Core(KvEnemy& enemy) {
  KvEnemyActor* actor = Actor(enemy);
  return actor ? actor->core_ : nullptr;
}

// Finds the shared pointer that owns this very object. The number alone is not enough, as the
// entry under it could be another record, hence the address comparison. Dead bodies are searched
// next, so an enemy that has just died can still be held. Null means the area owns it in neither
// place.
std::shared_ptr<KvEnemy> KvEmAttackUtil::Hold(KvEnemy& enemy) {
  KvArea* area = enemy.ws() ? enemy.ws()->area() : nullptr;
  if (!area) return nullptr;
  if (auto it = area->enemies.find(enemy.no()); it != area->enemies.end() && it->second.get() == &enemy)
    return it->second;
  for (const auto& body : area->deadBodies)
    if (body.get() == &enemy) return body;
  return nullptr;
}

KvAttack KvEmAttackUtil::AttackOf(KvEnemy& enemy, float rate, float power, const std::vector<KvStat>& extra) {
  KvAttack attack;
  KvStats* stats = enemy.stats();
  if (stats) attack.attacks = stats->GetAllAttacks();
  // Extras are appended as separate lines after the enemy's own and are not merged with lines of
  // the same type.
  attack.attacks.insert(attack.attacks.end(), extra.begin(), extra.end());
  attack.cool = enemy.rule ? KvUtil::ValueFor(enemy.rule->attackSpeed) : 0;
  attack.attackRate = rate;
  // An average boost of 0.2 gives a factor of 1.2; without stats the factor is 1.
  attack.attackBoost = 1 + (stats ? stats->GetAvgSum(KvStatType::UnitAttackBoost) : 0);
  attack.power = power;
  return attack;
}

float KvEmAttackUtil::RangeValue(const KvEnemy& enemy) {
  return enemy.rule ? KvUtil::ValueFor(enemy.rule->attackRange) : 0;
}

float KvEmAttackUtil::WalkSpeedValue(const KvEnemy& enemy) {
  return enemy.rule ? KvUtil::ValueFor(enemy.rule->walkSpeed) : 0;
}

// Goes negative when the bodies overlap: centres 1.2 apart with an enemy radius of 0.8 give 1.2 -
// 0.8 - 0.5 = -0.1.
float KvEmAttackUtil::EdgeDistance(KvEnemy& enemy, KvHero& hero) {
  return enemy.pos().Subtract(hero.pos()).Len() - enemy.radius() - kHeroRadius;
}

KvVec KvEmAttackUtil::HeroBodyPos(KvHero& hero) {
  // The cast also yields null for a hero without a core, which leads to the plain position below.
  if (auto* body = dynamic_cast<KvUnitActorCore*>(hero.core()); body && body->bodyAnchor) {
    const engine::Vec3 p = body->bodyAnchor->position();
    return {p.x, p.y};
  }
  return hero.pos();
}

KvVec KvEmAttackUtil::SpawnPos(KvEnemy& enemy) {
  if (KvUnitActorCore* body = Core(enemy); body && body->spawnAnchor) {
    const engine::Vec3 p = body->spawnAnchor->position();
    return {p.x, p.y};
  }
  return enemy.pos();
}

void KvEmAttackUtil::PlayEffect(KvEffectType type, KvVec at, KvUnitFaceSide side) {
  if (type == KvEffectType::None) return;
  IWorldPresenter* presenters = Presenters();
  KvUnitFactory* units = presenters ? presenters->unitFactory() : nullptr;
  KvEffectFactory* effects = units ? units->effectFactory() : nullptr;
  KvPxEffect* fx = effects ? effects->GetEffect(type) : nullptr;
  if (!fx) return;
  KvAreaPresenter* area = presenters->areaPresenter();
  if (engine::GameObject* bucket = area ? area->GetBucketFor(KvUnitType::Enemy) : nullptr)
    fx->transform().SetParent(&bucket->transform(), false);
  // Place and side are set before Play, so the pooled effect does not start where its last use
  // left it.
  fx->transform().setPosition({at.x, at.y, 0});
  fx->SetSide(side);
  fx->Play();
}

void KvEmAttackUtil::Shake(KvCamShake shake) {
  IWorldPresenter* presenters = Presenters();
  if (KvCamera* cam = presenters ? presenters->mainCam() : nullptr) cam->PlayShake(shake);
}

void KvEmAttackUtil::PlayFx(const std::string& name) {
  if (auto* sound = BeanContainer::GetBean<SoundService>()) sound->PlayFx(name, false, kSoundVolume, true);
}

engine::Routine KvEmAttackUtil::WaitForAnimDone(KvEnemy* enemy, KvUnitState state, float rate) {
  KvUnitActorCore* body = enemy ? Core(*enemy) : nullptr;
  if (!body) co_return;
  // The inner routine sits in a named local, so it lives in this coroutine's frame until the await
  // is over.
  engine::Routine wait = body->WaitForAnimDone(state, rate);
  co_await wait;
}

float KvEmAttackUtil::AnimLen(KvEnemy& enemy, KvUnitState state) {
  KvUnitActorCore* body = Core(enemy);
  return body ? body->GetAnimLen(state) : 0;
}

// Without a tick helper the action runs before this call returns and the delay is ignored, so
// callers must have their state ready beforehand.
void KvEmAttackUtil::RunAfter(KvEnemy& enemy, float delay, std::function<void()> action) {
  KvWorldTickHelper* ticks = enemy.ws() ? enemy.ws()->tickHelper() : nullptr;
  if (ticks) ticks->RunAfter(delay, std::move(action));
  else action();
}

}  // namespace kv
