/*
 * Opens the SDL_mixer device on demand, decodes and caches sounds for it, and starts one-shot
 * effects. The state sits in a single MixerState: PlayOneShot and the clip loaders call Open
 * first, and a close frees the decoded chunks and raises the generation, so a clip still held
 * elsewhere decodes again on its next use. Starting a sound stamps its channel with a fresh token,
 * by which a source later learns whether the channel is still its own.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct MixerState {
  bool open = false;
  bool failedLogged = false;
  uint64_t retryAtMs = 0;  // after a failed open: no new try before this tick
  // Starts at 1 while a new clip holds 0, so a clip that was never decoded cannot match.
  uint64_t generation = 1;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // Token of the latest claim on each channel; 0 means unclaimed, which is why nextToken starts at
  // 1.
  std::array<uint64_t, Audio::kChannels> owners{};
  uint64_t nextToken = 1;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
  // Weak references, so that Close can still reach clips that have left the cache but are held by
  // a source.
  std::vector<std::weak_ptr<AudioClip>> clips;
  Application* app = nullptr;
};

MixerState& M() {
  static MixerState m;
  return m;
}

// Lives in one of the application's hooks, dropped when the application shuts down (before SDL quits).
struct MixerGuard {
  ~MixerGuard() { Audio::Close(); }
};

}  // namespace

bool Audio::Open() {
  auto& m = M();
  if (m.open) return true;
  // Every sound asks for the device: without one, a new try on each would parse the driver's whole
  // configuration per shot. A device that appears later is still found on a later try.
  if (m.retryAtMs != 0 && SDL_GetTicks64() < m.retryAtMs) return false;
  const bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!subsystem || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (!m.failedLogged) Debug::LogError(std::string("Audio not opened: ") + SDL_GetError());
    m.failedLogged = true;
    // Balances the successful subsystem init, which SDL counts, so failed tries do not pile up
    // references.
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A failure at tick 12000 blocks new tries until tick 17000.
    m.retryAtMs = SDL_GetTicks64() + kRetryMs;
    return false;
  }
  m.retryAtMs = 0;
  Mix_AllocateChannels(kChannels);
  // Reads back what the device really runs at, which may differ from the request; chunk() computes
  // clip lengths from it.
  Mix_QuerySpec(&m.freq, &m.format, &m.channels);
  m.open = true;
  m.owners.fill(0);
  if (auto* app = Application::Current()) {
    m.app = app;
    auto guard = std::make_shared<MixerGuard>();
    // The hook does nothing when run; it only holds the guard. Copies of the std::function share
    // that one guard, so Close runs when the last copy is destroyed.
    app->AddEarlyUpdateHook(-1000001, [guard] {});
  }
  return true;
}

bool Audio::isOpen() { return M().open; }
uint64_t Audio::generation() { return M().generation; }

void Audio::Close() {
  auto& m = M();
  if (!m.open) {
    m.retryAtMs = 0;  // the next open tries at once
    return;
  }
  Mix_HaltChannel(-1);
  for (auto& w : m.clips)
    if (auto c = w.lock()) {
      if (Mix_Chunk* ch = c->chunk_) Mix_FreeChunk(ch);
      // Stops the clip's destructor from freeing the chunk a second time, for instance when the
      // cache is cleared below.
      c->chunk_ = nullptr;
    }
  m.clips.clear();
  m.cache.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m.open = false;
  m.failedLogged = false;
  m.retryAtMs = 0;
  m.app = nullptr;
  // nextToken is not rewound, so a token from before the close can never match a channel after a
  // reopen.
  ++m.generation;
}

void Audio::setMasterVolume(float v) {
  master_ = std::clamp(v, 0.f, 1.f);
}

uint64_t Audio::Claim(int channel) {
  auto& m = M();
  if (channel < 0 || channel >= kChannels) return 0;
  return m.owners[static_cast<size_t>(channel)] = m.nextToken++;
}

// Stays true after the sound has ended, until another claim takes the channel or the mixer closes.
bool Audio::Owns(int channel, uint64_t token) {
  return token != 0 && channel >= 0 && channel < kChannels && M().open &&
         M().owners[static_cast<size_t>(channel)] == token;
}

float Audio::ChannelVolume(int channel) {
  if (!M().open || channel < 0 || channel >= kChannels) return 0;
  // Passing -1 queries the volume without changing it; a mixer value of 64 out of 128 gives 0.5.
  return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

bool Audio::ChannelPlaying(int channel) {
  return M().open && channel >= 0 && channel < kChannels && Mix_Playing(channel) != 0;
}

int Audio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume, float minInterval) {
  if (!clip || !Open()) return -1;
  double now = Time::realtimeSinceStartup();
  // With minInterval 0.1, a clip started at 2.00 is refused at 2.05. A refusal leaves lastPlayed
  // alone, so it does not prolong the interval.
  if (minInterval > 0 && clip->lastPlayed >= 0 && now - clip->lastPlayed < minInterval) return -1;
  Mix_Chunk* ch = clip->chunk();
  if (!ch) return -1;
  int c = Mix_PlayChannel(-1, ch, 0);
  if (c < 0) return -1;
  clip->lastPlayed = now;
  // The token is not kept: claiming is enough to make a source that used this channel earlier lose
  // it.
  Claim(c);
  // A channel keeps its volume from the previous sound, so it is set at each start. Volume 0.5
  // with master 0.5 gives 0.25, which is 32 of 128.
  Mix_Volume(c, static_cast<int>(std::lround(std::clamp(volume * master_, 0.f, 1.f) * MIX_MAX_VOLUME)));
  return c;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) { return LoadImpl(path, true); }
std::shared_ptr<AudioClip> AudioClip::TryLoad(std::string_view path) { return LoadImpl(path, false); }

std::shared_ptr<AudioClip> AudioClip::LoadImpl(std::string_view path, bool logMissing) {
  if (!Audio::Open()) return nullptr;
  auto& m = M();
  if (auto it = m.cache.find(std::string(path)); it != m.cache.end()) return it->second;
  auto file = Resources::Resolve(path, {".wav", ".ogg"});
  if (!file) {
    if (logMissing) Debug::LogError("Resource not found: " + std::string(path));
    return nullptr;
  }
  std::shared_ptr<AudioClip> c(new AudioClip());
  c->name_ = std::string(path);
  c->file_ = file->string();
  // Decoding now fills in length() and keeps undecodable files out of the cache. A decoding error
  // is logged even for TryLoad.
  if (!c->chunk()) return nullptr;
  // Tracked so that closing the mixer frees every decoded sound before the device goes.
  std::erase_if(m.clips, [](auto& w) { return w.expired(); });
  m.clips.push_back(c);
  m.cache.emplace(std::string(path), c);
  return c;
}

void AudioClip::ClearCache() { M().cache.clear(); }

Mix_Chunk* AudioClip::chunk() {
  auto& m = M();
  if (!m.open) return nullptr;
  if (chunk_ && generation_ == m.generation) return chunk_;
  chunk_ = Mix_LoadWAV(file_.c_str());
  generation_ = m.generation;
  if (!chunk_) {
    Debug::LogError("Sound not decoded: " + name_ + " (" + Mix_GetError() + ")");
    return nullptr;
  }
  // The low byte of an SDL audio format is its bit size. For 16-bit stereo at 44100 Hz that makes
  // 176400 bytes a second, so a chunk of 88200 bytes lasts 0.5 s.
  int bytesPerSample = (m.format & 0xFF) / 8;
  double perSecond = static_cast<double>(m.freq) * m.channels * std::max(1, bytesPerSample);
  length_ = perSecond > 0 ? static_cast<float>(chunk_->alen / perSecond) : 0;
  return chunk_;
}

AudioClip::~AudioClip() {
  if (chunk_ && generation_ == M().generation && M().open) Mix_FreeChunk(chunk_);
}

}  // namespace engine
