/*
 * Runs scripts as routines in three stages: an entry point chooses a script and stores it in the
 * script member, PlayScriptLines sets the scene up and plays the blocks, and OnScriptDone settles
 * rewards, log, quest and the done event. The stages share the script, the reward queue and the
 * two flow flags, so only one script may be under way; the playing_ count guards this, and entry
 * points either give up or wait while it is above zero. Boot connects the presenter to a world,
 * whose events then start hero scripts. Talks and monologues hold the same count but skip the
 * script stages.
 */
#include "script/presenter/KvScriptPresenter.h"

#include <cctype>

#include "areagen/block/BlockUtils.h"
#include "foundation/core/Log.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/area/KvArea.h"
#include "model/building/KvBuilding.h"
#include "model/object/KvObject.h"
#include "model/hero/KvHero.h"
#include "model/npc/KvNpc.h"
#include "model/unit/KvUnitAction.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/world/IWorldPresenter.h"
#include "presentation/world/KvuUIPresenter.h"
#include "script/commands/KvScCommands.h"
#include "script/views/KvuInteractiveMenu.h"
#include "script/views/KvuMonologue.h"
#include "script/views/KvuScriptCropBox.h"
#include "script/views/KvuTalkBox.h"
#include "script/views/KvuTalkBoxPooler.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

// Rebuilds the handler table from empty; nothing is registered while the app is not ready. The
// lambdas capture this, which works because the table is a member and goes with the presenter.
void KvScriptPresenter::Awake() {
  if (!App::ready()) return;
  handlers.clear();
  RegisterHandler(KvScIf::StaticClass(), [this](const KvScBlock& b) { return PlayIf(&b); });
  RegisterHandler(KvScIfAll::StaticClass(), [this](const KvScBlock& b) { return PlayIfAll(&b); });
  RegisterHandler(KvScEndIf::StaticClass(), [this](const KvScBlock& b) { return PlayEndIf(&b); });
  RegisterHandler(KvScStop::StaticClass(), [this](const KvScBlock& b) { return PlayStop(&b); });
  RegisterHandler(KvScSubScript::StaticClass(), [this](const KvScBlock& b) { return PlaySubScript(&b); });
  RegisterScriptCommands(*this);
}

// The key is the address of the class object, so a handler serves that class alone and not classes
// derived from it.
void KvScriptPresenter::RegisterHandler(const BlockClass& cls, Handler handler) { handlers[&cls] = std::move(handler); }

bool KvScriptPresenter::RegisterHandler(std::string_view className, Handler handler) {
  const BlockClass* cls = BlockUtils::Find(className);
  if (!cls) return false;
  RegisterHandler(*cls, std::move(handler));
  return true;
}

void KvScriptPresenter::Boot(World& w) {
  BeanContainer::LazyDI(this);
  // The old world is held by a raw pointer that nothing here clears when that world ends, so the
  // service is asked whether it still runs before it is touched. Old listeners must go before
  // world is overwritten, or they could no longer be reached.
  if (world && WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = &w;
  if (talkBoxPooler) talkBoxPooler->Boot(w);
  if (menBox) menBox->world = &w;
  KvEventBus& bus = w.eventBus();
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) { OnAreaStart(); });
  bus.onStartSceneScript.Add(this, [this](const RuleScript* rule) {
    if (rule) OnStartSceneScript(*rule);
  });
  bus.onEnemyDead.Add(this, [this](KvEnemy*) { OnEnemyDead(); });
}

void KvScriptPresenter::OnDestroy() {
  if (world && WorldService::IsRunningWorld(world)) {
    // The listeners capture this, so they have to leave the bus before the presenter is gone.
    world->eventBus().RemoveAll(this);
    // The routines end with the scene; the world must not keep believing a script plays.
    if (playing_ > 0) world->SetScriptPlaying(false);
  }
  playing_ = 0;
}

// Looked up on each call rather than stored, so callers get null instead of a stale camera when
// the scene has no presenters.
KvCamera* KvScriptPresenter::mainCam() const {
  WorldService* service = worldService.get();
  return service && service->presenters ? service->presenters->mainCam() : nullptr;
}

