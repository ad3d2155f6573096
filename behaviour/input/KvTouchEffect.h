// The tap ripple: KvTouchEffectBox hands out pooled copies of its (inactive) ripple template and plays
// each where the player tapped; a KvTouchEffect plays its animator's "Play" state and goes back to its
// pool after 0.3 s of game time.
//
// The ripple lives on a canvas, not in the world: its animator writes the frames to a switched-off
// sprite renderer and the ripple's image shows them.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"

namespace kv {

class KvTouchEffect : public GoItem, public WiredObject {
public:
  static constexpr float kLifeTime = 0.3f;
  static constexpr const char* kPlayState = "Play";

  engine::Animator* animator = nullptr;
  engine::Image* image = nullptr;
  LazyWired<GoPooler> goPooler{this};

  // At pos (canvas units in the box), from the clip's start.
  void Play(engine::Vec2 pos);
  void OnGoingIntoPool() override;

protected:
  void Awake() override;
  void LateUpdate() override;

private:
  static engine::Routine ReturnAfter(engine::Weak<KvTouchEffect> self, float seconds);
  engine::RoutineHandle returnRoutine_;
};

class KvTouchEffectBox : public engine::Component, public WiredObject {
public:
  KvTouchEffect* effect = nullptr;  // the template, kept inactive
  LazyWired<GoPooler> goPooler{this};

  // A ripple at pos (canvas units in the box); null when the pool could not make one.
  KvTouchEffect* AddEffect(engine::Vec3 pos);

protected:
  void Awake() override;
};

}  // namespace kv
