// The decorators of chests and props: what a chest, the village storage chest, a pack, a moving disk,
// a bomb, a half-transparent prop and a prop of random looks do on their bodies. Values are read anew
// from the object's record on every use.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "foundation/scene/ease/Ease.h"
#include "presentation/unit/KvUnitCoreDecorator.h"

namespace engine {
class Animator;
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class KvHero;
class KvHeroRadar;

// A chest of a dungeon room: walked to, opened with its key when it needs one, its rewards dropped.
class KvUnitDcChest : public KvUnitCoreDecorator {
public:
  engine::Animator* animator = nullptr;
  // Shown while closed.
  engine::GameObject* light = nullptr;
  engine::Collider2D* collider = nullptr;
  bool isOpening = false;

  void OnBoot() override;
  void OnTouch(KvHero& hero) override;
  void StartOpen();

private:
  static engine::Routine Open(engine::Weak<KvUnitDcChest> self);
};

// The village storage chest: opens the chest popup.
class KvUnitDcMatChest : public KvUnitCoreDecorator {
public:
  engine::Animator* animator = nullptr;
  bool isOpening = false;

  void OnBoot() override;
  void OnTouch(KvHero& hero) override;

private:
  static engine::Routine PopupRoutine(engine::Weak<KvUnitDcMatChest> self);
};

class KvUnitDcPack : public KvUnitCoreDecorator {
public:
  engine::SpriteRenderer* target = nullptr;
  std::vector<engine::SpritePtr> sprites;

  void OnBoot() override;
};

// A trap that slides along its key points by the world clock, so disks of one timing move in step.
class KvUnitDcDisk : public KvUnitCoreDecorator {
public:
  std::vector<engine::Vec2> keyPoints;
  EaseType easeType = EaseType::easeInOutQuad;
  float duration = 1;
  bool loop = true;
  engine::Transform* core = nullptr;
  std::vector<engine::Vec2> points;

  void OnBoot() override;
  // The local point of the moving part at world time t (before the trap's offset).
  engine::Vec2 PointAt(float t) const;

protected:
  void Update() override;
};

// Arms when the hero comes near: walks on its "Sp1" clip and goes off 1.2 s later.
class KvUnitDcBomb : public KvUnitCoreDecorator {
public:
  static constexpr float kFuse = 1.2f;
  KvHeroRadar* radar = nullptr;
  bool alert = false;

  void OnBoot() override;
  void OnReturn() override;

private:
  void OnHeroEnter(KvHero* hero);
  static engine::Routine Fuse(engine::Weak<KvUnitDcBomb> self);
};

class KvUnitDcAlpha : public KvUnitCoreDecorator {
public:
  float opacity = 0.5f;
  engine::Color OnSetColor(engine::Color c) override { return {c.r, c.g, c.b, opacity}; }
};

// Shows one of its direct children, chosen anew for each unit bound.
class KvUnitDcRandomCore : public KvUnitCoreDecorator {
public:
  bool ready = false;

  void OnBoot() override { Refresh(); }
  void OnReturn() override { ready = false; }
  void Refresh();

protected:
  void Awake() override { Refresh(); }
};

}  // namespace kv
