// The world scene's heads-up display: boots its widgets with the world, shows the bar of the area
// (village or dungeon), and is hidden through a stack of keys. Every caller hides under a key of its
// own and shows under the same key; the HUD fades back in, in real time, only when no key is held.
// It also carries the handlers of its buttons and its menu (settings, about, backup, import, leaving a
// dungeon, the developer menu). While hidden it takes no touches.
#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "presentation/world/IWorldPresenter.h"
#include "ui/popup/KvuPopupType.h"
#include "model/world/WorldService.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace kv {

class KvuIAuthFlows;
class KvuIDevMenu;
class KvuMinimap;
class KvuNavDungeon;
class KvuNavVillage;
class KvuPopups;
class KvuPotionBox;
class KvuTimeBox;
class KvuTopDungeonNav;
class KvuTutorialMessage;
class World;

class KvuDashboard : public engine::Component, public WiredObject, public IKvuDashboard, public KvIWorldPartPresenter {
public:
  static constexpr float kHeroEasing = 0.5f;
  static constexpr float kMenuDelay = 0.1f;
  static constexpr const char* kHeroBackKey = "HeroBack";

  LazyWired<WorldService> worldService{this};

  // Set in the scene; each may be missing.
  KvuTimeBox* timeBox = nullptr;
  KvuMinimap* minimap = nullptr;
  KvuNavDungeon* dungeonNav = nullptr;
  KvuNavVillage* villageNav = nullptr;
  KvuPotionBox* potionBox = nullptr;
  KvuTopDungeonNav* topNav = nullptr;
  // The movement hint the area's tutorial opens; the dashboard only carries it.
  KvuTutorialMessage* tutorialMessage = nullptr;
  KvuIAuthFlows* authPresenter = nullptr;
  KvuIDevMenu* devMenu = nullptr;
  KvuPopups* popups = nullptr;

  engine::Canvas* canvas = nullptr;
  engine::CanvasGroup* cg = nullptr;
  World* world = nullptr;
  engine::RoutineHandle cgRoutine;
  std::vector<std::string> hideStack;

  void Boot(World& world) override;
  void Refresh();
  void Hide(const std::string& key, float easing) override;
  void Show(const std::string& key, float easing) override;
  bool hidden() const { return !hideStack.empty(); }

  // Opens a popup through the registry and waits for it to close; a press the debouncer refuses opens
  // nothing and skips onDone.
  engine::Routine OpenPopup(KvuPopupType popup, std::any param = {}, std::function<void()> onDone = {});
  // The same, for any widget that opens popups: a missing registry or popup is logged.
  static engine::Routine OpenThrough(KvuPopups* popups, KvuPopupType popup, std::any param,
                                     std::function<void()> onDone = {});

  void OnClickMenu();
  void OnClickSetting();
  void OnClickAbout();
  void OnClickBackup();
  void OnClickImport();
  void OnClickExit();
  void OnClickDev();
  void OnSelectMenu(int menu);

protected:
  void OnDestroy() override;

private:
  void StartFade(float to, float easing);
  static engine::Task<void> ExitFlow(engine::Weak<KvuDashboard> self);
  static engine::Task<void> Backup(engine::Weak<KvuDashboard> self);
  static engine::Task<void> Import(engine::Weak<KvuDashboard> self);
  static engine::Routine SelectLater(engine::Weak<KvuDashboard> self, int menu);
};

}  // namespace kv
