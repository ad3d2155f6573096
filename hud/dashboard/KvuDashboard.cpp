/*
 * Ties the HUD to one world: Boot starts the widgets, subscribes to the world's events, and
 * Refresh then picks the navigation bar for the active area. Hide and Show share hideStack, and
 * the canvas group fades just when that stack goes from empty to held or back. Button presses
 * start routines or tasks that open popups, call the optional links or leave for the village.
 * Those that touch the dashboard after a wait hold it weakly and test it again.
 */
#include "hud/dashboard/KvuDashboard.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "foundation/core/Log.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/util/AsyncRunner.h"
#include "foundation/util/Bec.h"
#include "hud/dashboard/KvuHudLinks.h"
#include "hud/dashboard/KvuMinimap.h"
#include "hud/dashboard/KvuNavBars.h"
#include "hud/dashboard/KvuPotionBox.h"
#include "hud/dashboard/KvuTimeBox.h"
#include "hud/dashboard/KvuTopDungeonNav.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/KvuPopups.h"

namespace kv {

void KvuDashboard::Boot(World& w) {
  BeanContainer::LazyDI(this);
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  if (!cg) cg = GetComponent<engine::CanvasGroup>();
  // Must run before world is replaced, while the old bus can still be reached. A second Boot on
  // the same world therefore does not leave two sets of handlers. IsRunningWorld is asked before
  // the old pointer is dereferenced.
  if (world && WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = &w;
  hideStack.clear();
  cgRoutine.Stop();

  if (timeBox) timeBox->Boot(w);
  if (minimap) minimap->Boot(w);
  if (villageNav) villageNav->Boot(w);
  if (dungeonNav) dungeonNav->Boot(w);
  if (potionBox) potionBox->Boot(w);
  if (topNav) topNav->Boot(w);

  const bool dead = w.hero() && w.hero()->IsDead();
  if (cg) {
    cg->alpha = dead ? 0.f : 1.f;
    cg->blocksRaycasts = cg->interactable = !dead;
  }
  // A hero already dead at boot gets the key that Hide would have pushed, so the later onHeroBack
  // finds it and brings the HUD back.
  if (dead) {
    hideStack.push_back(kHeroBackKey);
    if (villageNav) villageNav->Fold();
  }

  KvEventBus& bus = w.eventBus();
  bus.onHeroDead.Add(this, [this] { Hide(kHeroBackKey, kHeroEasing); });
  bus.onHeroBack.Add(this, [this] { Show(kHeroBackKey, kHeroEasing); });
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) { Refresh(); });
  Refresh();
}

// The two tests are separate because a tutorial dungeon shows neither bar.
void KvuDashboard::Refresh() {
  if (!world) return;
  const KvAreaKey key = world->activeArea();
  if (villageNav) villageNav->SetEnable(key.IsVillage());
  if (dungeonNav) dungeonNav->SetEnable(key.IsDungeon() && !key.IsTutorialDungeon());
}

// Callers must have checked cg. The running fade is stopped first so that two tweens never write
// alpha together, and touch handling switches at once instead of at the end of the fade. An easing
// of 0 or less sets alpha directly.
void KvuDashboard::StartFade(float to, float easing) {
  cgRoutine.Stop();
  // Hidden, the HUD lets touches through to the world and the popups.
  cg->blocksRaycasts = cg->interactable = to > 0;
  if (easing <= 0) {
    cg->alpha = to;
    return;
  }
  cgRoutine = StartRoutine(TweenExtensions::AlphaTo(cg, EaseType::easeOutQuad, easing, to));
}

// Only the first key starts the fade; later ones are just recorded. The same key may be held twice
// and then needs two Show calls, as each removes one entry. Without a canvas group no key is
// recorded.
void KvuDashboard::Hide(const std::string& key, float easing) {
  if (!cg) return;
  log::debug("Hide Dashboard: ", key);
  if (hideStack.empty()) {
    StartFade(0, easing);
    if (villageNav) villageNav->Fold();
  }
  hideStack.push_back(key);
}

void KvuDashboard::Show(const std::string& key, float easing) {
  log::debug("Show Dashboard: ", key);
  auto it = std::find(hideStack.begin(), hideStack.end(), key);
  if (it == hideStack.end()) {
    log::error("No key for Dashboard: ", key);
    return;
  }
  // Keys may be released in any order: with "A" and "B" held, showing "A" leaves "B" and the HUD
  // stays hidden until "B" goes too.
  hideStack.erase(it);
  if (!hideStack.empty()) return;
  if (cg) StartFade(1, easing);
  if (villageNav) villageNav->Unfold();
}

