/*
 * Keeps one pooled body in step with the unit bound to it. Awake looks up the parts of the
 * hierarchy once, and each Boot then binds a unit and resets what the previous one left behind.
 * SetAnimation plays a state, fills animInfo and fires onAnimStart; from there Update advances the
 * clock in the same animInfo until onAnimDone fires. Tint and body colour run through the
 * decorators before they reach the sprites. The coroutines hold the core weakly and fetch it again
 * after each wait, since it may be gone by then.
 */
#include "presentation/unit/KvUnitActorCore.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Log.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/sound/SoundService.h"
#include "foundation/util/EnumUtil.h"
#include "model/building/KvBuilding.h"
#include "model/combat/KvStats.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvHero.h"
#include "model/npc/KvNpc.h"
#include "model/object/KvObject.h"
#include "model/resource/KvResource.h"
#include "model/world/WorldService.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCoreAnimator.h"
#include "presentation/unit/KvUnitCoreDecorator.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

namespace {

// An animation counts as done this long (animation time) after its clip's length.
constexpr float kDoneSlack = 0.05f;

// Compares the type tag before the cast, so dynamic_cast runs only for a matching kind. A null
// unit, another kind and a failed cast all give null.
template <class T>
T* As(KvUnit* unit, KvUnitType type) {
  return unit && unit->type() == type ? dynamic_cast<T*>(unit) : nullptr;
}

}  // namespace

// These six are worked out from the current unit at each call, so their answers change when a
// pooled body is booted for another unit.
KvHero* KvUnitActorCore::hero() const { return As<KvHero>(unit, KvUnitType::Hero); }
KvEnemy* KvUnitActorCore::enemy() const { return As<KvEnemy>(unit, KvUnitType::Enemy); }
KvNpc* KvUnitActorCore::npc() const { return As<KvNpc>(unit, KvUnitType::Npc); }
KvObject* KvUnitActorCore::obj() const { return As<KvObject>(unit, KvUnitType::Object); }
KvResource* KvUnitActorCore::resource() const { return As<KvResource>(unit, KvUnitType::Resource); }
KvBuilding* KvUnitActorCore::building() const { return As<KvBuilding>(unit, KvUnitType::Building); }

void KvUnitActorCore::Awake() {
  BeanContainer::LazyDI(this);
  engine::GameObject& go = gameObject();

  // Looked up once per pooled copy and reused by every boot.
  animator = go.GetComponentInChildren<KvUnitActorCoreAnimator>(true);
  coll2D = go.GetComponentInChildren<engine::Collider2D>(true);
  radar = go.GetComponentInChildren<KvUnitRadar>(true);
  go.GetComponentsInChildren(decorators, true);
  go.GetComponentsInChildren(litColliders, true);
  go.GetComponentsInChildren(allSprites, true);
  for (engine::LightCollider2D* lc : litColliders) lc->Initialize();

  engine::Transform* self = &transform();
  // Every anchor starts at the root, so a template that lacks a named child still has a usable
  // position. Only direct children are examined, and if two share a name the later one wins.
  balloonAnchor = bodyAnchor = spawnAnchor = meleeFxAnchor = mainBody = gateAnchor = frontAnchor = self;
  // A projectile anchor has the bare name or one digit from 1 to 8 after it: "Projectile3" is
  // accepted, "Projectile9" and "Projectile12" are not. The list keeps child order, not number
  // order.
  projAnchors.clear();
  for (size_t i = 0; i < self->childCount(); ++i) {
    engine::Transform* child = self->GetChild(i);
    const std::string& name = child->gameObject().name();
    if (name == "Core") mainBody = child;
    else if (name == "Body") bodyAnchor = child;
    else if (name == "AnchorBalloon") balloonAnchor = child;
    else if (name == "Spawn") spawnAnchor = child;
    else if (name == "MeleeFx") meleeFxAnchor = child;
    else if (name == "Gate") gateAnchor = child;
    else if (name == "Front") frontAnchor = child;
    else if (name == "Projectile" || (name.size() == 11 && name.starts_with("Projectile") && name[10] >= '1' && name[10] <= '8'))
      projAnchors.push_back(child);
  }
  // Guarantees at least one entry, so prjAnchor() is not null once the body has woken.
  if (projAnchors.empty()) projAnchors.push_back(self);

  if (animator) {
    // Subscribed here and not in Boot, so reusing the body does not add a second listener that
    // would repeat each key and sound.
    animator->onAnimEvent.Add(this, [this](const std::string& key) { onAnimEvent.Fire(key); });
    animator->onSoundFx.Add(this, &KvUnitActorCore::PlaySound);
  }
}

