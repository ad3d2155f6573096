/*
 * Samples curves through 3-D points, either all at once for a Bezier or one point per call for a
 * spline. Both NewCatmullRom overloads wrap their nodes in a function from index to position, and
 * CatmullRomSequence::Next picks four neighbouring nodes and blends them with CatmullRom.
 */
#include "foundation/scene/ease/EasePaths.h"

#include <memory>

namespace kv {

using engine::Vec3;

std::vector<Vec3> EasePaths::SimpleBezier(const std::vector<Vec3>& points, int slice) {
  std::vector<Vec3> out;
  // slice must be at least 1, as it divides; slice 4 samples t at 0, 0.25, 0.5, 0.75 and 1.
  for (int i = 0; i <= slice; ++i) out.push_back(CalculateBezierPoint(static_cast<float>(i) / slice, points));
  return out;
}

Vec3 EasePaths::CalculateBezierPoint(float t, const std::vector<Vec3>& p) {
  float u = 1 - t;
  // The weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375, 0.125. at() throws when a
  // point is missing.
  return p.at(0) * (u * u * u) + p.at(1) * (3 * u * u * t) + p.at(2) * (3 * u * t * t) + p.at(3) * (t * t * t);
}

Vec3 EasePaths::CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float elapsedTime, float duration) {
  float t = elapsedTime / duration;
  float t2 = t * t, t3 = t2 * t;
  // t = 0 gives p1 and t = 1 gives p2; p0 and p3 only shape the bend.
  return p0 * (-0.5f * t3 + t2 - 0.5f * t) + p1 * (1.5f * t3 - 2.5f * t2 + 1) + p2 * (-1.5f * t3 + 2 * t2 + 0.5f * t) +
         p3 * (0.5f * t3 - 0.5f * t2);
}

CatmullRomSequence EasePaths::NewCatmullRom(std::vector<engine::Transform*> nodes, int slices, bool loop) {
  std::vector<engine::Weak<engine::GameObject>> owners;
  // Weak references let nodes be destroyed while the path runs. A null or destroyed node keeps its
  // index and reads as the origin.
  for (auto* n : nodes) owners.push_back(n ? n->gameObject().WeakSelf() : engine::Weak<engine::GameObject>());
  size_t count = owners.size();
  return CatmullRomSequence(
      count,
      [owners = std::move(owners)](size_t i) {
        auto* go = owners[i].Get();
        return go ? go->transform().position() : Vec3{};
      },
      slices, loop);
}

CatmullRomSequence EasePaths::NewCatmullRom(std::vector<Vec3> points, int slices, bool loop) {
  // Taken before the move, which may empty points.
  size_t count = points.size();
  return CatmullRomSequence(count, [points = std::move(points)](size_t i) { return points[i]; }, slices, loop);
}

CatmullRomSequence::CatmullRomSequence(size_t count, NodeAt node, int slices, bool loop)
    : count_(count), node_(std::move(node)), slices_(slices), loop_(loop) {}

std::optional<Vec3> CatmullRomSequence::Next() {
  if (count_ < 2) return std::nullopt;
  if (!started_) {
    started_ = true;
    return node_(0);
  }
  const size_t last = count_ - 1;
  const int stepCount = slices_ + 1;
  // Three nodes with slices 1 on an open path give 1 + 2 + 2 = 5 points, then none.
  if (step_ >= stepCount) {
    step_ = 0;
    ++current_;
  }
  if (current_ >= last && !loop_) return std::nullopt;
  if (current_ > last) current_ = 0;
  // An open path has no neighbour beyond its ends, so the end node is used twice; a loop wraps
  // round.
  size_t previous = current_ == 0 ? (loop_ ? last : 0) : current_ - 1;
  size_t start = current_;
  size_t end = current_ == last ? (loop_ ? 0 : last) : current_ + 1;
  size_t next = end == last ? (loop_ ? 0 : last) : end + 1;
  ++step_;
  return EasePaths::CatmullRom(node_(previous), node_(start), node_(end), node_(next), static_cast<float>(step_),
                               static_cast<float>(stepCount));
}

}  // namespace kv
