// The passages: gates (and buildings that lead to an area) show whether they are open and take the
// hero on, locked gates want their key held up, portals are one-way exits that may close themselves,
// and the land switch opens a land of the village.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "model/area/KvAreaKey.h"
#include "presentation/unit/KvUnitCoreDecorator.h"

namespace engine {
class Animator;
class Light2D;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class KvEventBus;
class KvHeroRadar;

class KvUnitDcGate : public KvUnitCoreDecorator {
public:
  // Shown while closed, and while open.
  engine::GameObject* lockObject = nullptr;
  engine::GameObject* effect = nullptr;
  KvHeroRadar* radar = nullptr;
  KvAreaKey targetArea;
  bool isOpen = false;

  void OnBoot() override;
  void OnReturn() override;
  void OnTouch(KvHero& hero) override;
  void Refresh(bool force);
  // 0 for a building; for an object 2 when locked, else 1 when it ignores the entry check, else 0.
  int GateParam() const;
  void GateStep(KvHero& hero);

protected:
  void Awake() override;
  void OnDisable() override;

private:
  void OnRadar(KvHero* hero);
  void Unsubscribe();
  KvEventBus* bus_ = nullptr;
};

class KvUnitDcLockedGate : public KvUnitCoreDecorator {
public:
  engine::Animator* animator = nullptr;
  // Opens without the area-entry check.
  bool ignoreEnterCheck = false;
  KvHeroRadar* radar = nullptr;
  KvAreaKey targetArea;
  bool isOpen = false;
  bool isOpening = false;

  void OnBoot() override;
  void OnReturn() override;
  void OnTouch(KvHero& hero) override;
  void KeyStep(KvHero& hero);

protected:
  void Awake() override;
  void OnDisable() override;

private:
  void OnRadar(KvHero* hero);
  void Unsubscribe();
  static engine::Routine NeedKey(engine::Weak<KvUnitDcLockedGate> self, int key, int target);
  KvEventBus* bus_ = nullptr;
};

class KvUnitDcPortal : public KvUnitCoreDecorator {
public:
  float range = 0.05f;
  bool isLocked = false;
  engine::Light2D* light2D = nullptr;
  bool needDeath = false;
  engine::Color baseColor{1, 1, 1, 1};

  void OnBoot() override;
  void OnReturn() override;
  void OnTouch(KvHero& hero) override;
  void CloseCheck();

protected:
  void Awake() override;

private:
  static engine::Routine Die(engine::Weak<KvUnitDcPortal> self);
  void FadeLight(float from, float to);
  KvEventBus* bus_ = nullptr;
};

class KvUnitDcSwitch : public KvUnitCoreDecorator {
public:
  engine::Animator* animator = nullptr;

  // Whether the village's land `act` is open.
  static bool Unlocked(int act);
  void OnBoot() override;
  void OnReturn() override;
  void OnTouch(KvHero& hero) override;

protected:
  void OnDisable() override { ReleaseHold(); }

private:
  static engine::Routine Switch(engine::Weak<KvUnitDcSwitch> self);
  // A switch taken away while the land opens must not leave the hero held for good.
  void ReleaseHold();
  bool holding_ = false;
};

}  // namespace kv
