// The hero's 14 action handlers. Each sets the hero's state (which drives its animation), waits for
// clip lengths, fixed times or other routines, and calls into the model, the weapon attacks, the
// skills, the script player, the popups and the world. Missing targets end an action at once.
#pragma once
#include <memory>

#include "behaviour/attack/KvIWpAttack.h"
#include "behaviour/hero/action/KvIHaHandler.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/player/KvPlayerService.h"
#include "model/rules/RuleService.h"
#include "model/world/WorldService.h"

namespace kv {

class KvArea;
class KvHero;
class World;

template <KvUnitActionType T>
class KvHaHandlerOf : public KvIHaHandler {
public:
  KvUnitActionType type() const override { return T; }
};

class KvHaWalkHandler : public KvHaHandlerOf<KvUnitActionType::Walk> {
public:
  static constexpr float kStep = 0.03f;
  static constexpr float kMinRange = 0.1f;
  // How far in front of a unit's gate point, on the hero's side, a walk to that unit ends.
  static constexpr float kFrontOfGate = 0.5f;
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
  // Worked out again at every step, so a moving unit is followed.
  static KvVec TargetOf(const KvHero& hero, const KvUnitAction& action);

  KvHeroActor* actor = nullptr;
  KvUnitActionPtr action;
};

class KvHaStopHandler : public KvHaHandlerOf<KvUnitActionType::Stop> {
public:
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
};

class KvHaAttackHandler : public KvHaHandlerOf<KvUnitActionType::Attack1> {
public:
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
  void OnAnimEvent(const std::string& key) override;

  std::shared_ptr<KvIWpAttack> attackHandler;
};

class KvHaPickaxeHandler : public KvHaHandlerOf<KvUnitActionType::Pickaxe>, public WiredObject {
public:
  LazyWired<RuleService> ruleService{this};
  LazyWired<KvPlayerService> playerService{this};

  KvHaPickaxeHandler();
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
  // One mining hit on the action's resource, when it still stands inside the hero's radar.
  void OnAnimEvent(const std::string& key) override;

  KvHeroActor* actor = nullptr;
  KvUnitActionPtr action;
};

class KvHaTalkHandler : public KvHaHandlerOf<KvUnitActionType::Talk> {
public:
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
};

// State, the state's clip length, Idle.
class KvHaJumpHandler : public KvHaHandlerOf<KvUnitActionType::Jump> {
public:
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
};
class KvHaDoingHandler : public KvHaHandlerOf<KvUnitActionType::Doing> {
public:
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
};
// Lasts 80 % of the Hurt clip; the actor refuses orders while the state is Hurt.
class KvHaHurtHandler : public KvHaHandlerOf<KvUnitActionType::Hurt> {
public:
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
};

// param1 milliseconds.
class KvHaWaitHandler : public KvHaHandlerOf<KvUnitActionType::Wait> {
public:
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
};

// Carries material param1 for a second.
class KvHaCarryIdleHandler : public KvHaHandlerOf<KvUnitActionType::CarryIdle> {
public:
  static constexpr float kCarryTime = 1;
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
};

// param1: the destination's area code; param2: 0 checks the way, 2 refuses it as locked, any other
// value lets the hero through.
class KvHaEnterAreaHandler : public KvHaHandlerOf<KvUnitActionType::EnterArea>, public WiredObject {
public:
  LazyWired<StringBundleService> sb{this};

  KvHaEnterAreaHandler();
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
};

// Opens the popup of type param1, not waited for.
class KvHaPopupHandler : public KvHaHandlerOf<KvUnitActionType::Popup> {
public:
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
};

class KvHaWrapUpHandler : public KvHaHandlerOf<KvUnitActionType::WrapUp>, public WiredObject {
public:
  LazyWired<StringBundleService> sb{this};

  KvHaWrapUpHandler();
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
};

class KvHaSkillHandler : public KvHaHandlerOf<KvUnitActionType::Skill1>, public WiredObject {
public:
  LazyWired<RuleService> ruleService{this};

  KvHaSkillHandler();
  engine::Routine Run(KvHeroActor& actor, KvUnitActionPtr action) override;
};

}  // namespace kv
