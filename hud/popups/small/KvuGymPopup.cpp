/*
 * Builds the grid of enemy cards for one act and turns a pick into a cleared room with that enemy
 * in it. Showing the popup pauses the world and goes through OnClickAct, which has ReadyData
 * rebuild the unit list and then RefreshUI lay it out on reused cards. A card's click travels back
 * through the unit's callback to OnClickEnemy and on to PickFlow, which may wait for an advert
 * before ClearEnemies and Place run. Hiding sets the world to Play.
 */
#include "hud/popups/small/KvuGymPopup.h"

#include <algorithm>
#include <memory>

#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/KvEnemyPresenter.h"
#include "behaviour/gym/KvGymPresenter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "foundation/util/AsyncRunner.h"
#include "foundation/util/Bec.h"
#include "model/area/KvArea.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyService.h"
#include "model/hero/KvHero.h"
#include "model/object/KvObject.h"
#include "model/object/KvObjectService.h"
#include "model/rules/RuleService.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "online/account/AccountService.h"
#include "online/ads/AdsService.h"
#include "presentation/effect/KvSpritePooler.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/WorldPresenter.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

namespace {

World* CurrentWorld() {
  auto* ws = BeanContainer::GetBean<WorldService>();
  return ws ? ws->world.get() : nullptr;
}

// Null when there is no world service or when its presenters are of another type, so callers test
// the result.
WorldPresenter* Presenter() {
  auto* ws = BeanContainer::GetBean<WorldService>();
  return ws ? dynamic_cast<WorldPresenter*>(ws->presenters) : nullptr;
}

// A break anywhere in the chain of factories counts as no body, which makes Place refuse the code.
bool HasBody(int code) {
  WorldPresenter* p = Presenter();
  KvUnitFactory* units = p ? p->unitFactory() : nullptr;
  KvEnemyFactory* factory = units ? units->enemyFactory() : nullptr;
  return factory && factory->HasCore(code);
}

}  // namespace

// With the developer setting on, an enemy at -1 is shown too: the max turns its label into "0
// Kill", while OnClickItem still turns the click away.
void KvuGymItem::Display(const KvuGymUnit& u, float x, float y) {
  unit = u;
  auto* settings = BeanContainer::GetBean<SettingService>();
  const bool shown = unit.killCount >= 0 || (settings && settings->isDev);
  auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
  if (icon) icon->sprite = sprites ? sprites->GetEnemy(shown && unit.rule ? unit.rule->code : 0) : nullptr;
  if (killCount) {
    killCount->gameObject().SetActive(shown);
    killCount->setText(shown ? std::to_string(std::max(unit.killCount, 0)) + " Kill" : "");
  }
  // Tests the raw count, not the clamped one, so that the mark matches PickFlow, which asks for an
  // advert at exactly 0; a -1 shown to a developer gets no mark.
  if (adsIcon) adsIcon->SetActive(shown && unit.killCount == 0);
  if (auto* rt = engine::RectOf(*this)) rt->anchoredPosition = {x, y};
  gameObject().SetActive(true);
}

void KvuGymItem::OnClickItem() {
  // Never met: not even the developer may pick it.
  if (unit.killCount < 0) return;
  if (!Bec::instance().Can()) return;
  if (unit.onClickEnemy) unit.onClickEnemy(unit);
}

std::unique_ptr<PopupPanelEaser> KvuGymPopup::GetPopupEaser() {
  IPopupPanel* top = popups ? popups->GetTop() : nullptr;
  return std::make_unique<PopupPanelEaserPop>(this, top && top != this ? top->rt() : nullptr);
}

// Passing the current act back in means a reopened popup starts on the act chosen last.
void KvuGymPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  if (World* w = CurrentWorld()) w->SetState(WorldState::Pause);
  OnClickAct(act);
}

void KvuGymPopup::OnHide() {
  if (World* w = CurrentWorld()) w->SetState(WorldState::Play);
}

// Each unit points into the rules' own enemy table, so the list is good only while that table
// stays in place. It is emptied before the services are looked up, so missing rules give an empty
// grid.
void KvuGymPopup::ReadyData() {
  units.clear();
  auto* rules = BeanContainer::GetBean<RuleService>();
  auto* account = BeanContainer::GetBean<AccountService>();
  if (!rules) return;
  // The callbacks are copied along with the units into the cards, so they hold the popup weakly.
  auto self = WeakSelf<KvuGymPopup>();
  for (const RuleEnemy& rule : rules->enemies) {
    // Integer division sets the act: 299 gives 399 / 200 = 1 and 300 gives 400 / 200 = 2.
    if (KvuGymAct(rule.code) != act || IsHiddenCode(rule.code)) continue;
    KvuGymUnit unit;
    unit.rule = &rule;
    if (account) {
      // A code without an entry keeps the default -1, which is kept apart from a recorded 0: the
      // first cannot be picked, the second costs an advert.
      auto it = account->account.killCounts.find(rule.code);
      if (it != account->account.killCounts.end()) unit.killCount = it->second;
    }
    unit.onClickEnemy = [self](const KvuGymUnit& u) {
      if (self) self->OnClickEnemy(u);
    };
    units.push_back(std::move(unit));
  }
  std::stable_sort(units.begin(), units.end(),
                   [](const KvuGymUnit& a, const KvuGymUnit& b) { return a.rule->code < b.rule->code; });
}

