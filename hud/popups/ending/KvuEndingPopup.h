// The game's ending: full-screen scenes played one after another, then the "review.1" message and the
// store review prompt, then the popup closes and the calm music plays. Pictures move by two kinds of
// items: a slow pan and a drift that moves in jumps of whole steps.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "foundation/scene/ease/Ease.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Animator;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace kv {

class KvuAlerts;
class TransitionPanel;

class KvuEndingItem : public engine::Component {
public:
  virtual void Ready() {}
  virtual void Stop() {}
  virtual void Play() {}
};

class KvuEndingKenBurns : public KvuEndingItem {
public:
  void Ready() override;
  void Stop() override;
  void Play() override;

  EaseType easeType = EaseType::linear;
  engine::Vec2 toPos;
  float duration = 5;
  engine::RectTransform* rt = nullptr;
  engine::Vec2 basePos;
  engine::RoutineHandle movingRoutine;

protected:
  void Awake() override;
};

class KvuEndingMoving : public KvuEndingItem {
public:
  // Where the drift puts the item relative to its base for an offset: whole steps only.
  static engine::Vec2 Stepped(engine::Vec2 offset, int step);

  void Ready() override;
  void Stop() override;
  void Play() override;

  engine::Vec2 speed{0, -1};
  int step = 5;
  engine::Vec2 basePos;
  engine::RectTransform* rt = nullptr;
  engine::RoutineHandle moveRoutine;
  engine::Vec2 offset;

protected:
  void Awake() override;

private:
  static engine::Routine Drift(engine::Weak<KvuEndingMoving> self);
};

class KvuEndingScene : public engine::Component {
public:
  virtual engine::Routine Play();
  virtual void Ready() {}
  // Every item below the scene, taken when it starts.
  void CollectItems();
  std::vector<KvuEndingItem*> items;
  engine::Canvas* canvas = nullptr;
};

class KvuEndingSceneBase : public KvuEndingScene {
public:
  engine::Routine Play() override;
  void Ready() override;

  float duration = 5;
  bool hideAfterPlay = true;
  engine::CanvasGroup* cg = nullptr;

private:
  static engine::Routine PlayLoop(engine::Weak<KvuEndingSceneBase> self);
};

class KvuEndingScene1 : public KvuEndingScene {
public:
  engine::Routine Play() override;
  void Ready() override;

  engine::Animator* hero = nullptr;
  engine::Image* foreGround = nullptr;

private:
  static engine::Routine PlayLoop(engine::Weak<KvuEndingScene1> self);
};

class KvuEndingPopup : public PopupBase {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::Ending); }
  void OnDisplay(const std::any& param) override;
  bool Hide() override;

  std::vector<KvuEndingScene*> scenes;
  TransitionPanel* transitionPanel = nullptr;
  engine::CanvasGroup* anchor = nullptr;
  KvuAlerts* alerts = nullptr;
  engine::RoutineHandle playRoutine;
  // How far the play routine has gone: the index of the scene playing, then past the last.
  int playing = -1;
  bool hiding = false;

private:
  static engine::Routine PlayLoop(engine::Weak<KvuEndingPopup> self);
  void BaseHide() { PopupBase::Hide(); }
};

}  // namespace kv
