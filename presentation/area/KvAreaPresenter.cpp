#include "presentation/area/KvAreaPresenter.h"

#include <memory>

#include <algorithm>

#include "areagen/paint/KvAreaPainter.h"
#include "areagen/profile/KvAreaProfile.h"
#include "foundation/scene/ease/Ease.h"
#include "presentation/camera/KvCamera.h"
#include "engine/core/Routine.h"
#include "engine/render/Tilemap.h"
#include "engine/physics/TilemapCollider2D.h"
#include "foundation/core/Log.h"
#include "model/area/KvArea.h"
#include "model/player/KvPlayerDAO.h"
#include "model/save/KvSavePoint.h"
#include "model/world/World.h"
#include "presentation/unit/KvColliderTag.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "foundation/util/AsyncRunner.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

namespace {
constexpr bool IsBossType(KvAreaType type) { return type == KvAreaType::Boss || type == KvAreaType::MultiBoss; }
}  // namespace

void KvAreaContainer::Boot(World& world) {
  world_ = &world;
  world.eventBus().onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit* const&) {
    gameObject().SetActive(true);
  });
  world.eventBus().onAreaTearDown.Add(this, [this](const KvAreaKey&) { gameObject().SetActive(false); });
}

void KvAreaContainer::OnDestroy() {
  if (WorldService::IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
}

engine::Routine KvAreaPresenter::NextFrame(engine::Weak<KvAreaPresenter> self, std::function<void(KvAreaPresenter&)> step) {
  co_await engine::WaitFrames{1};
  if (self) step(*self.Get());
}

void KvAreaPresenter::Boot(World& world) {
  BeanContainer::LazyDI(this);
  world_ = &world;
  KvEventBus& bus = world.eventBus();
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey& to, KvUnit* const&) { OnAreaStart(to); });
  bus.onAreaTearDown.Add(this, [this](const KvAreaKey& key) { OnTearDown(key); });
  // The world changes the area 0.25 s after announcing its end.
  bus.onAreaEnd.Add(this, [this](const KvAreaKey&, const KvAreaKey&) {
    if (mainCam) mainCam->FadeOut(0.2f);
  });
  // Never twice for one change, however often the presenter boots.
  bus.onTimeChange.Remove(this, &KvAreaPresenter::OnChangeTime);
  bus.onTimeChange.Add(this, &KvAreaPresenter::OnChangeTime);
  // The light darkens for the dead hero and comes back with it.
  bus.onHeroDead.Add(this, [this] { ResetLight(); });
  bus.onHeroBack.Add(this, [this] { ResetLight(); });
  bus.onHeroSleep.Add(this, [this] {
    if (mainCam) mainCam->FadeOut(0.25f);
  });
  bus.onHeroWakeup.Add(this, [this] {
    if (mainCam) mainCam->FadeIn(0.5f);
    ResetLight();
  });
  bus.onAreaLandUpdate.Add(this, [this] { RefreshArea(); });
  if (settingService) {
    // Removed when the presenter goes: the settings outlive the scene.
    if (settingHandler_) settingService->RemoveSettingUpdate(settingHandler_);
    settingHandler_ = settingService->AddSettingUpdate([this](const Setting&) { RefreshShakeIntensity(); });
  }
  for (KvIAreaSubPresenter* sub : {architect, tileWork}) {
    if (sub) sub->Boot(world);
  }
  if (clearLightBox) clearLightBox->Boot(&world);
  for (KvIAreaSubPresenter* sub : {tutorialPresenter, weatherPresenter}) {
    if (sub) sub->Boot(world);
  }
  if (container) container->Boot(world);
  RefreshArea();
  RefreshShakeIntensity();
  StartRoutine(NextFrame(WeakSelf<KvAreaPresenter>(), [](KvAreaPresenter& self) { self.FadeInAndZoom(0); }));
}

void KvAreaPresenter::SetCamera(KvCamera* camera) {
  mainCam = camera;
  cameraBase_.camera = camera;
  if (lightBox) lightBox->mainCam = camera && camera->cam ? camera->cam->WeakSelf<engine::Camera>() : engine::Weak<engine::Camera>{};
  if (clearLightBox) {
    clearLightBox->camera = camera ? &cameraBase_ : nullptr;
    // The show stands at the top-left of the view, so it moves with the view.
    if (camera && camera->anchor) clearLightBox->transform().SetParent(camera->anchor, false);
  }
}

