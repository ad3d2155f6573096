/*
 * Offers test actions in a list popup and holds the password popup that turns developer mode on. A
 * password accepted as that popup hides sets a flag in the settings service, and both opening the
 * menu and choosing an entry check this flag. A choice comes back as the key given in BuildMenus,
 * and OnSelectMenu then changes the world directly, opens another popup or starts the reset. The
 * world and the services are looked up at each use, and a step whose service is absent is skipped.
 */
#include "hud/dev/KvuDevMenu.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/files/PersistenceUtil.h"
#include "foundation/setting/SettingService.h"
#include "foundation/util/AsyncRunner.h"
#include "foundation/util/Bec.h"
#include "model/area/KvArea.h"
#include "model/artifact/KvArtifactService.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"
#include "model/player/KvPlayerDAO.h"
#include "model/rules/RuleService.h"
#include "model/save/KvSavePoint.h"
#include "model/save/WorldSaveService.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "presentation/decor/KvITubePuzzle.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

namespace {

// The material that GET DECK adds a hundred of; Cheat leaves it out.
constexpr int kDeckMaterial = 14;

World* CurrentWorld() {
  auto* ws = BeanContainer::GetBean<WorldService>();
  return ws ? ws->world.get() : nullptr;
}

bool IsDev() {
  auto* s = BeanContainer::GetBean<SettingService>();
  return s && s->isDev;
}

}  // namespace

// The numbers are the keys OnSelectMenu switches on, not positions, so 9 can stand between 5 and
// 6. A new entry needs an unused key and a case there.
std::vector<KvuMenuData> KvuDevMenu::BuildMenus() {
  std::vector<KvuMenuData> menus;
  auto* history = BeanContainer::GetBean<KvHistoryService>();
  auto shelter = history ? history->GetPlayHistory(KvAreaKey{0, 2}) : nullptr;
  // GYM is listed only once the history shows at least one play of area 0, 2.
  if (shelter && shelter->play > 0) menus.push_back(KvuMenuData::Build(1, "GYM"));
  menus.push_back(KvuMenuData::Build(2, "KILL ALL"));
  menus.push_back(KvuMenuData::Build(3, "TUBE"));
  menus.push_back(KvuMenuData::Build(4, "ENDING"));
  menus.push_back(KvuMenuData::Build(5, "GET DECK"));
  menus.push_back(KvuMenuData::Build(9, "GET DECK BY ADS"));
  menus.push_back(KvuMenuData::Build(6, "CHEAT"));
  menus.push_back(KvuMenuData::Build(7, "RESET"));
  return menus;
}

void KvuDevMenu::Display() {
  // The control may be reachable in any build; the tools are not.
  if (!IsDev()) {
    log::info("Developer menu refused: developer mode is off");
    return;
  }
  // The callback goes to the popup, which may outlast this menu, so it holds a weak handle and a
  // late choice is dropped.
  KvuMenuDataSet set{[self = WeakSelf<KvuDevMenu>()](int key) {
                       if (self) self->OnSelectMenu(key);
                     },
                     BuildMenus()};
  StartRoutine(OpenLater(WeakSelf<KvuDevMenu>(), std::move(set)));
}

// The set is taken by value so that it lives in the routine across the delay; a reference to
// Display's local would dangle by then.
engine::Routine KvuDevMenu::OpenLater(engine::Weak<KvuDevMenu> self, KvuMenuDataSet set) {
  co_await engine::WaitSeconds{kOpenDelay};
  if (!self || !self->popups) co_return;
  self->popups->OpenPopup(KvuPopupType::Menu, std::move(set));
}

engine::Routine KvuDevMenu::OpenWait(engine::Weak<KvuDevMenu> self, KvuPopupType type) {
  if (!Bec::instance().Can()) co_return;
  if (!self || !self->popups) co_return;
  // Kept in a local so that the popup's routine lives until the wait on it ends.
  engine::Routine wait = self->popups->OpenPopupWait(type);
  co_await wait;
}

void KvuDevMenu::OnSelectMenu(int key) {
  // Asked again at the choice, so an entry picked after developer mode went off does nothing.
  if (!IsDev()) return;
  World* w = CurrentWorld();
  switch (key) {
    case 1:
      if (w) w->ChangeArea({KvAreaKey{99, 1}, KvAreaEntranceMethod::Gate});
      break;
    case 2: KillAll(); break;
    case 3: {
      std::vector<KvITubePuzzle*> puzzles;
      // The puzzle is found by its interface among the live beans, and the first match is used.
      for (Bean* bean : detail::BeanInstances())
        if (auto* p = dynamic_cast<KvITubePuzzle*>(bean)) puzzles.push_back(p);
      if (puzzles.empty()) {
        log::info("The tube puzzle is not available yet");
        break;
      }
      // The new board is made before the popup is opened.
      puzzles.front()->NewBoard(1);
      StartRoutine(OpenWait(WeakSelf<KvuDevMenu>(), KvuPopupType::Tube));
      break;
    }
    case 4: StartRoutine(OpenWait(WeakSelf<KvuDevMenu>(), KvuPopupType::Ending)); break;
    case 5:
      if (auto* m = BeanContainer::GetBean<KvMaterialService>()) m->AddToChest(kDeckMaterial, 100, false);
      // Fired after the chest is filled, so listeners read the new amount.
      if (w) w->eventBus().onMaterialUpdate.Fire();
      break;
    case 9: StartRoutine(OpenWait(WeakSelf<KvuDevMenu>(), KvuPopupType::DeckAds)); break;
    case 6: Cheat(); break;
    case 7: AsyncRunner::RunAsync(ResetFlow(WeakSelf<KvuDevMenu>())); break;
    default: break;
  }
}

