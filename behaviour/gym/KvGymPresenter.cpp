/*
 * Refills the hero in the gym on a world-time interval and spawns practice enemies by key or by
 * code. Boot supplies the world that the refill, the spawn point and the spawning depend on; until
 * then they do nothing or return an empty result.
 */
#include "behaviour/gym/KvGymPresenter.h"

#include <memory>

#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/world/World.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "ui/app/App.h"

namespace kv {

// Before App is ready the wiring is left to Boot.
void KvGymPresenter::Start() {
  if (App::ready()) BeanContainer::LazyDI(this);
}

void KvGymPresenter::Boot(World& w) {
  world = &w;
  BeanContainer::LazyDI(this);
}

bool KvGymPresenter::InGym() const {
  KvArea* area = world ? world->area() : nullptr;
  return area && area->key().IsGym();
}

void KvGymPresenter::Update() {
  if (!App::ready() || !InGym()) return;
  KvHero* hero = world->hero();
  const float now = world->time().timestamp();
  // The gap must exceed the interval: after a refill at 10, time 12 does nothing and 12.1 refills.
  // A dead hero leaves lastHeal untouched.
  if (!hero || hero->IsDead() || now - lastHeal <= kHealInterval) return;
  KvStats* stats = hero->stats();
  stats->AddHp(stats->totalLife);
  lastHeal = now;
}

void KvGymPresenter::OnKeyMap(int index) {
  // Keys count from 1: with four codes, key 3 reads entry 2, and keys 0 and 5 are ignored.
  if (index < 1 || index > static_cast<int>(enemyKeymap.size())) return;
  NewGymEnemy(enemyKeymap[static_cast<size_t>(index - 1)]);
}

KvVec KvGymPresenter::SpawnPoint() const {
  KvArea* area = world ? world->area() : nullptr;
  if (!area || area->bp().rooms.empty()) return {};
  // A room with xMin 10, width 9 and yMax 20 gives (14.5, 16); the cast before the division keeps
  // the half.
  const RectInt& r = area->bp().rooms.back().rect;
  return {static_cast<float>(r.xMin) + static_cast<float>(r.width) / 2, static_cast<float>(r.yMax()) - kSpawnDrop};
}

KvEnemy* KvGymPresenter::NewGymEnemy(int code) {
  if (code == 0 || !world) return nullptr;
  KvHero* hero = world->hero();
  WorldService* service = worldService.get();
  KvUnitFactory* units = service && service->presenters ? service->presenters->unitFactory() : nullptr;
  KvEnemyFactory* factory = units ? units->enemyFactory() : nullptr;
  if (!factory || !factory->HasCore(code)) {
    if (hero && hero->actor) hero->actor->PlaySimpleTalk(kNotImplemented);
    return nullptr;
  }
  KvArea* area = world->area();
  if (!area || !enemyService) return nullptr;
  auto record = enemyService->NewEnemy(world->activeArea(), code, 1, 0, SpawnPoint(), false);
  if (!record) return nullptr;
  auto enemy = std::make_shared<KvEnemy>(record);
  enemy->Boot(*world);
  // Taken before the move, which hands the shared pointer to the area; the returned pointer does
  // not own the enemy.
  KvEnemy* raw = enemy.get();
  area->AddEnemy(std::move(enemy), true);
  if (hero) hero->stats()->RecoverAll();
  return raw;
}

}  // namespace kv