float KvAreaPresenter::CameraBase::baseSize() const { return camera ? camera->baseSize : 5; }

void KvAreaPresenter::OnChangeTime() { ResetLight(); }

void KvAreaPresenter::ResetLight() {
  // The hero comes back while the world swaps areas, before the light box holds the new one: its old
  // area is gone then, and the box's own boot lights the new one.
  if (lightBox && CurrentArea() && lightBox->area() == CurrentArea()) lightBox->ResetLight(world_->time().hour, true);
}

void KvAreaPresenter::FadeInAndZoom(float zoomDuration) {
  if (!mainCam) return;
  mainCam->FadeIn(0.5f);
  mainCam->Zoom(EaseType::easeOutQuad, zoomDuration, currentZoom());
}

void KvAreaPresenter::OnDestroy() {
  if (WorldService::IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
  // The settings bean outlives the scene, unless the beans themselves were remade.
  SettingService* settings = BeanContainer::GetBean<SettingService>();
  if (settingHandler_ && settings && settings == settingService.get()) settings->RemoveSettingUpdate(settingHandler_);
  settingHandler_ = 0;
}

engine::GameObject* KvAreaPresenter::GetBucketFor(KvUnitType type) const {
  switch (type) {
    case KvUnitType::Hero: return heroBucket;
    case KvUnitType::Enemy: return enemyBucket;
    case KvUnitType::Npc: return npcBucket;
    case KvUnitType::Object: return objectBucket;
    case KvUnitType::Resource: return resourceBucket;
    case KvUnitType::DropMaterial: return dropMaterialBucket;
    case KvUnitType::DropItem: return dropItemBucket;
    case KvUnitType::Building: return buildingBucket;
    case KvUnitType::Pet: return petBucket;
    default: return nullptr;
  }
}

KvArea* KvAreaPresenter::CurrentArea() const { return WorldService::IsRunningWorld(world_) ? world_->area() : nullptr; }

float KvAreaPresenter::GetCurrentZoom() const {
  KvArea* area = CurrentArea();
  const auto* profile = area ? dynamic_cast<const KvAreaProfile*>(area->profile.get()) : nullptr;
  const float zoom = profile ? profile->zoom : 1.0f;
  const SettingResolution resolution = settingService ? settingService->value().resolution : SettingResolution::Normal;
  if (resolution == SettingResolution::Wide) return zoom * 0.9f;
  if (resolution == SettingResolution::Wider) return zoom * 0.8f;
  return zoom;
}

void KvAreaPresenter::RefreshShakeIntensity() {
  shakeIntensity_ = settingService ? static_cast<float>(settingService->value().vibrationIntensity) / 100.0f : 1.0f;
  if (mainCam) mainCam->shakeMagnitudeScaler = shakeIntensity_;
}

void KvAreaPresenter::RefreshArea() {
  KvArea* area = CurrentArea();
  if (!area || !painter) return;
  painter->Paint(*area);
  if (lightBox) lightBox->Boot(*area);
  RebuildCollisionAndNavigation(area->dao->bp);
}

void KvAreaPresenter::RebuildCollisionAndNavigation(const KvBluePrint& bp) {
  SyncColliders(bp);
  const engine::NavGrid cells = WalkableCells(bp);
  // An area painted without floor (its painter already said why) has nothing to walk on.
  const bool walkable = std::any_of(cells.areas.begin(), cells.areas.end(),
                                    [](uint8_t a) { return a != engine::NavGrid::kNotWalkable; });
  for (engine::NavMeshSurface* surface : navMeshes) {
    if (!surface) continue;
    if (!walkable) {
      surface->RemoveData();
      continue;
    }
    surface->SetSource(cells);
    surface->BuildNavMesh();
  }
}

// The painted layers' tiles that collide become the colliders' cells, rebuilt at once so the new walls
// collide in this frame.
void KvAreaPresenter::SyncColliders(const KvBluePrint& bp) {
  for (engine::TilemapCollider2D* collider : colliders) {
    if (!collider) continue;
    auto* map = collider->gameObject().GetComponent<engine::Tilemap>();
    engine::CellColliderGrid grid(bp.width, bp.height);
    if (map) {
      for (int y = 0; y < bp.height; ++y) {
        for (int x = 0; x < bp.width; ++x) {
          grid.Set(x, y, static_cast<engine::CellCollider>(map->GetColliderType({x, y, 0})));
        }
      }
    }
    collider->SetGrid(std::move(grid));
    collider->ProcessTilemapChanges();
  }
}

// Floor cells no collider covers; deck cells walk as Deck.
engine::NavGrid KvAreaPresenter::WalkableCells(const KvBluePrint& bp) const {
  engine::NavGrid grid(bp.width, bp.height);
  for (int y = 0; y < bp.height; ++y) {
    for (int x = 0; x < bp.width; ++x) {
      const engine::Vec3Int cell{x, y, 0};
      bool blocked = false;
      for (engine::TilemapCollider2D* collider : colliders) {
        if (collider && collider->grid().At(x, y) != engine::CellCollider::None) blocked = true;
      }
      if (blocked) continue;
      if (painter->deck && painter->deck->HasTile(cell)) {
        grid.Set(x, y, engine::NavMesh::kDeck);
      } else if (painter->floor && painter->floor->HasTile(cell)) {
        grid.Set(x, y, engine::NavMesh::kWalkable);
      }
    }
  }
  return grid;
}

namespace {
// The dungeon-clear show: its lights hang from a body that is placed at the top-left of the view.
KvDgClearLightBox* MakeClearLightBox(engine::Transform* parent) {
  static constexpr engine::Vec3 kAnchors[] = {{0.9f, -0.8f, 0}, {1.7f, -0.5f, 0}, {2.5f, -0.9f, 0},
                                              {1.3f, -1.5f, 0}, {2.1f, -1.8f, 0}};
  engine::GameObject* root = engine::GameObject::Create("ClearLight", parent);
  engine::GameObject* body = engine::GameObject::Create("Body", &root->transform());
  const engine::SpritePtr glow = engine::LoadSprite("Art/Light", "glow");
  for (const engine::Vec3& at : kAnchors) {
    engine::GameObject* light = engine::GameObject::Create("Light", &body->transform());
    auto* rd = light->AddComponent<engine::SpriteRenderer>();
    rd->sprite = glow;
    rd->sortingOrder = 31000;
    light->transform().setLocalPosition(at);
    light->AddComponent<KvDgClearLight>();
  }
  body->SetActive(false);
  return root->AddComponent<KvDgClearLightBox>(&body->transform());
}
}  // namespace

// The area's six tile layers in drawing order, its painter, colliders, navigation surfaces, container and
// the parents of pooled actors by unit kind.
KvAreaPresenter* BuildAreaPresenter() {
  engine::GameObject* root = engine::GameObject::Create("Area");
  auto* presenter = root->AddComponent<KvAreaPresenter>();
  auto* painter = root->AddComponent<KvAreaPainter>();
  presenter->painter = painter;
  int order = -100;
  auto layer = [&](const char* name, bool collides) {
    engine::GameObject* go = engine::GameObject::Create(name, &root->transform());
    auto* map = go->AddComponent<engine::Tilemap>();
    map->sortingOrder = order++;
    if (collides) presenter->colliders.push_back(go->AddComponent<engine::TilemapCollider2D>());
    return map;
  };
  painter->floor = layer("Floor", false);
  painter->deck = layer("Deck", false);
  painter->bluff = layer("Bluff", true);
  painter->wall = layer("Wall", true);
  // Dashes and projectiles stop on what is tagged a wall.
  painter->wall->gameObject().AddComponent<KvColliderTag>()->_colliderType = KvUnitColliderType::Wall;
  painter->billboard = layer("Billboard", false);
  painter->deco = layer("Deco", false);
  for (int agentType : {0, 1}) {
    engine::GameObject* go = engine::GameObject::Create(agentType == 0 ? "NavWalk" : "NavFly", &root->transform());
    presenter->navMeshes.push_back(go->AddComponent<engine::NavMeshSurface>(agentType));
  }
  presenter->lightBox = engine::GameObject::Create("LightBox", &root->transform())->AddComponent<KvAreaLightBox>();
  presenter->clearLightBox = MakeClearLightBox(&root->transform());
  presenter->container = engine::GameObject::Create("AreaContainer", &root->transform())->AddComponent<KvAreaContainer>();
  auto bucket = [&](const char* name) { return engine::GameObject::Create(name, &root->transform()); };
  presenter->heroBucket = bucket("Heroes");
  presenter->petBucket = bucket("Pets");
  presenter->enemyBucket = bucket("Enemies");
  presenter->objectBucket = bucket("Objects");
  presenter->npcBucket = bucket("Npcs");
  presenter->resourceBucket = bucket("Resources");
  presenter->dropMaterialBucket = bucket("DropMaterials");
  presenter->dropItemBucket = bucket("DropItems");
  presenter->buildingBucket = bucket("Buildings");
  return presenter;
}

void KvAreaPresenter::OnAreaStart(const KvAreaKey& to) {
  StartRoutine(NextFrame(WeakSelf<KvAreaPresenter>(), [to](KvAreaPresenter& self) { self.ReadyArea(to); }));
}

bool KvAreaPresenter::IsBossArea() const {
  KvArea* area = CurrentArea();
  if (!area || !area->profile) return false;
  return IsBossType(area->profile->areaType());
}

void KvAreaPresenter::ReadyArea(const KvAreaKey& to) {
  RefreshArea();
  StartRoutine(NextFrame(WeakSelf<KvAreaPresenter>(), [](KvAreaPresenter& self) {
    self.FadeInAndZoom(0.2f);
    engine::Canvas::ForceUpdateCanvases();
  }));
  // Boss fights are drawn on every frame.
  if (IsBossArea()) {
    if (UIPresenter* ui = App::mainUI()) ui->AddDemandRendering(kBossRenderKey);
  }
  MaybeShowInterstitial(to);
  // The area just entered, with the advert still pending. Each save is guarded on its own: a failing
  // account save must not cost the world save.
  save_point::SaveAccountThenWorld();
}

bool KvAreaPresenter::InterstitialAllowed(const KvAreaKey& to) const {
  KvArea* area = CurrentArea();
  if (!area || !area->profile || area->profile->areaType() != KvAreaType::Dungeon) return false;
  KvPlayerDAO* player = world_->player();
  if (player && player->IsUnlocked(kDeckUnlock)) return false;
  return to.act != 1 && !to.IsGym();
}

void KvAreaPresenter::MaybeShowInterstitial(const KvAreaKey& to) {
  // The world's generator is drawn from only when an advert may show.
  if (!InterstitialAllowed(to)) return;
  if (world_->random().NextInt(100) >= kInterstitialPercent) return;
  if (adsServices.empty()) return;
  AsyncRunner::RunAsync(ShowInterstitial(adsServices[0], world_, soundService.get()));
}

engine::Task<bool> KvAreaPresenter::ShowInterstitial(KvIAdsService* ads, World* world, SoundService* sound) {
  co_await engine::DelaySeconds(kInterstitialDelay);
  // The world may be gone with its scene by now.
  if (!WorldService::IsRunningWorld(world)) co_return false;
  // The advert pauses the world and its music while it plays; its end gives back the state it found
  // (a world paused by a popup stays paused).
  auto found = std::make_shared<WorldState>(WorldState::Play);
  auto onPlay = [world, sound, found] {
    if (WorldService::IsRunningWorld(world)) {
      *found = world->state();
      world->SetState(WorldState::Pause);
    }
    if (sound) sound->PauseBGM();
  };
  auto onClose = [world, sound, found] {
    if (WorldService::IsRunningWorld(world)) world->SetState(*found);
    if (sound) sound->ResumeBGM();
  };
  co_return co_await ads->ShowInterstitial(onPlay, onClose);
}

void KvAreaPresenter::OnTearDown(const KvAreaKey& key) {
  if (painter) painter->Clear();
  for (engine::NavMeshSurface* surface : navMeshes) {
    if (surface) surface->RemoveData();
  }
  std::shared_ptr<const KvIAreaProfile> profile = areaService ? areaService->GetAreaProfile(key) : nullptr;
  if (profile && IsBossType(profile->areaType())) {
    if (UIPresenter* ui = App::mainUI()) ui->RemoveDemandRendering(kBossRenderKey);
  }
}

}  // namespace kv
