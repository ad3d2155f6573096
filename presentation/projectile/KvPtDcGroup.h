// Decorators that pass the hooks on: to every listed decorator (Parallel), or to one picked at
// random at each firing (Random).
#pragma once
#include <vector>

#include "presentation/projectile/KvPtDcDecorator.h"

namespace kv {

class KvPtDcParallel : public KvPtDcDecorator {
public:
  std::vector<KvPtDcDecorator*> subDecorators;
  void Boot(KvProjectile& projectile) override;
  void OnHit(bool isDead) override;
  void OnDead() override;
};

class KvPtDcRandom : public KvPtDcDecorator {
public:
  std::vector<KvPtDcDecorator*> candidates;
  KvPtDcDecorator* active = nullptr;
  void Boot(KvProjectile& projectile) override;
  void OnHit(bool isDead) override;
  void OnDead() override;
};

}  // namespace kv
