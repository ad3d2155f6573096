// 2-D lighting: a light map multiplied over the world picture (built-in blend modes only, so the
// software and accelerated renderers agree: the map is cleared to the ambient colour, point lights
// are added with premultiplied radial textures, and the map is laid over the scene with MOD).
//
// Ambient = Lighting2D::ambientColor (the light map's darkness colour) x every enabled global
// light's colour. A light's strength is colour.rgb x colour.a x intensity (alpha is intensity, as the
// callers treat it). Lighting2D::enabled off shows the world unlit (full brightness).
//
// Occluders: an enabled LightCollider2D (a box in its object's space) casts a hard shadow from every
// point light whose circle reaches it; the box itself is left unlit by that light.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderBatch.h"

namespace engine {

class Lighting2D {
public:
  static inline bool enabled = true;
  static inline Color ambientColor = Color::White();
  static void Reset() {
    enabled = true;
    ambientColor = Color::White();
  }
};

class Light2D : public Component {
public:
  enum class LightType { Global, Point };
  LightType lightType = LightType::Point;
  Color color = Color::White();
  float intensity = 1;
  float size = 3;          // outer radius, world units
  float innerRadius = 0;   // full strength inside this radius
  bool castsShadows = true;

  static const std::vector<Light2D*>& all();
  // Colour x alpha x intensity.
  Color strength() const;

protected:
  void OnEnable() override;
  void OnDisable() override;
};

class LightCollider2D : public Component {
public:
  Vec2 offset{0, 0};
  Vec2 boxSize{1, 1};
  bool initialized() const { return initialized_; }
  // The lighting package's set-up call; colliders work without it.
  void Initialize() { initialized_ = true; }
  static const std::vector<LightCollider2D*>& all();

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  bool initialized_ = false;
};

// Builds and applies the light map for one view; part of the world pass.
void ComposeLights(SDL_Renderer* r, const CameraView& view);

}  // namespace engine
