// AudioSource: plays one clip on its own mixer channel, looping or not, at volume x master volume,
// with pause, resume and volume fades (real or game time). Stops when disabled or destroyed.
#pragma once
#include <functional>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"

namespace engine {

class AudioSource : public Component {
public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool mute = false;

  float volume() const { return volume_; }
  void setVolume(float v);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;  // playing and not paused
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const;
  int channel() const { return channel_; }

  // Eases the volume from its current value to target over seconds (ease maps 0..1 to 0..1;
  // linear when empty); stops the source at the end when asked. A new fade replaces a running one.
  void FadeTo(float target, float seconds, bool stopAtEnd = false, bool realTime = true,
              std::function<float(float)> ease = {});
  bool fading() const { return fade_.active; }

protected:
  void Update() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

private:
  double Now() const;
  void ApplyVolume() const;
  bool Owned() const;

  float volume_ = 1;
  int channel_ = -1;
  uint64_t token_ = 0;
  bool playing_ = false, paused_ = false;
  double startedAt_ = 0, pausedAt_ = 0;
  struct Fade {
    bool active = false, stop = false, real = true;
    float from = 0, to = 0, seconds = 0, elapsed = 0;
    std::function<float(float)> ease;
  } fade_;
};

}  // namespace engine