IKvuDashboard* KvScriptPresenter::dashboard() const {
  WorldService* service = worldService.get();
  KvuUIPresenter* ui = service && service->presenters ? service->presenters->ui() : nullptr;
  return ui ? ui->dashboard : nullptr;
}

// Nested holders (a talk during a script) keep the flags set until the last one lets go.
void KvScriptPresenter::SetPlaying(bool on) {
  // A script raises the count to 1 and a talk inside it to 2; the talk's end brings it back to 1,
  // and only the script's end tells the world that nothing plays.
  playing_ += on ? 1 : -1;
  // A release too many stays at 0; at -1 the next holder would only reach 0 and would not count as
  // playing.
  if (playing_ < 0) playing_ = 0;
  if (world) world->SetScriptPlaying(playing_ > 0);
}

bool KvScriptPresenter::hasMonologue() const { return monologueBox && monologueBox->isPlaying; }

void KvScriptPresenter::ReadMonologue() {
  if (monologueBox && monologueBox->isDone) monologueBox->Read();
}

void KvScriptPresenter::OnTouch() {
  // One tap can serve both: the monologue if it is done, then the balloons, which are paged only
  // while something plays.
  if (monologueBox && monologueBox->isDone) monologueBox->Read();
  if (isPlaying() && talkBoxPooler) talkBoxPooler->NextTalk();
}

engine::Routine KvScriptPresenter::PlayScriptLines() {
  // Rewards left from a play that never reached OnScriptDone must not be granted with this one.
  rewards.clear();
  if (!script.profile) {
    log::error("no script profile");
    co_return;
  }
  // An own reference keeps the blocks alive through all the waits below, even if the script member
  // is replaced meanwhile.
  std::shared_ptr<const KvScriptProfile> profile = script.profile;
  // Set before the first wait, so another entry point that runs during that frame already finds
  // the presenter busy.
  SetPlaying(true);
  if (IKvuDashboard* d = dashboard()) d->Hide(kDashboardKey, 0);
  if (world) world->eventBus().onScriptPlayStart.Fire(&script.rule);
  co_await engine::WaitFrames{1};
  // The last script may have ended by Stop or inside an open If; its flags would silence this one.
  skipFlag = false;
  stopFlag = false;
  // The script before may still have its delayed removal pending. It uses the same key, so it
  // would take away the demand added on the next line.
  demandRenderingRoutine.Stop();
  if (UIPresenter* ui = App::mainUI()) ui->AddDemandRendering(kRenderingKey);
  co_await PlayBlocks(profile);
  SetPlaying(false);
  if (IKvuDashboard* d = dashboard()) d->Show(kDashboardKey, 0.5f);
  if (KvCamera* cam = mainCam(); cam && world && world->hero()) cam->SetTarget(world->hero(), 0.5f);
  if (cropBox && cropBox->isShown) cropBox->Hide(0.5f);
  // The demand is dropped a little after the end instead of at once, and the handle is kept so
  // that a script starting within that time can cancel it. The UI is fetched again inside because
  // it may have changed by then.
  demandRenderingRoutine = SceneObjectExtensions::RunAfter(this, 0.25f, [] {
    if (UIPresenter* ui = App::mainUI()) ui->RemoveDemandRendering(kRenderingKey);
  });
}

// The profile is taken by value so that its blocks outlive every handler awaited here. The flags
// are members, so nested calls share them: a Stop inside a sub script also ends the list that
// called it.
engine::Routine KvScriptPresenter::PlayBlocks(std::shared_ptr<const KvScriptProfile> profile) {
  if (!profile) co_return;
  for (const auto& block : profile->blocks) {
    if (stopFlag) break;
    if (!block) continue;
    // While skipping, only an EndIf gets through. In If (false), Talk, EndIf, Reward the talk is
    // passed over and the reward plays. An If inside the skipped part is not evaluated either, so
    // the first EndIf ends the skipping.
    if (skipFlag && !block->GetClass().IsA(KvScEndIf::StaticClass())) continue;
    auto it = handlers.find(&block->GetClass());
    if (it == handlers.end() || !it->second) {
      // A block class without a handler costs only that block; the list goes on.
      log::error("Not implemented yet: ", block->GetClass().name);
      continue;
    }
    co_await it->second(*block);
  }
}

