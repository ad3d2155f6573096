/*
 * Keeps the list of enabled renderers, the table of sorting layer names and the materials of each
 * renderer. Enabling a renderer gives it a new sequence number, lists it for the world pass and
 * makes sure that pass is installed; disabling takes it off the list.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {

std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}

std::vector<Renderer*>& List() {
  static std::vector<Renderer*> list;
  return list;
}

uint64_t g_sequence = 0;

}  // namespace

// A layer's value is its index in the table: after a Reset, defining "Ground" and then "Sky" gives
// 1 and 2.
int SortingLayers::Define(std::string name) {
  auto& n = LayerNames();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  n.push_back(std::move(name));
  return static_cast<int>(n.size() - 1);
}

int SortingLayers::ValueOf(std::string_view name) {
  auto& n = LayerNames();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return 0;
}

std::string SortingLayers::NameOf(int value) {
  auto& n = LayerNames();
  return value >= 0 && value < static_cast<int>(n.size()) ? n[value] : std::string();
}

void SortingLayers::Reset() { LayerNames() = {"Default"}; }

Renderer::Renderer() { materials_.push_back(Material::Sprite()); }

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  ownsFirst_ = false;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) materials_.push_back(std::move(m));
  else materials_[0] = std::move(m);
  ownsFirst_ = false;
}

Material* Renderer::material() {
  if (materials_.empty()) materials_.push_back(Material::Sprite());
  // Clones once. Both setters clear ownsFirst_, so the next call clones the newly shared material
  // instead of handing it out for changes.
  if (!ownsFirst_) {
    materials_[0] = materials_[0] ? materials_[0]->Clone() : Material::Sprite();
    ownsFirst_ = true;
  }
  return materials_[0].get();
}

void Renderer::OnEnable() {
  sequence_ = ++g_sequence;
  RenderWorld::Add(this);
  RenderPipeline::EnsureInstalled();
}

void Renderer::OnDisable() { RenderWorld::Remove(this); }

const std::vector<Renderer*>& RenderWorld::renderers() { return List(); }

void RenderWorld::Add(Renderer* r) {
  auto& l = List();
  // A renderer added twice is listed once, so it is not drawn twice.
  if (std::find(l.begin(), l.end(), r) == l.end()) l.push_back(r);
}

void RenderWorld::Remove(Renderer* r) { std::erase(List(), r); }

void RenderWorld::Clear() { List().clear(); }

}  // namespace engine
