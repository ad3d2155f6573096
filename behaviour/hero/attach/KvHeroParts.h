// Small pieces of the hero's actor that show for a moment: the icon of a carried material, the
// level-up flash, the pickaxe swing while mining (on the hero's body) and the death marker.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "presentation/effect/KvSpritePooler.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class KvHero;

class KvHeroCarry : public engine::Component, public WiredObject {
public:
  static constexpr float kFade = 0.25f;

  engine::SpriteRenderer* matIcon = nullptr;
  LazyWired<KvSpritePooler> spritePooler{this};
  engine::RoutineHandle showRoutine;

  // Fades in from the icon's colour now, so a show right after a hide picks up where it was.
  void Show(int materialCode);
  void Hide();

protected:
  void Awake() override;

private:
  static engine::Routine FadeTo(engine::Weak<KvHeroCarry> self, engine::Color to, bool in);
};

class KvHeroLevelUp : public engine::Component {
public:
  static constexpr float kRise = 1;
  static constexpr float kFadeDelay = 0.5f;
  static constexpr float kFade = 0.5f;

  engine::Transform* anchor = nullptr;
  engine::SpriteRenderer* sprite = nullptr;

  void Play();

private:
  static engine::Routine Flash(engine::Weak<KvHeroLevelUp> self);
};

class KvHeroPickaxe : public engine::Component {
public:
  static constexpr const char* kPlayState = "Play";

  engine::Animator* animator = nullptr;
  engine::RoutineHandle routine;

  // Shown for speed x length seconds of game time.
  void Play(float speed, float length);
  void Stop();
};

class KvHeroRip : public engine::Component {
public:
  engine::Animator* animator = nullptr;

  void Boot(KvHero& hero);
  void PlayIdle();
  void PlayAppear();
  void Hide();
};

}  // namespace kv
