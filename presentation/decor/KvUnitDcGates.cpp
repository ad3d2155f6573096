/*
 * Turns a hero's touch, or contact reported by a radar, into a passage to another area. Touches on
 * a gate, locked gate, portal or switch queue a walk whose callback holds a weak handle, and the
 * real decision is made only on arrival, from values read again at that moment. Gates and portals
 * subscribe to the event bus of their unit's world on boot and drop that subscription when they
 * are returned, since a decorator can be bound to another unit later. The entry rule itself
 * belongs to the current area; the code here asks it through one helper and shows the answer.
 * Timed sequences run as static routines that look their decorator up again after waiting.
 */
#include "presentation/decor/KvUnitDcGates.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/Light2D.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaService.h"
#include "model/building/KvBuilding.h"
#include "model/hero/KvHero.h"
#include "model/material/KvMaterialService.h"
#include "model/object/KvObject.h"
#include "model/object/KvObjectValues.h"
#include "model/world/World.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/decor/KvIHeroControl.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/world/KvIScriptPresenter.h"

namespace kv {

namespace {

constexpr float kGateRange = 0.25f;
constexpr float kSwitchRange = 0.5f;
// The area a locked gate to it adds the hero's own line for.
constexpr int kBoss4Area = 407;

// With no current area the answer is Locked, so a gate asked too early shows itself closed instead
// of open.
KvEnterAreaError CanEnter(const KvAreaKey& to) {
  KvArea* area = dc::CurrentArea();
  return area ? area->CanEnterArea(to) : KvEnterAreaError::Locked;
}

KvEventBus* BusOf(KvUnit* unit) { return unit && unit->ws() ? &unit->ws()->eventBus() : nullptr; }

std::optional<KvGateValue> GateValueOf(KvObject* o) { return o ? KvGateValue::From(o->dao->value) : std::nullopt; }

}  // namespace

// ---- gate ----

void KvUnitDcGate::Awake() {
  // The radar is bound once for the life of the component, not once per boot, so the handler can
  // run while no unit is bound and has to test for that itself.
  radar = gameObject().GetComponentInChildren<KvHeroRadar>(true);
  if (radar) radar->onHeroEnter.Add(this, [this](KvHero* h) { OnRadar(h); });
}

void KvUnitDcGate::OnBoot() {
  // Cleared first because a reused decorator would otherwise keep the previous unit's destination
  // when the new value names none.
  targetArea = {};
  if (KvObject* o = obj()) {
    if (auto value = GateValueOf(o); value && value->to) targetArea = *value->to;
  } else if (KvBuilding* b = building()) {
    targetArea = KvAreaKey::From(b->rule->area);
  }
  // Dropping the old subscription before adding one keeps a second boot from leaving two handlers
  // that would both refresh the gate.
  Unsubscribe();
  if ((bus_ = BusOf(unit))) bus_->onEnemyDead.Add(this, [this](KvEnemy*) { Refresh(false); });
  // Forced, because isOpen may still hold the last unit's state and an equal result would leave
  // the lock and the effect as they were.
  Refresh(true);
}

// Open means the area grants entry or the object's own value waives the check: with the check
// failing and ignoreEnterCheck set, the result is false, then true or false, so open. A building
// has no such waiver and follows the area alone.
void KvUnitDcGate::Refresh(bool force) {
  if (!unit) return;
  const KvEnterAreaError e = CanEnter(targetArea);
  bool open = e == KvEnterAreaError::None;
  if (KvObject* o = obj()) {
    auto value = GateValueOf(o);
    open = (value && value->ignoreEnterCheck) || open;
  }
  // Each enemy death ends up here, so an unchanged state returns before the scene objects are
  // touched.
  if (!force && open == isOpen) return;
  isOpen = open;
  if (lockObject) lockObject->SetActive(!open);
  if (effect) effect->SetActive(open);
}

// The result travels as the parameter of the EnterArea request, on the touch path as well as the
// contact path. The lock is tested first, so a value with both flags set gives 2, not 1.
int KvUnitDcGate::GateParam() const {
  KvObject* o = obj();
  if (!o) return 0;
  auto value = GateValueOf(o);
  if (value && value->isLocked) return 2;
  return value && value->ignoreEnterCheck ? 1 : 0;
}

// Contact means that the hero already stands at the gate, so the request goes out without a walk.
void KvUnitDcGate::OnRadar(KvHero* hero) {
  if (!hero || !unit || unit->IsDead()) return;
  dc::PlayAction(*hero, dc::Request(KvUnitActionType::EnterArea, targetArea.code(), GateParam()));
}

void KvUnitDcGate::OnTouch(KvHero& hero) {
  if (!unit) return;
  // The walk can outlast this decorator; the weak handle then yields null on arrival and nothing
  // happens.
  engine::Weak<KvUnitDcGate> self = WeakSelf<KvUnitDcGate>();
  KvHero* h = &hero;
  dc::PlayAction(hero, dc::WalkTo(*unit, kGateRange, [self, h] {
                   if (KvUnitDcGate* g = self.Get()) g->GateStep(*h);
                 }));
}

// Runs at the end of the walk, so the area, the world and the unit are looked up anew; each may
// have gone since the touch.
void KvUnitDcGate::GateStep(KvHero& hero) {
  KvArea* area = dc::CurrentArea();
  World* world = dc::LiveWorld();
  if (!area || !world || !unit) return;
  const KvAreaKey here = area->key();
  // Leaving a shelter for an area of a non-zero act skips the EnterArea action. Targets of act 0
  // and gyms fall through to it, as does every departure from an area that is not a shelter.
  if (here.IsShelter() && targetArea.act != 0 && !targetArea.IsGym()) {
    // From the village the run starts through its popup; another shelter leads straight on.
    if (here.IsVillage()) dc::OpenPopup(KvuPopupType::StartDungeon, std::any(targetArea));
    else world->ChangeArea({targetArea, KvAreaEntranceMethod::Gate});
    return;
  }
  KvUnitActionPtr enter = dc::Request(KvUnitActionType::EnterArea, targetArea.code(), GateParam(), true);
  enter->target = unit->key();
  dc::PlayAction(hero, enter);
}

// Boot, return and disable all come through here, so repeated calls must do no harm: bus_ is
// nulled after the first. The bus belongs to the unit's world, which may be gone by now, hence the
// LiveBus test before it is used.
void KvUnitDcGate::Unsubscribe() {
  if (dc::LiveBus(bus_)) bus_->onEnemyDead.RemoveAll(this);
  bus_ = nullptr;
}

void KvUnitDcGate::OnReturn() { Unsubscribe(); }
void KvUnitDcGate::OnDisable() { Unsubscribe(); }

// ---- locked gate ----

void KvUnitDcLockedGate::Awake() {
  radar = gameObject().GetComponentInChildren<KvHeroRadar>(true);
  if (radar) radar->onHeroEnter.Add(this, [this](KvHero* h) { OnRadar(h); });
}

void KvUnitDcLockedGate::OnBoot() {
  if (KvObject* o = obj()) {
    auto value = GateValueOf(o);
    targetArea = value && value->to ? *value->to : KvAreaKey{};
  }
  Unsubscribe();
  // Enemy deaths only keep isOpen current; KeyStep asks the area again on arrival and does not
  // rely on this flag.
  if ((bus_ = BusOf(unit)))
    bus_->onEnemyDead.Add(this, [this](KvEnemy*) { isOpen = CanEnter(targetArea) == KvEnterAreaError::None; });
  // An opening cut short never reaches the step that clears this flag, and a reused gate would
  // then refuse every touch.
  isOpening = false;
  if (animator) animator->CrossFade("Lock", 0);
  isOpen = CanEnter(targetArea) == KvEnterAreaError::None;
}

void KvUnitDcLockedGate::OnRadar(KvHero* hero) {
  if (!hero || !unit || unit->IsDead()) return;
  dc::PlayAction(*hero, dc::Request(KvUnitActionType::EnterArea, targetArea.code(), 0));
}

void KvUnitDcLockedGate::OnTouch(KvHero& hero) {
  if (isOpening || !unit) return;
  engine::Weak<KvUnitDcLockedGate> self = WeakSelf<KvUnitDcLockedGate>();
  KvHero* h = &hero;
  dc::PlayAction(hero, dc::WalkToPoint(unit->gatePos(), kGateRange, [self, h] {
                   if (KvUnitDcLockedGate* g = self.Get()) g->KeyStep(*h);
                 }));
}

// Decides in a fixed order: first the key, then the area's entry rule, then the three queued
// actions. A hero without the key therefore hears about the key even when the area would refuse
// entry too.
void KvUnitDcLockedGate::KeyStep(KvHero& hero) {
  KvObject* o = obj();
  if (!o) return;
  auto value = GateValueOf(o);
  // Zero stands for a gate that needs no key, and a missing value counts as zero, so both go
  // straight on to the entry check.
  const int required = value ? value->keyRequired : 0;
  if (required > 0) {
    auto* materials = BeanContainer::GetBean<KvMaterialService>();
    // A stack can exist with an amount of 0, so its presence alone does not prove that the key is
    // held. Either the chest or the bag will do.
    auto held = [](const auto& stack) { return stack && stack->amount > 0; };
    const bool has = materials && (held(materials->GetAtChest(required)) || held(materials->GetAtBag(required)));
    if (!has) {
      StartRoutine(NeedKey(WeakSelf<KvUnitDcLockedGate>(), required, targetArea.code()));
      return;
    }
  }
  // Tested again after OnTouch because two touches can both start walking before the first one has
  // begun to open the gate.
  if (isOpening) return;
  if (!ignoreEnterCheck) {
    const KvEnterAreaError e = CanEnter(targetArea);
    if (e != KvEnterAreaError::None) {
      // The enumerator's name completes the text key, so each refusal reason needs its own text
      // entry.
      dc::Monolog(dc::Text("enter.area.error." + EnumName(e)));
      return;
    }
  }
  engine::Weak<KvUnitDcLockedGate> self = WeakSelf<KvUnitDcLockedGate>();
  KvUnitActionPtr carry = dc::Request(KvUnitActionType::CarryIdle, required, 0, true);
  // The flag is raised when the action starts, not when it is queued, so a sequence that never
  // begins leaves the gate usable. It falls again when the entry action is done, or at the next
  // boot.
  carry->onStart = [self] {
    if (KvUnitDcLockedGate* g = self.Get()) g->isOpening = true;
  };
  carry->onDone = [self] {
    dc::PlaySound("unlock");
    if (KvUnitDcLockedGate* g = self.Get(); g && g->animator) g->animator->CrossFade("Unlock", 0);
  };
  // The wait stands between the carry, whose end starts the Unlock clip, and the entry, so the
  // clip gets to play before the hero goes in.
  KvUnitActionPtr wait = dc::Request(KvUnitActionType::Wait, 500, 0, true);
  // The 1 matches what GateParam gives for a waived check, so the action is told of the same
  // waiver that was applied above.
  KvUnitActionPtr enter = dc::Request(KvUnitActionType::EnterArea, targetArea.code(), ignoreEnterCheck ? 1 : 0, true);
  enter->target = o->key();
  enter->onDone = [self] {
    if (KvUnitDcLockedGate* g = self.Get()) g->isOpening = false;
  };
  // The key is shown, never spent.
  dc::PlayActions(hero, {carry, wait, enter});
}

// Static, with the key and target passed by value, so the routine touches no member that may
// vanish during its waits. The hero's extra line comes after the monolog and a further 0.25 s, and
// only for the one boss area.
engine::Routine KvUnitDcLockedGate::NeedKey(engine::Weak<KvUnitDcLockedGate> self, int key, int target) {
  const std::string name = dc::TextWithEeGa("mat.name." + std::to_string(key));
  engine::Routine line = dc::MonologWait(dc::Format(dc::Text("enter.area.error.NeedKey"), name));
  co_await line;
  co_await engine::WaitSeconds{0.25f};
  if (!self || target != kBoss4Area) co_return;
  World* world = dc::LiveWorld();
  KvIScriptPresenter* scripts = dc::Scripts();
  if (!world || !world->hero()) co_return;
  if (!scripts) {
    log::info("Talk balloons are not available yet: boss4.gate.lock");
    co_return;
  }
  engine::Routine talk = scripts->PlayTalk(*world->hero(), dc::Text("boss4.gate.lock"));
  co_await talk;
}

void KvUnitDcLockedGate::Unsubscribe() {
  if (dc::LiveBus(bus_)) bus_->onEnemyDead.RemoveAll(this);
  bus_ = nullptr;
}

void KvUnitDcLockedGate::OnReturn() { Unsubscribe(); }
void KvUnitDcLockedGate::OnDisable() { Unsubscribe(); }

// ---- portal ----

void KvUnitDcPortal::Awake() { baseColor = light2D ? light2D->color : engine::Color{1, 1, 1, 1}; }

// Scales only the alpha of the colour captured in Awake, so repeated fades do not build on each
// other. With a base alpha of 0.8, a fade from 1 to 0 at v = 0.25 gives 0.8 * 0.75 = 0.6. The
// light is held weakly because the tween may outlive it.
void KvUnitDcPortal::FadeLight(float from, float to) {
  if (!light2D) return;
  engine::Weak<engine::Light2D> light = light2D->WeakSelf<engine::Light2D>();
  const engine::Color c = baseColor;
  StartRoutine(TweenExtensions::RunEase(this, EaseType::easeOutQuad, 0.5f, [light, c, from, to](float v) {
    if (engine::Light2D* l = light.Get()) l->color = {c.r, c.g, c.b, c.a * (from + (to - from) * std::clamp(v, 0.0f, 1.0f))};
  }));
}

void KvUnitDcPortal::OnBoot() {
  FadeLight(0, 1);
  // Must come before bus_ is overwritten, after which the old bus could no longer be reached.
  if (dc::LiveBus(bus_)) bus_->onNewWaypoint.RemoveAll(this);
  if ((bus_ = BusOf(unit))) bus_->onNewWaypoint.Add(this, [this](const KvAreaKey&) { CloseCheck(); });
  // Checked at once as well, because a waypoint visited before this boot will not raise the event
  // again.
  CloseCheck();
}

// Works out from the current value whether the portal should close: either its closeTarget
// waypoint has been visited, or this object is the gate last used. A value with neither close type
// keeps the portal open.
void KvUnitDcPortal::CloseCheck() {
  KvObject* o = obj();
  World* world = dc::LiveWorld();
  if (!o || !world) return;
  auto value = KvPortalValue::From(o->dao->value);
  bool die = false;
  if (value && value->closeType == KvPortalCloseType::WayPoint) {
    KvPlayerDAO* player = o->ws() ? o->ws()->player() : nullptr;
    die = player && player->IsVisited(value->closeTarget);
  } else if (value && value->closeType == KvPortalCloseType::Used) {
    die = world->lastGate == o;
  }
  if (!die) {
    // OnReturn does not reset this flag, so a portal reused for another object is cleared here,
    // when its own conditions do not hold.
    needDeath = false;
    return;
  }
  // Further waypoint events may arrive before the routine ends and must not start a second death.
  if (needDeath) return;
  needDeath = true;
  StartRoutine(Die(WeakSelf<KvUnitDcPortal>()));
}

// Remembers which unit was closing, since within the 0.1 s the decorator may be bound to another
// one, which must not be killed in its place.
engine::Routine KvUnitDcPortal::Die(engine::Weak<KvUnitDcPortal> self) {
  KvUnit* closing = self ? self->unit : nullptr;
  co_await engine::WaitSeconds{0.1f};
  KvUnitDcPortal* p = self.Get();
  if (!p || p->unit != closing || !closing) co_return;
  if (!closing->IsDead()) closing->Kill();
  p->FadeLight(1, 0);
}

void KvUnitDcPortal::OnReturn() {
  if (dc::LiveBus(bus_)) bus_->onNewWaypoint.RemoveAll(this);
  bus_ = nullptr;
}

void KvUnitDcPortal::OnTouch(KvHero& hero) {
  // A closing portal ignores touches, and a locked one answers on the spot without making the hero
  // walk.
  if (needDeath || !unit) return;
  if (isLocked) {
    dc::Monolog(dc::Text("enter.area.error.Locked"));
    return;
  }
  engine::Weak<KvUnitDcPortal> self = WeakSelf<KvUnitDcPortal>();
  dc::PlayAction(hero, dc::WalkTo(*unit, range, [self] {
                   KvUnitDcPortal* p = self.Get();
                   World* world = dc::LiveWorld();
                   if (!p || !p->obj() || !world) return;
                   auto value = KvPortalValue::From(p->obj()->dao->value);
                   if (value) world->ChangeArea({value->to, KvAreaEntranceMethod::Portal});
                 }));
}

// ---- land switch ----

bool KvUnitDcSwitch::Unlocked(int act) {
  // The opened lands are a list of act numbers on the village area, key (0, 1). A missing service
  // or village counts as not open.
  auto* areas = BeanContainer::GetBean<KvAreaService>();
  if (!areas) return false;
  auto village = areas->GetArea(KvAreaKey{0, 1});
  return village && std::find(village->unlocked.begin(), village->unlocked.end(), act) != village->unlocked.end();
}

void KvUnitDcSwitch::OnBoot() {
  KvObject* o = obj();
  auto value = o ? KvSwitchValue::From(o->dao->value) : std::nullopt;
  if (animator) animator->CrossFade(value && Unlocked(value->act) ? "On" : "Off", 0);
}

void KvUnitDcSwitch::OnTouch(KvHero& hero) {
  if (!unit) return;
  engine::Weak<KvUnitDcSwitch> self = WeakSelf<KvUnitDcSwitch>();
  dc::PlayActions(hero, {dc::WalkTo(*unit, kSwitchRange, [self] {
                    if (KvUnitDcSwitch* s = self.Get()) s->StartRoutine(Switch(self));
                  })});
}

engine::Routine KvUnitDcSwitch::Switch(engine::Weak<KvUnitDcSwitch> self) {
  KvUnitDcSwitch* s = self.Get();
  KvObject* o = s ? s->obj() : nullptr;
  auto value = o ? KvSwitchValue::From(o->dao->value) : std::nullopt;
  auto* areas = BeanContainer::GetBean<KvAreaService>();
  // A land already open ends the routine here, so touching the switch again neither shakes the
  // view nor holds the hero.
  if (!value || !areas || Unlocked(value->act)) co_return;
  const int act = value->act;
  if (s->animator) s->animator->CrossFade("On", 0);
  areas->ExpandArea(KvAreaKey{0, 1}, act);
  dc::Shake(1.2f, 1.2f, 36);
  if (KvIHeroControl* control = dc::HeroControl()) {
    control->SetHold(true);
    // Set only when a hold was really placed, so ReleaseHold cannot lift one that this switch did
    // not ask for.
    s->holding_ = true;
  }
  // The hero stays held over both waits, 0.5 + 0.7 = 1.2 s. If the switch is returned or disabled
  // earlier, those handlers lift the hold and the last step finds nothing left to release.
  co_await engine::WaitSeconds{0.5f};
  dc::Monolog(dc::Text("land.open." + std::to_string(act)));
  co_await engine::WaitSeconds{0.7f};
  if ((s = self.Get())) s->ReleaseHold();
}

void KvUnitDcSwitch::ReleaseHold() {
  if (!holding_) return;
  holding_ = false;
  // The hero's controls may have gone with the scene meanwhile.
  if (KvIHeroControl* control = dc::HeroControl()) control->SetHold(false);
}

void KvUnitDcSwitch::OnReturn() { ReleaseHold(); }

}  // namespace kv
