/*
 * Picks the weather player that suits the current area and builds the presenter together with its
 * players. Boot subscribes to area starts and refreshes once; each refresh reads the weather from
 * the world, stops the last player and starts the matching one. world_ is a plain pointer that may
 * outlive its world, so it is compared with the running world before it is followed.
 */
#include "presentation/weather/KvWeatherPresenter.h"

#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "model/area/KvArea.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "presentation/camera/KvCamera.h"

namespace kv {

void KvWeatherPresenter::Boot(World& world) {
  // Drops the earlier subscription, so booting the same world twice does not refresh twice per
  // area start. A world that is no longer running is left alone, as the pointer may be stale.
  if (WorldService::IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
  world_ = &world;
  // The keys and the unit are ignored, since the weather is read from the world itself. The
  // listener captures this, which is why OnDestroy has to remove it.
  world.eventBus().onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit* const&) {
    Refresh(currentWeather());
  });
  // Covers an area that was already there before the subscription.
  Refresh(currentWeather());
}

KvWeatherType KvWeatherPresenter::currentWeather() const {
  KvArea* area = WorldService::IsRunningWorld(world_) ? world_->area() : nullptr;
  return area && area->dao ? area->dao->weather : KvWeatherType::Normal;
}

void KvWeatherPresenter::Refresh(KvWeatherType type) {
  if (lastWeather) {
    lastWeather->Stop();
    // Cleared before the search, so it stays null when no player matches and the next refresh does
    // not stop the same player again.
    lastWeather = nullptr;
  }
  for (KvWeatherPlayer* player : players) {
    if (!player || player->weatherType() != type) continue;
    player->Play();
    lastWeather = player;
    return;
  }
}

void KvWeatherPresenter::OnDestroy() {
  if (WorldService::IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
  world_ = nullptr;
}

namespace {

constexpr const char* kSheet = "Art/Weather";
// Over the tiles and the actors, under the camera's fade mask.
constexpr int kOrder = 30000;

engine::Light2D* GlobalLight(engine::GameObject* go) {
  auto* light = go->AddComponent<engine::Light2D>();
  light->lightType = engine::Light2D::LightType::Global;
  light->color = engine::Color::White();
  return light;
}

// Emitted along a band above the view; the view is about 11 x 24 units at the design size and zoom 1.
engine::ParticleSystem* Emitter(engine::GameObject* go, const char* sprite) {
  auto* p = go->AddComponent<engine::ParticleSystem>();
  p->sprite = engine::LoadSprite(kSheet, sprite);
  p->sortingOrder = kOrder;
  p->shape = engine::ParticleSystem::Shape::Box;
  // This box and the position below are starting values. FitToView replaces them on Play when
  // there is a camera, and without one they stay in force.
  p->boxSize = {26, 1};
  // Particles move with their parent, so those already in flight follow the camera anchor too.
  p->worldSpace = false;
  p->looping = true;
  // Starting is left to PrewarmParticles, which plays the system only after running it ahead.
  p->playOnAwake = false;
  go->transform().setLocalPosition({0, 13, 0});
  return p;
}

}  // namespace

KvWeatherPresenter* BuildWeatherPresenter(engine::Transform* parent, KvCamera* camera) {
  engine::GameObject* root = engine::GameObject::Create("Weather", parent);
  auto* presenter = root->AddComponent<KvWeatherPresenter>();
  // Without a camera anchor the weather hangs under the presenter's own object and stays where
  // that is.
  engine::Transform* anchor = camera && camera->anchor ? camera->anchor : &root->transform();

  engine::GameObject* rainGo = engine::GameObject::Create("Rain", anchor);
  auto* rain = rainGo->AddComponent<KvWeatherRainPlayer>();
  rain->mainCam = camera;
  rain->light2D = GlobalLight(rainGo);
  engine::ParticleSystem* drops = Emitter(engine::GameObject::Create("Drops", &rainGo->transform()), "rain");
  drops->rateOverTime = 260;
  // At 260 drops a second and at most 1.8 s of life about 468 are alive, well under the cap. A
  // taller view lengthens the lifetimes, and the cap is reached at about 3.5 s.
  drops->maxParticles = 900;
  drops->startLifetime = {1.3f, 1.8f};
  drops->startSpeed = {17, 22};
  drops->startSize = {0.3f, 0.34f};
  drops->endSize = 1;
  drops->direction = 262;
  drops->spread = 2;
  drops->startColor = {1, 1, 1, 0.85f};
  drops->endColor = {1, 1, 1, 0.6f};
  drops->seed = 71;
  rain->particle = drops;
  // Deactivated once wired, so its light stays out of the scene until Play, and a Stop before that
  // returns at once.
  rainGo->SetActive(false);

  engine::GameObject* snowGo = engine::GameObject::Create("Snow", anchor);
  auto* snow = snowGo->AddComponent<KvWeatherSnowPlayer>();
  snow->mainCam = camera;
  snow->light2D = GlobalLight(snowGo);
  engine::ParticleSystem* flakes = Emitter(engine::GameObject::Create("Flakes", &snowGo->transform()), "snow");
  // 70 flakes a second living 7.5 s on average make about 525 alive, so raising the rate or the
  // lifetimes much would run into this cap.
  flakes->maxParticles = 600;
  flakes->rateOverTime = 70;
  // Unlike the rain's, these lifetimes stay in force on Play, because the whole-view fit does not
  // change them.
  flakes->startLifetime = {6, 9};
  flakes->startSpeed = {0.8f, 1.6f};
  flakes->startSize = {0.18f, 0.32f};
  flakes->endSize = 0.4f;
  flakes->direction = 265;
  flakes->spread = 40;
  flakes->seed = 72;
  snow->particle = flakes;
  snowGo->SetActive(false);

  // Refresh starts the first match in this order, so a second player of the same type would never
  // run.
  presenter->players = {rain, snow};
  return presenter;
}

}  // namespace kv