// Reads the script member throughout, so it has to run before another entry point stores a new
// script. PlayScriptLines has no wait after it releases the playing count, and its callers come
// straight here.
void KvScriptPresenter::OnScriptDone() {
  if (rewardService)
    for (KvReward& reward : rewards) rewardService->ReceiveReward(reward, false);
  // Emptied once granted, so that no later play can hand out the same rewards again.
  rewards.clear();
  if (scriptService) scriptService->DoneScript(script.rule.code);
  // Only a quest script played in its Complete state finishes the quest; the done event fires
  // after that, so listeners see the quest service already told.
  if (script.rule.type == ScriptType::Quest && script.questState == KvQuestState::Complete && questService)
    questService->CompleteQuest(script.rule.code);
  if (world) world->eventBus().onScriptPlayDone.Fire(&script.rule);
}

engine::Routine KvScriptPresenter::PlayNpcScript(KvNpc& npc) {
  if (isPlaying() || !scriptService) co_return;
  std::unique_ptr<KvScript> chosen = scriptService->GetScript(npc);
  if (!chosen) co_return;
  // Held separately because the script may remove this very NPC; the reference npc could then be
  // dead by the time the talk is counted.
  std::shared_ptr<KvNpcDAO> dao = npc.dao;
  script = std::move(*chosen);
  if (!script.profile) {
    log::error("no script profile");
    co_return;
  }
  co_await PlayScriptLines();
  // Counted only after the blocks have played, so a busy presenter, no chosen script or a missing
  // profile leaves the count as it was.
  if (dao) ++dao->talkCount;
  OnScriptDone();
}

void KvScriptPresenter::PlayHeroScript(const RuleScript& rule) { StartRoutine(PlayHeroScriptRoutine(rule)); }

// The rule is taken by value because the caller's reference may be gone once the routine waits. A
// call while something plays is dropped, not queued, unlike PlayNoRuleScript, which waits its
// turn.
engine::Routine KvScriptPresenter::PlayHeroScriptRoutine(RuleScript rule) {
  if (isPlaying() || !scriptService) co_return;
  log::debug("play script:", rule.code);
  script = scriptService->GetHeroScript(rule);
  if (!script.profile) {
    log::error("no script profile");
    co_return;
  }
  co_await PlayScriptLines();
  OnScriptDone();
}

engine::Routine KvScriptPresenter::PlayNoRuleScript(std::shared_ptr<const KvScriptProfile> profile) {
  // One script at a time: the one playing keeps its record until its end step has read it.
  while (isPlaying()) co_await engine::WaitFrames{1};
  // With a quest state of None, neither the reward command nor OnScriptDone treats the profile as
  // a finished quest.
  script = KvScript{RuleScript{}, std::move(profile), KvQuestState::None};
  if (!script.profile) {
    log::error("no script profile");
    co_return;
  }
  co_await PlayScriptLines();
  OnScriptDone();
}

void KvScriptPresenter::OnEnemyDead() {
  KvArea* area = world ? world->area() : nullptr;
  // With three enemies the first two deaths leave 2 and 1 alive and stop here; the third leaves 0
  // and goes on.
  if (!area || area->AliveEnemyCount() > 0 || !scriptService) return;
  const RuleScript* rule = scriptService->GetCurrentHeroScript();
  if (!rule) return;
  // The rule is copied into the routine, since the service's pointer need not stay valid through
  // the delay.
  StartRoutine(DelayedHeroScript(WeakSelf<KvScriptPresenter>(), *rule));
}

