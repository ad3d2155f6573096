/*
 * Plays a clip on a mixer channel and works out its position from a start time and the frame
 * clock. Play keeps the token it gets from Audio::Claim, and later mixer calls check it first,
 * because the channel may since have gone to another sound. Update ends a clip whose time is up;
 * otherwise it advances a running fade and applies the volume again.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

double AudioSource::Now() const { return Time::realtimeSinceStartup(); }

bool AudioSource::Owned() const { return Audio::Owns(channel_, token_); }

void AudioSource::ApplyVolume() const {
  if (!Owned()) return;
  // Muting silences only the channel; volume_ keeps its value for when mute is lifted.
  float v = mute ? 0.f : std::clamp(volume_ * Audio::masterVolume(), 0.f, 1.f);
  Mix_Volume(channel_, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  ApplyVolume();
}

void AudioSource::Play() {
  // Releases the previous channel and also cancels a running fade, so a fade-in has to be
  // requested after Play.
  Stop();
  if (!clip || !Audio::Open()) return;
  Mix_Chunk* ch = clip->chunk();
  if (!ch) return;
  int c = Mix_PlayChannel(-1, ch, loop ? -1 : 0);
  if (c < 0) return;
  channel_ = c;
  token_ = Audio::Claim(c);
  playing_ = true;
  paused_ = false;
  startedAt_ = Now();
  ApplyVolume();
}

void AudioSource::Stop() {
  if (Owned()) Mix_HaltChannel(channel_);
  channel_ = -1;
  token_ = 0;
  playing_ = paused_ = false;
  fade_.active = false;
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  pausedAt_ = Now();
  if (Owned()) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Moves the start by the length of the pause: started at 10, paused at 12 and resumed at 15, it
  // becomes 13, and the position is still 2 s.
  startedAt_ += Now() - pausedAt_;
  if (Owned()) Mix_Resume(channel_);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || paused_ || !Owned()) return false;
  if (loop || !clip) return true;
  return Now() - startedAt_ < clip->length();
}

float AudioSource::time() const {
  if (!playing_ || !clip) return 0;
  double t = (paused_ ? pausedAt_ : Now()) - startedAt_;
  double len = clip->length();
  // In a looping 2 s clip, 2.5 s after the start reads as 0.5.
  if (loop && len > 0) t = std::fmod(t, len);
  return static_cast<float>(std::clamp(t, 0.0, len));
}

void AudioSource::FadeTo(float target, float seconds, bool stopAtEnd, bool realTime, std::function<float(float)> ease) {
  fade_ = {true, stopAtEnd, realTime, volume_, std::clamp(target, 0.f, 1.f), seconds, 0, std::move(ease)};
  // Jumps straight to the target, and keeps Update from dividing by a zero duration.
  if (seconds <= 0) {
    fade_.active = false;
    setVolume(fade_.to);
    if (stopAtEnd) Stop();
  }
}

void AudioSource::Update() {
  if (playing_ && !paused_ && !loop && clip && Now() - startedAt_ >= clip->length()) {
    // Our clock says the clip is over: free the channel even if the mixer lags behind.
    Stop();
    return;
  }
  if (!fade_.active) {
    ApplyVolume();  // the master volume may have changed
    return;
  }
  fade_.elapsed += fade_.real ? Time::unscaledDeltaTime() : Time::deltaTime();
  float t = std::clamp(fade_.elapsed / fade_.seconds, 0.f, 1.f);
  float e = fade_.ease ? std::clamp(fade_.ease(t), 0.f, 1.f) : t;
  // Written directly, so volume() follows the fade and a setVolume call during it is overwritten
  // by the next Update. From 1 to 0.2, the halfway value is 0.6. The fade also runs on while the
  // source is paused.
  volume_ = fade_.from + (fade_.to - fade_.from) * e;
  ApplyVolume();
  if (t >= 1) {
    fade_.active = false;
    if (fade_.stop) Stop();
  }
}

}  // namespace engine
