#include "presentation/world/WorldPresenter.h"

#include "engine/core/Application.h"
#include "model/save/KvSavePoint.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/world/KvuUIPresenter.h"
#include "ui/app/App.h"

namespace kv {

void WorldPresenter::Start() {
  // The interface presenter has already sent an early start back to the intro.
  if (!App::ready()) return;
  StartRoutine(BootNextFrame(WeakSelf<WorldPresenter>()));
}

engine::Routine WorldPresenter::BootNextFrame(engine::Weak<WorldPresenter> self) {
  // Every component of the scene has started, and listens, by the time boot is announced.
  co_await engine::WaitFrames{1};
  if (self) self->Boot();
}

void WorldPresenter::Boot() {
  BeanContainer::LazyDI(this);
  if (!worldService) {
    log::error("No WorldService: the world scene shows its interface only");
    return;
  }
  // WorldService finds its machine (and its other lazily wired helpers) only once wired.
  BeanContainer::LazyDI(worldService.get());
  if (mainCam) mainCam->FillBlack();
  worldService->Boot(false);
  world_ = worldService->world.get();
  if (!world_) return;
  // The area the world boots in was announced inside Boot; only later starts save from here.
  world_->eventBus().onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit* const&) { OnAreaStart(); });
  if (areaPresenter) areaPresenter->Boot(*world_);
  if (mainCam) mainCam->Boot(world_);
  if (ui) ui->Boot(*world_);
  worldService->PostBoot();
  StartRoutine(FadeInAfterBoot(WeakSelf<WorldPresenter>()));
  booted_ = true;

  if (auto* app = engine::Application::Current()) {
    pauseListener_ = app->AddPauseListener([](bool paused) {
      if (paused) save_point::SaveAccountThenWorld();
    });
    quitListener_ = app->AddQuitListener([] { save_point::SaveAccountThenWorld(); });
  }
}

engine::Routine WorldPresenter::FadeInAfterBoot(engine::Weak<WorldPresenter> self) {
  co_await engine::WaitSeconds{0.1f};
  if (self && self->mainCam) self->mainCam->FadeIn(1.0f);
}

World* WorldPresenter::world() const { return worldService ? worldService->world.get() : nullptr; }

void WorldPresenter::OnAreaStart() { StartRoutine(SaveNextFrame(WeakSelf<WorldPresenter>())); }

engine::Routine WorldPresenter::SaveNextFrame(engine::Weak<WorldPresenter> self) {
  co_await engine::WaitFrames{1};
  if (self) save_point::SaveAccountThenWorld();
}

WorldService* WorldPresenter::LiveService() const {
  // The beans may be gone (or made anew) by the time the scene ends.
  WorldService* ws = worldService ? BeanContainer::GetBean<WorldService>() : nullptr;
  return ws == worldService.get() ? ws : nullptr;
}

void WorldPresenter::OnDestroy() {
  if (auto* app = engine::Application::Current()) {
    if (pauseListener_) app->RemoveListener(pauseListener_);
    if (quitListener_) app->RemoveListener(quitListener_);
  }
  WorldService* ws = LiveService();
  if (!booted_ || !ws) return;
  if (ws->world.get() == world_) world_->eventBus().RemoveAll(this);
  if (App::ready()) save_point::SaveWorldThenAccount();
}

}  // namespace kv
