// The scene side of the world's current area: repaints it on every entry, rebuilds its colliders and
// navigation, holds the scene parents of pooled actors by unit kind, and keeps a container object that
// is active exactly while an area runs, so routines started on it end with the area.
// The world presenter boots it first of its presenters; the area the world boots in was announced
// before it subscribed, so Boot prepares that area itself.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/TilemapCollider2D.h"
#include "foundation/ads/KvIAdsService.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/sound/SoundService.h"
#include "foundation/setting/SettingService.h"
#include "model/unit/KvUnitType.h"
#include "model/world/WorldService.h"
#include "presentation/light/KvAreaLightBox.h"
#include "presentation/light/KvDgClearLightBox.h"

namespace kv {

class KvAreaPainter;
class KvCamera;
class KvArea;
class KvBluePrint;
class World;

// Area-bound routines run here; it is deactivated when the area is torn down.
class KvAreaContainer : public engine::Component {
public:
  void Boot(World& world);
  void OnDestroy() override;

private:
  World* world_ = nullptr;
};

// What the area presenter boots of the parts that come with later work (building placement, tile laying,
// tutorial hints, weather); none is set until those exist.
class KvIAreaSubPresenter {
public:
  virtual ~KvIAreaSubPresenter() = default;
  virtual void Boot(World& world) = 0;
};

class KvAreaPresenter : public engine::Component, public WiredObject {
public:
  // The demand-rendering key that draws every frame while a boss area runs.
  static constexpr const char* kBossRenderKey = "boss";
  static constexpr int kDeckUnlock = 64;
  static constexpr int kInterstitialPercent = 20;
  static constexpr float kInterstitialDelay = 0.05f;

  LazyWired<WorldService> worldService{this};
  LazyWired<SettingService> settingService{this};
  LazyWired<SoundService> soundService{this};
  LazyWired<KvAreaService> areaService{this};
  // Empty without an ads service: no advert then.
  LazyWired<std::vector<KvIAdsService*>> adsServices{this};

  KvAreaPainter* painter = nullptr;
  KvAreaLightBox* lightBox = nullptr;
  KvDgClearLightBox* clearLightBox = nullptr;
  // The game camera: fades and zooms for every area. Set through SetCamera so the lights follow it.
  KvCamera* mainCam = nullptr;
  KvIAreaSubPresenter* architect = nullptr;
  KvIAreaSubPresenter* tileWork = nullptr;
  KvIAreaSubPresenter* tutorialPresenter = nullptr;
  KvIAreaSubPresenter* weatherPresenter = nullptr;
  KvAreaContainer* container = nullptr;
  // Colliders of the painted layers (walls, bluffs) and the navigation surfaces of both agent types.
  std::vector<engine::TilemapCollider2D*> colliders;
  std::vector<engine::NavMeshSurface*> navMeshes;
  engine::GameObject *heroBucket = nullptr, *petBucket = nullptr, *enemyBucket = nullptr, *objectBucket = nullptr,
                     *npcBucket = nullptr, *resourceBucket = nullptr, *dropMaterialBucket = nullptr,
                     *dropItemBucket = nullptr, *buildingBucket = nullptr;

  void Boot(World& world);
  void SetCamera(KvCamera* camera);
  // Whether the area just entered (`to`, now the current one) may show an interstitial advert: only a
  // dungeon floor outside act 1 and the gym, and never once the deck is unlocked.
  bool InterstitialAllowed(const KvAreaKey& to) const;
  // The parent of pooled actors of one unit type; none for anything else (combinations included).
  engine::GameObject* GetBucketFor(KvUnitType type) const;
  // The profile's zoom times 0.9 for the Wide resolution setting, 0.8 for Wider.
  float GetCurrentZoom() const;
  float currentZoom() const { return GetCurrentZoom(); }
  // Paints the current area and rebuilds its collision and navigation in this frame.
  void RefreshArea();
  // The colliders from the painted layers and the navigation of their walkable floor, for a painted
  // layout of bp's size.
  void RebuildCollisionAndNavigation(const KvBluePrint& bp);
  // The shake scaler the camera gets from the vibration setting (0 to 1).
  float shakeIntensity() const { return shakeIntensity_; }

  void OnDestroy() override;

private:
  // The running world's area; none once the world this presenter booted with was replaced.
  KvArea* CurrentArea() const;
  void OnAreaStart(const KvAreaKey& to);
  void FadeInAndZoom(float zoomDuration);
  void ReadyArea(const KvAreaKey& to);
  void MaybeShowInterstitial(const KvAreaKey& to);
  static engine::Task<bool> ShowInterstitial(KvIAdsService* ads, World* world, SoundService* sound);
  void OnTearDown(const KvAreaKey& key);
  void OnChangeTime();
  void ResetLight();
  bool IsBossArea() const;
  void RefreshShakeIntensity();
  void SyncColliders(const KvBluePrint& bp);
  engine::NavGrid WalkableCells(const KvBluePrint& bp) const;
  static engine::Routine NextFrame(engine::Weak<KvAreaPresenter> self, std::function<void(KvAreaPresenter&)> step);

  // What the clear show needs of the camera.
  struct CameraBase : KvICameraBase {
    KvCamera* camera = nullptr;
    float baseSize() const override;
  } cameraBase_;
  World* world_ = nullptr;
  int settingHandler_ = 0;
  float shakeIntensity_ = 1;
};

// The area's scene objects as the world scene holds them: the six tile layers in drawing order with the
// painter, colliders on the wall and bluff layers, the walking and flying navigation surfaces, the
// container and the buckets.
KvAreaPresenter* BuildAreaPresenter();

}  // namespace kv
