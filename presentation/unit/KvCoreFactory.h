// What every kind's factory shares: its body templates (direct children carrying a KvUnitActorCore),
// indexed by code when the factory wakes, and pooled copies of them by code. The kinds' own factories
// add the making of their actors.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/world/WorldService.h"

namespace kv {

class KvUnit;
class KvUnitActor;
class KvUnitActorCore;

class KvCoreFactory : public engine::Component, public WiredObject {
public:
  LazyWired<WorldService> worldService{this};
  LazyWired<GoPooler> goPooler{this};
  std::unordered_map<int, KvUnitActorCore*> cores;

  bool HasCore(int code) const { return cores.count(code) > 0; }
  // A pooled copy of the body of that code under parent, at local (0, 0); logs
  // "<Kind> <code> is not ready yet" and gives none for an unknown code.
  KvUnitActorCore* NewCore(int code, engine::Transform* parent);
  // Indexes the children again (templates added after the factory woke).
  void IndexCores();

protected:
  // The kinds' Generate: a pooled copy of the actor template under the area's bucket for the unit's
  // kind, with a new body of the unit's code under the actor's body parent, booted with both.
  KvUnitActor* GenerateActor(KvUnitActor* actorTemplate, KvUnit& unit);
  // "Hero", "Enemy", "Npc", ...: the first word of the missing-body error.
  virtual const char* kindName() const = 0;
  void Awake() override;
};

class KvEnemy;
class KvHero;

// The factories of each kind. The actors they make join them with the actors.
class KvHeroFactory : public KvCoreFactory {
public:
  // The actor template (a pooled prototype), added by the hero-control layer.
  KvUnitActor* hero = nullptr;
  // A pooled actor under the area's hero bucket with a new body of the hero's code, booted with both.
  // None (and the actor back in its pool) without a template or a body.
  KvUnitActor* Generate(KvHero& hero);

protected:
  const char* kindName() const override { return "Hero"; }
};
class KvPet;
class KvPetFactory : public KvCoreFactory {
public:
  // The actor template (a pooled prototype), added by the behaviour layer.
  KvUnitActor* pet = nullptr;
  // A pooled actor under the area's pet bucket with a new body of the pet's code, booted with both.
  // None (and the actor back in its pool) without a template or a body.
  KvUnitActor* Generate(KvPet& pet);

protected:
  const char* kindName() const override { return "Pet"; }
};
class KvEnemyFactory : public KvCoreFactory {
public:
  // The actor template (a pooled prototype), added by the behaviour layer.
  KvUnitActor* enemy = nullptr;
  // A pooled actor under the area's enemy bucket with a new body of the enemy's code, booted with both.
  // None (and the actor back in its pool) without a template or a body.
  KvUnitActor* Generate(KvEnemy& enemy);

protected:
  const char* kindName() const override { return "Enemy"; }
};
class KvNpc;
class KvNpcFactory : public KvCoreFactory {
public:
  // The actor template (a pooled prototype), added by the behaviour layer.
  KvUnitActor* npc = nullptr;
  // A pooled actor under the area's NPC bucket with a new body of the NPC's code, booted with both.
  // None (and the actor back in its pool) without a template or a body.
  KvUnitActor* Generate(KvNpc& npc);

protected:
  const char* kindName() const override { return "Npc"; }
};
class KvObject;
class KvObjectFactory : public KvCoreFactory {
public:
  // The actor template (a pooled prototype), added by the behaviour layer.
  KvUnitActor* actor = nullptr;
  // A pooled actor under the area's object bucket with a new body of the object's code, booted with
  // both. None (and the actor back in its pool) without a template or a body.
  KvUnitActor* NewActor(KvObject& object);

protected:
  const char* kindName() const override { return "Object"; }
};
class KvResource;
class KvResourceFactory : public KvCoreFactory {
public:
  // The actor template (a pooled prototype).
  KvUnitActor* actor = nullptr;
  // A pooled actor under the area's resource bucket with a new body of the resource's code.
  KvUnitActor* Generate(KvResource& resource);

protected:
  const char* kindName() const override { return "Resource"; }
};
class KvBuilding;
class KvBuildingFactory : public KvCoreFactory {
public:
  KvUnitActor* actor = nullptr;
  // A pooled actor under the area's building bucket with a new body of the building's code.
  KvUnitActor* Generate(KvBuilding& building);

protected:
  const char* kindName() const override { return "Building"; }
};
// Ground drops have one body each (item, material), keyed by code 0.
// The body shows the drop's icon at 0.9 of its size.
class KvDropItem;
class KvDropMaterial;
class KvDropItemFactory : public KvCoreFactory {
public:
  static constexpr float kCoreScale = 0.9f;
  KvUnitActor* actor = nullptr;
  KvUnitActor* Generate(KvDropItem& item);

protected:
  const char* kindName() const override { return "DropItem"; }
};
class KvDropMaterialFactory : public KvCoreFactory {
public:
  KvUnitActor* actor = nullptr;
  // The decoration light of materials whose rule asks for Light1.
  engine::GameObject* light1 = nullptr;
  KvUnitActor* Generate(KvDropMaterial& material);
  // A pooled copy of light1 under parent for Light1; none for every other decoration.
  engine::GameObject* GenerateDeco(int deco, engine::Transform* parent);

protected:
  const char* kindName() const override { return "DropMaterial"; }
};

}  // namespace kv
