// Per-animation clock: each Run advances elapsed time by one frame (scaled game time or real time)
// and returns the eased progress. Completion latches: the first IsPlaying/IsDone that finds the
// progress complete sets isDone but still answers "playing", so a loop over IsPlaying writes its end
// value on two consecutive frames and completes on the frame after.
#pragma once
#include "foundation/scene/ease/Ease.h"

namespace kv {

class EaseRunner {
public:
  EaseRunner(EaseType easeType, float duration) : duration(duration), easeType(easeType) {}

  // Advances by the frame's delta and returns Ease::Run(easeType, 0, 1, process), not clamped.
  float Run(bool scaled = true);
  bool IsPlaying();
  bool IsDone();

  float duration = 1;
  float deltaTimes = 0;
  float process = 0;
  EaseType easeType = EaseType::easeOutQuad;
  bool isDone = false;

private:
  void Latch();
};

}  // namespace kv
