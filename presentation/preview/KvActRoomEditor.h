// The developer's act and room preview: a scene opened on its own that starts the services like the
// game does, builds the area of a chosen act and level with the game's builder (a static area with
// all its parts), paints and lights it, shows a body for each of its units, plays its weather, runs
// the light through the day at an hour a second and points the camera at a chosen room or tours
// them all. Nothing ticks the preview's world, so the units stand still.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/setting/SettingService.h"
#include "model/area/KvAreaService.h"
#include "model/area/KvIAreaGenerator.h"
#include "ui/base/UIPresenterBase.h"

namespace engine {
class NavMeshSurface;
}

namespace kv {

class KvAreaLightBox;
class KvAreaPainter;
class KvAreaPresenter;
class KvArea;
class KvCamera;
class KvUnit;
class KvUnitActorCore;
class KvUnitFactory;
class KvWeatherPresenter;
class World;

class KvActRoomEditor : public UIPresenterBase, public WiredObject {
public:
  static constexpr const char* kSceneName = "ActRoomEdit";
  static constexpr const char* kFactoryScene = "Factory";

  int _act = 1, _level = 1;
  int _center = 0;
  std::string _deco;
  std::string _meta;
  engine::GameObject *_objectBucket = nullptr, *_npcBucket = nullptr, *_resourceBucket = nullptr,
                     *_buildingBucket = nullptr, *_enemyBucket = nullptr;
  KvAreaPainter* _painter = nullptr;
  KvAreaLightBox* _lightBox = nullptr;
  KvWeatherPresenter* _weatherPresenter = nullptr;
  KvCamera* _cam = nullptr;
  float zoomBase = 1;
  // Collision and navigation are rebuilt through the area presenter that owns the painted layers.
  KvAreaPresenter* _areaLayers = nullptr;
  bool autoCam = true;

  LazyWired<GoPooler> pooler{this};
  LazyWired<KvAreaService> areaService{this};
  LazyWired<SettingService> settingService{this};
  KvAreaBuildResult buildResult;
  std::vector<KvUnitActorCore*> cores;
  KvArea* area = nullptr;
  int camTarget = 0;
  engine::RoutineHandle hourRoutine, autoCamRoutine;

  KvUnitFactory* factory() const;
  bool started() const { return started_; }
  int hour() const { return hour_; }

  void Refresh();
  void OnClickRefresh() { Refresh(); }
  void OnClickPlay();
  float GetCurrentZoom(const KvIAreaProfile* profile) const;
  void ReadyActors();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  static engine::Task<void> StartUp(engine::Weak<KvActRoomEditor> self);
  static engine::Routine HourRoutine(engine::Weak<KvActRoomEditor> self);
  static engine::Routine AutoCam(engine::Weak<KvActRoomEditor> self);
  void ReturnCores();
  void PlaceCamera(engine::Vec3 at);
  static engine::Vec3 RoomCentre(const BpRoom& room);

  std::unique_ptr<World> world_;
  std::vector<std::shared_ptr<KvUnit>> units_;
  bool started_ = false;
  int hour_ = 9;
};

void RegisterActRoomEditScene();

}  // namespace kv
