/*
 * Keeps one actor on show for each NPC of the current area, in a map by unit key. Boot subscribes
 * to the world's bus, and from then on events drive everything: births and area starts go through
 * Spawn, removals and teardown give actors back to the pool, and quest, script and material events
 * refresh what the actors show. Actors that return by themselves report it through
 * onNpcActorReturn, which keeps the map free of pooled ones.
 */
#include "behaviour/npc/KvNpcPresenter.h"

#include <vector>

#include "behaviour/npc/KvNpcActor.h"
#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "model/area/KvArea.h"
#include "model/npc/KvNpc.h"
#include "model/quest/KvQuestDAO.h"
#include "model/rules/RuleScriptRows.h"
#include "model/world/World.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "ui/app/App.h"

namespace kv {

void KvNpcPresenter::Start() {
  if (App::ready()) BeanContainer::LazyDI(this);
}

void KvNpcPresenter::OnDestroy() {
  if (world && WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = nullptr;
}

void KvNpcPresenter::Boot(World& w) {
  // A second Boot must first take the old handlers off, or events of the earlier world would still
  // reach this presenter.
  if (world && WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = &w;
  BeanContainer::LazyDI(this);
  KvEventBus& bus = w.eventBus();
  bus.onNpcBorn.Add(this, [this](KvNpc* n) {
    if (n) Spawn(*n);
  });
  bus.onNpcActorReturn.Add(this, [this](KvNpc* n) {
    if (n) actors.erase(n->key());
  });
  bus.onAreaTearDown.Add(this, [this](const KvAreaKey&) { ReturnAll(); });
  bus.onAreaStart.Add(this, [this](KvAreaKey, KvAreaKey, KvUnit*) { SpawnAll(); });
  bus.onNpcRemoved.Add(this, [this](KvNpc* n) {
    if (!n) return;
    // Return already erases the entry through onNpcActorReturn; the erase below covers the case
    // without a pooler.
    if (KvNpcActor* a = ActorOf(n->key()); a && goPooler) goPooler->Return(a);
    actors.erase(n->key());
  });
  bus.onNpcQuestComplete.Add(this, [this](KvQuestDAO* quest) {
    KvArea* area = world ? world->area() : nullptr;
    if (KvNpc* owner = quest && area ? area->GetNpc(quest->owner) : nullptr) owner->RefreshQuest();
  });
  bus.onScriptPlayDone.Add(this, [this](const RuleScript* rule) {
    if (!rule || rule->unitType != KvUnitType::Npc) return;
    if (KvNpcActor* a = ActorOf({KvUnitType::Npc, rule->unitCode})) a->RefreshTag();
  });
  bus.onMaterialUpdate.Add(this, [this] {
    // Works on a copy, so a spawn or return set off by a refresh cannot upset the loop.
    std::vector<KvNpcActor*> all;
    for (const auto& [key, a] : actors) all.push_back(a);
    // The chest decides whether a material quest can be handed in: re-read it now, not a second later.
    for (KvNpcActor* a : all) {
      if (a->npc) a->npc->RefreshQuest();
      // After RefreshQuest, because the alert reads the quest state it updates.
      a->RefreshTag();
    }
  });
  // The area may have started before this Boot, with its births already past.
  SpawnAll();
}

KvNpcActor* KvNpcPresenter::ActorOf(const KvUnitKey& key) const {
  auto it = actors.find(key);
  return it == actors.end() ? nullptr : it->second;
}

KvNpcActor* KvNpcPresenter::Spawn(KvNpc& n) {
  // An NPC already shown gives null, not its actor, which makes repeated SpawnAll calls harmless.
  if (actors.count(n.key())) return nullptr;
  WorldService* service = worldService.get();
  KvUnitFactory* units = service && service->presenters ? service->presenters->unitFactory() : nullptr;
  KvNpcFactory* factory = units ? units->npcFactory() : nullptr;
  if (!factory) {
    log::error("No npc factory: npc ", n.code(), " is not shown");
    return nullptr;
  }
  // An actor of another type gives null and is not recorded.
  auto* actor = dynamic_cast<KvNpcActor*>(factory->Generate(n));
  if (actor) actors[n.key()] = actor;
  return actor;
}

void KvNpcPresenter::SpawnAll() {
  KvArea* area = world ? world->area() : nullptr;
  if (!area) return;
  // Listed first, so that spawning may change area->npcs without breaking the loop.
  std::vector<KvNpc*> npcs;
  for (const auto& [no, n] : area->npcs)
    if (n) npcs.push_back(n.get());
  for (KvNpc* n : npcs) Spawn(*n);
}

void KvNpcPresenter::ReturnAll() {
  // Each Return erases from actors through onNpcActorReturn, so looping over the map itself would
  // leave a dead iterator.
  std::vector<KvNpcActor*> all;
  for (const auto& [key, a] : actors) all.push_back(a);
  for (KvNpcActor* a : all)
    if (goPooler) goPooler->Return(a);
  // Drops whatever was not erased that way, such as every entry when there is no pooler.
  actors.clear();
}

}  // namespace kv
