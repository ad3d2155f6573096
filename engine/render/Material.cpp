/*
 * Named colours and floats are kept in short lists searched in order, and the names the sprite
 * shader needs are mirrored in plain members so drawing does no string lookup. The setters write
 * both copies and must keep them equal; the by-name getters read only the lists and fall back to
 * neutral values.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Material> Material::Sprite(std::string name) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  return m;
}

std::shared_ptr<Material> Material::Unit(std::string name) {
  auto m = Sprite(std::move(name));
  m->useRendererColor = false;
  return m;
}

void Material::SetColor(std::string_view name, Color c) {
  if (name == "_Tint") tint_ = c;
  else if (name == "_Color") color_ = c;
  else if (name == "_OutlineColor") outline_ = c;
  // Overwriting in place keeps one entry per name.
  for (auto& [k, v] : colors_)
    if (k == name) { v = c; return; }
  colors_.emplace_back(std::string(name), c);
}

Color Material::GetColor(std::string_view name) const {
  for (auto& [k, v] : colors_)
    if (k == name) return v;
  if (name == "_Tint") return {0, 0, 0, 1};
  if (name == "_OutlineColor") return {0, 0, 0, 0};
  return Color::White();
}

void Material::SetFloat(std::string_view name, float v) {
  if (name == "_Alpha") alpha_ = v;
  for (auto& [k, f] : floats_)
    if (k == name) { f = v; return; }
  floats_.emplace_back(std::string(name), v);
}

float Material::GetFloat(std::string_view name, float fallback) const {
  for (auto& [k, f] : floats_)
    if (k == name) return f;
  return name == "_Alpha" ? 1.f : fallback;
}

bool Material::HasProperty(std::string_view name) const {
  // True only for names that were set: a new material has no "_Color" here, though GetColor
  // returns white for it.
  return std::any_of(colors_.begin(), colors_.end(), [&](auto& p) { return p.first == name; }) ||
         std::any_of(floats_.begin(), floats_.end(), [&](auto& p) { return p.first == name; });
}

}  // namespace engine
