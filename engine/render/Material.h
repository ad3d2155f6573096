// Material: the per-draw colours a sprite shader reads, by property name, and a render queue.
//
// The sprite shader: out = texel x colour x "_Color", alpha x "_Alpha", plus "_Tint" (rgb added where the
// texel is opaque; neutral (0, 0, 0, 1)), and "_OutlineColor" drawn as a one-texel ring around the
// opaque texels (none while its alpha is 0). colour is the renderer's colour, except for a material with
// useRendererColor off (the unit shader), which reads only its properties, so a caller may set the
// renderer colour to anything without it showing.
// Colour channels above 1 brighten (the excess is added in extra passes, up to 5x).
// Other names are kept for callers ("_TintColor", ...) and read back with GetColor/GetFloat.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class BlendMode { Alpha, Additive, Multiply };

class Material {
public:
  static constexpr int kDefaultQueue = 3000;

  // The default sprite material (renderer colour used).
  static std::shared_ptr<Material> Sprite(std::string name = "Sprite");
  // The unit sprite material: renderer colour ignored.
  static std::shared_ptr<Material> Unit(std::string name = "Unit");
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  void SetColor(std::string_view name, Color c);
  // The property, or its neutral value ("_Tint" (0, 0, 0, 1), "_OutlineColor" (0, 0, 0, 0), else white).
  Color GetColor(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name, float fallback = 0) const;  // "_Alpha" reads 1 when unset
  bool HasProperty(std::string_view name) const;

  const Color& tint() const { return tint_; }
  const Color& color() const { return color_; }
  const Color& outlineColor() const { return outline_; }
  float alpha() const { return alpha_; }
  bool hasTint() const { return tint_.r > 0 || tint_.g > 0 || tint_.b > 0; }
  bool hasOutline() const { return outline_.a > 0; }

  std::string name;
  int renderQueue = kDefaultQueue;
  bool useRendererColor = true;
  BlendMode blend = BlendMode::Alpha;
  std::shared_ptr<Texture> mainTexture;  // meshes and trails; sprites bring their own

private:
  Color tint_{0, 0, 0, 1}, color_ = Color::White(), outline_{0, 0, 0, 0};
  float alpha_ = 1;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
