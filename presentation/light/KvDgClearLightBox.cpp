/*
 * Decides when the dungeon-clear show runs. World events drive it: an area start hides the lights,
 * and an enemy death starts a countdown that Update runs down before Refresh counts the living.
 * isShown_ keeps the bell and lights from starting again until Hide resets it.
 */
#include "presentation/light/KvDgClearLightBox.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "ui/app/App.h"

namespace kv {

void KvDgClearLightBox::Awake() {
  // Before the application is ready the lights stay uncollected and the show is only its bell.
  if (App::ready() && body_) body_->gameObject().GetComponentsInChildren(lights_, true);
  BeanContainer::LazyDI(this);
}

void KvDgClearLightBox::Boot(World* world) {
  // Must come before world_ is replaced, since it removes the handlers from the world stored
  // there. A null world leaves the box unsubscribed.
  Unsubscribe();
  world_ = world;
  if (!world_) return;
  world_->eventBus().onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit* const&) { Hide(); });
  // Each death restarts the countdown: deaths at 0 s and 0.2 s give one check at about 0.45 s.
  world_->eventBus().onEnemyDead.Add(this, [this](KvEnemy* const&) { refreshRemain_ = kRefreshDelay; });
  Refresh();
}

void KvDgClearLightBox::Unsubscribe() {
  // The world may already be gone (or replaced) when the scene ends.
  if (WorldService::IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
  world_ = nullptr;
}

void KvDgClearLightBox::OnDestroy() { Unsubscribe(); }

void KvDgClearLightBox::Update() {
  if (refreshRemain_ <= 0) return;
  refreshRemain_ -= engine::Time::deltaTime();
  if (refreshRemain_ <= 0) {
    refreshRemain_ = 0;
    Refresh();
  }
}

void KvDgClearLightBox::Refresh() {
  KvArea* area = world_ ? world_->area() : nullptr;
  if (area && area->key().act != 0 && area->AliveEnemyCount() == 0) Show();
}

void KvDgClearLightBox::Show() {
  KvArea* area = world_ ? world_->area() : nullptr;
  if ((area && area->key().IsGym()) || isShown_) return;
  if (soundService) soundService->PlayFx(kBell, false, kBellVolume, true);
  if (body_) {
    auto* app = engine::Application::Current();
    if (camera && app) {
      const engine::Vec2 screen = app->screenSize();
      const float base = camera->baseSize();
      // Half the view's height is base and half its width is base times the aspect: base 5 on a
      // 1920 x 1080 screen gives (-8.89, 5).
      body_->setLocalPosition({-base * screen.x / screen.y, base, 0});
    }
    body_->gameObject().SetActive(true);
  }
  for (KvDgClearLight* light : lights_) light->Show();
  isShown_ = true;
}

void KvDgClearLightBox::Hide() {
  if (body_) body_->gameObject().SetActive(false);
  isShown_ = false;
}

}  // namespace kv
