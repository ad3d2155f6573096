#include "presentation/unit/KvCoreFactory.h"

#include "foundation/core/Log.h"
#include "model/hero/KvHero.h"
#include "model/object/KvObject.h"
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
  cores.clear();
  engine::Transform& self = transform();
  for (size_t i = 0; i < self.childCount(); ++i) {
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
  if (core) core->transform().setLocalPosition({0, 0, 0});
  return core;
}

KvUnitActor* KvHeroFactory::Generate(KvHero& unit) {
  if (!hero) {
    log::error("No hero actor template");
    return nullptr;
  }
  if (!goPooler) {
    log::error("No GoPooler for Hero ", unit.code());
    return nullptr;
  }
  engine::GameObject* bucket = nullptr;
  if (WorldService* ws = worldService.get(); ws && ws->presenters && ws->presenters->areaPresenter())
    bucket = ws->presenters->areaPresenter()->GetBucketFor(KvUnitType::Hero);
  auto* actor = goPooler->Get<KvUnitActor>(static_cast<GoItem*>(hero), bucket);
  if (!actor) return nullptr;
  KvUnitActorCore* body = NewCore(unit.code(), actor->bodyParent());
  if (!body) {
    goPooler->Return(actor);
    return nullptr;
  }
  actor->BootUnit(unit, body);
  return actor;
}

KvUnitActor* KvCoreFactory::GenerateActor(KvUnitActor* prototype, KvUnit& unit) {
  if (!prototype) {
    log::error("No ", kindName(), " actor template");
    return nullptr;
  }
  if (!goPooler) {
    log::error("No GoPooler for ", kindName(), " ", unit.code());
    return nullptr;
  }
  engine::GameObject* bucket = nullptr;
  if (WorldService* ws = worldService.get(); ws && ws->presenters && ws->presenters->areaPresenter())
    bucket = ws->presenters->areaPresenter()->GetBucketFor(unit.type());
  auto* made = goPooler->Get<KvUnitActor>(static_cast<GoItem*>(prototype), bucket);
  if (!made) return nullptr;
  KvUnitActorCore* body = NewCore(unit.code(), made->bodyParent());
  if (!body) {
    goPooler->Return(made);
    return nullptr;
  }
  made->BootUnit(unit, body);
  return made;
}

KvUnitActor* KvObjectFactory::NewActor(KvObject& object) { return GenerateActor(actor, object); }

}  // namespace kv