void KvUnitActorCore::Update() { StepClock(engine::Time::deltaTime()); }

engine::Animator* KvUnitActorCore::stateMachine() const { return animator ? animator->animator() : nullptr; }

// The unit must be set before ReadyAnimator and ReadyComponents, which read it. Decorators and
// radar boot last, when the animator and collider already match the new unit.
void KvUnitActorCore::Boot(KvUnit* u) {
  // The decorators still hold the previous boot's unit while the neutral colours pass through them.
  SetTint({0, 0, 0, 1});
  SetColor({1, 1, 1, 1});
  unit = u;
  // Overrides belong to one use of the body; left in place, they would change the next unit's
  // animations.
  animOverride.clear();
  currentAnim = KvUnitState::None;
  ReadyAnimator();
  ReadyComponents(true);
  if (unit && unit->IsDead()) {
    if (engine::Animator* sm = stateMachine()) sm->Play("Death");
  }
  for (KvUnitCoreDecorator* d : decorators) d->Boot(unit);
  if (radar) radar->Boot();
}

// Puts the template's own controller back, which undoes a SetOverrideController from an earlier
// use. Without one the animator keeps the controller it has.
void KvUnitActorCore::ReadyAnimator() {
  if (!animator) return;
  animator->unit = unit;
  if (_overrideController) {
    if (engine::Animator* sm = stateMachine()) sm->setRuntimeAnimatorController(_overrideController);
  }
}

// With a unit bound, the collider follows whether that unit is alive and the argument counts only
// for the light colliders. A dead unit booted with true gets its collider off and its light
// colliders on.
void KvUnitActorCore::ReadyComponents(bool on) {
  if (coll2D) coll2D->setEnabled(unit ? !unit->IsDead() : on);
  for (engine::LightCollider2D* lc : litColliders) lc->setEnabled(on);
}

// An index out of range is logged and changes nothing. The choice lasts until ReadyAnimator next
// installs the template's controller.
void KvUnitActorCore::SetOverrideController(int index) {
  if (index < 0 || index >= static_cast<int>(_controllers.size())) {
    log::error("No animator controller ", index, " on ", gameObject().name());
    return;
  }
  if (engine::Animator* sm = stateMachine()) sm->setRuntimeAnimatorController(_controllers[static_cast<size_t>(index)]);
}

// The swap from Walk to Idle comes before the override lookup, so animInfo, currentAnim and the
// event all say Idle and an override stored for Walk is not used. A body without an animator
// records nothing and fires nothing.
void KvUnitActorCore::SetAnimation(KvUnitState state, float normalizedTimeOffset) {
  // Bodies that never walk stand instead.
  if (_moveMode != KvUnitMoveMode::Normal && state == KvUnitState::Walk) state = KvUnitState::Idle;
  if (!animator) return;
  auto it = animOverride.find(state);
  const std::string name = it != animOverride.end() ? it->second : EnumName(state);
  if (engine::Animator* sm = stateMachine()) sm->Play(name, -1, normalizedTimeOffset);
  animInfo.state = state;
  // The clip named after the state, also while an override name plays.
  animInfo.animLen = GetAnimLen(state);
  animInfo.playTime = 0;
  animInfo.isDone = false;
  currentAnim = state;
  // Fired after all fields are set: a listener sees the new animation complete, and if it calls
  // SetAnimation itself, nothing here overwrites that newer state.
  onAnimStart.Fire(&animInfo);
}

// If the state is the current one, it restarts from the beginning under the new name. Otherwise
// the name waits for the next SetAnimation of that state.
void KvUnitActorCore::SetAnimOverride(KvUnitState state, const std::string& anim) {
  animOverride[state] = anim;
  if (state == currentAnim) SetAnimation(state, 0);
}

// Asks whether the template's controller replaces the clip named after the state; a pair without a
// replacement does not count, and names stored in animOverride are not consulted.
bool KvUnitActorCore::HasOverrideAnim(KvUnitState state) const {
  if (!_overrideController) return false;
  const std::string name = EnumName(state);
  for (const auto& [base, over] : _overrideController->GetOverrides())
    if (base && base->name == name && over) return true;
  return false;
}

