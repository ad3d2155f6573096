// TrailRenderer: a ribbon behind a moving object. Points are dropped where the object has been (at
// least minVertexDistance apart, checked in LateUpdate) and live `time` seconds of game time; width
// and colour run from start (at the object) to end (the oldest point). Clear drops every point.
#pragma once
#include <deque>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
  float time = 0.5f;
  float startWidth = 0.25f, endWidth = 0;
  Color startColor = Color::White(), endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;
  bool emitting = true;

  void Clear();
  size_t positionCount() const { return points_.size(); }

  void Render(RenderBatch& batch, const CameraView& view, const Material& material) override;
  bool Visible(const CameraView& view) const override;

protected:
  void OnEnable() override;
  void LateUpdate() override;

private:
  struct Point {
    Vec2 pos;
    double born;
  };
  void Expire();
  std::deque<Point> points_;
};

}  // namespace engine
