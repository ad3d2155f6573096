// Animator: runs a state of its controller on a sprite renderer (its own object's, else the first
// one below it), advancing by scaled frame time x speed in its Update, and fires the clip's events
// as the play head passes them: once per loop, on the frame whose step reaches the event's time.
//
// Events go to listeners added with AddEventListener and to every AnimationEventReceiver component
// on the animator's object, in that order. A listener that plays another state stops the rest of the
// old state's events of that frame.
// CrossFade switches at once: sprite frames cannot be blended.
#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace engine {

class SpriteRenderer;

class AnimationEventReceiver {
public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

struct AnimatorStateInfo {
  std::string name;
  float length = 0;          // seconds of the clip
  float normalizedTime = 0;  // time / length; the integer part counts loops
  float time = 0;            // seconds played
  bool loop = false;
  bool valid = false;
};

class Animator : public Component {
public:
  static constexpr float kKeepTime = std::numeric_limits<float>::quiet_NaN();

  float speed = 1;
  // Sprites are written here; when null, the object's own or first child sprite renderer (found once).
  SpriteRenderer* target = nullptr;

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Installs a clip set; the playing state keeps its name and time and shows the new set's clip.
  // With no state playing yet, the default state starts.
  void setRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c);

  // Plays a state from normalizedTime (0 start, 1 end). Without a time: a new state starts from 0 and
  // the playing one goes on. An unknown state is logged and nothing changes.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  void CrossFade(std::string_view state, float transitionDuration, int layer = -1,
                 float normalizedTime = kKeepTime);
  bool HasState(std::string_view state) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // The clip the current set gives for a state (null for an unknown state).
  ClipPtr ClipOf(std::string_view state) const;

  // Advances by dt seconds (times speed and the state's speed); Update calls it with the frame time.
  void Step(float dt);

  int AddEventListener(std::function<void(const AnimationEvent&)> fn);
  void RemoveEventListener(int id);

protected:
  void Update() override;

private:
  void Start(const AnimatorController::State* s, float normalizedTime);
  void Apply();
  void Fire(const AnimationEvent& e);
  SpriteRenderer* Target();

  std::shared_ptr<RuntimeAnimatorController> controller_;
  const AnimatorController::State* state_ = nullptr;
  ClipPtr clip_;
  double time_ = 0;
  bool endFired_ = false;
  uint64_t playId_ = 0;
  bool searched_ = false;
  std::vector<std::pair<int, std::function<void(const AnimationEvent&)>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
