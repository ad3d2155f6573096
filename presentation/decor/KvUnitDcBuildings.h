// The village buildings' decorators: a touch walks the hero to the door and opens the building-menu
// popup, whose entries the building supplies; the crafting buildings show their work; the skin shows
// the building's level and celebrates a level-up.
#pragma once
#include "engine/core/Routine.h"
#include "presentation/decor/BuildingMenu.h"
#include "presentation/unit/KvUnitCoreDecorator.h"

namespace engine {
class Animator;
}

namespace kv {

class KvBuildingDAO;
class KvEventBus;

class KvUnitDcBuildingBase : public KvUnitCoreDecorator, public BuildingMenuProvider {
public:
  void OnTouch(KvHero& hero) override;
  // The plain bases list nothing.
  BuildingMenuSet GetBuildingMenu() override;
  virtual bool needToTouch() const { return true; }
  void Arrive();
};

class KvUnitDcBuildingMenu : public KvUnitDcBuildingBase {
public:
  // The entry of material c: named and enabled once the unlock board frees it.
  static BuildingMenu NewMatMenu(KvBuilding* building, int code);
};

class KvUnitDcAnvil : public KvUnitDcBuildingMenu {
public:
  static constexpr int kMaterial = 33;
  engine::Animator* animator = nullptr;

  void OnBoot() override;
  void OnWorkStart(KvBuildingWork& work) override;
  void OnWorkDone(KvBuildingWork& work) override;
  BuildingMenuSet GetBuildingMenu() override;
};

class KvUnitDcFurnace : public KvUnitDcBuildingMenu {
public:
  engine::GameObject* working = nullptr;

  void OnBoot() override;
  void OnWorkStart(KvBuildingWork& work) override;
  void OnWorkDone(KvBuildingWork& work) override;
  BuildingMenuSet GetBuildingMenu() override;
};

class KvUnitDcTableSaw : public KvUnitDcBuildingMenu {
public:
  engine::Animator* animator = nullptr;

  void OnBoot() override;
  void OnWorkStart(KvBuildingWork& work) override;
  void OnWorkDone(KvBuildingWork& work) override;
  BuildingMenuSet GetBuildingMenu() override;
};

class KvUnitDcBuildingSkin : public KvUnitCoreDecorator {
public:
  engine::Animator* animator = nullptr;
  engine::Transform* levelUpEffectAnchor = nullptr;

  void OnBoot() override;
  void OnReturn() override;
  void RefreshSkin();

private:
  static engine::Routine Celebrate(engine::Weak<KvUnitDcBuildingSkin> self, KvUnit* building);
  KvEventBus* bus_ = nullptr;
};

}  // namespace kv
