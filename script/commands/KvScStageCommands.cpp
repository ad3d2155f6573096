/*
 * Stages a cut-scene with one coroutine per command: it resolves its target through the presenter,
 * acts on the unit, camera or screen, and ends when the script may go on. Some commands end at
 * once, others wait for a time, a flag or a nested routine. A unit can leave during a wait, so the
 * walk watcher and the state sequence look it up again by key instead of keeping the pointer. A
 * command whose single target can't be found ends without acting, so the script isn't held up.
 */
#include "script/commands/KvScStageCommands.h"

#include <memory>

#include "behaviour/hero/KvHeroActor.h"
#include "behaviour/hero/attach/KvHeroParts.h"
#include "foundation/core/Log.h"
#include "model/hero/KvHero.h"
#include "model/unit/KvUnitAction.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "script/presenter/KvScriptPresenter.h"
#include "script/views/KvuScriptCropBox.h"
#include "ui/panel/Panels.h"

namespace kv {

namespace {

// A hero action the hero's queue refused never reports done; the command gives up after this.
constexpr float kDoingLimit = 10;
// Seconds between two looks at a walking unit, about ten a second.
constexpr float kWalkPoll = 0.1f;

// An empty name means that the block has no sound. The dc:: prefix is needed, as an unqualified
// call would recurse into this function.
void PlaySound(const std::string& name) {
  if (!name.empty()) dc::PlaySound(name);
}

// Gives null for a missing unit as well as for a core that is absent or of another type, so
// callers test the result.
KvUnitActorCore* CoreOf(KvUnit* unit) { return unit ? dynamic_cast<KvUnitActorCore*>(unit->core()) : nullptr; }

KvHeroActor* HeroActorOf(KvScriptPresenter* p) {
  KvHero* hero = p->world ? p->world->hero() : nullptr;
  return hero ? dynamic_cast<KvHeroActor*>(hero->actor) : nullptr;
}

// A duration of zero or less ends the command without suspending.
engine::Routine PlayWait(const KvScWait* b) {
  if (b->duration.value() > 0) co_await engine::WaitSeconds{b->duration.value()};
}

engine::Routine PlaySetPosition(KvScriptPresenter* p, const KvScSetPosition* b) {
  KvUnit* unit = p->FindTargetUnit(b->target.value());
  if (!unit) {
    log::error("can not found target: ", b->target.value().ToString());
    co_return;
  }
  KvVec at;
  // When the marker gives no position, neither the camera nor the unit is touched.
  if (!p->GetPos(b->marker.value(), b->offset.value().x, b->offset.value().y, at)) co_return;
  if (unit->type() == KvUnitType::Hero)
    if (KvCamera* cam = p->mainCam()) cam->ResetEasing();
  unit->SetPosition(at);
}

// Walks the unit again every poll while it is walking, so a marker naming a moving unit is followed.
engine::Routine WatchWalk(engine::Weak<KvScriptPresenter> self, KvUnitKey key, std::string marker, KvVec offset,
                          KvUnitFaceSide lastFaceSide) {
  // The parameters are copies and the presenter a weak reference, because an unawaited watch runs
  // on after its command has ended. Presenter and unit are both fetched again after each wait.
  KvScriptPresenter* p = self.Get();
  KvUnit* unit = p ? p->FindTargetUnit(key) : nullptr;
  // The collider stays off for the walk and is turned on again below once the unit has stopped; if
  // the unit has left, there is nothing to restore.
  if (KvUnitActorCore* core = CoreOf(unit)) core->TurnCollider(false);
  while (true) {
    co_await engine::WaitSeconds{kWalkPoll};
    p = self.Get();
    unit = p ? p->FindTargetUnit(key) : nullptr;
    if (!unit) co_return;
    // Leaving the Walk state for whatever reason ends the watch. A unit that never began to walk
    // therefore gets its collider back after the first poll.
    if (unit->state() != KvUnitState::Walk) break;
    KvVec at;
    // If the marker can't be resolved at this poll, the unit keeps its previous destination.
    if (p->GetPos(marker, offset.x, offset.y, at)) unit->WalkTo(at);
  }
  if (KvUnitActorCore* core = CoreOf(unit)) core->TurnCollider(true);
  if (lastFaceSide != KvUnitFaceSide::None) unit->SetFaceSide(lastFaceSide);
}

engine::Routine PlayWalkTo(KvScriptPresenter* p, const KvScWalkTo* b) {
  KvUnit* unit = p->FindTargetUnit(b->target.value());
  if (!unit) {
    log::debug("can not found target: ", b->target.value().ToString());
    co_return;
  }
  KvVec at;
  if (!p->GetPos(b->marker.value(), b->offset.value().x, b->offset.value().y, at)) co_return;
  // The walk has to start before the watch, whose first poll would otherwise find the unit not
  // walking and stop.
  unit->WalkTo(at);
  engine::Routine watch = WatchWalk(p->WeakSelf<KvScriptPresenter>(), b->target.value(), b->marker.value(),
                                    b->offset.value(), b->lastFaceSide.value());
  // Either the script waits for the arrival, or the presenter runs the watch on its own and the
  // script goes on at once.
  if (b->waitToDone.value()) co_await watch;
  else p->StartRoutine(std::move(watch));
}

engine::Routine PlayFaceSide(KvScriptPresenter* p, const KvScFaceSide* b) {
  KvUnit* unit = p->FindTargetUnit(b->target.value());
  if (!unit) {
    log::error("can not found target: ", b->target.value().ToString());
    co_return;
  }
  unit->SetFaceSide(b->side.value());
}

engine::Routine PlayCamTarget(KvScriptPresenter* p, const KvScCamTarget* b) {
  // Targets that can't be found are logged and left out; the camera still gets the others, in the
  // block's order.
  std::vector<KvICamTarget*> found;
  for (const KvUnitKey& key : b->targets.value()) {
    if (KvUnit* unit = p->FindTargetUnit(key)) found.push_back(unit);
    else log::error("can not found target ", key.ToString());
  }
  if (KvCamera* cam = p->mainCam()) cam->SetTargets(found, b->easing.value());
  co_return;
}

// Only starts the bars' movement; the command ends at once and doesn't wait for the duration.
engine::Routine PlayScreenCrop(KvScriptPresenter* p, const KvScScreenCrop* b) {
  if (p->cropBox) {
    if (b->show.value()) p->cropBox->Show(b->height.value(), b->duration.value());
    else p->cropBox->Hide(b->duration.value());
  }
  co_return;
}

engine::Routine PlayFadeScreen(KvScriptPresenter* p, const KvScFadeScreen* b) {
  BlinkPanel* panel = p->fadePanel;
  if (!panel) co_return;
  // The panel is set to the starting colour and alpha before the fade. If the fade ends above
  // alpha 0 the panel stays up, so a fade to 1 keeps the screen covered for the commands that
  // follow.
  panel->Begin(b->color.value(), b->fromAlpha.value());
  engine::Routine fade = panel->Fade(b->easeType.value(), b->duration.value(), b->toAlpha.value());
  co_await fade;
  // Faded out entirely: the overlay goes, so it takes no taps and costs no drawing.
  if (b->toAlpha.value() <= 0) panel->End();
}

engine::Routine PlaySoundEffect(const KvScSoundEffect* b) {
  PlaySound(b->sound.value());
  co_return;
}

engine::Routine PlayJump(KvScriptPresenter* p, const KvScJump* b) {
  KvUnit* unit = p->FindTargetUnit(b->target.value());
  if (!unit) {
    log::error("can not found talker: ", b->target.value().ToString());
    co_return;
  }
  PlaySound(b->soundFx.value());
  auto jump = std::make_shared<KvUnitAction>();
  jump->type = KvUnitActionType::Jump;
  jump->param1 = b->count.value();
  unit->PlayAction(jump);
  KvUnitActorCore* core = CoreOf(unit);
  // The wait is computed from the animation's length, not reported by the action: 3 jumps of 0.5
  // seconds wait 1.5 seconds. A unit without a matching core gives 0 and no wait.
  const float total = (core ? core->GetAnimLen(KvUnitState::Jump) : 0) * static_cast<float>(b->count.value());
  if (total > 0) co_await engine::WaitSeconds{total};
}

engine::Routine PlayDoing(KvScriptPresenter* p, const KvScDoing* b) {
  KvUnit* unit = p->FindTargetUnit(b->target.value());
  if (!unit) {
    log::error("can not found talker: ", b->target.value().ToString());
    co_return;
  }
  // Only the hero has a Doing action; any other unit would never report it done.
  if (unit->type() != KvUnitType::Hero) {
    log::error("Doing is the hero's action, not ", b->target.value().ToString(), "'s");
    co_return;
  }
  PlaySound(b->soundFx.value());
  // The flag is shared with the callback, which may still fire after this routine has given up
  // waiting and must then write to live memory.
  auto done = std::make_shared<bool>(false);
  auto doing = std::make_shared<KvUnitAction>();
  doing->type = KvUnitActionType::Doing;
  doing->onDone = [done] { *done = true; };
  unit->PlayAction(doing);
  float waited = 0;
  // Checks once a frame and adds up the frame times, so the limit counts game time in seconds.
  while (!*done && waited < kDoingLimit) {
    co_await engine::WaitFrames{1};
    waited += engine::Time::deltaTime();
  }
  if (!*done) log::error("the hero's Doing did not end; the script goes on");
}

engine::Routine AnimationLoop(KvUnitActorCore* core, KvUnitState state, int count, bool stay) {
  for (int i = 0; i < count && core; ++i) {
    core->SetAnimation(state, 0);
    const float len = core->GetAnimLen(state);
    if (len > 0) co_await engine::WaitSeconds{len};
  }
  if (!stay && core) core->SetAnimation(KvUnitState::Idle, 0);
}

engine::Routine PlayAnimation(KvScriptPresenter* p, const KvScAnimation* b) {
  KvUnit* unit = p->FindTargetUnit(b->target.value());
  if (!unit) {
    log::error("can not found talker: ", b->target.value().ToString());
    co_return;
  }
  PlaySound(b->soundFx.value());
  KvUnitActorCore* core = CoreOf(unit);
  if (!core) co_return;
  // Run on the body itself: it stops with the body when the unit leaves the scene.
  engine::Routine anim = AnimationLoop(core, b->state.value(), b->count.value(), b->stayAnim.value());
  if (b->waitForDone.value()) {
    // The body owns the routine, so its handle is polled each frame instead of awaiting the
    // routine here.
    engine::RoutineHandle handle = core->StartRoutine(std::move(anim));
    while (handle.IsRunning()) co_await engine::WaitFrames{1};
  } else {
    core->StartRoutine(std::move(anim));
  }
}

engine::Routine PlaySetState(KvScriptPresenter* p, const KvScSetState* b) {
  // The key is kept rather than the unit; this first lookup only rejects a target that is missing
  // from the start.
  const KvUnitKey key = b->target.value();
  if (!p->FindTargetUnit(key)) {
    log::error("can not find set state target");
    co_return;
  }
  for (const KvScSetStateData& entry : b->states.value()) {
    // Delays add up: entries with 1 and 2 seconds set their states 1 and 3 seconds after the
    // start.
    if (entry.delay > 0) co_await engine::WaitSeconds{entry.delay};
    // Looked up again: the unit may have left during the delay.
    if (KvUnit* unit = p->FindTargetUnit(key)) unit->SetState(static_cast<KvUnitState>(entry.state));
  }
}

engine::Routine PlayTouch(KvScriptPresenter* p, const KvScTouch* b) {
  KvUnit* unit = p->FindTargetUnit(b->target.value());
  KvHero* hero = p->world ? p->world->hero() : nullptr;
  // Unlike the other unit commands, a missing unit or hero is passed over without a log entry.
  if (unit && hero) unit->OnTarget(hero);
  co_return;
}

engine::Routine PlayCarry(KvScriptPresenter* p, const KvScCarry* b) {
  if (KvHeroActor* actor = HeroActorOf(p)) {
    if (actor->carry) actor->carry->Show(b->code.value());
    if (KvUnitActorCore* core = actor->core_) core->SetAnimation(KvUnitState::CarryIdle, 0);
  }
  // Waits the second even when there was no hero actor to show the load on, so the script's timing
  // stays the same.
  co_await engine::WaitSeconds{1};
}

engine::Routine PlayCarryHide(KvScriptPresenter* p) {
  co_await engine::WaitSeconds{0.5f};
  // The actor is looked up after the first pause, not before it, so the pointer is never held
  // across a wait. Both pauses together take one second.
  if (KvHeroActor* actor = HeroActorOf(p)) {
    if (actor->carry) actor->carry->Hide();
    if (KvUnitActorCore* core = actor->core_) core->SetAnimation(KvUnitState::Idle, 0);
  }
  co_await engine::WaitSeconds{0.5f};
}

// T supplies both the class the handler is registered under and the type of the cast, so the two
// can't drift apart.
template <class T, class F>
void On(KvScriptPresenter* p, F play) {
  p->RegisterHandler(T::StaticClass(), [p, play](const KvScBlock& b) { return play(p, static_cast<const T*>(&b)); });
}

}  // namespace

void RegisterStageCommands(KvScriptPresenter& presenter) {
  KvScriptPresenter* p = &presenter;
  // Routines with a shorter parameter list are wrapped in a lambda to fit the presenter-and-block
  // form that On calls.
  On<KvScWait>(p, [](KvScriptPresenter*, const KvScWait* b) { return PlayWait(b); });
  On<KvScSetPosition>(p, PlaySetPosition);
  On<KvScWalkTo>(p, PlayWalkTo);
  On<KvScFaceSide>(p, PlayFaceSide);
  On<KvScCamTarget>(p, PlayCamTarget);
  On<KvScScreenCrop>(p, PlayScreenCrop);
  On<KvScFadeScreen>(p, PlayFadeScreen);
  On<KvScSoundEffect>(p, [](KvScriptPresenter*, const KvScSoundEffect* b) { return PlaySoundEffect(b); });
  On<KvScJump>(p, PlayJump);
  On<KvScDoing>(p, PlayDoing);
  On<KvScAnimation>(p, PlayAnimation);
  On<KvScSetState>(p, PlaySetState);
  On<KvScTouch>(p, PlayTouch);
  On<KvScCarry>(p, PlayCarry);
  On<KvScCarryHide>(p, [](KvScriptPresenter* q, const KvScCarryHide*) { return PlayCarryHide(q); });
}

}  // namespace kv
