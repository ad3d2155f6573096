// The aiming line an enemy shows before it shoots: placed once, on the frame after Play, from the
// owner's projectile anchor towards the target's body (starting the owner's radius out, 10 units
// long), faded in over 0.1 s, held, faded out over 0.1 s, then back to the pool after about
// guideSec + 0.05 s. It does not follow either unit after that.
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/world/WorldService.h"

namespace kv {

class KvUnit;
class PxLineDrawer;

class KvProjectileGuide : public GoItem, public WiredObject {
public:
  static constexpr float kFade = 0.1f;
  static constexpr float kLength = 10;

  PxLineDrawer* line = nullptr;
  float alpha = 0.5f;
  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};
  KvUnit* owner = nullptr;
  KvUnit* target = nullptr;
  float guideSec = 0;
  std::function<void(engine::Vec2)> onUpdateGuide;

  void Play(KvUnit* owner, KvUnit* target, float guideSec, std::function<void(engine::Vec2)> onUpdateGuide);
  void OnGoingIntoPool() override;

  // The end point of the drawn line, relative to the guide.
  engine::Vec2 lineEnd() const { return end_; }

protected:
  void Awake() override;

private:
  static engine::Routine Fade(engine::Weak<KvProjectileGuide> self);
  static engine::Routine PlaceNextFrame(engine::Weak<KvProjectileGuide> self);
  void Place();
  void ShowAlpha(float a);

  engine::Vec2 end_{};
  bool drawn_ = false;
};

}  // namespace kv