// Static and given a weak reference because the presenter may be destroyed during the wait; no
// member may be touched before self has been asked again.
engine::Routine KvScriptPresenter::DelayedHeroScript(engine::Weak<KvScriptPresenter> self, RuleScript rule) {
  co_await engine::WaitSeconds{kHeroScriptDelay};
  KvScriptPresenter* p = self.Get();
  // A null hero covers a presenter that is gone, one without a world and a world without a hero. A
  // hero who died during the delay gets no script.
  KvHero* hero = p && p->world ? p->world->hero() : nullptr;
  if (!hero || hero->IsDead()) co_return;
  // The hero is told to stop first, so that an action begun in the fight does not run on into the
  // script.
  auto stop = std::make_shared<KvUnitAction>();
  stop->type = KvUnitActionType::Stop;
  hero->PlayAction(stop);
  co_await p->PlayHeroScriptRoutine(rule);
}

// Duration 0 takes the bars away at once, so none left from the area before stay over the new one.
void KvScriptPresenter::OnAreaStart() {
  if (cropBox) cropBox->Hide(0);
}

// An empty path or a missing service gives a null profile, which the other overload logs without
// playing anything. The profile is loaded during the call itself, so profilePath need not outlive
// it.
engine::Routine KvScriptPresenter::PlayNoRuleScript(const std::string& profilePath) {
  return PlayNoRuleScript(!profilePath.empty() && scriptService ? scriptService->LoadProfile(profilePath) : nullptr);
}

engine::Routine KvScriptPresenter::PlayTalkRoutine(KvUnit* unit, std::string text) {
  SetPlaying(true);
  // Hidden under a key of its own, apart from the one a script uses, so that a talk within a
  // script does not release the script's hold.
  if (IKvuDashboard* d = dashboard()) d->Hide(kTalkKey, 0);
  co_await PlaySimpleTalk(unit, text);
  SetPlaying(false);
  if (IKvuDashboard* d = dashboard()) d->Show(kTalkKey, 0);
}

engine::Routine KvScriptPresenter::PlaySimpleTalk(KvUnit* unit, std::string text) {
  std::string name = GetTalkerName(unit);
  KvuTalkBox* box = talkBoxPooler ? talkBoxPooler->GetTalkBalloon() : nullptr;
  // Without a balloon the routine ends before the camera has been moved, so there is nothing to
  // restore.
  if (!box) co_return;
  box->transform().setLocalPosition({0, 0, 0});
  KvCamera* cam = mainCam();
  WorldService* service = worldService.get();
  KvAreaPresenter* areaPresenter = service && service->presenters ? service->presenters->areaPresenter() : nullptr;
  // The area's own zoom is the base, or 1 without an area presenter. A base of 2 goes to 2.04 for
  // the talk and back to 2 after it.
  const float baseZoom = areaPresenter ? areaPresenter->currentZoom() : 1;
  std::vector<KvICamTarget*> previous;
  if (cam) {
    cam->Zoom(EaseType::easeInOutQuad, 0.3f, baseZoom * kTalkZoom);
    // SetTarget returns the targets it replaces; they are put back after the talk, so a talk
    // within a script does not lose the camera setting it found.
    previous = cam->SetTarget(unit, 0.5f);
  }
  co_await box->Play(unit, name, text, kTalkSpeed);
  // Asked for again because the camera seen before the wait may no longer be there.
  if ((cam = mainCam())) {
    cam->Zoom(EaseType::easeInOutQuad, 0.3f, baseZoom);
    cam->SetTargets(previous, 0.5f);
  }
}

// Builds the string key by unit type: code 12 gives "npc.12.name" for an NPC but "enemy.name.12"
// for an enemy, and the hero has one key without a code. Without a string service the key itself
// is returned; no unit or an unsupported type gives an empty name.
std::string KvScriptPresenter::GetTalkerName(KvUnit* unit) const {
  if (!unit) return "";
  const std::string code = std::to_string(unit->code());
  std::string key;
  switch (unit->type()) {
    case KvUnitType::Npc: key = "npc." + code + ".name"; break;
    case KvUnitType::Hero: key = "hero.name"; break;
    case KvUnitType::Object: key = "object.name." + code; break;
    case KvUnitType::Enemy: key = "enemy.name." + code; break;
    case KvUnitType::Pet: key = "pet.name." + code; break;
    default:
      log::error("Not supported: ", EnumName(unit->type()));
      return "";
  }
  return sb ? sb->Get(key) : key;
}