// Cards are switched off first, so those left over from a longer act stay hidden. With 7 units the
// last has i = 6, column 0, row 2, and sits at (0, -340); the content height is 3 * 170 - 10 =
// 500.
void KvuGymPopup::RefreshUI() {
  for (KvuGymItem* item : items) item->gameObject().SetActive(false);
  for (size_t i = 0; i < units.size(); ++i) {
    // The index rises by one, so at most one card is missing at a time and items[i] exists below.
    if (i == items.size()) {
      if (!makeItem || !content) break;
      items.push_back(makeItem(&content->transform()));
    }
    const float col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
    items[i]->Display(units[i], kCell * col, -kCell * row);
  }
  if (content) {
    content->sizeDelta = {content->sizeDelta.x, ContentHeight(units.size())};
    content->anchoredPosition = {0, 0};
    content->transform().setLocalScale({1, 1, 1});
  }
  if (scrollRect) {
    scrollRect->setVerticalNormalizedPosition(1);
    scrollRect->StopMovement();
  }
}

// Clamped to 1..4, and selected[0] belongs to act 1. ReadyData must come before RefreshUI, which
// reads the units it builds.
void KvuGymPopup::OnClickAct(int a) {
  act = std::clamp(a, 1, kActs);
  for (size_t i = 0; i < selected.size(); ++i)
    if (selected[i]) selected[i]->SetActive(static_cast<int>(i) + 1 == act);
  ReadyData();
  RefreshUI();
}

// Only the code and the count go into the flow, by value: a change of act during the advert clears
// the units.
void KvuGymPopup::OnClickEnemy(const KvuGymUnit& unit) {
  if (!unit.rule || unit.killCount < 0) return;
  AsyncRunner::RunAsync(PickFlow(WeakSelf<KvuGymPopup>(), unit.rule->code, unit.killCount));
}

engine::Task<void> KvuGymPopup::PickFlow(engine::Weak<KvuGymPopup> self, int code, int kills) {
  if (kills == 0) {
    auto* ads = BeanContainer::GetBean<AdsService>();
    if (!ads) {
      log::error("No advert service for the gym");
      co_return;
    }
    auto* sound = BeanContainer::GetBean<SoundService>();
    engine::Task<bool> show = ads->ShowReward([sound] { if (sound) sound->PauseBGM(); },
                                              [sound] { if (sound) sound->ResumeBGM(); });
    const bool earned = co_await show;
    // An advert not earned ends the flow with the room untouched and the popup still open.
    if (!earned) co_return;
  }
  // The popup may have gone during the advert, so the handle is tested before its first use.
  if (!self) co_return;
  self->ClearEnemies();
  self->Place(code);
}

// Hides the popup only once the enemy is placed; a refusal leaves it open.
void KvuGymPopup::Place(int code) {
  World* w = CurrentWorld();
  if (!w) return;
  WorldPresenter* p = Presenter();
  auto* gym = p ? dynamic_cast<KvGymPresenter*>(p->gymPresenter()) : nullptr;
  if (!HasBody(code) || !gym) {
    KvHero* hero = w->hero();
    if (hero && hero->actor) hero->actor->PlaySimpleTalk("Not implemented yet " + std::to_string(code));
    return;
  }
  if (!gym->NewGymEnemy(code)) {
    log::error("The gym could not place enemy ", code);
    return;
  }
  Hide();
}

void KvuGymPopup::ClearEnemies() {
  World* w = CurrentWorld();
  KvArea* area = w ? w->area() : nullptr;
  if (!area) return;
  auto* enemyService = BeanContainer::GetBean<KvEnemyService>();
  auto* objectService = BeanContainer::GetBean<KvObjectService>();
  // Works on a copy, since killing and deleting may change the area's own map during the walk; the
  // shared pointers also keep each enemy alive until its number is read.
  std::vector<std::shared_ptr<KvEnemy>> enemies;
  for (const auto& [no, e] : area->enemies) enemies.push_back(e);
  for (const auto& e : enemies) {
    e->Kill();
    if (enemyService) enemyService->Delete(e->no());
  }
  std::vector<std::shared_ptr<KvObject>> objects;
  // Only chests and traps are removed; other objects, and those without a rule, stay.
  for (const auto& [no, o] : area->objects)
    if (o->rule && (o->rule->type == KvObjectType::Chest || o->rule->type == KvObjectType::Trap)) objects.push_back(o);
  for (const auto& o : objects) {
    o->Kill();
    if (objectService) objectService->Delete(o->no());
  }
  WorldPresenter* p = Presenter();
  auto* enemyPresenter = p ? dynamic_cast<KvEnemyPresenter*>(p->enemyPresenter()) : nullptr;
  if (!enemyPresenter) return;
  // A second pass goes over the presenter's actors for bodies of the Incorruptible type. They are
  // gathered first because clearing one may alter the list being walked.
  std::vector<KvEnemyActor*> bodies;
  for (KvEnemyActor* actor : enemyPresenter->actors)
    if (actor->enemy && actor->enemy->rule && actor->enemy->rule->body == KvEnemyBodyType::Incorruptible)
      bodies.push_back(actor);
  for (KvEnemyActor* actor : bodies) {
    if (enemyService) enemyService->Delete(actor->enemy->no());
    // One already on its way out must not be cleared twice.
    if (!actor->doingDead) actor->Clear(true);
  }
}

void KvuGymPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

}  // namespace kv
