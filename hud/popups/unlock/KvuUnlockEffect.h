// The converging circles played while an unlock is bought: 20 pooled circles fly from a ring of radius
// about 400 to the centre while a white cover fades in over 2 s.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace kv {

class KvuUnlockEffectCircle : public GoItem, public WiredObject {
public:
  LazyWired<GoPooler> goPooler{this};
  engine::Image* image = nullptr;
  std::vector<engine::SpritePtr> circles;

  void Display(float x, float y, float duration);

private:
  static engine::Routine FlyLoop(engine::Weak<KvuUnlockEffectCircle> self, engine::Vec2 from, float duration);
  static engine::Routine FrameLoop(engine::Weak<KvuUnlockEffectCircle> self, float duration);
};

class KvuUnlockEffect : public engine::Component, public WiredObject {
public:
  static constexpr float kDuration = 2;
  static constexpr int kCircles = 20;
  static constexpr float kRadius = 400;
  static constexpr float kCircleDuration = 0.6f;

  LazyWired<GoPooler> goPooler{this};
  std::string circleTemplate;  // template path
  engine::Image* rect = nullptr;
  engine::Canvas* canvas = nullptr;
  int spawned = 0;  // circles of the last play

  void Play();

protected:
  void Awake() override;

private:
  static engine::Routine PlayLoop(engine::Weak<KvuUnlockEffect> self);
};

}  // namespace kv
