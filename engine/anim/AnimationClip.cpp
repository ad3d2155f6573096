/*
 * Picks the sprite of a frame-by-frame animation for a given time, and reads such clips from the
 * JSON text beside a sprite sheet. LoadAll parses a sheet once and keeps the result in a cache by
 * path; Load searches that list by name. Callers share the cached clips. Clearing the cache, by
 * hand or at render shutdown, ends the references LoadAll returned, while a ClipPtr keeps its own
 * clip alive.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"

namespace engine {

// 12 frames at 8 a second last 1.5 s. An empty clip or a rate of 0 or less gives 0, which also
// avoids the division.
float AnimationClip::length() const {
  return frames.empty() || frameRate <= 0 ? 0.f : static_cast<float>(frames.size()) / frameRate;
}

SpritePtr AnimationClip::SpriteAt(float time) const {
  if (frames.empty()) return nullptr;
  if (frameRate <= 0) return frames[0];
  // Signed on purpose: with an unsigned count the wrap and clamp below would go wrong for negative
  // times.
  auto n = static_cast<long>(frames.size());
  // A small epsilon so a time that lands on a frame boundary by float sums shows the new frame.
  long i = static_cast<long>(std::floor(static_cast<double>(time) * frameRate + 1e-4));
  // The second modulo brings negative indexes back into range: with 4 frames, -1 becomes 3, the
  // last frame. Clips that do not loop hold their first or last frame instead.
  if (loop) i = ((i % n) + n) % n;
  else i = std::clamp(i, 0L, n - 1);
  return frames[static_cast<size_t>(i)];
}

void AnimationClip::AddEvent(AnimationEvent e) {
  // Keeps events sorted by time. The upper bound puts a new event after those with the same time,
  // so ties stay in the order they were added.
  auto at = std::upper_bound(events.begin(), events.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events.insert(at, std::move(e));
}

ClipPtr AnimationClip::Make(std::string name, std::vector<SpritePtr> frames, float fps, bool loop) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  c->frames = std::move(frames);
  c->frameRate = fps;
  c->loop = loop;
  return c;
}

namespace {

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, std::vector<ClipPtr>, std::less<>>& Cache() {
  static std::map<std::string, std::vector<ClipPtr>, std::less<>> c;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    // Sheets are loaded afresh by the next application; clips follow them.
    RenderContext::ShutdownCallbacks().push_back([] { Cache().clear(); });
  }
  return c;
}

}  // namespace

const std::vector<ClipPtr>& AnimationClip::LoadAll(std::string_view sheetPath) {
  auto& cache = Cache();
  if (auto it = cache.find(sheetPath); it != cache.end()) return it->second;
  // The entry is made before loading, so a failure is cached too: later calls get the same empty
  // list until the cache is cleared. Map entries do not move, so the reference survives further
  // loads.
  auto& out = cache[std::string(sheetPath)];
  auto sheet = SpriteSheet::Load(sheetPath);
  if (!sheet) return out;
  auto text = Resources::TryLoadText(std::string(sheetPath) + ".sheet");
  if (!text) return out;
  std::string error;
  auto parsed = ParseJson(*text, error);
  if (!parsed || !parsed->is_object()) return out;  // the sheet loader has logged it
  const nlohmann::json& j = *parsed;
  if (!j.contains("clips")) return out;
  // A missing name or frames key throws and ends the loop, but clips already added stay in the
  // list.
  try {
    for (const auto& c : j.at("clips")) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = c.at("name").get<std::string>();
      clip->frameRate = c.value("fps", 8.f);
      clip->loop = c.value("loop", true);
      bool ok = clip->frameRate > 0;
      for (const auto& f : c.at("frames")) {
        auto s = sheet->Get(f.get<std::string>());
        if (!s) {
          Debug::LogError("Clip " + clip->name + " of " + std::string(sheetPath) + " names a missing sprite: " +
                          f.get<std::string>());
          ok = false;
          break;
        }
        clip->frames.push_back(s);
      }
      // Drops this clip alone and goes on to the next. Past this point the rate is above 0, so the
      // division below is sound.
      if (!ok) continue;
      if (c.contains("events")) {
        for (const auto& e : c["events"]) {
          AnimationEvent ev;
          // Frame 6 at 12 frames a second becomes 0.5 s.
          ev.time = e.value("frame", 0) / clip->frameRate;
          ev.functionName = e.value("function", std::string());
          ev.stringParameter = e.value("key", std::string());
          clip->AddEvent(std::move(ev));
        }
      }
      out.push_back(std::move(clip));
    }
  } catch (const std::exception& ex) {
    Debug::LogError("Clips of " + std::string(sheetPath) + " malformed (" + ex.what() + ")");
  }
  return out;
}

ClipPtr AnimationClip::Load(std::string_view sheetPath, std::string_view clipName) {
  // If names repeat, the first clip in the sheet's order wins.
  for (auto& c : LoadAll(sheetPath))
    if (c->name == clipName) return c;
  return nullptr;
}

void AnimationClip::ClearCache() { Cache().clear(); }

}  // namespace engine