// Gives 0 when there is no override controller or no such clip. The clock then reports the
// animation done just after the slack of 0.05 s, and WaitForAnimDone ends without waiting a frame.
float KvUnitActorCore::GetAnimLen(KvUnitState state) const {
  if (!_overrideController) return 0;
  engine::ClipPtr clip = (*_overrideController)[EnumName(state)];
  return clip ? clip->length() : 0;
}

// A clip of 0.8 s at rate 0.5 leaves 0.4 s to count down; with atkSpdBoost at 2 that takes about
// 0.2 s of game time.
engine::Routine KvUnitActorCore::WaitForAnimDone(KvUnitState state, float rate) {
  return WaitRoutine(WeakSelf<KvUnitActorCore>(), GetAnimLen(state) * rate);
}

engine::Routine KvUnitActorCore::WaitRoutine(engine::Weak<KvUnitActorCore> self, float remaining) {
  while (remaining > 0) {
    co_await engine::WaitFrames{1};
    KvUnitActorCore* core = self.Get();
    if (!core) co_return;
    KvStats* stats = core->unit ? core->unit->stats() : nullptr;
    // The boost is read every frame, so a change during the wait affects only the time still left.
    remaining -= engine::Time::deltaTime() * (stats ? stats->atkSpdBoost : 1.0f);
  }
}

void KvUnitActorCore::SetAnimSpeed(float speed) {
  if (engine::Animator* sm = stateMachine()) sm->speed = speed;
}

float KvUnitActorCore::GetAnimSpeed() const {
  engine::Animator* sm = stateMachine();
  return sm ? sm->speed : 1.0f;
}

// A clip of 1 s at animator speed 2 is done once playTime passes 1.05, after about 0.525 s of
// scaled time. playTime keeps growing afterwards, so normalizedTime() can exceed 1.
void KvUnitActorCore::StepClock(float scaledDelta) {
  if (!animator || animInfo.state == KvUnitState::None) return;
  animInfo.playTime += scaledDelta * GetAnimSpeed();
  if (!animInfo.isDone && animInfo.playTime - kDoneSlack > animInfo.animLen) {
    // Set before firing, so the event comes once per animation and a listener that starts another
    // one does not have it marked done.
    animInfo.isDone = true;
    onAnimDone.Fire(&animInfo);
  }
}

// Each decorator receives the colour returned by the one before it, so their order in the list can
// matter.
void KvUnitActorCore::SetTint(engine::Color c) {
  for (KvUnitCoreDecorator* d : decorators) c = d->OnSetTint(c);
  for (engine::SpriteRenderer* s : allSprites) s->material()->SetColor("_Tint", c);
}

void KvUnitActorCore::SetColor(engine::Color c) {
  for (KvUnitCoreDecorator* d : decorators) c = d->OnSetColor(c);
  for (engine::SpriteRenderer* s : allSprites) {
    s->material()->SetColor("_Color", c);
    s->color = c;
  }
}

void KvUnitActorCore::SetOutLineColor(engine::Color c) {
  for (engine::SpriteRenderer* s : allSprites) {
    s->material()->SetColor("_OutlineColor", c);
    s->color = c;
  }
}

// Scaling the root mirrors the anchors along with the art. Every side other than Right gives the
// mirrored form; rooted bodies keep their scale.
void KvUnitActorCore::SetSide(KvUnitFaceSide side) {
  if (_moveMode == KvUnitMoveMode::Rooted) return;
  // Template art faces right.
  transform().setLocalScale(side == KvUnitFaceSide::Right ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, 1, 1});
}

void KvUnitActorCore::TurnCollider(bool on) {
  if (coll2D) coll2D->setEnabled(on);
}

// Only the collider and the sound are handled here; the death animation has to be started
// separately. A template without a death sound dies silently.
void KvUnitActorCore::OnDead() {
  TurnCollider(false);
  if (!_deadSound.empty() && soundService) soundService->PlayFx("Death/" + _deadSound, false, 0.5f, true);
}

void KvUnitActorCore::OnBack() {
  TurnCollider(true);
  if (engine::Animator* sm = stateMachine()) sm->Play("Idle");
}

