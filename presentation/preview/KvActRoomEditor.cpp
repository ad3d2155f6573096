/*
 * Previews one generated area outside the game, with its units, light, weather and camera. StartUp
 * brings up the beans and the unit templates, then Refresh does the main work: it builds the area
 * of _act and _level, wraps it in a throwaway World, paints and lights it, places idle actors and
 * starts the hour and camera loops. Each Refresh replaces the former preview, so actors, units,
 * world and area are released in that order before new ones are made. BuildActRoomEdit at the end
 * assembles the scene and wires the editor's fields.
 */
#include "presentation/preview/KvActRoomEditor.h"

#include <algorithm>

#include "areagen/paint/KvAreaPainter.h"
#include "areagen/profile/KvAreaProfile.h"
#include "areagen/profile/KvRoomProfile.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/Log.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "foundation/util/AsyncRunner.h"
#include "model/area/KvArea.h"
#include "model/building/KvBuilding.h"
#include "model/enemy/KvEnemy.h"
#include "model/npc/KvNpc.h"
#include "model/object/KvObject.h"
#include "model/resource/KvResource.h"
#include "model/world/World.h"
#include "model/world/WorldDAO.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/light/KvAreaLightBox.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/weather/KvWeatherPresenter.h"
#include "ui/app/App.h"
#include "ui/app/AppTypes.h"
#include "ui/scenes/SceneCanvas.h"

