// Audio on SDL_mixer: the mixer device (opened on first use, closed with the application), clips by
// resource path, and fire-and-forget effects. Headless runs need SDL_AUDIODRIVER=dummy.
//
// Playing time is counted on the frame clock (real time since start-up), not by the mixer, so a
// headless run with a fixed step sees the same starts and ends every time; the mixer channel is
// stopped when that clock says a clip has ended.
#pragma once
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
  // Cached by path (".wav" or ".ogg"); null and logged when missing or undecodable. Opens the mixer.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  // As Load, without logging a missing file.
  static std::shared_ptr<AudioClip> TryLoad(std::string_view path);
  static void ClearCache();

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds
  // The decoded sound for the open mixer (decoded again after the mixer was reopened); null when closed.
  Mix_Chunk* chunk();
  // Real time of the last start through PlayOneShot, or a negative number.
  double lastPlayed = -1;

private:
  friend class Audio;
  AudioClip() = default;
  static std::shared_ptr<AudioClip> LoadImpl(std::string_view path, bool logMissing);
  std::string name_, file_;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  uint64_t generation_ = 0;
};

class Audio {
public:
  static constexpr int kChannels = 32;
  // After a failed open, how long later sounds play nothing before the device is tried again.
  static constexpr uint64_t kRetryMs = 5000;
  // Opens the mixer if needed; false (logged once per application) when it cannot be opened.
  static bool Open();
  static bool isOpen();
  static uint64_t generation();  // bumped each time the mixer closes
  static void Close();

  static float masterVolume() { return master_; }
  static void setMasterVolume(float v);

  // Plays a clip once on a free channel at volume x master. Returns the channel, or -1 when nothing
  // plays (no clip, no mixer, no free channel, or the clip started less than minInterval real
  // seconds ago).
  static int PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1, float minInterval = 0);

  // Channel ownership, so a source never touches a channel the mixer has given to another sound.
  static uint64_t Claim(int channel);
  static bool Owns(int channel, uint64_t token);
  // The mixer's volume of a channel, 0..1 (tests and diagnostics).
  static float ChannelVolume(int channel);
  static bool ChannelPlaying(int channel);

  static inline int volumeScale = 128;  // MIX_MAX_VOLUME

private:
  static inline float master_ = 1;
};

}  // namespace engine
