/*
 * Holds named states with their clips, and override sets that swap those clips by clip name when
 * an Animator asks Resolve. States live by value in a vector and are handed out as pointers and
 * references, so the controller must outlive their users. The override queries walk the base's
 * distinct clips, while Resolve looks at the override list alone.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

std::shared_ptr<AnimatorController> AnimatorController::WithStates(const std::vector<std::string>& names) {
  auto c = std::make_shared<AnimatorController>();
  for (auto& n : names) c->AddState(n, AnimationClip::Make(n, {}, 8, true));
  return c;
}

// A known name gets the new clip in place and keeps its speed and position, so the default state
// stays the same. A new name may make the vector reallocate, which invalidates earlier State
// references and pointers, including one a playing Animator holds.
AnimatorController::State& AnimatorController::AddState(std::string stateName, ClipPtr motion) {
  for (auto& s : states_)
    if (s.name == stateName) {
      s.motion = std::move(motion);
      return s;
    }
  states_.push_back({std::move(stateName), std::move(motion), 1});
  return states_.back();
}

const AnimatorController::State* AnimatorController::FindState(std::string_view stateName) const {
  for (auto& s : states_)
    if (s.name == stateName) return &s;
  return nullptr;
}

std::vector<ClipPtr> AnimatorController::animationClips() const {
  std::vector<ClipPtr> out;
  // Clips count as the same by pointer, not by name; states without a clip are skipped.
  for (auto& s : states_)
    if (s.motion && std::find(out.begin(), out.end(), s.motion) == out.end()) out.push_back(s.motion);
  return out;
}

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::FromSheet(
    std::shared_ptr<AnimatorController> base, std::string_view sheetPath) {
  // base is copied, not moved, because it is read again below.
  auto o = std::make_shared<AnimatorOverrideController>(base);
  o->name = std::string(sheetPath);
  const auto& clips = AnimationClip::LoadAll(sheetPath);
  if (base) {
    for (auto& c : base->animationClips())
      for (auto& sc : clips)
        if (sc->name == c->name) o->SetOverride(c->name, sc);
  }
  return o;
}

// Keeps at most one entry per name. The name is not checked against the base, so an entry can
// exist that HasOverride reports as false.
void AnimatorOverrideController::SetOverride(std::string_view originalName, ClipPtr clip) {
  for (auto it = overrides_.begin(); it != overrides_.end(); ++it) {
    if (it->first == originalName) {
      if (clip) it->second = std::move(clip);
      else overrides_.erase(it);
      return;
    }
  }
  if (clip) overrides_.emplace_back(std::string(originalName), std::move(clip));
}

// An override counts only if the base has a clip of that name: one for "walk" over a base without
// "walk" gives null.
ClipPtr AnimatorOverrideController::operator[](std::string_view originalName) const {
  for (auto& [n, c] : overrides_)
    if (n == originalName && base_)
      for (auto& b : base_->animationClips())
        if (b->name == originalName) return c;
  if (base_)
    for (auto& b : base_->animationClips())
      if (b->name == originalName) return b;
  return nullptr;
}

std::vector<std::pair<ClipPtr, ClipPtr>> AnimatorOverrideController::GetOverrides() const {
  std::vector<std::pair<ClipPtr, ClipPtr>> out;
  if (!base_) return out;
  for (auto& b : base_->animationClips()) {
    ClipPtr o;
    for (auto& [n, c] : overrides_)
      if (n == b->name) o = c;
    out.emplace_back(b, o);
  }
  return out;
}

bool AnimatorOverrideController::HasOverride(std::string_view originalName) const {
  for (auto& [b, o] : GetOverrides())
    if (b->name == originalName && o) return true;
  return false;
}

// Matches the clip's name, not the state's, so two states sharing a clip are both replaced by one
// override.
ClipPtr AnimatorOverrideController::Resolve(const ClipPtr& original) const {
  if (!original) return nullptr;
  for (auto& [n, c] : overrides_)
    if (n == original->name) return c;
  return original;
}

}  // namespace engine
