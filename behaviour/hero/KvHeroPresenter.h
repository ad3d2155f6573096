// The world scene's hero presenter: makes the hero's actor and connects it to the player and the
// world. Joystick moves become short walks of the hero model, a release a stop, a tap an act on the
// current target; each area gets its camera area and pad opacity, and the hero walks in through the
// gate it arrived by. It shows the low-life alert under 15 life, opens the hero and new-skill popups
// from B and K in dungeons, and reacts to level-ups, potions, stat changes and mining hits that do no
// damage.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/setting/SettingService.h"
#include "foundation/sound/SoundService.h"
#include "model/hero/KvHeroService.h"
#include "model/world/WorldService.h"
#include "presentation/decor/KvIHeroControl.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

class KvCamera;
class KvHero;
class KvHeroActor;
class KvIScriptPresenter;
class KvTouchEffectBox;
class KvuTouchPad;

class KvHeroPresenter : public engine::Component,
                        public WiredObject,
                        public KvIWorldPartPresenter,
                        public KvIHeroControl {
public:
  static constexpr float kStickLead = 0.5f;
  static constexpr float kLifeAlertHp = 15;
  static constexpr float kLifeAlertCheck = 0.2f;
  static constexpr float kInteractionDelay = 0.8f;
  static constexpr float kNavOnDelay = 0.1f;
  static constexpr float kRenderingRelease = 0.25f;
  static constexpr float kPickaxeStopDelay = 0.2f;
  static constexpr float kPotionDelay = 1;
  static constexpr float kWalkInRange = 0.1f;
  // How far from a gate's front the walk-in looks for walkable ground.
  static constexpr float kWalkInReach = 2;
  static constexpr int kPickaxeMessageEvery = 3;
  // The camera area keeps this many tiles of the blueprint's rim out of view.
  static constexpr float kCamRim = 2;
  static constexpr const char* kRenderingKey = "hero";

  // Scene wiring.
  KvTouchEffectBox* touchEffectBox = nullptr;
  KvuTouchPad* touchPad = nullptr;

  LazyWired<WorldService> worldService{this};
  LazyWired<GoPooler> goPooler{this};
  LazyWired<SoundService> soundService{this};
  LazyWired<SettingService> settingService{this};
  LazyWired<KvHeroService> heroService{this};

  KvHeroActor* actor = nullptr;
  bool movingArea = false;
  bool hold = false;
  void SetHold(bool on) override { hold = on; }
  bool IsHeld() const override { return hold; }
  engine::RoutineHandle lifeAlertRoutine;
  int pickAxeZeroAttackCount = 0;
  engine::RoutineHandle intervalRoutine;

  KvHero* hero() const;
  IWorldPresenter* presenters() const;
  KvCamera* mainCam() const;
  KvIScriptPresenter* scripPresenter() const;
  KvuTouchPad* pad() const { return touchPad; }
  World* world() const { return world_; }

  void Boot(World& world) override;
  void ReadyCam();
  void ReadyPad();
  void RefreshAttackRange();
  void RefreshAura();
  void HidePad();
  void ShowPad();
  void StopAction();
  void WalkIn(KvUnit* gate);
  bool CanMove() const;
  bool IsDungeon() const;
  bool NeedLifeAlert() const;
  void ShowLifeAlert();

  // The joystick's callbacks.
  void OnTouchPadMove(engine::Vec3 direction);
  void OnTouchPadDone();
  void OnTouch(engine::Vec3 canvasPos);

  void OnAreaStart(KvAreaKey from, KvAreaKey to, KvUnit* gate);
  void OnAreaEnd(KvAreaKey from, KvAreaKey to);
  void OnChangeState(KvUnitState from, KvUnitState to);
  void OnAttack(KvDamageSet* damageSet);
  void OnHeroDead();
  void OnLevelUp();
  void OnPotionDrink(KvPotion* potion);
  void OnPotionGet(KvPotion* potion);
  void OnSettingUpdate(Setting& setting);

protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  static engine::Routine LifeAlertRoutine(engine::Weak<KvHeroPresenter> self);
  bool AnyPopupOpen() const;
  void Unsubscribe();

  World* world_ = nullptr;
  engine::Weak<KvHeroActor> actorRef_;
  int settingListener_ = 0;
};

}  // namespace kv