void KvScriptPresenter::PlaySimpleMonolog(const std::string& text) { StartRoutine(PlaySimpleMonologWait(text)); }

engine::Routine KvScriptPresenter::PlayMonologueRoutine(std::string text) {
  // The playing count and both events frame the monologue even when there is no box to show it, so
  // a listener that acts on the start also gets the done event.
  SetPlaying(true);
  if (world) world->eventBus().onMonologueStart.Fire();
  if (monologueBox) co_await monologueBox->Play(text, kMonologueSpeed);
  if (world) world->eventBus().onMonologueDone.Fire();
  SetPlaying(false);
}

// For enemies, objects, buildings and pets, key.no is compared with the unit's code, not its
// number in the area, and the first match wins. The remaining types go to the area's own look-up
// by key.
KvUnit* KvScriptPresenter::FindTargetUnit(const KvUnitKey& key) const {
  KvArea* area = world ? world->area() : nullptr;
  switch (key.type) {
    case KvUnitType::Enemy:
      if (!area) return nullptr;
      // Living enemies come first; a dead body of that code is returned only when none of them
      // matches.
      for (const auto& [no, enemy] : area->enemies)
        if (enemy && !enemy->IsDead() && enemy->code() == key.no) return enemy.get();
      for (const auto& enemy : area->deadBodies)
        if (enemy && enemy->code() == key.no) return enemy.get();
      return nullptr;
    case KvUnitType::Object:
      if (!area) return nullptr;
      for (const auto& [no, object] : area->objects)
        if (object && object->code() == key.no) return object.get();
      return nullptr;
    case KvUnitType::Building:
      if (!area) return nullptr;
      for (const auto& [no, building] : area->buildings)
        if (building && building->code() == key.no) return building.get();
      return nullptr;
    case KvUnitType::Pet:
      if (!world) return nullptr;
      for (const auto& pet : world->pets)
        if (pet && pet->code() == key.no) return pet.get();
      return nullptr;
    default:
      return area ? area->GetUnit(key) : nullptr;
  }
}

bool KvScriptPresenter::GetPos(const std::string& marker, float offsetX, float offsetY, KvVec& pos) const {
  KvArea* area = world ? world->area() : nullptr;
  if (!area) return false;
  KvVec at;
  bool found = false;
  size_t dash = marker.find('-');
  // A dash after the first character makes the text a unit key, and then neither marker names nor
  // room numbers are tried. A leading dash does not count.
  if (dash != std::string::npos && dash > 0) {
    // Text that cannot be read as a key may throw; that is treated like a unit that was not found.
    try {
      if (KvUnit* unit = area->GetUnit(KvUnitKey::From(marker))) {
        at = unit->pos();
        found = true;
      }
    } catch (const std::exception&) {
    }
    if (!found) log::error("can not found target: ", marker);
  } else if (area->GetMarkerPos(marker, at)) {
    found = true;
  } else {
    bool digits = !marker.empty();
    for (char ch : marker) digits = digits && std::isdigit(static_cast<unsigned char>(ch));
    const auto& rooms = area->bp().rooms;
    // At most 8 digits are converted, so std::stoul can neither overflow nor meet a non-digit.
    // Everything else becomes rooms.size(), which fails the range test. With 5 rooms "2" gives the
    // centre of rooms[2], while "7" and "" are logged as no position.
    size_t index = digits && marker.size() < 9 ? std::stoul(marker) : rooms.size();
    if (index < rooms.size()) {
      at = rooms[index].rect.center();
      found = true;
    } else {
      log::error("no position for marker: ", marker);
    }
  }
  if (!found) return false;
  // Written only on success, so a caller's value stays untouched when the marker names nothing.
  pos = KvVec{at.x + offsetX, at.y + offsetY};
  return true;
}

