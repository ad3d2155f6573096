/*
 * Keeps a pointer to the playing state, the clip resolved for it and a play head in seconds, and
 * writes the matching frame to a sprite renderer. Play and CrossFade lead to Start, which sets the
 * head; Update passes frame time to Step, which moves the head, fires the events passed and then
 * shows the frame. Listeners may call back into the animator while Step is firing, so Step
 * compares playId_ after each event.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Animator::setRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c) {
  // Copied before controller_ is replaced: state_ points into the old controller, which may be
  // freed with it.
  std::string playing = state_ ? state_->name : std::string();
  controller_ = std::move(c);
  state_ = nullptr;
  clip_ = nullptr;
  const AnimatorController* ctl = controller_ ? controller_->controller() : nullptr;
  if (!ctl) return;
  // time_, endFired_ and playId_ stay as they are, so the new clip goes on from the same second.
  if (const auto* s = playing.empty() ? nullptr : ctl->FindState(playing)) {
    state_ = s;
    clip_ = controller_->Resolve(s->motion);
    Apply();
  } else {
    Start(ctl->defaultState(), 0);
  }
}

bool Animator::HasState(std::string_view state) const {
  const AnimatorController* ctl = controller_ ? controller_->controller() : nullptr;
  return ctl && ctl->FindState(state);
}

ClipPtr Animator::ClipOf(std::string_view state) const {
  const AnimatorController* ctl = controller_ ? controller_->controller() : nullptr;
  const auto* s = ctl ? ctl->FindState(state) : nullptr;
  return s ? controller_->Resolve(s->motion) : nullptr;
}

void Animator::Play(std::string_view state, int, float normalizedTime) {
  const AnimatorController* ctl = controller_ ? controller_->controller() : nullptr;
  const auto* s = ctl ? ctl->FindState(state) : nullptr;
  if (!s) {
    Debug::LogWarning("Animator on " + gameObject().name() + " has no state " + std::string(state));
    return;
  }
  // NaN stands for "no time given" and never equals itself, hence isnan rather than a comparison
  // with kKeepTime.
  if (std::isnan(normalizedTime)) {
    if (s == state_) return;
    normalizedTime = 0;
  }
  Start(s, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float, int layer, float normalizedTime) {
  Play(state, layer, normalizedTime);
}

void Animator::Start(const AnimatorController::State* s, float normalizedTime) {
  state_ = s;
  clip_ = s ? controller_->Resolve(s->motion) : nullptr;
  float len = clip_ ? clip_->length() : 0;
  // 0.5 in a 2 s clip puts the head at 1 s; with no clip or no frames it is 0.
  time_ = static_cast<double>(normalizedTime) * len;
  endFired_ = false;
  // Counts restarts of the same state too, so Step notices those as well.
  ++playId_;
  Apply();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo i;
  if (!state_) return i;
  i.valid = true;
  i.name = state_->name;
  i.length = clip_ ? clip_->length() : 0;
  i.loop = clip_ && clip_->loop;
  i.time = static_cast<float>(time_);
  // The head is not clamped, so a one-shot clip also goes past 1. A clip of no length reports 1,
  // as finished.
  i.normalizedTime = i.length > 0 ? static_cast<float>(time_ / i.length) : 1.f;
  return i;
}

int Animator::AddEventListener(std::function<void(const AnimationEvent&)> fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void Animator::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

void Animator::Fire(const AnimationEvent& e) {
  // Runs over a copy, since a listener may add or remove listeners; one removed during the event
  // still receives it.
  for (auto ls = listeners_; auto& [id, fn] : ls) fn(e);
  for (auto* rc : gameObject().GetComponents<AnimationEventReceiver>()) rc->OnAnimationEvent(e);
}

SpriteRenderer* Animator::Target() {
  // The search runs once even if it finds nothing; a renderer added later must be set as target by
  // hand.
  if (!target && !searched_) {
    searched_ = true;
    target = gameObject().GetComponentInChildren<SpriteRenderer>(true);
  }
  return target;
}

void Animator::Apply() {
  if (!clip_ || clip_->frames.empty()) return;
  if (auto* r = Target()) r->sprite = clip_->SpriteAt(static_cast<float>(time_));
}

void Animator::Update() { Step(Time::deltaTime()); }

void Animator::Step(float dt) {
  if (!state_ || !clip_) return;
  double adv = static_cast<double>(dt) * speed * state_->speed;
  if (adv <= 0) {
    Apply();
    return;
  }
  double from = time_, to = time_ + adv;
  // Stored before any event fires, so that a listener's Play can set its own time without being
  // overwritten here.
  time_ = to;
  double len = clip_->length();
  uint64_t id = playId_;
  // The clip may be replaced by a listener: keep our own hold on this one's events.
  ClipPtr clip = clip_;
  const auto& ev = clip->events;
  // Without length there is no position to compare, so the events all fire on the first advancing
  // step after Start.
  if (len <= 0) {
    if (!endFired_) {
      endFired_ = true;
      for (auto& e : ev) {
        Fire(e);
        if (playId_ != id) return;
      }
    }
  } else if (clip->loop) {
    // Events with from <= t < to, in each loop the step covers.
    auto k0 = static_cast<long>(std::floor(from / len)), k1 = static_cast<long>(std::floor(to / len));
    // With len 1, a step from 0.9 to 2.1 covers k = 0, 1, 2 and the windows [0.9, 1), [0, 1) and
    // [0, 0.1).
    for (long k = k0; k <= k1; ++k) {
      double a = std::max(from, k * len) - k * len, b = std::min(to, (k + 1) * len) - k * len;
      for (auto& e : ev) {
        if (e.time >= a && e.time < b) {
          Fire(e);
          if (playId_ != id) return;
        }
      }
    }
  } else {
    double b = std::min(to, len);
    for (auto& e : ev) {
      // The half-open window would leave out an event placed exactly at len; this fires it once,
      // on the step that reaches the end.
      bool atEnd = e.time >= len && to >= len && !endFired_;
      if ((e.time >= from && e.time < b) || atEnd) {
        Fire(e);
        if (playId_ != id) return;
      }
    }
    if (to >= len) endFired_ = true;
  }
  Apply();
}

}  // namespace engine