namespace kv {

KvUnitFactory* KvActRoomEditor::factory() const { return KvUnitFactory::instance(); }

// StartUp runs on as a task of its own and gets a weak pointer, because the scene may be closed
// while beans or templates load.
void KvActRoomEditor::Start() { AsyncRunner::RunAsync(StartUp(WeakSelf<KvActRoomEditor>())); }

engine::Task<void> KvActRoomEditor::StartUp(engine::Weak<KvActRoomEditor> self) {
  BeanContainer::Callback onStart = [](const std::string& name) { log::debug("Starting ", name); };
  BeanContainer::Callback onSuccess = [](const std::string& name) { log::debug("Success starting ", name); };
  BeanContainer::Callback onFailed = [](const std::string& name) { log::debug("Failed starting ", name); };
  // A failed bean is only logged: the preview goes on with what started.
  engine::Task<bool> beans = BeanContainer::Initialize(onStart, onSuccess, onFailed);
  co_await beans;
  if (!self) co_return;
  // Injection has to follow the bean start-up; Refresh returns at once while areaService is not
  // there.
  BeanContainer::LazyDI(self.Get());
  self->Initialize(true);
  App::setReady(true);
  // Additive loading keeps the editor's own scene open. One more frame passes before the first
  // Refresh, which needs the unit factory to place actors.
  engine::Task<void> templates = engine::SceneManager::LoadScene(kFactoryScene, engine::LoadSceneMode::Additive);
  co_await templates;
  co_await engine::DelayFrames(1);
  if (!self) co_return;
  self->Refresh();
  self->started_ = true;
}

// The centre may fall between cells: xMin 4 and width 7 give x = 7.5.
engine::Vec3 KvActRoomEditor::RoomCentre(const BpRoom& room) {
  return {static_cast<float>(room.rect.xMin) + static_cast<float>(room.rect.width) * 0.5f,
          static_cast<float>(room.rect.yMin) + static_cast<float>(room.rect.height) * 0.5f, 0};
}

void KvActRoomEditor::PlaceCamera(engine::Vec3 at) {
  if (_cam) _cam->transform().setLocalPosition(at);
}

void KvActRoomEditor::Refresh() {
  if (!areaService) return;
  const KvAreaKey key{_act, _level};
  // An empty _deco leaves the service's debug values as they are, including those of an earlier
  // Refresh.
  if (!_deco.empty()) {
    areaService->debugDeco = _deco;
    areaService->debugMeta = _meta;
  }
  KvAreaBuildResult result = areaService->Build(KvAreaKey::empty, key);
  // This return comes before anything is torn down, so a failed build leaves the last preview
  // standing.
  if (result.bp.width <= 0 || result.bp.height <= 0) {
    log::error("Preview: nothing built for ", key.ToString());
    return;
  }
  std::shared_ptr<const KvIAreaProfile> profile = areaService->GetAreaProfile(key);
  const auto* areaProfile = dynamic_cast<const KvAreaProfile*>(profile.get());
  if (const KvApBpSketchStatic* sketch = areaProfile ? areaProfile->GetBlock<KvApBpSketchStatic>() : nullptr) {
    const auto& parts = sketch->option.value().profiles;
    // The merge starts with the second part of the sketch. Each part whose room profile is found
    // is built as a sub-area and merged into the result; one that is not found is skipped.
    for (size_t i = 1; i < parts.size(); ++i) {
      std::shared_ptr<const KvIRoomProfile> room = areaService->GetRoomProfile(RoomProfileName(parts[i].name));
      if (room) result.Merge(areaService->BuildSubArea(key, room->id()));
    }
  }
  // The actors of the previous build go before its models and area.
  ReturnCores();
  units_.clear();
  world_.reset();
  // area is a bare pointer to an object the world owned, so it is cleared together with the world.
  area = nullptr;
  buildResult = std::move(result);

  auto dao = std::make_shared<KvAreaDAO>();
  dao->bp = buildResult.bp;
  dao->key = key;
  dao->waypointOpened = false;
  // The light box picks its paint profile by this index, so it has to be set before Boot below.
  dao->painterIndex = buildResult.painterIndex;
  dao->weather = buildResult.weather;
  auto made = std::make_unique<KvArea>(dao, profile);
  // The pointer is taken before ownership moves to the world; made is empty afterwards.
  area = made.get();
  auto worldDao = std::make_shared<WorldDAO>();
  worldDao->no = 0;
  world_ = std::make_unique<World>(worldDao);
  world_->ForceSetArea(std::move(made));
  // With ws set, the light box reads the hour from this world instead of using kPreviewHour, so
  // the link must be made before its Boot.
  area->ws = world_.get();

  if (_painter) _painter->Paint(*area);
  if (_lightBox) _lightBox->Boot(*area);
  ReadyActors();
  if (_weatherPresenter) _weatherPresenter->Refresh(buildResult.weather);

  const std::vector<BpRoom>& rooms = buildResult.bp.rooms;
  // _center is clamped to the rooms there are: with five rooms, -1 shows room 0 and 12 shows room
  // 4.
  if (!rooms.empty()) PlaceCamera(RoomCentre(rooms[std::min<size_t>(static_cast<size_t>(std::max(_center, 0)), rooms.size() - 1)]));
  engine::Weak<KvActRoomEditor> self = WeakSelf<KvActRoomEditor>();
  // Collision and navigation are rebuilt a frame later, from whatever area is current then, so a
  // second Refresh in between does not leave this callback with a dead area.
  SceneObjectExtensions::RunNextFrame(this, [self] {
    if (self && self->_areaLayers && self->area) self->_areaLayers->RebuildCollisionAndNavigation(self->area->dao->bp);
  });
  // The loops of the former preview are stopped first; two hour loops would both advance hour_,
  // and two camera loops would pull the camera to different rooms.
  hourRoutine.Stop();
  hourRoutine = StartRoutine(HourRoutine(self));
  autoCamRoutine.Stop();
  if (autoCam && !rooms.empty()) autoCamRoutine = StartRoutine(AutoCam(self));
  // A duration of 0 sets the zoom without a visible move.
  if (_cam) _cam->Zoom(EaseType::easeOutQuad, 0, GetCurrentZoom(profile.get()));
}

// The factors multiply: a profile zoom of 1.5 at Wide with a zoomBase of 1 gives 1.35. A profile
// of another type counts as zoom 1, and missing settings as Normal.
float KvActRoomEditor::GetCurrentZoom(const KvIAreaProfile* profile) const {
  const auto* p = dynamic_cast<const KvAreaProfile*>(profile);
  const float zoom = p ? p->zoom : 1;
  const SettingResolution resolution = settingService ? settingService->value().resolution : SettingResolution::Normal;
  float factor = 1;
  if (resolution == SettingResolution::Wide) factor = 0.9f;
  if (resolution == SettingResolution::Wider) factor = 0.8f;
  return factor * zoom * zoomBase;
}

// Refresh calls this before it drops the units, and ReadyActors calls it again; the second call
// finds an empty list and does nothing.
void KvActRoomEditor::ReturnCores() {
  for (KvUnitActorCore* core : cores)
    if (core && pooler) pooler->Return(core);
  cores.clear();
}

void KvActRoomEditor::ReadyActors() {
  ReturnCores();
  units_.clear();
  KvUnitFactory* units = factory();
  if (!units || !world_) return;
  // Places one unit's body. The core is booted with a bare pointer, so the unit is kept in units_
  // for as long as its core is in use. If there is no factory for the type, no bucket or no core,
  // the unit is dropped, and only enemies log it.
  auto show = [&](std::shared_ptr<KvUnit> unit, KvUnitType type, engine::GameObject* bucket, int code, KvVec pos) {
    KvCoreFactory* kind = units->CoreFactoryFor(type);
    KvUnitActorCore* core = kind && bucket ? kind->NewCore(code, &bucket->transform()) : nullptr;
    if (!core) {
      if (type == KvUnitType::Enemy) log::error("enemy ", code, " is not ready yet");
      return;
    }
    core->transform().setLocalPosition({pos.x, pos.y, 0});
    core->Boot(unit.get());
    core->SetAnimation(KvUnitState::Idle, 0);
    cores.push_back(core);
    units_.push_back(std::move(unit));
  };
  for (auto& dao : buildResult.objects) {
    // Each unit is booted on the preview world before its core is booted with it; the other four
    // kinds below follow the same order.
    auto u = std::make_shared<KvObject>(dao);
    u->Boot(*world_);
    show(u, KvUnitType::Object, _objectBucket, dao->code, dao->pos);
  }
  for (auto& dao : buildResult.npcs) {
    auto u = std::make_shared<KvNpc>(dao);
    u->Boot(*world_);
    show(u, KvUnitType::Npc, _npcBucket, dao->code, dao->pos);
  }
  for (auto& dao : buildResult.buildings) {
    auto u = std::make_shared<KvBuilding>(dao);
    u->Boot(*world_);
    show(u, KvUnitType::Building, _buildingBucket, dao->code, dao->pos);
  }
  for (auto& dao : buildResult.resources) {
    auto u = std::make_shared<KvResource>(dao);
    u->Boot(*world_);
    show(u, KvUnitType::Resource, _resourceBucket, dao->code, dao->pos);
  }
  for (auto& dao : buildResult.enemies) {
    auto u = std::make_shared<KvEnemy>(dao);
    u->Boot(*world_);
    show(u, KvUnitType::Enemy, _enemyBucket, dao->code, dao->pos);
  }
}

// One second stands for one hour. hour_ itself keeps growing and is wrapped only when passed on:
// it starts at 9, and after 15 seconds 24 is sent as 0. A step comes before the light box's 2 s
// ease has ended, so each ease starts from the colour reached so far.
engine::Routine KvActRoomEditor::HourRoutine(engine::Weak<KvActRoomEditor> self) {
  if (self) self->hour_ = 9;
  while (self) {
    co_await engine::WaitSeconds{1};
    if (!self) co_return;
    ++self->hour_;
    if (self->_lightBox) self->_lightBox->ResetLight(self->hour_ % 24, true);
  }
}

// Tours the rooms in list order, with a 2 s pause before each 2 s move. The index advances before
// the move, so three rooms are visited as 1, 2, 0, 1.
engine::Routine KvActRoomEditor::AutoCam(engine::Weak<KvActRoomEditor> self) {
  if (!self) co_return;
  self->camTarget = 0;
  while (self) {
    co_await engine::WaitSeconds{2};
    if (!self || !self->_cam) co_return;
    // The list is read anew on each round, after the wait and the check on self.
    const std::vector<BpRoom>& rooms = self->buildResult.bp.rooms;
    if (rooms.empty()) co_return;
    self->camTarget = (self->camTarget + 1) % static_cast<int>(rooms.size());
    engine::Routine move = TweenExtensions::MoveTo(&self->_cam->transform(), EaseType::easeInOutQuad, 2,
                                                   RoomCentre(rooms[static_cast<size_t>(self->camTarget)]));
    co_await std::move(move);
  }
}

void KvActRoomEditor::OnClickPlay() {
  // The area service can outlive this scene, so the preview's decoration is cleared before the
  // game starts.
  if (areaService) areaService->debugDeco.clear();
  engine::SceneManager::LoadSceneNow(SceneName(SceneType::Intro));
}

void KvActRoomEditor::OnDestroy() {
  // The bodies go with the scene, which is being destroyed; they are not handed back.
  cores.clear();
  // Units go before the world they were booted on.
  units_.clear();
  world_.reset();
  UIPresenterBase::OnDestroy();
}

namespace {

// The game camera without the world: view, anchor and an unused fade mask.
KvCamera* MakePreviewCamera() {
  engine::GameObject* root = engine::GameObject::Create("MainCamera");
  engine::GameObject* anchor = engine::GameObject::Create("Anchor", &root->transform());
  engine::GameObject* view = engine::GameObject::Create("Cam", &anchor->transform());
  engine::GameObject* mask = engine::GameObject::Create("Mask", &anchor->transform());
  auto* camera = root->AddComponent<KvCamera>();
  camera->cam = view->AddComponent<engine::Camera>();
  camera->cam->backgroundColor = engine::Color::Black();
  camera->anchor = &anchor->transform();
  camera->mask = mask->AddComponent<engine::SpriteRenderer>();
  camera->mask->sprite = engine::Sprite::White();
  camera->mask->sortingOrder = 32000;
  camera->mask->color = engine::Color::Clear();
  camera->mask->setEnabled(false);
  return camera;
}

// The area presenter supplies the painter, light box and unit buckets; the editor borrows these
// pointers and drives the parts itself. Nothing is built from a profile here, as that waits for
// StartUp.
void BuildActRoomEdit(engine::Scene&) {
  auto* editor = BuildSceneCanvas<KvActRoomEditor>(SceneType::Intro);
  KvAreaPresenter* layers = BuildAreaPresenter();
  KvCamera* camera = MakePreviewCamera();
  layers->SetCamera(camera);
  editor->_areaLayers = layers;
  editor->_painter = layers->painter;
  editor->_lightBox = layers->lightBox;
  editor->_cam = camera;
  editor->_objectBucket = layers->objectBucket;
  editor->_npcBucket = layers->npcBucket;
  editor->_resourceBucket = layers->resourceBucket;
  editor->_buildingBucket = layers->buildingBucket;
  editor->_enemyBucket = layers->enemyBucket;
  editor->_weatherPresenter = BuildWeatherPresenter(&layers->transform(), camera);

  engine::Transform* main = &editor->defaultUI()->transform();
  engine::Button* refresh = engine::DefaultControls::LabeledButton(main, "Refresh", {200, 70}, "Refresh");
  // Refresh hangs from the top-left corner and Play from the top-right one with the x offset
  // mirrored, so both keep their margins at any screen width.
  engine::RectOf(*refresh)->SetAnchor({0, 1}, {200, 70}, {120, -60});
  refresh->onClick.AddListener([editor] { editor->OnClickRefresh(); });
  engine::Button* play = engine::DefaultControls::LabeledButton(main, "Play", {200, 70}, "Play");
  engine::RectOf(*play)->SetAnchor({1, 1}, {200, 70}, {-120, -60});
  play->onClick.AddListener([editor] { editor->OnClickPlay(); });
}

}  // namespace

// Hands over only the builder, so this has to run before the scene is loaded by its name.
void RegisterActRoomEditScene() { engine::SceneManager::Register(KvActRoomEditor::kSceneName, BuildActRoomEdit); }

}  // namespace kv