bool KvScriptPresenter::IsSatisfied(KvScIfCondition condition, KvScIfValueCondition valueCondition,
                                    const std::string& param, int value) const {
  // Each condition is reduced to one number, which is then compared. Material "52" with Ge and 3
  // holds for a stack of 5, since 5 >= 3. The two history conditions give 1 or 0, and a missing
  // service or stack counts as 0.
  int current = 0;
  // std::stoi throws on a param that is not a number. The error is logged and the condition counts
  // as not met, so the guarded blocks are skipped and the script goes on.
  try {
    switch (condition) {
      case KvScIfCondition::LastMenu: current = menBox ? menBox->lastMenuNo : 0; break;
      case KvScIfCondition::Material: {
        auto stack = materialService ? materialService->GetAtChest(std::stoi(param)) : nullptr;
        current = stack ? stack->amount : 0;
        break;
      }
      case KvScIfCondition::ActionHistory: {
        auto type = EnumParse<KvActionHistoryType>(param);
        if (!type) throw std::invalid_argument("no action history " + param);
        current = historyService && historyService->HasActionHistory(*type) ? 1 : 0;
        break;
      }
      case KvScIfCondition::ScriptHistory: {
        auto log = scriptService ? scriptService->GetLog(std::stoi(param)) : nullptr;
        current = log && log->count > 0 ? 1 : 0;
        break;
      }
      default: return false;
    }
  } catch (const std::exception& e) {
    log::error("If ", EnumName(condition), " '", param, "': ", e.what());
    return false;
  }
  switch (valueCondition) {
    case KvScIfValueCondition::Equal: return current == value;
    case KvScIfValueCondition::Lt: return current < value;
    case KvScIfValueCondition::Le: return current <= value;
    case KvScIfValueCondition::Ge: return current >= value;
    case KvScIfValueCondition::Gt: return current > value;
    // Has and NotExist look at the number alone and ignore value.
    case KvScIfValueCondition::Has: return current > 0;
    case KvScIfValueCondition::NotExist: return current == 0;
  }
  return false;
}

engine::Routine KvScriptPresenter::PlayIf(const KvScBlock* block) {
  const auto* b = static_cast<const KvScIf*>(block);
  // Sets the flag either way. PlayBlocks does not call this while skipping, so an inner If cannot
  // reopen a part that an outer one has closed.
  skipFlag = !IsSatisfied(b->condition.value(), b->valueCondition.value(), b->param.value(), b->value.value());
  co_return;
}

engine::Routine KvScriptPresenter::PlayIfAll(const KvScBlock* block) {
  const auto* b = static_cast<const KvScIfAll*>(block);
  // Only ever raises the flag: it is known to be false here, because a skipped IfAll is not
  // played. The first failed condition decides, and an empty list counts as met.
  for (const KvScIfData& c : b->conditions.value()) {
    if (!IsSatisfied(c.condition, c.valueCondition, c.param, c.value)) {
      skipFlag = true;
      break;
    }
  }
  co_return;
}

engine::Routine KvScriptPresenter::PlayEndIf(const KvScBlock*) {
  skipFlag = false;
  co_return;
}

engine::Routine KvScriptPresenter::PlayStop(const KvScBlock*) {
  // Takes effect when PlayBlocks reaches its next block. The closing steps still run, so a stopped
  // script is logged and its queued rewards are granted.
  stopFlag = true;
  co_return;
}

engine::Routine KvScriptPresenter::PlaySubScript(const KvScBlock* block) {
  const auto* b = static_cast<const KvScSubScript*>(block);
  const auto& ref = b->subScript.value();
  std::shared_ptr<const KvScriptProfile> sub =
      !ref.IsEmpty() && scriptService ? scriptService->LoadProfile(ref.name) : nullptr;
  if (!sub) {
    log::error("no sub script profile: '", b->subScript.value().name, "'");
    co_return;
  }
  const int code = b->code.value();
  // Plays inside the current script: no start or done event of its own, and its rewards join the
  // same queue.
  co_await PlayBlocks(sub);
  // Code 0 means the sub script is not logged; any other code is recorded as a play of its own,
  // which a ScriptHistory condition can test.
  if (code != 0 && scriptService) scriptService->DoneScript(code);
}

}  // namespace kv
