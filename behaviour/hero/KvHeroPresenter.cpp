/*
 * Connects the hero actor with the player's input, the world's events and the camera. Boot has the
 * factory make the actor and subscribes to it and to the world's bus; Unsubscribe takes those
 * handlers back on destruction. Stick movement becomes WalkTo on the model and its release a Stop
 * action, both only while CanMove allows it. An area change comes in two halves: OnAreaEnd blocks
 * movement and turns navigation off, and OnAreaStart places the hero, turns navigation on after a
 * delay and may walk the hero in from a gate. Delayed callbacks look up the actor or hero again,
 * since either may be gone by then.
 */
#include "behaviour/hero/KvHeroPresenter.h"

#include <algorithm>

#include "behaviour/hero/KvHeroActor.h"
#include "behaviour/input/KvTouchEffect.h"
#include "behaviour/input/KvuTouchPad.h"
#include "engine/core/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvUtil.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/area/KvArea.h"
#include "model/world/World.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/effect/KvPxEffect.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/KvIScriptPresenter.h"
#include "presentation/world/KvuUIPresenter.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/popup/KvuPopups.h"

namespace kv {

namespace {

// Upper limits for the hidden pad's alpha; ReadyPad lowers them further when the player's own
// opacity is smaller.
constexpr float kTutorialHiddenAlpha = 0.5f;
constexpr float kHiddenAlpha = 0.05f;
constexpr float kLevelUpVolume = 0.5f;

}  // namespace

// Goes through the actor, so it is null until Boot has obtained one, even if the world already has
// a hero.
KvHero* KvHeroPresenter::hero() const { return actor ? actor->hero : nullptr; }

IWorldPresenter* KvHeroPresenter::presenters() const {
  WorldService* service = worldService.get();
  return service ? service->presenters : nullptr;
}

KvCamera* KvHeroPresenter::mainCam() const {
  IWorldPresenter* p = presenters();
  return p ? p->mainCam() : nullptr;
}

KvIScriptPresenter* KvHeroPresenter::scripPresenter() const {
  IWorldPresenter* p = presenters();
  return p ? p->scriptPresenter() : nullptr;
}

void KvHeroPresenter::Start() {
  if (!App::ready()) return;
  BeanContainer::LazyDI(this);
  if (settingService) settingListener_ = settingService->AddSettingUpdate([this](Setting& s) { OnSettingUpdate(s); });
}

void KvHeroPresenter::OnDestroy() { Unsubscribe(); }

// A listener id of 0 means none is registered, so a second call does not remove it again.
void KvHeroPresenter::Unsubscribe() {
  if (settingService && settingListener_) settingService->RemoveSettingUpdate(settingListener_);
  settingListener_ = 0;
  // The world outlives the scene: its bus must not keep this presenter's handlers.
  if (world_) world_->eventBus().RemoveAll(this);
  // The scene may have destroyed the actor first.
  if (KvHeroActor* a = actorRef_.Get()) {
    a->onChangeState.RemoveAll(this);
    a->onActionStop.RemoveAll(this);
  }
}

// The aura is not refreshed here; it has its own event, onHeroAuraUpdated.
void KvHeroPresenter::OnSettingUpdate(Setting&) {
  ReadyCam();
  ReadyPad();
}

// Without a factory, a hero or an actor it returns before any subscription, leaving the world's
// bus untouched.
void KvHeroPresenter::Boot(World& w) {
  world_ = &w;
  BeanContainer::LazyDI(this);
  IWorldPresenter* p = presenters();
  KvUnitFactory* factory = p ? p->unitFactory() : nullptr;
  KvHeroFactory* heroes = factory ? factory->heroFactory() : nullptr;
  KvHero* model = w.hero();
  if (!heroes || !model) {
    log::error("No hero factory or hero: the hero is not shown");
    return;
  }
  // The cast gives null both for no actor and for one of another class.
  actor = dynamic_cast<KvHeroActor*>(heroes->Generate(*model));
  if (!actor) return;
  // The weak reference is kept beside the raw pointer because Unsubscribe must find out whether
  // the actor still exists.
  actorRef_ = actor->WeakSelf<KvHeroActor>();
  actor->onChangeState.Add(this, [this](KvUnitState from, KvUnitState to) { OnChangeState(from, to); });

  if (touchPad) {
    touchPad->Boot([this](engine::Vec3 d) { OnTouchPadMove(d); }, [this] { OnTouchPadDone(); },
                   [this](engine::Vec3 pos) { OnTouch(pos); });
  }

  // Each handler is registered under this presenter, so a single RemoveAll(this) on the bus drops
  // them together. The pad events come in pairs: monologue, menu and sleep hide it, and their ends
  // show it.
  KvEventBus& bus = w.eventBus();
  bus.onAreaStart.Add(this, [this](KvAreaKey from, KvAreaKey to, KvUnit* gate) { OnAreaStart(from, to, gate); });
  bus.onAreaEnd.Add(this, [this](KvAreaKey from, KvAreaKey to) { OnAreaEnd(from, to); });
  bus.onHeroBack.Add(this, [this] {
    if (KvCamera* cam = mainCam()) cam->ResetEasing();
  });
  bus.onHeroDead.Add(this, [this] { OnHeroDead(); });
  bus.onMonologueStart.Add(this, [this] { HidePad(); });
  bus.onInteractiveMenuStart.Add(this, [this] { HidePad(); });
  bus.onHeroSleep.Add(this, [this] { HidePad(); });
  bus.onMonologueDone.Add(this, [this] { ShowPad(); });
  bus.onInteractiveMenuDone.Add(this, [this] { ShowPad(); });
  bus.onHeroWakeup.Add(this, [this] { ShowPad(); });
  bus.onHeroLevelUp.Add(this, [this] { OnLevelUp(); });
  bus.onAttack.Add(this, [this](KvDamageSet* set) { OnAttack(set); });
  bus.onPotionDrink.Add(this, [this](KvPotion* potion) { OnPotionDrink(potion); });
  bus.onPotionGet.Add(this, [this](KvPotion* potion) { OnPotionGet(potion); });
  bus.onHeroAuraUpdated.Add(this, [this] { RefreshAura(); });
  bus.onHeroStatUpdated.Add(this, [this] {
    if (actor) actor->UpdateNavSpeed();
  });
  bus.onBuildingBorn.Add(this, [this](KvBuilding*) {
    if (heroService) heroService->RefreshHeroStat();
  });

  ReadyCam();
  ReadyPad();
  RefreshAttackRange();
  RefreshAura();
  if (heroService) heroService->RefreshHeroStat();

  // Interaction is off until the delay has passed. The callback turns it on before WalkIn, which
  // switches it off again for the length of the walk; the other order would leave it on while the
  // hero walks in.
  model->TurnInteration(false);
  SceneObjectExtensions::RunAfter(this, kInteractionDelay, [this] {
    if (KvHero* h = hero()) h->TurnInteration(true);
    if (world_ && world_->lastGate) WalkIn(world_->lastGate);
  });
}

void KvHeroPresenter::ReadyCam() {
  KvCamera* cam = mainCam();
  KvHero* h = hero();
  if (!cam || !h) return;
  cam->Zoom(EaseType::easeInOutQuad, 0, 1);
  cam->SetTarget(h, 0);
  KvArea* area = world_ ? world_->area() : nullptr;
  if (area) {
    // Shrinks the area by the rim and by the screen size, so the camera's target range stays
    // inside it. With a rim of 1, an area of 42 by 32 and a screen x of 8: w is 40, h2 is 30, a is
    // 8, and the range starts at (9, 9) and measures 24 by 14. On a screen of 30, a is capped at
    // 20, the width becomes 0 and the camera stays at the middle, x 21.
    const float w = static_cast<float>(area->bp().width) - 2 * kCamRim;
    const float h2 = static_cast<float>(area->bp().height) - 2 * kCamRim;
    const float a = std::min(cam->GetScreenSize().x, w / 2);
    cam->camArea = engine::Rect{a + kCamRim, a + kCamRim, w - 2 * a, h2 - 2 * a};
  }
  cam->ResetEasing();
}

void KvHeroPresenter::ReadyPad() {
  if (!touchPad || !settingService) return;
  // The setting is a percentage. At 30 the pad shows at 0.3 and hides at 0.05, or at 0.3 in the
  // tutorial, where the cap is 0.5. Taking the minimum means hiding never makes it more visible
  // than showing: at 3, both are 0.03.
  const float shown = static_cast<float>(settingService->value().padOpacity) / 100.f;
  KvArea* area = world_ ? world_->area() : nullptr;
  const bool tutorial = area && area->key().IsTutorialDungeon();
  touchPad->SetShownAlpha(shown);
  touchPad->SetHiddenAlpha(std::min(shown, tutorial ? kTutorialHiddenAlpha : kHiddenAlpha));
}

// Changes the range only in boss areas. Elsewhere the radar keeps the normal range set by the
// actor's Boot or by OnAreaEnd.
void KvHeroPresenter::RefreshAttackRange() {
  KvHero* h = hero();
  KvArea* area = world_ ? world_->area() : nullptr;
  KvUnitRadar* radar = actor ? actor->unitRadar() : nullptr;
  if (!h || !h->rule || !area || !area->profile || !radar) return;
  const KvAreaType type = area->profile->areaType();
  if (type == KvAreaType::Boss || type == KvAreaType::MultiBoss) radar->SetRange(h->rule->attackRangeBoss);
}

void KvHeroPresenter::RefreshAura() {
  if (actor && settingService) actor->ShowAura(settingService->value().heroAura);
}

void KvHeroPresenter::HidePad() {
  if (touchPad) touchPad->Hide();
}

void KvHeroPresenter::ShowPad() {
  if (touchPad) touchPad->Show();
}

// Sent as an ordinary order, so an irrevocable action or a hurt hero refuses it, unlike the
// actor's own StopAction.
void KvHeroPresenter::StopAction() {
  if (!actor) return;
  auto stop = std::make_shared<KvUnitAction>();
  stop->type = KvUnitActionType::Stop;
  actor->PlayActions({stop});
}

// Gates and triggers ignore the hero on its way in; whatever ends the walk gives both back.
void KvHeroPresenter::WalkIn(KvUnit* gate) {
  KvIUnitActorCore* gateCore = gate ? gate->core() : nullptr;
  KvHero* h = hero();
  // Nothing has been switched off yet, so a gate without a body returns with interaction and
  // collider as they were.
  if (!gateCore || !h || !actor) return;
  const engine::Vec3 front = gateCore->gateAnchorPosition();
  // The body's front anchor is preferred; the gate anchor serves when the body is of another class
  // or has no such anchor.
  auto* frontCore = dynamic_cast<KvUnitActorCore*>(gateCore);
  engine::Vec3 target = frontCore && frontCore->frontAnchor ? frontCore->frontAnchor->position() : front;
  // A gate placed at the edge of the ground may have its front in water or a wall: the irrevocable
  // walk would never arrive and the hero could never move again. Walk to the nearest ground instead.
  if (actor->nav) {
    // The search uses the agent's own area mask and type, so the point found is one this agent can
    // use. If nothing lies within kWalkInReach, the target stays as it was.
    engine::NavMeshHit ground;
    if (engine::NavMesh::SamplePosition({target.x, target.y}, kWalkInReach, actor->nav->areaMask(), ground,
                                        actor->nav->agentTypeID()))
      target = {ground.position.x, ground.position.y, target.z};
  }
  h->TurnInteration(false);
  actor->TurnCollider(false);
  auto walk = std::make_shared<KvUnitAction>();
  walk->type = KvUnitActionType::Walk;
  walk->to = {target.x, target.y};
  walk->range = kWalkInRange;
  walk->irrevocable = true;
  // Holds the actor weakly, because the walk may end after the actor has been destroyed.
  engine::Weak<KvHeroActor> who = actor->WeakSelf<KvHeroActor>();
  auto restore = [who] {
    KvHeroActor* a = who.Get();
    if (!a) return;
    if (a->hero) a->hero->TurnInteration(true);
    a->TurnCollider(true);
  };
  // The walk ends either here or through onActionStop below. Both ways call restore and take the
  // stop handler off.
  walk->onDone = [this, restore] {
    restore();
    if (actor) actor->onActionStop.RemoveAll(this);
  };
  // Only the address is kept for comparison, so the stop handler does not keep the action alive.
  KvUnitAction* walkId = walk.get();
  // Drops the handler of an earlier walk-in, so at most one is registered. The new one is added
  // before PlayActions, which may first report the action it replaces; the comparison with walkId
  // ignores that report.
  actor->onActionStop.RemoveAll(this);
  actor->onActionStop.Add(this, [this, walkId, restore](const KvUnitAction* stopped) {
    if (stopped != walkId) return;
    restore();
    if (actor) actor->onActionStop.RemoveAll(this);
  });
  actor->PlayActions({walk});
  // Refused (an irrevocable action or a hurt hero) or over at once: nothing holds the hero back.
  if (actor->currentAction != walk) {
    actor->onActionStop.RemoveAll(this);
    restore();
  }
}

// movingArea is true from OnAreaEnd to OnAreaStart, so input between the two areas moves nothing.
bool KvHeroPresenter::CanMove() const {
  if (movingArea || hold) return false;
  KvIScriptPresenter* scripts = scripPresenter();
  return !(scripts && scripts->isPlaying());
}

// Asks the world service instead of world_, so it also answers before Boot has set that field.
bool KvHeroPresenter::IsDungeon() const {
  WorldService* service = worldService.get();
  World* w = service ? service->world.get() : nullptr;
  KvArea* area = w ? w->area() : nullptr;
  return area && area->key().IsDungeon();
}

// The comparison is strict: a hero at exactly kLifeAlertHp gives no alert, and a dead one never
// does.
bool KvHeroPresenter::NeedLifeAlert() const {
  KvHero* h = hero();
  return h && !h->IsDead() && h->stats()->hp() < kLifeAlertHp;
}

void KvHeroPresenter::ShowLifeAlert() {
  if (lifeAlertRoutine.IsRunning()) return;
  lifeAlertRoutine = StartRoutine(LifeAlertRoutine(WeakSelf<KvHeroPresenter>()));
}

// Turns the alert on once, then polls. Recovered health therefore ends it at the next check, not
// at once. The handle is cleared on the way out so that Update can start a new alert later.
engine::Routine KvHeroPresenter::LifeAlertRoutine(engine::Weak<KvHeroPresenter> self) {
  if (KvCamera* cam = self ? self->mainCam() : nullptr) cam->TurnOnLifeAlert();
  while (true) {
    co_await engine::WaitSeconds{kLifeAlertCheck};
    KvHeroPresenter* p = self.Get();
    if (!p) co_return;
    if (!p->NeedLifeAlert()) {
      if (KvCamera* cam = p->mainCam()) cam->TurnOffLifeAlert();
      p->lifeAlertRoutine = {};
      co_return;
    }
  }
}

bool KvHeroPresenter::AnyPopupOpen() const {
  UIPresenter* ui = App::mainUI();
  return ui && !ui->popups().empty();
}

// The monologue is advanced before the CanMove test, so the stick still works on text while
// walking is blocked. The goal lies ahead of the hero and is computed anew on each move: from (2,
// 3), a stick of (1, 0) with a lead of 2 aims at (4, 3).
void KvHeroPresenter::OnTouchPadMove(engine::Vec3 d) {
  KvIScriptPresenter* scripts = scripPresenter();
  if (scripts && scripts->hasMonologue()) scripts->ReadMonologue();
  if (!CanMove() || !actor || !hero()) return;
  hero()->WalkTo(actor->pos().Add(KvVec{d.x, d.y}.Scalar(kStickLead)));
}

void KvHeroPresenter::OnTouchPadDone() {
  if (CanMove()) StopAction();
}

// The touch effect and the script get every touch; only acting on the target needs free movement
// and no open popup. The target is looked up by key in the current area, so one that is not found
// there is ignored.
void KvHeroPresenter::OnTouch(engine::Vec3 canvasPos) {
  if (touchEffectBox) touchEffectBox->AddEffect(canvasPos);
  if (KvIScriptPresenter* scripts = scripPresenter()) scripts->OnTouch();
  KvHero* h = hero();
  if (!CanMove() || !h || !h->target || AnyPopupOpen()) return;
  KvArea* area = world_ ? world_->area() : nullptr;
  if (KvUnit* unit = area ? area->GetUnit(h->target->key()) : nullptr) unit->OnTarget(h);
}

void KvHeroPresenter::OnAreaStart(KvAreaKey, KvAreaKey, KvUnit* gate) {
  if (heroService) heroService->RefreshHeroStat();
  KvHero* h = hero();
  if (!h || !actor) return;
  // The model's position is the one to start from. It must reach the transform, because the
  // actor's Update copies the transform back into the model each frame.
  const KvVec at = h->pos();
  movingArea = false;
  h->ClearTarget();
  h->SetPosition(at);
  ReadyCam();
  ReadyPad();
  actor->transform().setLocalPosition({at.x, at.y, 0});
  // The order matters: OnSetPosition warps the agent only while it is on, and the walk from the
  // gate needs an agent that is on and in place.
  SceneObjectExtensions::RunAfter(this, kNavOnDelay, [this, gate] {
    if (!actor) return;
    actor->TurnNav(true);
    if (KvHero* model = hero()) actor->OnSetPosition(model->pos());
    if (gate) WalkIn(gate);
  });
  RefreshAttackRange();
  actor->UpdateNavSpeed();
}

void KvHeroPresenter::OnAreaEnd(KvAreaKey, KvAreaKey) {
  movingArea = true;
  if (!actor) return;
  actor->TurnNav(false);
  KvHero* h = hero();
  // Puts the normal range back so that a boss area's range does not carry over; RefreshAttackRange
  // sets it again only for boss areas.
  if (KvUnitRadar* radar = actor->unitRadar(); radar && h && h->rule) radar->SetRange(h->rule->attackRange);
  // Nothing of the area being left may run on in the next one: a Stop request is refused by an
  // irrevocable action, which would walk on to a point of the old area and run its callback there.
  actor->StopAction();
  StopAction();
}

// Walking asks for continuous rendering, and any other state gives it up after a delay. Each
// change cancels the pending release first, so walking again within the delay keeps the demand.
void KvHeroPresenter::OnChangeState(KvUnitState, KvUnitState to) {
  intervalRoutine.Stop();
  intervalRoutine = {};
  UIPresenter* ui = App::mainUI();
  if (to == KvUnitState::Walk) {
    pickAxeZeroAttackCount = 0;
    if (ui) ui->AddDemandRendering(kRenderingKey);
    return;
  }
  intervalRoutine = SceneObjectExtensions::RunAfter(this, kRenderingRelease, [] {
    if (UIPresenter* u = App::mainUI()) u->RemoveDemandRendering(kRenderingKey);
  });
}

// Counts hits in a row that did no damage to a resource, judged by the sum of the set and the
// target of its last entry. Real damage, another kind of target or a walk starts the count over.
// If kPickaxeMessageEvery were 3, the balloon would come at the third and sixth such hit.
void KvHeroPresenter::OnAttack(KvDamageSet* set) {
  if (!set) return;
  float sum = 0;
  for (const KvDamage& d : set->damages) sum += d.amount;
  const KvUnitKey target = set->damages.empty() ? KvUnitKey{} : set->damages.back().to;
  if (!KvUtil::Approximately(sum, 0) || target.type != KvUnitType::Resource) {
    pickAxeZeroAttackCount = 0;
    return;
  }
  ++pickAxeZeroAttackCount;
  if (pickAxeZeroAttackCount % kPickaxeMessageEvery != 0 || !actor) return;
  actor->PlayPickaxeLevelUpBalloon();
  SceneObjectExtensions::RunAfter(this, kPickaxeStopDelay, [this] {
    if (KvHero* h = hero()) h->ClearTarget();
    StopAction();
  });
}

// Stopping the routine alone would leave the alert on, since the routine is what turns it off; so
// it is turned off here directly.
void KvHeroPresenter::OnHeroDead() {
  if (KvCamera* cam = mainCam()) cam->TurnOffLifeAlert();
  lifeAlertRoutine.Stop();
  lifeAlertRoutine = {};
}

void KvHeroPresenter::OnLevelUp() {
  if (actor) actor->PlayLevelUp();
  if (soundService) soundService->PlayFx("levelUp", false, kLevelUpVolume, true);
}

void KvHeroPresenter::OnPotionDrink(KvPotion*) {
  IWorldPresenter* p = presenters();
  KvEffectFactory* effects = p && p->unitFactory() ? p->unitFactory()->effectFactory() : nullptr;
  // An effect is requested only when there is an actor to attach it to, so none is taken and left
  // unplaced.
  KvPxEffect* heal = effects && actor ? effects->GetEffect(KvEffectType::Heal1) : nullptr;
  if (!heal) return;
  heal->transform().SetParent(&actor->transform(), false);
  heal->transform().setLocalPosition({0, -0.1f, 0});
  heal->Play();
}

// Whether the potion is drunk is decided by the model when the delay is over, from the hero's
// state at that time.
void KvHeroPresenter::OnPotionGet(KvPotion*) {
  SceneObjectExtensions::RunAfter(this, kPotionDelay, [this] {
    if (KvHero* h = hero()) h->DrinkPotionWhenLessHp();
  });
}

// The life alert is watched in every area, while the two keys work only in a dungeon. The skill
// popup opens only if there are new skills to show.
void KvHeroPresenter::Update() {
  if (!App::ready()) return;
  if (NeedLifeAlert() && !lifeAlertRoutine.IsRunning()) ShowLifeAlert();
  if (!IsDungeon()) return;
  KvuUIPresenter* worldUi = presenters() ? presenters()->ui() : nullptr;
  KvuPopups* popups = worldUi ? worldUi->popups : nullptr;
  if (!popups) return;
  if (engine::Input::GetKeyDown('b')) popups->OpenPopup(KvuPopupType::Hero);
  KvHero* h = hero();
  if (engine::Input::GetKeyDown('k') && h && !h->dao->newSkills.empty()) popups->OpenPopup(KvuPopupType::NewSkill);
}

}  // namespace kv
