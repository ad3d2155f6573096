// An enemy's actor as projectiles see it: a body (a core with a projectile and a body anchor) and
// the points it was told to look at.
#pragma once
#include <vector>

#include "model/enemy/KvIEnemyActor.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace prjtest {

class FakeEnemyActor : public kv::KvIEnemyActor {
public:
  kv::KvUnitActorCore* body = nullptr;
  std::vector<kv::KvVec> lookedAt;

  kv::KvIUnitActorCore* core() override { return body; }
  kv::KvIUnitRadar* radar() override { return nullptr; }
  void OnChangeState(kv::KvUnitState, kv::KvUnitState) override {}
  void OnHit(const kv::KvDamageSet&) override {}
  void OnDead() override {}
  void OnSetPosition(kv::KvVec) override {}
  void OnCcAttached(const kv::KvCc&) override {}
  void OnCcRemoved(const std::vector<kv::KvCc>&) override {}
  void PlayAction(kv::KvUnitActionPtr) override {}
  void PlayActions(std::vector<kv::KvUnitActionPtr>) override {}
  void SetFaceSide(kv::KvUnitFaceSide) override {}
  kv::KvUnitFaceSide GetFaceSide() const override { return kv::KvUnitFaceSide::Right; }
  void LookAt(kv::KvVec to) override { lookedAt.push_back(to); }
};

}  // namespace prjtest
