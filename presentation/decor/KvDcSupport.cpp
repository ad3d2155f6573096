/*
 * Gives the body decorators short calls into the running game: popups, alerts, monologues, camera,
 * effects, texts, sounds and the hero's actions. The scene helpers start from the world service,
 * found anew through the bean container, and walk down to the part they need, checking for null on
 * the way. Nothing is cached between calls, so a replaced world or presenter is picked up by the
 * next call. The action helpers only build requests; PlayAction and PlayActions pass them to the
 * hero's actor.
 */
#include "presentation/decor/KvDcSupport.h"

#include <memory>

#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "model/hero/KvHero.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/decor/KvIHeroControl.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"
#include "presentation/world/KvIScriptPresenter.h"
#include "presentation/world/KvuUIPresenter.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/popup/KvuPopups.h"

namespace kv::dc {

namespace {

WorldService* Service() { return BeanContainer::GetBean<WorldService>(); }

// A routine that ends without waiting, so the Wait functions can return something to co_await when
// there is nothing to wait for.
engine::Routine Nothing() { co_return; }

}  // namespace

World* LiveWorld() {
  WorldService* ws = Service();
  return ws ? ws->world.get() : nullptr;
}

// Compares addresses and does not read through bus, so a pointer kept from a world that has since
// been replaced may be passed in.
KvEventBus* LiveBus(KvEventBus* bus) {
  World* w = LiveWorld();
  return w && bus == &w->eventBus() ? bus : nullptr;
}

IWorldPresenter* Presenters() {
  WorldService* ws = Service();
  return ws ? ws->presenters : nullptr;
}

KvArea* CurrentArea() {
  World* w = LiveWorld();
  return w ? w->area() : nullptr;
}

KvuPopups* Popups() {
  IWorldPresenter* p = Presenters();
  KvuUIPresenter* ui = p ? p->ui() : nullptr;
  return ui ? ui->popups : nullptr;
}

KvIScriptPresenter* Scripts() {
  IWorldPresenter* p = Presenters();
  return p ? p->scriptPresenter() : nullptr;
}

// The cast gives null both for a missing hero presenter and for one that does not implement
// KvIHeroControl.
KvIHeroControl* HeroControl() {
  IWorldPresenter* p = Presenters();
  return p ? dynamic_cast<KvIHeroControl*>(p->heroPresenter()) : nullptr;
}

std::string Text(const std::string& key) {
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  return sb ? sb->Get(key) : key;
}

std::string TextWithEeGa(const std::string& key) {
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  return sb ? sb->GetWithEeGa(key) : key;
}

// Without a bundle service the text comes back with its placeholders unfilled and arg is dropped.
std::string Format(const std::string& text, const std::string& arg) {
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  return sb ? sb->Format(text, {FormatArg(arg)}) : text;
}

void PlaySound(const std::string& name) {
  if (auto* sound = BeanContainer::GetBean<SoundService>()) sound->PlayFx(name, false, 0.5f, true);
}

void Shake(float magnitude, float duration, int waves) {
  IWorldPresenter* p = Presenters();
  if (KvCamera* cam = p ? p->mainCam() : nullptr) cam->PlayShake(magnitude, duration, waves);
}

void PlayEffect(KvEffectType type, engine::Vec3 position) {
  IWorldPresenter* p = Presenters();
  KvUnitFactory* units = p ? p->unitFactory() : nullptr;
  if (KvEffectFactory* effects = units ? units->effectFactory() : nullptr) effects->PlayEffect(type, position);
}

void OpenPopup(KvuPopupType type, std::any param) {
  if (KvuPopups* popups = Popups()) popups->OpenPopup(type, std::move(param));
  else log::info(KvuPopupTypeName(type), " popup is not available yet");
}

// Not a coroutine itself: the popup is asked to open during this call, and the caller receives the
// popup's own routine to await.
engine::Routine OpenPopupWait(KvuPopupType type, std::any param) {
  if (KvuPopups* popups = Popups()) return popups->OpenPopupWait(type, std::move(param));
  log::info(KvuPopupTypeName(type), " popup is not available yet");
  return Nothing();
}

void OpenSystemAlert(const std::string& text) {
  IWorldPresenter* p = Presenters();
  KvuUIPresenter* ui = p ? p->ui() : nullptr;
  // The std::any holds a std::string, so the receiver has to cast to exactly that type.
  if (ui && ui->alerts) ui->alerts->OpenAlert(KvuAlertType::System, std::any(text));
  else log::info("System alert is not available yet: ", text);
}

void Monolog(const std::string& text) {
  if (KvIScriptPresenter* scripts = Scripts()) scripts->PlaySimpleMonolog(text);
  else log::info("Monologues are not available yet: ", text);
}

engine::Routine MonologWait(const std::string& text) {
  if (KvIScriptPresenter* scripts = Scripts()) return scripts->PlaySimpleMonologWait(text);
  log::info("Monologues are not available yet: ", text);
  return Nothing();
}

// The request stores the unit's key, not its address, so it does not tie itself to the unit's
// lifetime. What onDone captures must still hold up when the walk ends, some time after this call.
KvUnitActionPtr WalkTo(const KvUnit& unit, float range, std::function<void()> onDone) {
  auto a = std::make_shared<KvUnitAction>();
  a->type = KvUnitActionType::Walk;
  a->range = range;
  a->target = unit.key();
  a->onDone = std::move(onDone);
  return a;
}

// Leaves the target unset and gives the destination in `to`, the counterpart of WalkTo.
KvUnitActionPtr WalkToPoint(KvVec to, float range, std::function<void()> onDone) {
  auto a = std::make_shared<KvUnitAction>();
  a->type = KvUnitActionType::Walk;
  a->range = range;
  a->to = to;
  a->onDone = std::move(onDone);
  return a;
}

KvUnitActionPtr Request(KvUnitActionType type, int param1, int param2, bool irrevocable) {
  auto a = std::make_shared<KvUnitAction>();
  a->type = type;
  a->param1 = param1;
  a->param2 = param2;
  a->irrevocable = irrevocable;
  return a;
}

// A hero without an actor drops the request, and its onDone is then not called from here; callers
// cannot count on the callback.
void PlayAction(KvHero& hero, KvUnitActionPtr action) {
  if (hero.actor) hero.actor->PlayAction(std::move(action));
}

void PlayActions(KvHero& hero, std::vector<KvUnitActionPtr> actions) {
  if (hero.actor) hero.actor->PlayActions(std::move(actions));
}

}  // namespace kv::dc
