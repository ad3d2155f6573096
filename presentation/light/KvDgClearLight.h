// One light of the dungeon-clear show: fades in, then drifts up and down around its place and
// flickers in strength, until its object is hidden. Random numbers come from the process-wide
// default generator: the show only decorates.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace kv {

class KvDgClearLight : public engine::Component {
public:
  static constexpr float kFadeInSeconds = 0.1f;
  static constexpr float kMaxStartDelay = 0.6f;

  // Starts the play routine afresh.
  void Show();

  engine::Transform* tf() const { return tf_; }
  engine::SpriteRenderer* rd() const { return rd_; }
  engine::Vec3 anchor() const { return anchor_; }

protected:
  // Place the light before adding the component: its local position then is its anchor.
  void Awake() override;

private:
  static engine::Routine Play(engine::Weak<KvDgClearLight> self);

  engine::Transform* tf_ = nullptr;
  engine::SpriteRenderer* rd_ = nullptr;
  engine::Vec3 anchor_{};
  engine::RoutineHandle playRoutine_;
};

}  // namespace kv
