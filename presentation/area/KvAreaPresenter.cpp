#include "presentation/area/KvAreaPresenter.h"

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
#include "model/world/World.h"

namespace kv {

namespace {
// The world a component subscribed to may have been replaced (another boot) or the beans remade by the
// time the component goes: only the running world's bus is still there to unsubscribe from.
bool IsRunningWorld(const World* world) {
  WorldService* ws = world ? BeanContainer::GetBean<WorldService>() : nullptr;
  return ws && ws->world.get() == world;
}
}  // namespace

void KvAreaContainer::Boot(World& world) {
  world_ = &world;
  world.eventBus().onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit* const&) {
    gameObject().SetActive(true);
  });
  world.eventBus().onAreaTearDown.Add(this, [this](const KvAreaKey&) { gameObject().SetActive(false); });
}

void KvAreaContainer::OnDestroy() {
  if (IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
}

engine::Routine KvAreaPresenter::NextFrame(engine::Weak<KvAreaPresenter> self, std::function<void(KvAreaPresenter&)> step) {
  co_await engine::WaitFrames{1};
  if (self) step(*self.Get());
}

void KvAreaPresenter::Boot(World& world) {
  BeanContainer::LazyDI(this);
  world_ = &world;
  KvEventBus& bus = world.eventBus();
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit* const&) { OnAreaStart(); });
  bus.onAreaTearDown.Add(this, [this](const KvAreaKey&) { OnTearDown(); });
  // The world changes the area 0.25 s after announcing its end.
  bus.onAreaEnd.Add(this, [this](const KvAreaKey&, const KvAreaKey&) {
    if (mainCam) mainCam->FadeOut(0.2f);
  });
  bus.onHeroSleep.Add(this, [this] {
    if (mainCam) mainCam->FadeOut(0.25f);
  });
  bus.onHeroWakeup.Add(this, [this] {
    if (mainCam) mainCam->FadeIn(0.5f);
  });
  bus.onAreaLandUpdate.Add(this, [this] { RefreshArea(); });
  if (settingService) {
    // Removed when the presenter goes: the settings outlive the scene.
    if (settingHandler_) settingService->RemoveSettingUpdate(settingHandler_);
    settingHandler_ = settingService->AddSettingUpdate([this](const Setting&) { RefreshShakeIntensity(); });
  }
  for (KvIAreaSubPresenter* sub : {architect, tileWork, tutorialPresenter, weatherPresenter}) {
    if (sub) sub->Boot(world);
  }
  if (container) container->Boot(world);
  RefreshArea();
  RefreshShakeIntensity();
  StartRoutine(NextFrame(WeakSelf<KvAreaPresenter>(), [](KvAreaPresenter& self) { self.FadeInAndZoom(0); }));
}

void KvAreaPresenter::FadeInAndZoom(float zoomDuration) {
  if (!mainCam) return;
  mainCam->FadeIn(0.5f);
  mainCam->Zoom(EaseType::easeOutQuad, zoomDuration, currentZoom());
}

void KvAreaPresenter::OnDestroy() {
  if (IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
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

KvArea* KvAreaPresenter::CurrentArea() const { return IsRunningWorld(world_) ? world_->area() : nullptr; }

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
  SyncColliders();
  const engine::NavGrid cells = WalkableCells();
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
void KvAreaPresenter::SyncColliders() {
  KvArea* area = CurrentArea();
  if (!area) return;
  const KvBluePrint& bp = area->dao->bp;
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
engine::NavGrid KvAreaPresenter::WalkableCells() const {
  KvArea* area = CurrentArea();
  if (!area || !painter) return {};
  const KvBluePrint& bp = area->dao->bp;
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
  painter->billboard = layer("Billboard", false);
  painter->deco = layer("Deco", false);
  for (int agentType : {0, 1}) {
    engine::GameObject* go = engine::GameObject::Create(agentType == 0 ? "NavWalk" : "NavFly", &root->transform());
    presenter->navMeshes.push_back(go->AddComponent<engine::NavMeshSurface>(agentType));
  }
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

void KvAreaPresenter::OnAreaStart() {
  StartRoutine(NextFrame(WeakSelf<KvAreaPresenter>(), [](KvAreaPresenter& self) { self.ReadyArea(); }));
}

void KvAreaPresenter::ReadyArea() {
  RefreshArea();
  StartRoutine(NextFrame(WeakSelf<KvAreaPresenter>(), [](KvAreaPresenter& self) { self.FadeInAndZoom(0.2f); }));
}

void KvAreaPresenter::OnTearDown() {
  if (painter) painter->Clear();
  for (engine::NavMeshSurface* surface : navMeshes) {
    if (surface) surface->RemoveData();
  }
}

}  // namespace kv
