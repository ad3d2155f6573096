// The big-bang scene's presenter: the scene is opened on its own, so it starts the bean container
// itself (a failed bean is only logged), then plays the core's sequence once.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"

namespace kv {

class KvbCoreExp;

class KvBigBangPresenter : public engine::Component {
public:
  static constexpr const char* kSceneName = "BigBang";

  KvbCoreExp* coreExp = nullptr;

  void Display();
  bool finished() const { return finished_; }

protected:
  void Start() override;

private:
  static engine::Task<void> StartUp(engine::Weak<KvBigBangPresenter> self);
  static engine::Routine RunSequence(engine::Weak<KvBigBangPresenter> self);

  bool finished_ = false;
};

// Registers the scene under kSceneName: a camera over a black backdrop, the core with its idle and
// explosion clips, and the inactive dust-mote template.
void RegisterBigBangScene();

}  // namespace kv
