// Object behaviours. Interval objects try to attack after every 0.1 s of waiting, never while their
// previous attack is still shown; Disk objects have none (their actor drives the disk and its hits).
#pragma once
#include <memory>

#include "engine/bt/BehaviorTree.h"
#include "model/object/KvIObjectActor.h"

namespace kv {

class KvObjectAIInterval : public KvIObjectAI {
public:
  static constexpr double kWait = 0.1;

  void Boot(KvObject& obj) override;
  void OnTick(const KvTime& time) override;

  engine::bt::BehaviorTree tree;
  KvObject* obj = nullptr;

private:
  engine::bt::Status Attack();
};

class KvObjectAIFactory {
public:
  // None for every pattern but Interval.
  static std::unique_ptr<KvIObjectAI> GetAI(KvObjectAIPattern pattern);
};

}  // namespace kv
