// A pooled effect player: one audio source that plays a clip once and goes back to its pool after
// the clip's length of game time, or loops until stopped.
#pragma once
#include "engine/audio/AudioSource.h"
#include "foundation/scene/pool/GoItem.h"

namespace kv {

class GoSfx : public GoItem {
public:
  // The template path the sound service takes its players from.
  static constexpr const char* kTemplatePath = "Sound/GoSfx";
  // Registers the template (an object with an audio source and a GoSfx) unless one is registered.
  static void RegisterTemplate();

  engine::AudioSource* source() const;

  // From the start; returns to the pool after the clip's length in game time.
  void Play();
  // Stops and returns to the pool now.
  void Stop();

protected:
  void Awake() override;

private:
  engine::AudioSource* _source = nullptr;
};

}  // namespace kv
