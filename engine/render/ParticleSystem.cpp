/*
 * Advance is the heart of the simulation: it ages and moves particles, removes the dead, emits new
 * ones and decides when the system has stopped. Update feeds it frame time and Simulate feeds it
 * fixed steps, while Play and Stop only change the state it acts on. Random values are drawn in
 * emission order, so an added or removed draw changes every later particle.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  std::vector<ParticleSystem*> all;
  gameObject().GetComponentsInChildren(all, true);
  // Keeps this system in the walk even if the search did not return it.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  for (auto* p : all) fn(*p);
}

float ParticleSystem::Next() {
  // Zero would stay zero under the shifts below, so a zero seed becomes 1.
  if (rng_ == 0) rng_ = seed ? seed : 1;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits over 2^24 fit a float exactly and stay below 1.
  return static_cast<float>(rng_ >> 8) / 16777216.f;
}

void ParticleSystem::Start() {
  if (playOnAwake && state_ == State::Stopped) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    // A paused system resumes with its clock and particles; one that has stopped emitting restarts
    // its clock but keeps live particles.
    if (p.state_ == State::Paused) {
      p.state_ = State::Playing;
      return;
    }
    if (p.state_ == State::Playing && p.emitting_) return;
    p.state_ = State::Playing;
    p.emitting_ = true;
    p.time_ = 0;
    p.carry_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForTree(withChildren, [clear](ParticleSystem& p) {
    p.emitting_ = false;
    // Advance ignores paused systems, so the remaining particles could not finish without this.
    if (p.state_ == State::Paused) p.state_ = State::Playing;
    if (clear) {
      p.particles_.clear();
      p.state_ = State::Stopped;
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  ForTree(withChildren, [t, restart](ParticleSystem& p) {
    if (restart || p.state_ == State::Stopped) {
      p.particles_.clear();
      p.time_ = 0;
      p.carry_ = 0;
      p.emitting_ = true;
    }
    p.state_ = State::Playing;
    constexpr float kStep = 1.f / 30.f;
    // For t = 0.05 the steps are 1/30 and then 1/60. The small margin avoids an extra sliver step
    // from rounding.
    for (float done = 0; done + 1e-6f < t; done += kStep) p.Advance(std::min(kStep, t - done));
    p.state_ = State::Paused;
  });
}

bool ParticleSystem::isPlaying() const {
  return state_ == State::Playing && (emitting_ || !particles_.empty());
}

void ParticleSystem::Update() { Advance(Time::deltaTime()); }

void ParticleSystem::Emit(int count) {
  Vec2 origin = worldSpace ? transform().position().xy() : Vec2{};
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vec2 off{};
    if (shape == Shape::Circle) {
      // The square root spreads particles evenly over the area: a draw of 0.25 gives half the
      // radius, which encloses a quarter of the disc.
      float a = Next() * 6.2831853f, r = radius * std::sqrt(Next());
      off = {std::cos(a) * r, std::sin(a) * r};
    } else if (shape == Shape::Box) {
      off = {(Next() - 0.5f) * boxSize.x, (Next() - 0.5f) * boxSize.y};
    }
    float deg = direction + (Next() - 0.5f) * spread;
    float rad = deg * 3.14159265f / 180.f;
    float speed = Pick(startSpeed);
    // The minimum lifetime keeps age / life in Render from dividing by zero.
    Particle p{origin + off, {std::cos(rad) * speed, std::sin(rad) * speed}, 0, std::max(1e-3f, Pick(startLifetime)),
               Pick(startSize)};
    particles_.push_back(p);
  }
}

void ParticleSystem::Advance(float dt) {
  if (state_ != State::Playing || dt <= 0) return;
  for (auto& p : particles_) {
    // New particles are emitted after this loop, so they first move in the next step.
    p.age += dt;
    p.vel += gravity * dt;
    p.pos += p.vel * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (emitting_) {
    // The step covers from up to but not including to, so a burst on the border of two steps fires
    // once.
    float from = time_, to = time_ + dt;
    for (auto& b : bursts) {
      float bt = b.time;
      if (looping && duration > 0) {
        // The burst of each cycle the step touches.
        for (float cycle = std::floor(from / duration) * duration; cycle <= to; cycle += duration)
          if (cycle + bt >= from && cycle + bt < to) Emit(b.count);
      } else if (bt >= from && bt < to) {
        Emit(b.count);
      }
    }
    float emitTime = dt;
    // The last step of a one-shot system counts only up to duration: with duration 5, from 4.9 and
    // dt 0.2, it emits for 0.1 s.
    if (!looping && to > duration) emitTime = std::max(0.f, duration - from);
    // The fraction is carried over: a rate of 10 at 60 frames per second adds a sixth each frame,
    // about one particle every six frames.
    carry_ += rateOverTime * emitTime;
    int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    Emit(n);
    time_ = to;
    if (!looping && time_ >= duration) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Render(RenderBatch& batch, const CameraView& view, const Material& mat) {
  Affine2D m = worldSpace ? Affine2D{} : WorldMatrix(transform());
  for (auto& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.f, 1.f);
    // The end colour is a multiplier reached at t = 1: a start of 0.8 with an end of 0.5 is 0.6
    // halfway.
    Color c{startColor.r * (1 + (endColor.r - 1) * t), startColor.g * (1 + (endColor.g - 1) * t),
            startColor.b * (1 + (endColor.b - 1) * t), startColor.a * (1 + (endColor.a - 1) * t)};
    float s = p.size * (1 + (endSize - 1) * t);
    Rect local{p.pos.x - s / 2, p.pos.y - s / 2, s, s};
    if (sprite) {
      DrawSpriteQuad(batch, view, *sprite, m, local, c, &mat);
    } else {
      const Color& mc = mat.color();
      // DrawSpriteQuad applies the material colours itself; the plain square has to do it here.
      c = {c.r * mc.r, c.g * mc.g, c.b * mc.b, c.a * mc.a * mat.alpha()};
      Vec2 q[4] = {view.ToScreen(m({local.x, local.y})), view.ToScreen(m({local.x + s, local.y})),
                   view.ToScreen(m({local.x + s, local.y + s})), view.ToScreen(m({local.x, local.y + s}))};
      batch.Quad(nullptr, 0, 0, q, SDL_Rect{0, 0, 0, 0}, ToSdlColor(c), mat.blend);
    }
  }
}

}  // namespace engine
