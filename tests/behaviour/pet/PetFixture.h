// The painted world scene headless with the hero, the enemies' actors and the pets' presenter, on the
// first dungeon floor, and pet 1 given to the hero the way a script gives it (the world adds it and
// the presenter makes its actor). The enemies have no behaviour here; the pet has its own.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "behaviour/enemy/EnemyFixture.h"
#include "behaviour/pet/KvPetAI.h"
#include "behaviour/pet/KvPetActor.h"
#include "behaviour/pet/KvPetHarness.h"
#include "behaviour/pet/KvPetPresenter.h"
#include "model/pet/KvPet.h"
#include "model/pet/KvPetService.h"

namespace pettest {

class PetSceneTest : public enemytest::EnemySceneTest {
protected:
  void SetUp() override {
    EnemySceneTest::SetUp();
    if (HasFatalFailure()) return;
    pet = GivePet(1);
    ASSERT_NE(pet, nullptr);
    ASSERT_TRUE(runner.RunUntil([&] { return actorOf(pet) && actorOf(pet)->navOn(); }, 30));
  }

  kv::KvPetPresenter* petPresenter() {
    return presenter() ? dynamic_cast<kv::KvPetPresenter*>(presenter()->parts.petPresenter) : nullptr;
  }
  static kv::KvPetActor* actorOf(kv::KvPet* p) { return p ? kv::KvPetActor::Of(*p) : nullptr; }
  static kv::KvPetAI* aiOf(kv::KvPet* p) { return p ? dynamic_cast<kv::KvPetAI*>(p->ai.get()) : nullptr; }
  float now() { return world()->time().timestamp(); }

  // The floor's enemies go without dying, which the game never does: the pets' cores forget them too.
  void EmptyFloor() {
    EnemySceneTest::EmptyFloor();
    for (const auto& p : world()->pets) {
      if (!p->attackCore) continue;
      p->attackCore->lastTarget = nullptr;
      p->attackCore->nearest = nullptr;
    }
  }

  // A new pet of the hero, half a unit to its right.
  kv::KvPet* GivePet(int code) {
    auto* pets = kv::BeanContainer::GetBean<kv::KvPetService>();
    auto dao = pets->NewPet(code, hero()->pos().Add({0.5f, 0}));
    auto p = std::make_unique<kv::KvPet>(dao);
    p->Boot(*world());
    kv::KvPet* raw = p.get();
    world()->AddPet(std::move(p));
    return raw;
  }

  // Every action the pet's actor starts, with the world time it started.
  struct Started {
    float at;
    kv::KvUnitActionType type;
    kv::KvVec to;
    kv::KvUnitKey target;
    float range;
  };
  void Record(kv::KvPetActor* a) {
    a->onActionStart.Add(this, [this](const kv::KvUnitAction* act) {
      started.push_back({now(), act->type, act->to, act->target, act->range});
    });
  }

  std::vector<Started> started;
  kv::KvPet* pet = nullptr;
};

}  // namespace pettest
