// The ghost of the building being placed: a translucent body of its code whose position is the lower-
// left corner of its footprint.
#pragma once
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvVec.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/rules/RuleService.h"
#include "model/world/WorldService.h"

namespace kv {

class KvUnitActorCore;

class KvArchtectBd : public engine::Component, public WiredObject {
public:
  static constexpr float kGhostAlpha = 0.65f;

  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};
  LazyWired<RuleService> ruleService{this};
  KvUnitActorCore* core = nullptr;
  const RuleBuilding* rule = nullptr;
  KvVec pos;

  void Display(int code);
  void SetPosition(float x, float y);
  std::unordered_set<KvVecInt> GetFloors() const;
  void Hide();

protected:
  void Awake() override;
};

}  // namespace kv
