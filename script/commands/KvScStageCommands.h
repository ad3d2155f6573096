// The commands that stage a scene: move, turn and animate units, let the hero touch one, steer the
// camera, frame or colour the screen, play a sound or wait.
#pragma once
#include <string>
#include <vector>

#include "areagen/block/BlockValue.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvVec.h"
#include "foundation/scene/ease/Ease.h"
#include "model/unit/KvUnitState.h"
#include "model/unit/KvUnitType.h"
#include "script/profile/KvScBlock.h"

namespace kv {

class KvScriptPresenter;

// One step of a Set State command.
struct KvScSetStateData {
  // Seconds to wait before this step, counted from the previous one; zero or less applies it at
  // once.
  float delay = 0;
  // The number of a KvUnitState value, cast without a range check, so it must match that enum.
  int state = 0;
  KV_RECORD(KvScSetStateData, delay, state)
};

class KvScWait : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Wait"};
  BlockParameter<float> duration{0};
  KV_BLOCK(KvScWait, KvScBlock, duration)
};

// Puts the unit at the marker's position plus offset in one step, without walking.
class KvScSetPosition : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Set Position"};
  BlockParameter<KvUnitKey> target;
  BlockParameter<std::string> marker;
  BlockParameter<KvVec> offset;
  KV_BLOCK(KvScSetPosition, KvScBlock, target, marker, offset)
};

// Sends the unit walking to a marker. The marker is resolved again during the walk, so the goal
// may move.
class KvScWalkTo : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Walk To"};
  BlockParameter<KvUnitKey> target;
  BlockParameter<std::string> marker;
  BlockParameter<KvVec> offset;
  // When false the script goes on while the unit is still walking; the collider and the final
  // facing are still handled at the end of the walk.
  BlockParameter<bool> waitToDone{true};
  // Applied once the walk has ended; None keeps the side the unit faces by then.
  BlockParameter<KvUnitFaceSide> lastFaceSide{KvUnitFaceSide::None};
  KV_BLOCK(KvScWalkTo, KvScBlock, target, marker, offset, waitToDone, lastFaceSide)
};

class KvScFaceSide : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Face Side"};
  BlockParameter<KvUnitKey> target;
  BlockParameter<KvUnitFaceSide> side{KvUnitFaceSide::Left};
  KV_BLOCK(KvScFaceSide, KvScBlock, target, side)
};

class KvScCamTarget : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Cam Target"};
  // These replace the camera's targets as one list; keys that match no unit are skipped.
  BlockParameter<std::vector<KvUnitKey>> targets;
  BlockParameter<float> easing{0};
  KV_BLOCK(KvScCamTarget, KvScBlock, targets, easing)
};

class KvScScreenCrop : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Screen Crop"};
  BlockParameter<bool> show{true};
  // Read only when the bars are shown; hiding them uses the duration alone.
  BlockParameter<int> height{840};
  BlockParameter<float> duration{1};
  KV_BLOCK(KvScScreenCrop, KvScBlock, show, height, duration)
};

// Fades a coloured overlay from one alpha to another and holds the script until the fade is over.
// With the defaults both alphas are 1, so the block keeps the screen black for a second and leaves
// the overlay up.
class KvScFadeScreen : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Fade Screen"};
  BlockParameter<BlockColor> color{BlockColor{0, 0, 0, 1}};
  BlockParameter<float> fromAlpha{1};
  BlockParameter<EaseType> easeType{EaseType::easeOutQuad};
  BlockParameter<float> duration{1};
  // Zero or less also removes the overlay after the fade; a higher value leaves it for a later
  // Fade Screen to clear.
  BlockParameter<float> toAlpha{1};
  KV_BLOCK(KvScFadeScreen, KvScBlock, color, fromAlpha, easeType, duration, toAlpha)
};

class KvScSoundEffect : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Sound Effect"};
  BlockParameter<std::string> sound;
  KV_BLOCK(KvScSoundEffect, KvScBlock, sound)
};

class KvScJump : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Jump"};
  BlockParameter<KvUnitKey> target;
  // Number of jumps, which also multiplies the waiting time: the default 0 makes the command end
  // without waiting.
  BlockParameter<int> count{0};
  BlockParameter<std::string> soundFx;
  KV_BLOCK(KvScJump, KvScBlock, target, count, soundFx)
};

class KvScDoing : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Doing"};
  // Must name the hero; for another unit the command logs an error and does nothing.
  BlockParameter<KvUnitKey> target;
  BlockParameter<std::string> soundFx;
  KV_BLOCK(KvScDoing, KvScBlock, target, soundFx)
};

// Plays an animation on the unit's body a number of times, without setting the unit's own state as
// Set State does.
class KvScAnimation : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Animation"};
  BlockParameter<KvUnitKey> target;
  BlockParameter<KvUnitState> state{KvUnitState::None};
  BlockParameter<int> count{0};
  BlockParameter<std::string> soundFx;
  // When false the animation runs on by itself while the script continues.
  BlockParameter<bool> waitForDone{true};
  // When true the body is left in this animation after the last round instead of returning to
  // Idle.
  BlockParameter<bool> stayAnim{false};
  KV_BLOCK(KvScAnimation, KvScBlock, target, state, count, soundFx, waitForDone, stayAnim)
};

// Runs its steps in list order and holds the script until the last one has been applied.
class KvScSetState : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Set State"};
  BlockParameter<KvUnitKey> target;
  BlockParameter<std::vector<KvScSetStateData>> states;
  KV_BLOCK(KvScSetState, KvScBlock, target, states)
};

// Triggers the target's own reaction to being targeted by the hero; the command doesn't wait for
// what follows from it.
class KvScTouch : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Touch"};
  BlockParameter<KvUnitKey> target;
  KV_BLOCK(KvScTouch, KvScBlock, target)
};

class KvScCarry : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Carry"};
  // Passed to the hero's carry part to select what is shown.
  BlockParameter<int> code{0};
  KV_BLOCK(KvScCarry, KvScBlock, code)
};

// Needs no parameters, since it acts on the hero alone: it hides the load and returns the body to
// Idle.
class KvScCarryHide : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Carry Hide"};
  KV_BLOCK(KvScCarryHide, KvScBlock)
};

// The presenter must outlive the handlers registered here, because they keep a plain pointer to
// it.
void RegisterStageCommands(KvScriptPresenter& p);

}  // namespace kv
