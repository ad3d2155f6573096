// Path generators over 3-D points: a cubic Bezier sampled in slices, and a Catmull-Rom spline through
// a list of nodes produced one point at a time (endless when looping).
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace kv {

// Lazily produced Catmull-Rom points: the first node, then slices + 1 points per segment, each
// segment ending exactly on its end node.
class CatmullRomSequence {
public:
  using NodeAt = std::function<engine::Vec3(size_t)>;
  CatmullRomSequence(size_t count, NodeAt node, int slices, bool loop);

  // The next point, or none once a non-looping path has ended.
  std::optional<engine::Vec3> Next();

private:
  size_t count_;
  NodeAt node_;
  int slices_;
  bool loop_;
  bool started_ = false;
  size_t current_ = 0;
  int step_ = 0;
};

struct EasePaths {
  // slice + 1 points of the cubic Bezier of the first four points (fewer than four: caller's error).
  static std::vector<engine::Vec3> SimpleBezier(const std::vector<engine::Vec3>& points, int slice);
  static engine::Vec3 CalculateBezierPoint(float t, const std::vector<engine::Vec3>& points);

  // Nodes are read when used: transforms give their world position at that moment.
  static CatmullRomSequence NewCatmullRom(std::vector<engine::Transform*> nodes, int slices, bool loop);
  static CatmullRomSequence NewCatmullRom(std::vector<engine::Vec3> points, int slices, bool loop);

  // The uniform segment from start to end at elapsedTime / duration (not clamped).
  static engine::Vec3 CatmullRom(engine::Vec3 previous, engine::Vec3 start, engine::Vec3 end, engine::Vec3 next,
                                 float elapsedTime, float duration);
};

}  // namespace kv
