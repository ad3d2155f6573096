/*
 * Gives building bodies their tap menus and makes their looks follow work and level. A tap opens
 * the menu popup, after a walk if the body needs touching; the popup gets the body as its
 * provider, GetBuildingMenu supplies the entries, and their clicks open the craft popup. Anvil,
 * furnace and table saw take their first look from the work list at boot, then switch on work
 * start and work done. The level skin instead subscribes to the world's event bus at boot and has
 * to unsubscribe on return.
 */
#include "presentation/decor/KvUnitDcBuildings.h"

#include <string>

#include "engine/anim/Animator.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/events/KvEventBus.h"
#include "model/building/KvBuilding.h"
#include "model/hero/KvHero.h"
#include "model/rules/RuleService.h"
#include "presentation/building/KvBuildingActor.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/effect/KvSpritePooler.h"

namespace kv {

namespace {

bool HasWorks(KvBuilding* b) { return b && !b->dao->works.empty(); }

void CrossFade(engine::Animator* animator, const std::string& state) {
  if (animator) animator->CrossFade(state, 0);
}

// The first animator among the body's children: the figure's.
engine::Animator* FirstAnimator(engine::Component& c) { return c.gameObject().GetComponentInChildren<engine::Animator>(true); }

// The order of the codes is the order of the entries.
BuildingMenuSet Materials(KvUnitDcBuildingMenu& d, std::initializer_list<int> codes) {
  BuildingMenuSet set(d.unit ? d.unit->code() : 0);
  for (int c : codes) set.menus.push_back(KvUnitDcBuildingMenu::NewMatMenu(d.building(), c));
  return set;
}

}  // namespace

// ---- the menu ----

void KvUnitDcBuildingBase::OnTouch(KvHero& hero) {
  KvBuilding* b = building();
  if (!b) return;
  if (!needToTouch()) {
    Arrive();
    return;
  }
  // The body may be gone before the hero arrives, so the callback holds it weakly and then does
  // nothing.
  engine::Weak<KvUnitDcBuildingBase> self = WeakSelf<KvUnitDcBuildingBase>();
  // Half the building's width, so a width of 3 stops the walk at range 1.5.
  const float range = b->rule ? b->rule->width / 2.0f : 0.5f;
  dc::PlayActions(hero, {dc::WalkTo(*b, range, [self] {
                    if (KvUnitDcBuildingBase* d = self.Get()) d->Arrive();
                  })});
}

BuildingMenuSet KvUnitDcBuildingBase::GetBuildingMenu() { return BuildingMenuSet(unit ? unit->code() : 0); }

void KvUnitDcBuildingBase::Arrive() {
  // std::any gives back only the exact type it was filled with, so the cast to
  // BuildingMenuProvider* is needed for the popup to take it out as a provider.
  dc::OpenPopup(KvuPopupType::BuildingMenu, std::any(static_cast<BuildingMenuProvider*>(this)));
}

BuildingMenu KvUnitDcBuildingMenu::NewMatMenu(KvBuilding* building, int code) {
  auto* rules = BeanContainer::GetBean<RuleService>();
  const RuleUnlock* unlock = rules ? rules->GetUnlockRule(KvResourceType::Material, code) : nullptr;
  KvPlayerDAO* player = building && building->ws() ? building->ws()->player() : nullptr;
  const bool available = !unlock || (player && player->IsUnlocked(unlock->no));
  auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
  BuildingMenu menu;
  menu.title = available ? dc::Text("mat.name." + std::to_string(code)) : "???";
  menu.enabled = available;
  menu.sprite = sprites ? sprites->GetMaterial(available ? code : 0) : nullptr;
  menu.onClick = [building, code](IPopupPanel*) {
    dc::OpenPopup(KvuPopupType::Craft, std::any(KvuCraftTarget{building, 1, code}));
  };
  return menu;
}

// ---- anvil ----

void KvUnitDcAnvil::OnBoot() {
  animator = FirstAnimator(*this);
  // Work may already be under way when the body boots, so the pose comes from the work list and
  // not from a start notice.
  CrossFade(animator, HasWorks(building()) ? "Play" : "Idle");
}
void KvUnitDcAnvil::OnWorkStart(KvBuildingWork&) { CrossFade(animator, "Play"); }
void KvUnitDcAnvil::OnWorkDone(KvBuildingWork&) { CrossFade(animator, "Idle"); }

BuildingMenuSet KvUnitDcAnvil::GetBuildingMenu() {
  BuildingMenuSet set(unit ? unit->code() : 0);
  KvBuilding* b = building();
  KvPlayerDAO* player = b && b->ws() ? b->ws()->player() : nullptr;
  auto* rules = BeanContainer::GetBean<RuleService>();
  // Pickaxe level 2 offers level 3; without a player, level 1 is assumed and 2 is offered. Once
  // the next level passes maxPickaxeLevel the entry is left out and only the material remains.
  const int next = (player ? player->pickaxeLevel : 1) + 1;
  if (rules && next <= rules->maxPickaxeLevel) {
    auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
    BuildingMenu pickaxe;
    pickaxe.title = dc::Text("px.name." + std::to_string(next));
    pickaxe.enabled = true;
    // Whatever the next level, the entry shows the first pickaxe.
    pickaxe.sprite = sprites ? sprites->GetPickaxe(1) : nullptr;
    pickaxe.onClick = [b, next](IPopupPanel*) { dc::OpenPopup(KvuPopupType::Craft, std::any(KvuCraftTarget{b, 4, next})); };
    set.menus.push_back(std::move(pickaxe));
  }
  set.menus.push_back(NewMatMenu(b, kMaterial));
  return set;
}

// ---- furnace ----

void KvUnitDcFurnace::OnBoot() {
  if (working) working->SetActive(HasWorks(building()));
}
void KvUnitDcFurnace::OnWorkStart(KvBuildingWork&) {
  if (working) working->SetActive(true);
}
void KvUnitDcFurnace::OnWorkDone(KvBuildingWork&) {
  if (working) working->SetActive(false);
}
BuildingMenuSet KvUnitDcFurnace::GetBuildingMenu() { return Materials(*this, {13, 32, 42, 52}); }

// ---- table saw ----

void KvUnitDcTableSaw::OnBoot() {
  animator = FirstAnimator(*this);
  CrossFade(animator, HasWorks(building()) ? "Play" : "Idle");
}
void KvUnitDcTableSaw::OnWorkStart(KvBuildingWork&) { CrossFade(animator, "Play"); }
void KvUnitDcTableSaw::OnWorkDone(KvBuildingWork&) { CrossFade(animator, "Idle"); }
BuildingMenuSet KvUnitDcTableSaw::GetBuildingMenu() { return Materials(*this, {12, 22, 14}); }

// ---- level looks ----

void KvUnitDcBuildingSkin::OnBoot() {
  // Unsubscribes first, so booting the same body again does not leave two handlers that would
  // celebrate one level-up twice.
  if (dc::LiveBus(bus_)) bus_->onBuildingLevelUp.RemoveAll(this);
  bus_ = unit && unit->ws() ? &unit->ws()->eventBus() : nullptr;
  if (bus_)
    bus_->onBuildingLevelUp.Add(this, [this](KvBuildingDAO* dao) {
      KvBuilding* b = building();
      // The event reports level-ups of other buildings too, so the record number picks out this
      // one.
      if (b && dao && dao->no == b->dao->no) StartRoutine(Celebrate(WeakSelf<KvUnitDcBuildingSkin>(), b));
    });
  RefreshSkin();
}

void KvUnitDcBuildingSkin::RefreshSkin() {
  if (KvBuilding* b = building()) CrossFade(animator, "Lv" + std::to_string(b->dao->level));
}

// The born animation starts after 0.25 s, the dust and the new look 0.1 s later, 0.35 s in total.
// After each wait the body may be gone or show another unit, so both are checked again before
// anything is touched.
engine::Routine KvUnitDcBuildingSkin::Celebrate(engine::Weak<KvUnitDcBuildingSkin> self, KvUnit* unit) {
  co_await engine::WaitSeconds{0.25f};
  KvUnitDcBuildingSkin* s = self.Get();
  if (!s || s->unit != unit) co_return;
  if (auto* actor = dynamic_cast<KvBuildingActor*>(s->building()->actor)) actor->PlayBornAnim();
  co_await engine::WaitSeconds{0.1f};
  if (!(s = self.Get()) || s->unit != unit) co_return;
  const engine::Transform* at = s->levelUpEffectAnchor ? s->levelUpEffectAnchor : &s->transform();
  dc::PlayEffect(KvEffectType::ImpactDust1, at->position());
  s->RefreshSkin();
}

void KvUnitDcBuildingSkin::OnReturn() {
  // The handler captures a plain `this`, so it must leave the bus before the body is put away. The
  // LiveBus check skips a bus that went with its world.
  if (dc::LiveBus(bus_)) bus_->onBuildingLevelUp.RemoveAll(this);
  bus_ = nullptr;
}

}  // namespace kv
