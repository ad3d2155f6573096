// The tutorial dungeon's lessons: the first mineable resource, enemy and tutorial objects the hero
// targets teach what to do once the hero comes near. A lesson with a card pauses the world while the
// tutorial popup shows it; then the "touch" hint stays until the hero acts or a popup opens. A lesson
// shows until its action-history flag is recorded (the popup records it when it closes).
//
// Booted by the area presenter; it listens only when the world boots in the tutorial dungeon, and
// stops for good once that area ends.
#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/setting/SettingService.h"
#include "model/history/KvHistoryService.h"
#include "model/unit/KvUnitType.h"
#include "model/world/WorldService.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/hint/IKvuTutorialMessage.h"

namespace kv {

class KvUnit;
class KvuPopups;

class KvTutorialPresenter : public engine::Component, public WiredObject, public KvIAreaSubPresenter {
public:
  struct Lesson {
    KvActionHistoryType type = KvActionHistoryType::None;
    float threshold = 0;
    bool popupFirst = false;
  };
  static constexpr int kTutorialResource = 31;
  static constexpr int kTutorialGate = 223;
  static constexpr int kTutorialLight = 305;
  static constexpr float kApproachPause = 0.25f;
  static constexpr float kActCheck = 0.1f;

  LazyWired<KvHistoryService> historyService{this};
  LazyWired<WorldService> worldService{this};
  LazyWired<SettingService> settingService{this};
  IKvuTutorialMessage* messageBox = nullptr;
  // The world scene's popups, where the lesson cards open; none: a card lesson goes straight to its hint.
  KvuPopups* popups = nullptr;
  engine::RoutineHandle tutorialRoutine;

  void Boot(World& world) override;
  void OnHeroTarget(KvUnit* target);
  void OnAreaEnd();
  bool listening() const { return listening_; }

  // The lesson a target teaches; none for anything else.
  static std::optional<Lesson> LessonFor(const KvUnit& target);

protected:
  void OnDestroy() override;

private:
  bool InTutorial() const;
  void HideHint();
  void StopLesson();
  static engine::Routine LessonRoutine(engine::Weak<KvTutorialPresenter> self, Lesson lesson, KvUnitKey target);
  // The hero acted (attacks or mines) or some popup is open.
  bool HeroActed() const;

  World* world_ = nullptr;
  bool listening_ = false;
};

}  // namespace kv
