// Pets over the hero test world: pet rows built in code, the pet service wired by hand, a booted
// hero whose actor carries the radar the pets search, and recording doubles of the pet's actor, its
// behaviour and the building stats.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "model/hero/EnemyFixture.h"
#include "model/pet/KvPet.h"
#include "model/pet/KvPetService.h"

namespace kv::testing {

class FakePetActor : public KvIPetActor {
public:
  std::vector<std::pair<KvUnitState, KvUnitState>> states;
  std::vector<KvUnitActionPtr> actions;
  std::vector<KvCc> ccAttached;
  std::vector<std::vector<KvCc>> ccRemoved;
  std::vector<KvVec> moves;
  int hits = 0, deaths = 0, stops = 0;

  KvIUnitActorCore* core() override { return nullptr; }
  KvIUnitRadar* radar() override { return nullptr; }
  engine::GameObject* body() override { return nullptr; }
  void OnChangeState(KvUnitState from, KvUnitState to) override { states.emplace_back(from, to); }
  void OnHit(const KvDamageSet&) override { ++hits; }
  void OnDead() override { ++deaths; }
  void OnSetPosition(KvVec pos) override { moves.push_back(pos); }
  void OnCcAttached(const KvCc& cc) override { ccAttached.push_back(cc); }
  void OnCcRemoved(const std::vector<KvCc>& removed) override { ccRemoved.push_back(removed); }
  void PlayAction(KvUnitActionPtr action) override { actions.push_back(std::move(action)); }
  void PlayActions(std::vector<KvUnitActionPtr> list) override {
    for (auto& a : list) actions.push_back(std::move(a));
  }
  void StopAction() override { ++stops; }
  void SetFaceSide(KvUnitFaceSide) override {}
  void LookAt(KvVec) override {}
};

class FakePetAI : public KvIPetAI {
public:
  KvPet* booted = nullptr;
  int ticks = 0;
  void Boot(KvPet& pet) override { booted = &pet; }
  void OnTick(const KvTime&) override { ++ticks; }
};

class FakeBuildingStats : public KvIBuildingStatSource {
public:
  std::vector<KvStat> lines;
  mutable std::vector<KvUnitType> asked;
  std::vector<KvStat> GetUnitStats(KvUnitType type) const override {
    asked.push_back(type);
    return lines;
  }
};

// Pet 1 attacks for 6 every 1 s (rating Normal) within 2 cells; pet 2 cannot attack.
class PetServices : public EnemyServices {
public:
  KvPetRepository petRepo;
  KvPetService pets;
  FakeBuildingStats buildings;
  FakeHeroActor heroActor;
  std::unique_ptr<KvHero> hero;

  PetServices() {
    RulePet attacker;
    attacker.code = 1;
    attacker.radius = 0.3f;
    attacker.attackType = KvStatType::PhysicalAttack;
    attacker.attack = 6;
    attacker.attackRange = KvAttackRange::Short;
    attacker.attackSpeed = KvAttackSpeed::Normal;
    rules.pets.Add(1, attacker);
    RulePet follower;
    follower.code = 2;
    follower.radius = 0.25f;
    rules.pets.Add(2, follower);
    pets.repository.Set(&petRepo);
    pets.buildingService.Set({&buildings});
    pets.worldService.Set({&source});
    pets.ruleService.Set(&rules);
    hero = MakeHero();
    hero->SetActor(&heroActor);
  }

  // The record (made when missing), refreshed, and a booted model over it without actor.
  std::unique_ptr<KvPet> MakePet(int code = 1, KvVec pos = {}) {
    auto dao = pets.Get(code) ? pets.Get(code) : pets.NewPet(code, pos);
    pets.RefreshPetStat(code);
    auto pet = std::make_unique<KvPet>(dao);
    pet->ruleService.Set(&rules);
    pet->Boot(world);
    return pet;
  }

  // An enemy the hero's radar sees.
  std::unique_ptr<KvEnemy> Seen(KvVec pos) {
    auto enemy = MakeEnemy(10, 1, pos);
    heroActor.zone.Enter(enemy.get());
    return enemy;
  }
};

}  // namespace kv::testing
