/*
 * Keeps the set of enemy actors in step with the current area by listening to the world's event
 * bus. Boot fills the area first and subscribes afterwards; from then on births and area starts
 * lead to Spawn, a tear-down to ReturnAll and a death to OnEnemyDead. While the world pointer is
 * null, the area lookups find nothing, so SpawnAll and KillTheRest return without effect.
 */
#include "behaviour/enemy/KvEnemyPresenter.h"

#include <memory>
#include <vector>

#include "behaviour/enemy/KvEnemyActor.h"
#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/area/KvArea.h"
#include "model/enemy/KvEnemy.h"
#include "model/world/World.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "ui/app/App.h"

namespace kv {

void KvEnemyPresenter::Start() {
  if (App::ready()) BeanContainer::LazyDI(this);
}

void KvEnemyPresenter::OnDestroy() {
  // The world outlives the scene: its bus must not keep this presenter's handlers.
  if (world) world->eventBus().RemoveAll(this);
  world = nullptr;
}

void KvEnemyPresenter::Boot(World& w) {
  // A second Boot would otherwise leave the earlier handlers registered beside the new ones.
  if (world) world->eventBus().RemoveAll(this);
  world = &w;
  BeanContainer::LazyDI(this);
  // Serves an area that is already running, whose start event the handlers below would not hear. A
  // later start event makes no doubles, because Spawn skips an enemy that has an actor.
  SpawnAll();
  KvEventBus& bus = w.eventBus();
  bus.onEnemyBorn.Add(this, [this](KvEnemy* e) {
    if (e) Spawn(*e);
  });
  bus.onEnemyActorReturn.Add(this, [this](KvEnemy* e) {
    if (KvEnemyActor* a = e ? KvEnemyActor::Of(*e) : nullptr) actors.erase(a);
  });
  bus.onAreaTearDown.Add(this, [this](const KvAreaKey&) { ReturnAll(); });
  bus.onAreaStart.Add(this, [this](KvAreaKey, KvAreaKey, KvUnit*) { SpawnAll(); });
  bus.onEnemyDead.Add(this, [this](KvEnemy* e) { OnEnemyDead(e); });
}

bool KvEnemyPresenter::InGym() const {
  KvArea* area = world ? world->area() : nullptr;
  return area && area->key().IsGym();
}

KvEnemyActor* KvEnemyPresenter::Spawn(KvEnemy& enemy) {
  // One actor per enemy: a second one would fight the first over the model.
  if (enemy.actor) return nullptr;
  // Comes before the factory lookup, so an enemy is reported as found even when no body can be
  // made for it. Without a world or area InGym is false and the account is told too.
  if (!InGym() && accountService) accountService->FindEnemy(enemy.code());
  WorldService* service = worldService.get();
  KvUnitFactory* units = service && service->presenters ? service->presenters->unitFactory() : nullptr;
  KvEnemyFactory* factory = units ? units->enemyFactory() : nullptr;
  if (!factory) {
    log::error("No enemy factory: enemy ", enemy.code(), " is not shown");
    return nullptr;
  }
  auto* actor = dynamic_cast<KvEnemyActor*>(factory->Generate(enemy));
  if (actor) actors.insert(actor);
  return actor;
}

void KvEnemyPresenter::SpawnAll() {
  KvArea* area = world ? world->area() : nullptr;
  if (!area) return;
  // Copied: a spawn may not change the table, but an actor's boot reaches the model.
  std::vector<std::shared_ptr<KvEnemy>> enemies;
  for (const auto& [no, e] : area->enemies) enemies.push_back(e);
  enemies.insert(enemies.end(), area->deadBodies.begin(), area->deadBodies.end());
  for (const auto& e : enemies) Spawn(*e);
}

void KvEnemyPresenter::ReturnAll() {
  // Each return takes its actor out of the set (onEnemyActorReturn).
  std::vector<KvEnemyActor*> all(actors.begin(), actors.end());
  for (KvEnemyActor* a : all) {
    if (goPooler) goPooler->Return(a);
    // Has no effect when the return event already removed the actor, but empties the set when
    // there is no pooler.
    actors.erase(a);
  }
}

void KvEnemyPresenter::OnEnemyDead(KvEnemy* enemy) {
  if (!enemy) return;
  if (!InGym() && accountService) accountService->KillEnemy(enemy->code());
  if (!enemy->dao->boss) return;
  KvArea* area = world ? world->area() : nullptr;
  if (!area) return;
  // Being listed is what counts, not being alive; the dead boss is skipped by address since it may
  // still be in the table. With bosses A and B listed, the death of A stops at B.
  for (const auto& [no, other] : area->enemies)
    if (other.get() != enemy && other->dao->boss) return;
  SceneObjectExtensions::RunNextFrame(this, [this] { KillTheRest(); });
}

void KvEnemyPresenter::KillTheRest() {
  KvArea* area = world ? world->area() : nullptr;
  if (!area) return;
  // Collected first, so the walk over the table is finished before Kill runs and can change it.
  std::vector<std::shared_ptr<KvEnemy>> standing;
  for (const auto& [no, e] : area->enemies)
    if (!e->IsDead()) standing.push_back(e);
  for (const auto& e : standing) e->Kill();
}

}  // namespace kv
