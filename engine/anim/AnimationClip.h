// AnimationClip: a run of sprite frames at a frame rate, looping or not, with named events placed at
// times in the clip. Clips come from a sprite sheet's description (the "clips" list the art tool
// writes: frames by sprite name, events by frame index) or are made in code.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

struct AnimationEvent {
  float time = 0;             // seconds into the clip
  std::string functionName;   // the receiver ("OnAnimEvent", "OnSoundFx", ...)
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

class AnimationClip {
public:
  std::string name;
  float frameRate = 8;
  bool loop = true;
  std::vector<SpritePtr> frames;
  std::vector<AnimationEvent> events;  // kept sorted by time

  // frames / frameRate; 0 without frames.
  float length() const;
  // The frame shown at a time (wrapped for a looping clip, held at the end otherwise); null without frames.
  SpritePtr SpriteAt(float time) const;
  void AddEvent(AnimationEvent e);

  static std::shared_ptr<AnimationClip> Make(std::string name, std::vector<SpritePtr> frames, float fps, bool loop);
  // The clips described in a sheet's description, cached per sheet; empty when the sheet or its
  // description is missing. A clip naming a missing sprite is logged and left out.
  static const std::vector<std::shared_ptr<AnimationClip>>& LoadAll(std::string_view sheetPath);
  // One clip of a sheet by name, or null.
  static std::shared_ptr<AnimationClip> Load(std::string_view sheetPath, std::string_view clipName);
  static void ClearCache();
};
using ClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