void KvuDevMenu::KillAll() {
  World* w = CurrentWorld();
  if (!w) return;
  if (KvArea* area = w->area()) {
    // Killing may change the area's enemy map, so the loop runs over a copy, whose shared pointers
    // also keep each enemy alive through its own Kill.
    std::vector<std::shared_ptr<KvEnemy>> copy;
    for (const auto& [no, enemy] : area->enemies) copy.push_back(enemy);
    for (const auto& enemy : copy)
      if (enemy) enemy->Kill();
  }
  if (KvHero* hero = w->hero()) {
    // The boost is assigned, not added, so choosing the entry again does not stack it. This part
    // also runs when there is no area.
    hero->stats()->moveSpdBoost = 2;
    w->eventBus().onHeroStatUpdated.Fire();
  }
}

void KvuDevMenu::Cheat() {
  World* w = CurrentWorld();
  if (w && w->player()) w->player()->remainUnlockPoint = 25;
  auto* rules = BeanContainer::GetBean<RuleService>();
  auto* materials = BeanContainer::GetBean<KvMaterialService>();
  auto* artifacts = BeanContainer::GetBean<KvArtifactService>();
  // Adds 100 of each material with a code below 100, on top of what the chest holds, so repeated
  // use keeps adding.
  if (rules && materials)
    for (const RuleMaterial& m : rules->materials)
      if (m.code < 100 && m.code != kDeckMaterial) materials->AddToChest(m.code, 100, false);
  // Only odd codes not yet owned are created: with codes 1 to 4 and 1 already owned, just 3 is
  // added.
  if (rules && artifacts)
    for (const RuleArtifact& a : rules->artifacts)
      if (a.code % 2 != 0 && !artifacts->GetArtifact(a.code)) artifacts->NewArtifact(a.code);
  if (w) w->eventBus().onMaterialUpdate.Fire();
}

engine::Task<void> KvuDevMenu::ResetFlow(engine::Weak<KvuDevMenu> self) {
  UIPresenter* ui = App::mainUI();
  if (!ui) co_return;
  engine::Task<AlertBoxResult> ask = ui->ShowAlertAsync(kResetQuestion, AlertBoxType::YesNo);
  const AlertBoxResult answer = co_await ask;
  // The menu may be destroyed while the question is open; then even a Yes resets nothing.
  if (answer != AlertBoxResult::Yes || !self) co_return;
  self->ResetNow();
}

// The order matters: the history entry is found through the running world, and the files, the held
// saves and the pending exit save are all dealt with before the scene changes, because leaving the
// scene is what saves.
void KvuDevMenu::ResetNow() {
  World* w = CurrentWorld();
  if (auto* history = BeanContainer::GetBean<KvHistoryService>(); history && w && w->dao) history->RemoveSummary(w->dao->no);
  PersistenceUtil::DeleteFolder(KvSaveFile::LocalRoot());
  if (auto* saves = BeanContainer::GetBean<WorldSaveService>()) saves->Clear();
  // The world scene saves the world and the account when it ends; that would write the deleted data back.
  save_point::DropNextSceneExitSave();
  // When restart is set, it takes the place of the switch to the intro scene.
  if (restart) {
    restart();
    return;
  }
  if (UIPresenter* ui = App::mainUI()) AsyncRunner::RunAsync(ui->SwitchScene(SceneType::Intro));
}

// ---- password

KvuDevPasswordGate& KvuDevPasswordPopup::gate() {
  // The failure count and the lock live here rather than in the popup, so closing and reopening it
  // does not reset them.
  static KvuDevPasswordGate g;
  return g;
}

void KvuDevPasswordPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  if (inputField) inputField->SetTextWithoutNotify("");
}

std::unique_ptr<PopupPanelEaser> KvuDevPasswordPopup::GetPopupEaser() {
  // The popup that is on top serves as the easer's second argument; null is passed when there is
  // none or when it is this one.
  IPopupPanel* top = popups ? popups->GetTop() : nullptr;
  return std::make_unique<PopupPanelEaserPop>(this, top && top != this ? top->rt() : nullptr);
}

void KvuDevPasswordPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

void KvuDevPasswordPopup::OnHide() {
  // Hiding is what submits the text, so it is copied before the field is cleared. The field is
  // emptied whether or not the check passes.
  const std::string typed = inputField ? inputField->text() : std::string();
  if (inputField) inputField->SetTextWithoutNotify("");
  // The lock is measured in real time, so it runs out even while game time is paused.
  if (!gate().Check(typed, KvuDevConfig::instance().password, engine::Time::realtimeSinceStartup())) return;
  if (auto* s = BeanContainer::GetBean<SettingService>()) s->isDev = true;
  if (fps) fps->SetActive(true);
}

}  // namespace kv
