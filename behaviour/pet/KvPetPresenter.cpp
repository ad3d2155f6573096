#include "behaviour/pet/KvPetPresenter.h"

#include <vector>

#include "behaviour/pet/KvPetActor.h"
#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/area/KvArea.h"
#include "model/hero/KvHero.h"
#include "model/pet/KvPet.h"
#include "model/world/World.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "ui/app/App.h"

namespace kv {

void KvPetPresenter::Start() {
  if (App::ready()) BeanContainer::LazyDI(this);
}

void KvPetPresenter::OnDestroy() {
  // The world outlives the scene: its bus must not keep this presenter's handlers.
  if (world) world->eventBus().RemoveAll(this);
  world = nullptr;
}

void KvPetPresenter::Boot(World& w) {
  if (world) world->eventBus().RemoveAll(this);
  world = &w;
  BeanContainer::LazyDI(this);
  if (!InGym()) SpawnAll();
  KvEventBus& bus = w.eventBus();
  bus.onPetActorReturn.Add(this, [this](KvPet* p) {
    if (p) actors.erase(p->key());
  });
  bus.onAreaTearDown.Add(this, [this](const KvAreaKey&) { ReturnAll(); });
  bus.onAreaStart.Add(this, [this](KvAreaKey, KvAreaKey to, KvUnit* gate) { OnAreaStart(to, gate); });
  bus.onAreaEnd.Add(this, [this](KvAreaKey, KvAreaKey) { TurnNavs(false); });
  bus.onNewPet.Add(this, [this](KvPet* p) {
    if (p) Spawn(*p);
  });
}

bool KvPetPresenter::InGym() const {
  KvArea* area = world ? world->area() : nullptr;
  return area && area->key().IsGym();
}

KvPetActor* KvPetPresenter::Spawn(KvPet& pet) {
  if (actors.count(pet.key())) return nullptr;
  WorldService* service = worldService.get();
  KvUnitFactory* units = service && service->presenters ? service->presenters->unitFactory() : nullptr;
  KvPetFactory* factory = units ? units->petFactory() : nullptr;
  if (!factory) {
    log::error("No pet factory: pet ", pet.code(), " is not shown");
    return nullptr;
  }
  auto* actor = dynamic_cast<KvPetActor*>(factory->Generate(pet));
  if (actor) actors[pet.key()] = actor;
  return actor;
}

void KvPetPresenter::SpawnAll() {
  if (!world) return;
  // Copied: a boot reaches the model, which may add to the list.
  std::vector<KvPet*> pets;
  for (const auto& p : world->pets) pets.push_back(p.get());
  for (KvPet* p : pets) Spawn(*p);
}

void KvPetPresenter::ReturnAll() {
  // Each return takes its actor out of the map (onPetActorReturn).
  std::vector<KvPetActor*> all;
  for (const auto& [key, a] : actors) all.push_back(a);
  for (KvPetActor* a : all)
    if (goPooler) goPooler->Return(a);
  actors.clear();
}

KvVec KvPetPresenter::StartingPos(KvUnit* gate) const {
  if (gate && gate->type() == KvUnitType::Object) {
    if (KvIUnitActorCore* core = gate->core()) {
      const engine::Vec3 at = core->gateAnchorPosition();
      return {at.x, at.y};
    }
    return gate->pos();
  }
  KvHero* hero = world ? world->hero() : nullptr;
  return hero ? hero->pos().Add({0, -kBelowHero}) : KvVec{};
}

void KvPetPresenter::OnAreaStart(KvAreaKey to, KvUnit* gate) {
  if (!to.IsGym()) SpawnAll();
  TurnColliders(false);
  // The gate's body is made in this same announcement: its anchor is there on the next frame. The
  // world keeps the gate it last came through until the next area start, so it is read again there.
  const bool throughGate = gate != nullptr;
  const KvUnitKey gateKey = gate ? gate->key() : KvUnitKey{};
  SceneObjectExtensions::RunNextFrame(this, [this, throughGate, gateKey] {
    KvUnit* g = world ? world->lastGate : nullptr;
    if (!throughGate || !g || g->key() != gateKey) g = nullptr;
    PlaceAll(StartingPos(g));
    SceneObjectExtensions::RunAfter(this, kNavOnDelay, [this] {
      TurnNavs(true);
      TurnColliders(true);
    });
  });
}

void KvPetPresenter::PlaceAll(KvVec at) {
  std::vector<KvPet*> pets;
  for (const auto& [key, a] : actors)
    if (a && a->pet) pets.push_back(a->pet);
  for (KvPet* p : pets) p->SetPosition(at);
}

void KvPetPresenter::TurnNavs(bool on) {
  for (const auto& [key, a] : actors) {
    if (!a) continue;
    a->TurnNav(on);
    // The agent joins the mesh where the pet was placed while it was off.
    if (on && a->pet) a->OnSetPosition(a->pet->pos());
  }
}

void KvPetPresenter::TurnColliders(bool on) {
  for (const auto& [key, a] : actors)
    if (a) a->TurnCollider(on);
}

}  // namespace kv
