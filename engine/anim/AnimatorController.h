// The animation state machine's data: a controller of named states, each playing a clip, and override
// sets that replace the controller's clips by clip name (one per template, alternatives by index).
// States change only when told (Play / CrossFade): there are no automatic transitions.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController;

// What an Animator runs: a controller, or an override set over one.
class RuntimeAnimatorController {
public:
  virtual ~RuntimeAnimatorController() = default;
  virtual const AnimatorController* controller() const = 0;
  // The clip to play for a state's clip.
  virtual ClipPtr Resolve(const ClipPtr& original) const = 0;
  std::string name;
};

class AnimatorController : public RuntimeAnimatorController,
                           public std::enable_shared_from_this<AnimatorController> {
public:
  struct State {
    std::string name;
    ClipPtr motion;
    float speed = 1;
  };

  // A controller with one state per name, each with an empty clip of the same name (the clips an
  // override set replaces). The first state is the default.
  static std::shared_ptr<AnimatorController> WithStates(const std::vector<std::string>& names);

  State& AddState(std::string stateName, ClipPtr motion);
  const State* FindState(std::string_view stateName) const;
  const std::vector<State>& states() const { return states_; }
  const State* defaultState() const { return states_.empty() ? nullptr : &states_[0]; }
  // Distinct clips of the states, in state order.
  std::vector<ClipPtr> animationClips() const;

  const AnimatorController* controller() const override { return this; }
  ClipPtr Resolve(const ClipPtr& original) const override { return original; }

private:
  std::vector<State> states_;
};

class AnimatorOverrideController : public RuntimeAnimatorController {
public:
  explicit AnimatorOverrideController(std::shared_ptr<AnimatorController> base) : base_(std::move(base)) {}
  // An override set whose clips are the sheet's clips of the same names as the base's clips.
  static std::shared_ptr<AnimatorOverrideController> FromSheet(std::shared_ptr<AnimatorController> base,
                                                                std::string_view sheetPath);

  // Replaces the base clip of that name (null removes the override).
  void SetOverride(std::string_view originalName, ClipPtr clip);
  // The override for the base clip of that name, else that base clip, else null.
  ClipPtr operator[](std::string_view originalName) const;
  // Every base clip with its override (null when not overridden), in base order.
  std::vector<std::pair<ClipPtr, ClipPtr>> GetOverrides() const;
  // True when the base has a clip of that name and it is overridden.
  bool HasOverride(std::string_view originalName) const;

  const AnimatorController* controller() const override { return base_.get(); }
  ClipPtr Resolve(const ClipPtr& original) const override;
  const std::shared_ptr<AnimatorController>& base() const { return base_; }

private:
  std::shared_ptr<AnimatorController> base_;
  std::vector<std::pair<std::string, ClipPtr>> overrides_;
};

}  // namespace engine
