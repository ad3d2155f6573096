// The real start-up headless: the shell's scenes with the world's "World", and a bean table of the
// world's services with the machine, a recording account store and App.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/time/TimeService.h"
#include "model/area/KvFixedAreaGenerator.h"
#include "model/enemy/KvEnemyService.h"
#include "model/ground/KvDropItemService.h"
#include "model/ground/KvDropMaterialService.h"
#include "model/item/KvItemService.h"
#include "model/save/KvIAccountStore.h"
#include "model/save/WorldSaveService.h"
#include "model/skill/KvSkillService.h"
#include "model/world/WorldService.h"
#include "presentation/world/KvMachine.h"
#include "presentation/world/KvWorldAlertBox.h"
#include "presentation/world/WorldScene.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenterBase.h"
#include "ui/scenes/GameLogo.h"
#include "ui/scenes/IntroUIPresenter.h"
#include "ui/scenes/ShellScenes.h"

namespace worldtest {

// Notes, at each account save, whether the save file was already there.
class AccountRecorder : public kv::Bean, public kv::KvIAccountStore {
public:
  // One entry per account save, in call order. The size counts the saves, and each value tells
  // which came first: false means the account was saved while no save file existed yet.
  std::vector<bool> saveFileSeen;
  void LoadAccount() override {}
  void SaveAccount() override {
    auto* saves = kv::BeanContainer::GetBean<kv::WorldSaveService>();
    // Without a save service among the beans the entry is false, the same as for a missing file.
    saveFileSeen.push_back(saves && std::filesystem::exists(saves->filePath()));
  }
};

// Called in the initializer of the runner, so both environment variables are set before the runner
// is constructed.
inline engine::AppOptions Options() {
  // The last argument 0 keeps an audio driver already set from outside; the language below uses 1
  // and is forced, so text does not depend on the machine.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("GAME_LANGUAGE", "en", 1);
  engine::AppOptions o;
  // A fixed step makes frame counts stand for time: 60 steps are one second, 6 steps 0.1 s.
  o.fixedDelta = 1.f / 60.f;
  o.width = 360;
  o.height = 780;
  return o;
}

// AccountRecorder has a row of its own here, so account() can fetch the recorder by its type and
// read what it noted.
inline std::vector<kv::BeanRow> WorldBeans() {
  using namespace kv;
  using enum BeanKind;
  return {BeanRowOf<GoPooler>(Service), BeanRowOf<SettingService>(Service), BeanRowOf<SoundService>(Service),
          BeanRowOf<StringBundleService>(Service), BeanRowOf<TimeService>(Service), BeanRowOf<RuleService>(Service),
          BeanRowOf<KvHistoryService>(Service), BeanRowOf<KvAreaService>(Service),
          BeanRowOf<KvFixedAreaGenerator>(Service), BeanRowOf<KvArtifactService>(Service),
          BeanRowOf<KvDropItemService>(Service), BeanRowOf<KvDropMaterialService>(Service),
          BeanRowOf<KvEnemyService>(Service), BeanRowOf<KvHeroService>(Service), BeanRowOf<KvItemService>(Service),
          BeanRowOf<KvMaterialService>(Service), BeanRowOf<KvSkillService>(Service),
          BeanRowOf<KvPlayerService>(Service), BeanRowOf<WorldSaveService>(Service),
          BeanRowOf<WorldService>(Service), BeanRowOf<KvMachine>(Service), BeanRowOf<AccountRecorder>(Service),
          BeanRowOf<KvWorldAlertBox>(Service),
          BeanRowOf<KvActionHistoryRepository>(Repository), BeanRowOf<KvPlayHistoryRepository>(Repository),
          BeanRowOf<KvPlaySummaryRepository>(Repository), BeanRowOf<KvAreaRepository>(Repository),
          BeanRowOf<KvArtifactRepository>(Repository), BeanRowOf<KvDropItemRepository>(Repository),
          BeanRowOf<KvDropMaterialRepository>(Repository), BeanRowOf<KvEnemyRepository>(Repository),
          BeanRowOf<KvHeroRepository>(Repository), BeanRowOf<KvItemRepository>(Repository),
          BeanRowOf<KvBagMaterialRepository>(Repository), BeanRowOf<KvChestMaterialRepository>(Repository),
          BeanRowOf<KvPlayerRepository>(Repository), BeanRowOf<KvScriptLogRepository>(Repository),
          BeanRowOf<WorldRepository>(Repository), BeanRowOf<App>(Controller)};
}

class WorldSceneTest : public ::testing::Test {
protected:
  // The runner is built before this body runs. The resets clear static state that would otherwise
  // carry over from an earlier test in the same process.
  WorldSceneTest() : runner(Options()) {
    kv::App::ResetForTests();
    kv::IntroUIPresenter::ResetForTests();
    kv::GameLogo::ResetPlayCount();
    kv::UIPresenterBase::sceneHistory().clear();
    kv::BeanContainer::Reset(WorldBeans());
    kv::RegisterShellScenes();
    kv::RegisterWorldScene();
  }
  // The body runs before the members are destroyed, so the runner is still alive while the scene
  // is unloaded. The time scale is global and goes back to 1 for the next test.
  ~WorldSceneTest() override {
    // The scene goes before the beans it points at.
    engine::SceneManager::LoadSceneNow("Empty");
    kv::App::ResetForTests();
    kv::BeanContainer::Reset();
    engine::Time::setTimeScale(1);
  }

  // With no active scene this gives an empty string, so a wait that compares names simply stays
  // false.
  std::string ActiveScene() const {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  kv::WorldService* service() { return kv::BeanContainer::GetBean<kv::WorldService>(); }
  // Null until the service has booted a world, and also when the service bean is absent, so waits
  // can poll it from the first frame.
  kv::World* world() { return service() ? service()->world.get() : nullptr; }
  // From the intro through "Empty" into the booted world.
  bool StartUpIntoWorld() {
    engine::SceneManager::LoadSceneNow("Intro");
    // Both conditions are needed, because the scene becomes active some frames before its world
    // exists. The limit of 1200 frames is 20 seconds of game time.
    return runner.RunUntil([&] { return ActiveScene() == "World" && world() != nullptr; }, 1200);
  }
  // Needs the save service bean to be present; the pointer is used without a check.
  std::string SaveFile() { return kv::BeanContainer::GetBean<kv::WorldSaveService>()->filePath(); }
  AccountRecorder* account() { return kv::BeanContainer::GetBean<AccountRecorder>(); }

  engine::testing::HeadlessRunner runner;
};

}  // namespace worldtest
