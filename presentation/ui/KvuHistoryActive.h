// A marker (a badge on a button) that stays visible until the player has done one one-off action:
// refreshed when enabled, when the world has booted and on every action the world records.
#pragma once
#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "model/history/KvHistoryService.h"
#include "model/world/WorldService.h"

namespace kv {

class KvuHistoryActive : public engine::Component, public WiredObject {
public:
  LazyWired<WorldService> worldService{this};
  LazyWired<KvHistoryService> historyService{this};

  // target is active exactly while the action is not yet in the history.
  void Refresh();

  engine::GameObject* target = nullptr;
  KvActionHistoryType type = KvActionHistoryType::None;

protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

private:
  void OnPostBoot();
  void Unsubscribe();
  WorldService* LiveService() const;

  bool wired_ = false;
  World* subscribedWorld_ = nullptr;
  WorldService::EventBus* subscribedService_ = nullptr;
};

}  // namespace kv