void KvUnitActorCore::OnTouch(KvHero& h) {
  for (KvUnitCoreDecorator* d : decorators) d->OnTouch(h);
}

void KvUnitActorCore::OnWorkStart(KvBuildingWork& work) {
  for (KvUnitCoreDecorator* d : decorators) d->OnWorkStart(work);
}

void KvUnitActorCore::OnWorkDone(KvBuildingWork& work) {
  for (KvUnitCoreDecorator* d : decorators) d->OnWorkDone(work);
}

// The running pop is stopped first, otherwise two routines would move the same transform.
void KvUnitActorCore::PlayPop(float duration) {
  popRoutine.Stop();
  popRoutine = StartRoutine(Pop(WeakSelf<KvUnitActorCore>(), duration));
}

// Three bounces, each half as high and half as long as the last. With duration 0.4 the heights are
// 0.48, 0.24 and 0.12 and the times 0.4, 0.2 and 0.1 s, 0.7 s in total.
engine::Routine KvUnitActorCore::Pop(engine::Weak<KvUnitActorCore> self, float duration) {
  float magnitude = duration * 1.2f;
  float d = duration;
  for (int bounce = 0; bounce < 3; ++bounce) {
    KvUnitActorCore* core = self.Get();
    if (!core) co_return;
    // Each move starts where the body is, so a new pop takes over from a running one smoothly.
    engine::Routine up = TweenExtensions::MoveTo(&core->transform(), EaseType::easeOutSine, d / 2, {0, magnitude, 0});
    co_await up;
    core = self.Get();
    if (!core) co_return;
    engine::Routine down = TweenExtensions::MoveTo(&core->transform(), EaseType::easeInSine, d / 2, {0, 0, 0});
    co_await down;
    magnitude /= 2;
    d /= 2;
  }
}

void KvUnitActorCore::PlaySound(const std::string& key) {
  if (soundService) soundService->PlayFx(key, false, 1, true);
}

// The key is text from a clip, so an unknown one is logged and costs only the effect. Any link to
// the effect factory may be absent, for instance after KvUnitFactory has withdrawn itself, and the
// effect is then dropped silently.
void KvUnitActorCore::PlayEffect(const std::string& key, engine::Vec3 position) {
  KvEffectType type;
  try {
    type = EnumUtil::To<KvEffectType>(key);
  } catch (const std::invalid_argument& e) {
    log::error(e);
    return;
  }
  IWorldPresenter* presenters = worldService ? worldService->presenters : nullptr;
  KvUnitFactory* units = presenters ? presenters->unitFactory() : nullptr;
  KvEffectFactory* effects = units ? units->effectFactory() : nullptr;
  if (effects) effects->PlayEffect(type, position);
}

void KvUnitActorCore::OnMeleeFx(const std::string& key) {
  PlayEffect(key, (meleeFxAnchor ? *meleeFxAnchor : transform()).position());
}

// A hero's effect appears at what it mines, or at the hero when it has no target; other kinds use
// their own position. A target at (3, 2) puts the effect at (3, 2.5).
void KvUnitActorCore::OnMiningFx(const std::string& key) {
  KvUnit* target = unit;
  if (KvHero* h = hero()) {
    if (KvUnit* mine = h->GetMineTarget()) target = mine;
  }
  if (!target) return;
  const KvVec at = target->pos();
  PlayEffect(key, {at.x, at.y + 0.5f, 0});
}

void KvUnitActorCore::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "OnMeleeFx") OnMeleeFx(e.stringParameter);
  else if (e.functionName == "OnMiningFx") OnMiningFx(e.stringParameter);
}

// Anchors are set when the copy wakes; a template that never woke answers with its own position.
engine::Vec3 KvUnitActorCore::balloonAnchorPosition() const {
  return (balloonAnchor ? *balloonAnchor : transform()).position();
}
engine::Vec3 KvUnitActorCore::gateAnchorPosition() const { return (gateAnchor ? *gateAnchor : transform()).position(); }

// The unit pointers stay set until the next Boot, so a decorator can still tell in OnReturn which
// unit it was bound to.
void KvUnitActorCore::OnGoingIntoPool() {
  for (KvUnitCoreDecorator* d : decorators) d->OnReturn();
}

}  // namespace kv
