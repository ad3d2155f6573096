/*
 * Handles props that the hero walks up to and that then open a menu, start a script, give a reward
 * or end the stay in an area. Most touches queue a walk and act in its callback, where a weak
 * handle tells whether the decorator is still there. What a prop offers is worked out at that
 * moment from the player's visited areas, the materials in the chest, the history and the rules,
 * with the services fetched from the bean container on use. Two of the decorators also listen to
 * deaths on the world's event bus, and they drop that subscription when they are returned.
 */
#include "presentation/decor/KvUnitDcWaypoints.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/scene/ease/Ease.h"
#include "model/area/KvArea.h"
#include "model/hero/KvHero.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"
#include "model/object/KvObject.h"
#include "model/object/KvObjectValues.h"
#include "model/player/KvPlayerService.h"
#include "model/rules/RuleService.h"
#include "model/world/World.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/decor/KvITubePuzzle.h"
#include "presentation/effect/KvSpritePooler.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/world/KvIScriptPresenter.h"
#include "ui/panel/Panels.h"

namespace kv {

namespace {

constexpr float kWaypointRange = 0.05f;
constexpr float kScriptRange = 0.5f;
constexpr float kSelectRange = 0.1f;
constexpr float kTubeRange = 0.25f;
constexpr float kBoardRange = 0.2f;
constexpr int kVillageCode = 1;
constexpr float kFlyTime = 0.15f;

KvEventBus* BusOf(KvUnit* unit) { return unit && unit->ws() ? &unit->ws()->eventBus() : nullptr; }

// Walk there, then set the hero idle and act.
void WalkThenIdle(KvHero& hero, const KvUnit& unit, float range, std::function<void()> then) {
  // The hero is set idle before the callback runs, so a popup opened there does not leave the walk
  // state on behind it. An empty callback is allowed, for props that need only the approach.
  KvHero* h = &hero;
  dc::PlayAction(hero, dc::WalkTo(unit, range, [h, then = std::move(then)] {
                   h->SetState(KvUnitState::Idle);
                   if (then) then();
                 }));
}

}  // namespace

// ---- dungeon waypoint ----

void KvUnitDcWaypointD::OnBoot() {
  // The old bus is left before bus_ is replaced, so a reused waypoint does not react to deaths
  // twice.
  if (dc::LiveBus(bus_)) bus_->onEnemyDead.RemoveAll(this);
  if ((bus_ = BusOf(unit)))
    bus_->onEnemyDead.Add(this, [this](KvEnemy*) { StartRoutine(RefreshLater(WeakSelf<KvUnitDcWaypointD>())); });
  Refresh();
}

void KvUnitDcWaypointD::Refresh() {
  KvArea* area = dc::CurrentArea();
  // The way out opens once the area's enemy list is empty; with no current area it stays closed.
  const bool open = area && area->enemies.empty();
  if (open == isOpen) return;
  isOpen = open;
  if (effect) effect->SetActive(open);
}

// The enemy list is read 0.25 s after the death event, not inside it. Several deaths start several
// of these routines, but Refresh ignores a result that changes nothing.
engine::Routine KvUnitDcWaypointD::RefreshLater(engine::Weak<KvUnitDcWaypointD> self) {
  co_await engine::WaitSeconds{0.25f};
  if (KvUnitDcWaypointD* w = self.Get()) w->Refresh();
}

void KvUnitDcWaypointD::OnReturn() {
  if (dc::LiveBus(bus_)) bus_->onEnemyDead.RemoveAll(this);
  bus_ = nullptr;
  // The effect and the flag are reset together: Refresh compares only the flag, so a mismatch
  // between them would leave the effect wrong after the next boot.
  if (effect) effect->SetActive(false);
  isOpen = false;
}

void KvUnitDcWaypointD::OnTouch(KvHero& hero) {
  KvObject* o = obj();
  if (!o || o->rule->type != KvObjectType::Waypoint) return;
  engine::Weak<KvUnitDcWaypointD> self = WeakSelf<KvUnitDcWaypointD>();
  KvHero* h = &hero;
  dc::PlayAction(hero, dc::WalkTo(*o, kWaypointRange, [self, h] {
                   KvUnitDcWaypointD* w = self.Get();
                   KvArea* area = dc::CurrentArea();
                   if (!w || !w->obj() || !area) return;
                   // In a gym the waypoint works like a gate and leads to the area in its value,
                   // or passes code 0 when none is given. Elsewhere it asks for the WrapUp action
                   // with itself as the target.
                   if (area->key().IsGym()) {
                     auto value = KvGateValue::From(w->obj()->dao->value);
                     const int to = value && value->to ? value->to->code() : 0;
                     dc::PlayAction(*h, dc::Request(KvUnitActionType::EnterArea, to, 0));
                   } else {
                     KvUnitActionPtr wrap = dc::Request(KvUnitActionType::WrapUp);
                     wrap->target = w->obj()->key();
                     dc::PlayAction(*h, wrap);
                   }
                 }));
}

// ---- travel waypoint ----

bool KvUnitDcWaypointV::Visited(const KvUnit* unit, const KvAreaKey& key) {
  if (!unit) return false;
  // The casts are there because ws() is called on a non-const unit; the player is only asked a
  // question here and nothing is changed.
  KvPlayerDAO* player = const_cast<KvUnit*>(unit)->ws() ? const_cast<KvUnit*>(unit)->ws()->player() : nullptr;
  return player && player->IsVisited(key);
}

void KvUnitDcWaypointV::OnBoot() { Refresh(); }

void KvUnitDcWaypointV::Refresh() {
  KvArea* area = dc::CurrentArea();
  if (effect) effect->SetActive(area && Visited(unit, area->key()));
}

void KvUnitDcWaypointV::OnTouch(KvHero& hero) {
  if (!unit) return;
  engine::Weak<KvUnitDcWaypointV> self = WeakSelf<KvUnitDcWaypointV>();
  dc::PlayAction(hero, dc::WalkToPoint(unit->pos(), kWaypointRange, [self] {
                   if (KvUnitDcWaypointV* w = self.Get()) w->StartRoutine(Enter(self));
                 }));
}

// The first visit registers the area, refreshes the effect and waits 0.5 s, so the waypoint is
// seen lighting up before the menu covers it. Later visits have a delay of 0 and open the menu at
// once.
engine::Routine KvUnitDcWaypointV::Enter(engine::Weak<KvUnitDcWaypointV> self) {
  KvUnitDcWaypointV* w = self.Get();
  KvArea* area = dc::CurrentArea();
  if (!w || !area) co_return;
  float delay = 0;
  if (!Visited(w->unit, area->key())) {
    if (auto* players = BeanContainer::GetBean<KvPlayerService>()) players->AddWaypoint(area->key());
    w->Refresh();
    delay = 0.5f;
  }
  if (delay > 0) co_await engine::WaitSeconds{delay};
  if (!(w = self.Get())) co_return;
  // The cast fixes the type stored in the std::any: a reader has to ask for exactly
  // BuildingMenuProvider*, and a pointer to this class would not match.
  dc::OpenPopup(KvuPopupType::BuildingMenu, std::any(static_cast<BuildingMenuProvider*>(w)));
}

// Builds one entry for each waypoint in the rules, ordered by area code, including the ones not
// yet visited. Without rules the set is returned empty.
BuildingMenuSet KvUnitDcWaypointV::GetBuildingMenu() {
  BuildingMenuSet set(kMenuCode);
  auto* rules = BeanContainer::GetBean<RuleService>();
  if (!rules) return set;
  std::vector<KvAreaKey> keys;
  for (const RuleWaypoint& row : rules->waypoints) keys.push_back(row.key());
  std::stable_sort(keys.begin(), keys.end(), [](const KvAreaKey& a, const KvAreaKey& b) { return a.code() < b.code(); });
  KvArea* area = dc::CurrentArea();
  const int current = area ? area->key().code() : 0;
  auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
  for (const KvAreaKey& key : keys) {
    // The village is always a destination.
    const bool visited = key.code() == kVillageCode || Visited(unit, key);
    const bool isCurrent = key.code() == current;
    BuildingMenu menu;
    menu.title = visited ? dc::Text("waypoint.name." + std::to_string(key.code())) : "????";
    // The area the hero is in is listed by name but cannot be chosen, while an unvisited one shows
    // only question marks.
    menu.enabled = visited && !isCurrent;
    menu.sprite = sprites ? sprites->GetWaypoint(key.code()) : nullptr;
    // The captured flags are those from when the menu was built, and they are tested here as well,
    // so a click on a disabled entry does nothing. The world is looked up at the click, since it
    // may have changed by then.
    menu.onClick = [key, visited, isCurrent](IPopupPanel*) {
      if (isCurrent || !visited) return;
      if (World* world = dc::LiveWorld()) world->ChangeArea({key, KvAreaEntranceMethod::Waypoint});
    };
    set.menus.push_back(std::move(menu));
  }
  return set;
}

// ---- talk and scripts ----

void KvUnitDcTalk::OnTouch(KvHero&) {
  // There is no walk first; the unit speaks from wherever it stands.
  KvIScriptPresenter* scripts = dc::Scripts();
  if (!unit) return;
  if (!scripts) {
    log::info("Talk balloons are not available yet: ", messageKey);
    return;
  }
  StartRoutine(scripts->PlayTalk(*unit, dc::Text(messageKey)));
}

void KvUnitDcPlayScript::OnTouch(KvHero& hero) {
  if (!unit) return;
  engine::Weak<KvUnitDcPlayScript> self = WeakSelf<KvUnitDcPlayScript>();
  dc::PlayAction(hero, dc::WalkTo(*unit, kScriptRange, [self] {
                   KvUnitDcPlayScript* s = self.Get();
                   if (!s) return;
                   if (KvIScriptPresenter* scripts = dc::Scripts()) s->StartRoutine(scripts->PlayNoRuleScript(s->profile));
                   else log::info("Scripts are not available yet: ", s->profile);
                 }));
}

// ---- selection ----

void KvUnitDcSelect::Awake() {
  radar = gameObject().GetComponentInChildren<KvHeroRadar>(true);
  if (radar) radar->onHeroEnter.Add(this, [this](KvHero* h) {
    if (h) Pick(*h);
  });
}

void KvUnitDcSelect::OnBoot() {
  Unsubscribe();
  if ((bus_ = BusOf(unit)))
    bus_->onObjectDead.Add(this, [this](KvObject* dead) {
      // Taking one selection removes the others: with A, B and C on offer, the death of A makes B
      // and C kill themselves. The IsDead test stops the chain when those deaths are reported in
      // turn.
      if (!unit || unit->IsDead() || !dead || dead == unit) return;
      if (dead->rule && dead->rule->type == KvObjectType::Selection) unit->Kill();
    });
}

void KvUnitDcSelect::Unsubscribe() {
  if (dc::LiveBus(bus_)) bus_->onObjectDead.RemoveAll(this);
  bus_ = nullptr;
}

void KvUnitDcSelect::OnReturn() { Unsubscribe(); }
void KvUnitDcSelect::OnDisable() { Unsubscribe(); }

// The touch only brings the hero close; the reward is given by Pick, which the radar calls on
// contact.
void KvUnitDcSelect::OnTouch(KvHero& hero) {
  if (unit) WalkThenIdle(hero, *unit, kSelectRange, {});
}

void KvUnitDcSelect::Pick(KvHero& hero) {
  if (!unit || unit->IsDead()) return;
  KvUnit* taken = unit;
  // Killed before the reward is given, so a second contact fails the IsDead test above and cannot
  // pay out twice.
  taken->Kill();
  switch (reward) {
    case KvUnitDcSelectReward::Potion1: AddPotion(hero, kPotion1); break;
    case KvUnitDcSelectReward::Potion2: AddPotion(hero, kPotion2); break;
    case KvUnitDcSelectReward::SkillPoint: AddSkillPoint(hero); break;
    default: break;
  }
  StartRoutine(FlyTo(WeakSelf<KvUnitDcSelect>(), taken, &hero));
}

// Needs the potion's rule and a player with a battle book; if one is missing the error is logged
// and nothing is given. The event passes the address of the potion as returned by the book, so it
// fires only after the potion has been added.
void KvUnitDcSelect::AddPotion(KvHero& hero, int code) {
  auto* rules = BeanContainer::GetBean<RuleService>();
  const RulePotion* rule = rules ? rules->potions.Find(code) : nullptr;
  KvPlayerDAO* player = unit && unit->ws() ? unit->ws()->player() : nullptr;
  if (!rule || !player || !player->battleBook) {
    log::error("No potion ", code, " for the selection");
    return;
  }
  KvPotion& potion = player->battleBook->AddPotion(*rule);
  if (KvEventBus* bus = BusOf(unit)) bus->onPotionGet.Fire(&potion);
  PlayHeal(hero);
}

void KvUnitDcSelect::AddSkillPoint(KvHero& hero) {
  hero.dao->remainSkill += 1;
  // Fired after the count has gone up, so that listeners read the new number.
  if (KvEventBus* bus = BusOf(unit)) bus->onHeroUpdated.Fire();
  PlayHeal(hero);
}

void KvUnitDcSelect::PlayHeal(KvHero& hero) {
  auto* core = dynamic_cast<KvUnitActorCore*>(hero.core());
  if (!core) return;
  // The offset is in the core's local space and is converted to world space, so it follows the
  // hero's scale and position.
  const engine::Vec3 p = core->transform().TransformPoint({0, -0.1f, 0});
  dc::PlayEffect(KvEffectType::Heal2, p);
}

// Moves the node two levels above the taken unit's core towards the hero for 0.15 s. A body
// without that chain of parents simply stays where it is.
engine::Routine KvUnitDcSelect::FlyTo(engine::Weak<KvUnitDcSelect> self, KvUnit* taken, KvHero* hero) {
  if (!self || !taken || !hero) co_return;
  auto* core = dynamic_cast<KvUnitActorCore*>(taken->core());
  if (!core || !core->transform().parent()) co_return;
  engine::Transform* actor = core->transform().parent()->parent();
  if (!actor) co_return;
  engine::Weak<engine::GameObject> target = actor->gameObject().WeakSelf();
  const engine::Vec3 from = actor->localPosition();
  float t = 0;
  while (t < kFlyTime) {
    co_await engine::WaitFrames{1};
    KvUnitDcSelect* s = self.Get();
    engine::GameObject* go = target.Get();
    // Checked every frame, since the dead unit's decorator may be bound to a new unit in
    // mid-flight, and that one must not be dragged along.
    if (!s || s->unit != taken || !go) co_return;
    t += engine::Time::deltaTime();
    // The ratio is capped at 1, so a long last frame ends exactly on the hero. At t = 0.075 it is
    // 0.5, which easeInQuad turns into 0.25: from x = 2 to a hero at x = 6 the node stands at 3.
    const float e = std::clamp(Ease::easeInQuad(0, 1, std::min(1.0f, t / kFlyTime)), 0.0f, 1.0f);
    // Read anew each frame so that a moving hero is still met.
    const KvVec h = hero->pos();
    go->transform().setLocalPosition({from.x + (h.x - from.x) * e, from.y + (h.y - from.y) * e, 0});
  }
}

// ---- tube dashboard ----

void KvUnitDcTubeDashboard::OnTouch(KvHero& hero) {
  if (!unit) return;
  engine::Weak<KvUnitDcTubeDashboard> self = WeakSelf<KvUnitDcTubeDashboard>();
  KvHero* h = &hero;
  dc::PlayAction(hero, dc::WalkTo(*unit, kTubeRange, [self, h] {
                   if (KvUnitDcTubeDashboard* d = self.Get()) d->PuzzleStep(*h);
                 }));
}

// Looks for the code among the scripts listed for this hero's key and takes the first match. A
// code that is not listed is logged as an error, while an absent presenter is only noted.
void KvUnitDcTubeDashboard::PlayHeroScript(KvHero& hero, int code) {
  auto* rules = BeanContainer::GetBean<RuleService>();
  const RuleScriptSet* set = rules ? rules->scripts.Find(hero.key()) : nullptr;
  const RuleScript* found = nullptr;
  if (set)
    for (const RuleScript& s : set->scripts)
      if (s.code == code) {
        found = &s;
        break;
      }
  KvIScriptPresenter* scripts = dc::Scripts();
  if (!found) log::error("No hero script ", code);
  else if (scripts) scripts->PlayHeroScript(*found);
  else log::info("Hero scripts are not available yet: ", code);
}

// The first matching case wins: after the ending nothing happens, with the sorted item in the
// chest the clear script plays, with every tube held the puzzle opens, and otherwise the script
// about missing tubes plays.
void KvUnitDcTubeDashboard::PuzzleStep(KvHero& hero) {
  auto* history = BeanContainer::GetBean<KvHistoryService>();
  if (history && history->HasActionHistory(KvActionHistoryType::Ending)) return;
  auto* materials = BeanContainer::GetBean<KvMaterialService>();
  auto held = [materials](int code) {
    auto stack = materials ? materials->GetAtChest(code) : nullptr;
    return stack && stack->amount > 0;
  };
  if (materials && materials->GetAtChest(kSorted)) {
    PlayHeroScript(hero, kClearScript);
    return;
  }
  bool all = true;
  // Both ends of the range count, and a single tube with no stack or an amount of 0 is enough to
  // make the result false.
  for (int code = kFirstTube; code <= kLastTube; ++code) all = all && held(code);
  if (all) StartRoutine(Open(WeakSelf<KvUnitDcTubeDashboard>(), &hero));
  else PlayHeroScript(hero, kMissingScript);
}

engine::Routine KvUnitDcTubeDashboard::Open(engine::Weak<KvUnitDcTubeDashboard> self, KvHero* hero) {
  std::vector<KvITubePuzzle*> puzzles;
  // The puzzle is found by the interface it implements, by going through all bean instances; if
  // several match, the first one is used.
  for (Bean* bean : detail::BeanInstances())
    if (auto* p = dynamic_cast<KvITubePuzzle*>(bean)) puzzles.push_back(p);
  if (puzzles.empty()) {
    log::info("The tube puzzle is not available yet");
    co_return;
  }
  // The board is made before the popup opens, so the popup has a fresh one to show.
  puzzles.front()->NewBoard(1);
  engine::Routine popup = dc::OpenPopupWait(KvuPopupType::Tube);
  co_await popup;
  auto* materials = BeanContainer::GetBean<KvMaterialService>();
  // Whether the puzzle was solved is read from the chest after the popup closes, not from the
  // popup itself, so closing it unsolved plays nothing.
  if (self && hero && materials && materials->GetAtChest(kSorted)) PlayHeroScript(*hero, kClearScript);
}

// ---- tutorial light, dungeon board, popup props ----

void KvUnitDcTutorialLight::OnTouch(KvHero& h) {
  if (!unit) return;
  hero = &h;
  WalkThenIdle(h, *unit, kScriptRange,
               [] { dc::OpenPopup(KvuPopupType::Tutorial, std::any(KvActionHistoryType::BasicTutorial5)); });
}

void KvUnitDcNewBoard::OnTouch(KvHero& h) {
  if (!unit) return;
  hero = &h;
  auto self = WeakSelf<KvUnitDcNewBoard>();
  WalkThenIdle(h, *unit, kBoardRange, [self] {
    if (KvUnitDcNewBoard* s = self.Get()) s->StartRoutine(s->FadeThenOpen());
  });
}

// The screen goes black first; the start-dungeon popup lifts the black as it shows.
engine::Routine KvUnitDcNewBoard::FadeThenOpen() {
  // A scene without a blink panel goes straight to the popup. Otherwise the fade is awaited, so
  // the popup opens only when the 0.2 s are over.
  if (BlinkPanel* blink = BlinkPanel::OfScene()) {
    blink->Begin(engine::Color::Black(), 0);
    co_await blink->Fade(EaseType::easeOutQuad, 0.2f, 1);
  }
  // The argument holds an int here, while the village gate passes a KvAreaKey to the same popup,
  // so the receiver has to tell the two apart by the stored type.
  dc::OpenPopup(KvuPopupType::StartDungeon, std::any(0));
}

void KvUnitDcPopup::OnTouch(KvHero& h) {
  if (!unit) return;
  hero = &h;
  // The type and the key are copied, so the callback does not need this decorator and opens the
  // popup even if the prop has gone by then.
  const KvuPopupType type = popup;
  const KvUnitKey key = unit->key();
  WalkThenIdle(h, *unit, kScriptRange, [type, key] { dc::OpenPopup(type, std::any(key)); });
}

}  // namespace kv
