// The kind-specific step of a resource's death, chosen by its code.
#pragma once
#include <memory>

#include "model/context/KvWorldTypes.h"

namespace kv {

class KvResource;
class KvArea;

class KvIResourceCore {
public:
  virtual ~KvIResourceCore() = default;
  virtual void OnDead() = 0;
};

class KvResourceCoreCommon : public KvIResourceCore {
public:
  void OnDead() override {}
};

// A dead bomb turns into enemy 200 at its place, 0.35 s later, at the current area's enemy level.
class KvResourceCoreBomb : public KvIResourceCore {
public:
  static constexpr int kEnemyCode = 200;
  static constexpr float kDelay = 0.35f;

  explicit KvResourceCoreBomb(KvResource& resource_) : resource(&resource_) {}
  void OnDead() override;
  // The profile's enemy level (0: the area's level), raised by the act: act - 1 in a normal world,
  // act in a hard one. The area builder levels the enemies it places the same way.
  static int GetEnemyLevel(const KvArea& area, KvGameMode mode);

  KvResource* resource;
};

class KvResourceCoreFactory {
public:
  static bool IsBomb(int code) { return code == 202 || code == 222; }
  static std::unique_ptr<KvIResourceCore> GetCore(KvResource& resource);
};

}  // namespace kv
