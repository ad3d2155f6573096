// The world scene's cut-scene player. It plays one script at a time: each command block through the
// handler registered for the block's exact class, in list order, each handler's routine to its end.
// While a script, a presenter talk or a monologue plays, the world says so (the units skip their
// behaviour), the dashboard is hidden and taps page the balloons. At the end the dashboard returns,
// the camera follows the hero again, the bars slide out, queued rewards are granted and the play is
// logged.
//
// Entry points: an NPC's talk (PlayNpcScript), the hero's scripts on area start and after boot
// (onStartSceneScript) and after the last enemy of an area (OnEnemyDead), a profile without a rule,
// one balloon (PlayTalk) and one monologue (PlaySimpleMonolog).
//
// Commands register by class (RegisterHandler); the flow commands (If, IfAll, EndIf, Stop, SubScript)
// are registered here. A script whose profile is missing plays nothing and counts as no play: no
// talk count, no log entry, no quest completed, no done event.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"
#include "model/quest/KvQuestService.h"
#include "model/quest/KvRewardService.h"
#include "model/world/WorldService.h"
#include "presentation/world/KvIScriptPresenter.h"
#include "script/KvScript.h"
#include "script/profile/KvScFlowBlocks.h"
#include "script/service/KvScriptService.h"

namespace kv {

class BlinkPanel;
class IKvuDashboard;
class KvCamera;
class KvUnit;
class KvuInteractiveMenu;
class KvuMonologue;
class KvuScriptCropBox;
class KvuTalkBoxPooler;

class KvScriptPresenter : public engine::Component, public WiredObject, public KvIScriptPresenter {
public:
  static constexpr const char* kDashboardKey = "KvScriptPresenter";
  static constexpr const char* kTalkKey = "Talk";
  static constexpr const char* kRenderingKey = "script";
  static constexpr float kTalkSpeed = 30;
  static constexpr float kMonologueSpeed = 60;
  static constexpr float kTalkZoom = 1.02f;
  static constexpr float kHeroScriptDelay = 2;

  using Handler = std::function<engine::Routine(const KvScBlock&)>;

  KvuTalkBoxPooler* talkBoxPooler = nullptr;
  KvuScriptCropBox* cropBox = nullptr;
  KvuInteractiveMenu* menBox = nullptr;
  KvuMonologue* monologueBox = nullptr;
  // The screen-wide colour overlay of the fade command.
  BlinkPanel* fadePanel = nullptr;

  LazyWired<KvScriptService> scriptService{this};
  LazyWired<WorldService> worldService{this};
  LazyWired<StringBundleService> sb{this};
  LazyWired<KvQuestService> questService{this};
  LazyWired<KvMaterialService> materialService{this};
  LazyWired<KvHistoryService> historyService{this};
  LazyWired<KvRewardService> rewardService{this};

  World* world = nullptr;
  KvScript script;
  std::unordered_map<const BlockClass*, Handler> handlers;
  bool skipFlag = false;
  bool stopFlag = false;
  engine::RoutineHandle demandRenderingRoutine;
  std::vector<KvReward> rewards;

  // Replaces any handler of that exact class. By name: false when no block class has it.
  void RegisterHandler(const BlockClass& cls, Handler handler);
  bool RegisterHandler(std::string_view className, Handler handler);

  // KvIScriptPresenter
  void Boot(World& world) override;
  bool isPlaying() const override { return playing_ > 0; }
  bool hasMonologue() const override;
  void ReadMonologue() override;
  void OnTouch() override;
  void PlaySimpleMonolog(const std::string& text) override;
  engine::Routine PlayNpcScript(KvNpc& npc) override;

  void PlayHeroScript(const RuleScript& rule);
  void OnStartSceneScript(const RuleScript& rule) { PlayHeroScript(rule); }
  engine::Routine PlayHeroScriptRoutine(RuleScript rule);
  // Waits for a script, talk or monologue that plays to end, then plays the profile.
  engine::Routine PlayNoRuleScript(std::shared_ptr<const KvScriptProfile> profile);
  // The same by the profile's resource path ("Script/Script101").
  engine::Routine PlayNoRuleScript(const std::string& profilePath);
  // One balloon over the unit as a small cut-scene; not a script (no events, no log).
  engine::Routine PlayTalk(KvUnit& unit, const std::string& text) { return PlayTalkRoutine(&unit, text); }
  engine::Routine PlaySimpleTalk(KvUnit* unit, std::string text);
  engine::Routine PlaySimpleMonologWait(const std::string& text) { return PlayMonologueRoutine(text); }
  std::string GetTalkerName(KvUnit* unit) const;

  KvUnit* FindTargetUnit(const KvUnitKey& key) const;
  // The map position a marker names (a unit key's text, a marker of the area profile, a room index)
  // plus the offset; false when it names nothing.
  bool GetPos(const std::string& marker, float offsetX, float offsetY, KvVec& pos) const;
  bool IsSatisfied(KvScIfCondition condition, KvScIfValueCondition valueCondition, const std::string& param,
                   int value) const;

  KvCamera* mainCam() const;
  IKvuDashboard* dashboard() const;
  // The blocks of a profile by the loop's rules (skip, stop, handler look-up), without start or end.
  engine::Routine PlayBlocks(std::shared_ptr<const KvScriptProfile> profile);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  engine::Routine PlayScriptLines();
  engine::Routine PlayTalkRoutine(KvUnit* unit, std::string text);
  engine::Routine PlayMonologueRoutine(std::string text);
  void OnScriptDone();
  void OnEnemyDead();
  void OnAreaStart();
  void SetPlaying(bool on);

  engine::Routine PlayIf(const KvScBlock* block);
  engine::Routine PlayIfAll(const KvScBlock* block);
  engine::Routine PlayEndIf(const KvScBlock* block);
  engine::Routine PlayStop(const KvScBlock* block);
  engine::Routine PlaySubScript(const KvScBlock* block);

  static engine::Routine DelayedHeroScript(engine::Weak<KvScriptPresenter> self, RuleScript rule);

  int playing_ = 0;
};

}  // namespace kv
