// Gauges that float over units: life bars over hurt enemies, resources and the hero while the camera
// sees them, work gauges over crafting buildings, and the summed life of a boss area's bosses.
//
// Gauges follow their unit by its key, resolved through the area every frame: a unit the area has
// already removed leaves its gauge where it was until the gauge goes, never a dangling pointer.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "hud/dashboard/KvuWorldWidget.h"
#include "model/building/KvBuildingWork.h"
#include "model/unit/KvUnitType.h"
#include "presentation/world/IWorldPresenter.h"
#include "engine/ui/RectTransform.h"
#include "presentation/effect/KvSpritePooler.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace kv {

class KvCamera;
class KvEnemy;
class KvUnit;
class KvUnitRadar;
class KvuGauge;
class KvuUnitGaugePresenter;

class KvuUnitGaugeBase : public GoItem {
public:
  static constexpr engine::Vec2 kParkedOffScreen{0, 1000};
  KvUnitKey target;
  World* world = nullptr;
  KvCamera* camera = nullptr;
  engine::RoutineHandle traceRoutine;

  engine::RectTransform* rt() const { return engine::RectOf(*this); }
  // Starts showing that unit: OnDisplay, then every frame OnTrace and the placement.
  void Display(KvUnit& unit);
  // The live unit of the key, or none once the area has let it go.
  KvUnit* Target() const;
  // The screen point of the unit's balloon anchor in HUD units from the centre; both axes are scaled
  // by the HUD's width over the screen's.
  engine::Vec2 ProjectedPosition(const KvUnit& unit) const;
  void Trace();

  void OnGoingIntoPool() override;

protected:
  virtual void OnDisplay(KvUnit&) {}
  virtual void OnTrace(KvUnit&) {}
  virtual engine::Vec2 GetTargetPosition(KvUnit& unit) { return ProjectedPosition(unit); }

private:
  static engine::Routine TraceLoop(engine::Weak<KvuUnitGaugeBase> self);
};

class KvuUnitHpGauge : public KvuUnitGaugeBase {
public:
  // Where a bar waits while its unit is at full life: off screen.
  static constexpr engine::Vec2 kParked{0, 1000};

  KvuGauge* hpGauge = nullptr;
  bool fixedPosition = false;
  engine::Vec2 basePosition;
  float lastHpRate = 0;

protected:
  void OnDisplay(KvUnit& unit) override;
  void OnTrace(KvUnit& unit) override;
  engine::Vec2 GetTargetPosition(KvUnit& unit) override;
};

class KvuHeroHpGauge : public KvuUnitHpGauge {
public:
  static constexpr float kHeight = 15;
  float totalLife = -1;

  // 60 up to 60 total life, 5 more per 10 life (rounded half to even), at most 90.
  static float BarWidth(float totalLife);

protected:
  void OnDisplay(KvUnit& unit) override;
  void OnTrace(KvUnit& unit) override;

private:
  void Resize(KvUnit& unit);
};

class KvuBuildingWorkGauge : public KvuUnitGaugeBase, public WiredObject {
public:
  LazyWired<KvSpritePooler> spritePooler{this};
  engine::Slider* slider = nullptr;
  engine::Image* icon = nullptr;
  KvBuildingWork work;

protected:
  void OnDisplay(KvUnit& unit) override;
  void OnTrace(KvUnit& unit) override;

private:
  void RefreshSlider(KvUnit& unit);
};

// The summed life of the bosses of a boss area, at a fixed place. Dead bosses count with no life; an
// area without bosses (total life 0) shows nothing.
class KvuTotalBossHpGauge : public engine::Component {
public:
  static constexpr float kRefreshInterval = 0.1f;

  KvuGauge* hpGauge = nullptr;
  float lastHpRate = -1;
  World* world = nullptr;
  struct Boss {
    KvUnitKey key;
    float totalLife = 0;
  };
  std::vector<Boss> bosses;
  engine::RoutineHandle refreshRoutine;

  void Display(World& world, const std::vector<KvEnemy*>& bosses);
  void Hide();
  void Refresh(bool force);

private:
  static engine::Routine RefreshLoop(engine::Weak<KvuTotalBossHpGauge> self);
};

class KvuUnitGaugePresenter : public KvuWorldWidget, public KvIWorldPartPresenter {
public:
  static constexpr float kDeadDelay = 0.2f;

  LazyWired<GoPooler> goPooler{this};

  // Set in the scene: template paths and the fixed boss gauge.
  std::string normalTemplate, bossTemplate, heroTemplate, workTemplate;
  KvuTotalBossHpGauge* totalTotalBossHpGauge = nullptr;
  KvCamera* camera = nullptr;

  std::unordered_map<KvUnitKey, GoItemRef<KvuUnitHpGauge>> gauges;
  std::unordered_map<KvUnitKey, GoItemRef<KvuBuildingWorkGauge>> workGauges;

  void Boot(World& world) override;
  void OnUnitEnter(KvUnit* unit);
  void AddBar(KvUnit& unit);
  void RemoveBar(const KvUnitKey& key);
  void AddWorkGauge(KvUnit& building);
  void RemoveWorkGauge(const KvUnitKey& key);
  void RefreshBossGauge();

protected:
  void OnDestroy() override;

private:
  static engine::Routine RemoveLater(engine::Weak<KvuUnitGaugePresenter> self, KvUnitKey key);
  engine::Weak<KvUnitRadar> radar_;
};

}  // namespace kv