engine::Routine KvuDashboard::OpenPopup(KvuPopupType popup, std::any param, std::function<void()> onDone) {
  return OpenThrough(popups, popup, std::move(param), std::move(onDone));
}

// The debouncer is asked first, so a refused press neither logs nor opens anything. onDone runs
// after the popup routine ends, and not at all when the registry was destroyed during the wait.
engine::Routine KvuDashboard::OpenThrough(KvuPopups* popups, KvuPopupType popup, std::any param,
                                          std::function<void()> onDone) {
  if (!Bec::instance().Can()) co_return;
  if (!popups) {
    log::error("No popup registry for ", KvuPopupTypeName(popup));
    co_return;
  }
  // The registry hides and shows the HUD for a type it lacks; say which popup is not there yet.
  if (!popups->popups.contains(popup)) log::info("Popup not built yet: ", KvuPopupTypeName(popup));
  engine::Weak<KvuPopups> registry = popups->WeakSelf<KvuPopups>();
  engine::Routine open = popups->OpenPopupWait(popup, std::move(param));
  co_await open;
  if (registry && onDone) onDone();
}

void KvuDashboard::OnClickMenu() { OnClickSetting(); }
void KvuDashboard::OnClickSetting() { StartRoutine(OpenPopup(KvuPopupType::Setting)); }
void KvuDashboard::OnClickAbout() { StartRoutine(OpenPopup(KvuPopupType::About)); }
void KvuDashboard::OnClickBackup() { AsyncRunner::RunAsync(Backup(WeakSelf<KvuDashboard>())); }
void KvuDashboard::OnClickImport() { AsyncRunner::RunAsync(Import(WeakSelf<KvuDashboard>())); }
void KvuDashboard::OnClickExit() { AsyncRunner::RunAsync(ExitFlow(WeakSelf<KvuDashboard>())); }

void KvuDashboard::OnClickDev() {
  if (!devMenu) {
    log::info("Developer menu not built yet");
    return;
  }
  devMenu->Display();
}

// Static with a weak reference, because the task may start after the dashboard is gone; nothing of
// self is used after the await.
engine::Task<void> KvuDashboard::Backup(engine::Weak<KvuDashboard> self) {
  if (!self) co_return;
  if (!self->authPresenter) {
    log::info("Cloud backup not built yet");
    co_return;
  }
  co_await self->authPresenter->Backup();
}

engine::Task<void> KvuDashboard::Import(engine::Weak<KvuDashboard> self) {
  if (!self) co_return;
  if (!self->authPresenter) {
    log::info("Cloud import not built yet");
    co_return;
  }
  co_await self->authPresenter->Import();
}

engine::Task<void> KvuDashboard::ExitFlow(engine::Weak<KvuDashboard> self) {
  UIPresenter* ui = App::mainUI();
  if (!ui) co_return;
  engine::Task<AlertBoxResult> ask = ui->ShowAlertKeyAsync("exit.dungeon", AlertBoxType::YesNo);
  const AlertBoxResult answer = co_await ask;
  // The dashboard or its world may have gone while the question was open, so both are tested again
  // before the area change.
  if (answer != AlertBoxResult::Yes || !self || !self->world) co_return;
  self->world->ChangeArea({KvAreaKey::village, KvAreaEntranceMethod::Gate});
}

void KvuDashboard::OnSelectMenu(int menu) { StartRoutine(SelectLater(WeakSelf<KvuDashboard>(), menu)); }

engine::Routine KvuDashboard::SelectLater(engine::Weak<KvuDashboard> self, int menu) {
  // Waits in real seconds, so the choice still goes through when game time is stopped.
  co_await engine::WaitRealSeconds{kMenuDelay};
  if (!self) co_return;
  switch (menu) {
    case 1: self->OnClickSetting(); break;
    case 2: self->OnClickExit(); break;
    case 3: self->OnClickBackup(); break;
    case 4: self->OnClickImport(); break;
    case 5: self->OnClickAbout(); break;
    case 99: self->OnClickDev(); break;
    default: break;
  }
}

void KvuDashboard::OnDestroy() {
  // The world may have ended before this component, so its bus is reached only while it is the
  // running world.
  if (world && WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = nullptr;
}

}  // namespace kv
