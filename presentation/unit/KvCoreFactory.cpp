/*
 * Builds a unit's actor and body from pooled copies of templates. Awake indexes the child
 * templates by code; GenerateActor then takes an actor, hangs a body under it and boots the two
 * together. The factories of the kinds pass their own template and unit into that shared path, and
 * a failure at any step gives null.
 */
#include "presentation/unit/KvCoreFactory.h"

#include "foundation/core/Log.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/building/KvBuilding.h"
#include "model/object/KvObject.h"
#include "model/npc/KvNpc.h"
#include "model/pet/KvPet.h"
#include "model/resource/KvResource.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/unit/KvUnitActor.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

void KvCoreFactory::Awake() {
  BeanContainer::LazyDI(this);
  IndexCores();
}

void KvCoreFactory::IndexCores() {
  // Cleared first, so templates that are no longer children drop out of the index.
  cores.clear();
  engine::Transform& self = transform();
  for (size_t i = 0; i < self.childCount(); ++i) {
    // Looks at direct children only and skips those without a body component. If two share a code,
    // the later child wins.
    if (auto* core = self.GetChild(i)->gameObject().GetComponent<KvUnitActorCore>()) cores[core->code()] = core;
  }
}

KvUnitActorCore* KvCoreFactory::NewCore(int code, engine::Transform* parent) {
  auto it = cores.find(code);
  if (it == cores.end()) {
    log::error(kindName(), " ", code, " is not ready yet");
    return nullptr;
  }
  if (!goPooler) {
    log::error("No GoPooler for ", kindName(), " ", code);
    return nullptr;
  }
  KvUnitActorCore* core = goPooler->Get<KvUnitActorCore>(static_cast<GoItem*>(it->second), parent);
  // A reused body may still carry the offset of its last use.
  if (core) core->transform().setLocalPosition({0, 0, 0});
  return core;
}

KvUnitActor* KvCoreFactory::GenerateActor(KvUnitActor* actorTemplate, KvUnit& unit) {
  if (!actorTemplate) {
    log::error("No ", kindName(), " actor template");
    return nullptr;
  }
  if (!goPooler) {
    log::error("No GoPooler for ", kindName(), " ", unit.code());
    return nullptr;
  }
  // Stays null without an area presenter; the actor is then requested with no bucket.
  engine::GameObject* bucket = nullptr;
  if (WorldService* ws = worldService.get(); ws && ws->presenters && ws->presenters->areaPresenter())
    bucket = ws->presenters->areaPresenter()->GetBucketFor(unit.type());
  auto* actor = goPooler->Get<KvUnitActor>(static_cast<GoItem*>(actorTemplate), bucket);
  if (!actor) return nullptr;
  // The actor has to exist first, because it supplies the parent for the body.
  KvUnitActorCore* body = NewCore(unit.code(), actor->bodyParent());
  if (!body) {
    // An actor without a body is never booted, so it goes straight back rather than staying in the
    // scene unused.
    goPooler->Return(actor);
    return nullptr;
  }
  // Boots last, when the body already hangs under the actor; KvResourceActor, for one, registers
  // itself with the unit here.
  actor->BootUnit(unit, body);
  return actor;
}

KvUnitActor* KvObjectFactory::NewActor(KvObject& object) { return GenerateActor(actor, object); }

KvUnitActor* KvHeroFactory::Generate(KvHero& unit) { return GenerateActor(hero, unit); }

KvUnitActor* KvEnemyFactory::Generate(KvEnemy& unit) { return GenerateActor(enemy, unit); }

KvUnitActor* KvPetFactory::Generate(KvPet& unit) { return GenerateActor(pet, unit); }

KvUnitActor* KvNpcFactory::Generate(KvNpc& unit) { return GenerateActor(npc, unit); }

KvUnitActor* KvResourceFactory::Generate(KvResource& unit) { return GenerateActor(actor, unit); }

KvUnitActor* KvBuildingFactory::Generate(KvBuilding& unit) { return GenerateActor(actor, unit); }

}  // namespace kv
