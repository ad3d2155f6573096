/*
 * Runs the world scene from start to end on one object. Start launches a coroutine that wires the
 * beans, loads the templates, boots the service and then the presenters, and fades the view in
 * last. The coroutine holds the presenter weakly, because the scene can go while it waits.
 * OnDestroy undoes the subscriptions and saves, but only if the service wired at the start is
 * still the one in the container and the boot got to its end.
 */
#include "presentation/world/WorldPresenter.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "foundation/util/AsyncRunner.h"
#include "model/save/KvSavePoint.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/world/KvuUIPresenter.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/app/AppTypes.h"

namespace kv {

void WorldPresenter::Start() {
  // The interface presenter has already sent an early start back to the intro.
  if (!App::ready()) return;
  AsyncRunner::RunAsync(StartSequence(WeakSelf<WorldPresenter>()));
}

// Static with a weak self, so the coroutine never relies on a presenter destroyed during a wait;
// self is tested again after each co_await before it is used.
engine::Task<void> WorldPresenter::StartSequence(engine::Weak<WorldPresenter> self) {
  BeanContainer::LazyDI(self.Get());
  if (!self->worldService) {
    log::error("No WorldService: the world scene shows its interface only");
    co_return;
  }
  // Set before the template load, so code run by that load or by the boot can already reach this
  // presenter through the service.
  self->worldService->presenters = self.Get();
  if (self->parts.mainCam) self->parts.mainCam->FillBlack();
  // The templates every pooled object is made from.
  co_await engine::SceneManager::LoadScene(kFactoryScene, engine::LoadSceneMode::Additive);
  if (!self) co_return;
  co_await engine::DelaySeconds(0.05f);
  // When BootWorld returns false the sequence ends here and the fade-in is never asked for.
  if (!self || !self->BootWorld()) co_return;
  co_await engine::DelaySeconds(0.1f);
  if (self && self->parts.mainCam) self->parts.mainCam->FadeIn(1.0f);
}

bool WorldPresenter::BootWorld() {
  // Each account is also remembered in importSources_, so OnDestroy can unsubscribe even when the
  // boot stops early for lack of a world.
  for (KvIAccountStore* account : accountServices) {
    account->onImport.Add(this, [this] { OnImportAccount(); });
    importSources_.push_back(account);
  }
  // WorldService finds its machine (and its other lazily wired helpers) only once wired.
  BeanContainer::LazyDI(worldService.get());
  // The area the world boots in is announced inside Boot, before any presenter listens: each
  // prepares it from its own Boot.
  worldService->Boot(false);
  world_ = worldService->world.get();
  if (!world_) return false;
  BootPresenters();
  worldService->PostBoot();
  // Set only after PostBoot; OnDestroy reads it so that a half-booted world is not saved.
  booted_ = true;

  if (auto* app = engine::Application::Current()) {
    // The listeners capture nothing of this object. The returned ids are kept for OnDestroy, where
    // 0 means none was added.
    pauseListener_ = app->AddPauseListener([](bool paused) {
      if (paused) save_point::SaveAccountThenWorld();
    });
    quitListener_ = app->AddQuitListener([] { save_point::SaveAccountThenWorld(); });
  }
  return true;
}

// The area comes first and the scripts last, with the units, camera and interface between them, so
// a later part can count on the earlier ones being booted.
void WorldPresenter::BootPresenters() {
  World& w = *world_;
  if (parts.areaPresenter) parts.areaPresenter->Boot(w);
  for (KvIWorldPartPresenter* p : {parts.heroPresenter, parts.petPresenter, parts.enemyPresenter,
                                   parts.objectPresenter, parts.resourcePresenter, parts.dropMaterialPresenter,
                                   parts.dropItemPresenter, parts.npcPresenter, parts.buildingPresenter,
                                   parts.gymPresenter}) {
    if (p) p->Boot(w);
  }
  if (parts.mainCam) parts.mainCam->Boot(world_);
  if (parts.ui) parts.ui->Boot(w);
  if (parts.scriptPresenter) parts.scriptPresenter->Boot(w);
}

void WorldPresenter::OnImportAccount() {
  if (UIPresenter* ui = App::mainUI()) AsyncRunner::RunAsync(ui->SwitchScene(SceneType::Intro, nullptr));
}

// The empty list is static because the method returns a reference, which must stay valid when
// there is no area presenter.
const std::vector<engine::NavMeshSurface*>& WorldPresenter::navMeshes() const {
  static const std::vector<engine::NavMeshSurface*> none;
  return parts.areaPresenter ? parts.areaPresenter->navMeshes : none;
}

World* WorldPresenter::world() const { return worldService ? worldService->world.get() : nullptr; }

// Gives the service only while the container still holds the same one this presenter was wired to,
// otherwise null.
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
  if (!ws) return;
  // Cleared only if it still points here, so a presenter that has since taken the place is left
  // alone.
  if (ws->presenters == this) ws->presenters = nullptr;
  for (KvIAccountStore* account : importSources_) account->onImport.RemoveAll(this);
  if (!booted_) return;
  if (App::ready()) save_point::SaveWorldThenAccount();
}

}  // namespace kv
