// Renderer: the base of everything the world camera draws (sprites, tilemaps, meshes, trails,
// particles), with its sorting layer and order and its materials; and sorting layers by name.
//
// Draw order: sorting layer, then order in layer, then the material's render queue, then the
// camera's sort axis (further along it is drawn first: with the axis (0, 1, 0), higher on screen is
// behind), then the order in which renderers were enabled, then the order of a renderer's materials.
// Subclasses that override OnEnable/OnDisable must call the base.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace engine {

class RenderBatch;
struct CameraView;

class SortingLayers {
public:
  // Layers draw in the order they are defined; "Default" exists from the start at value 0.
  static int Define(std::string name);   // returns the layer's value; an existing name keeps its value
  static int ValueOf(std::string_view name);  // 0 ("Default") when unknown
  static std::string NameOf(int value);
  static void Reset();
};

class Renderer : public Component {
public:
  int sortingLayer = 0;  // value from SortingLayers
  int sortingOrder = 0;
  void setSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::ValueOf(name); }
  std::string sortingLayerName() const { return SortingLayers::NameOf(sortingLayer); }

  // The shared materials (several draw the renderer several times, each in its own queue).
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void setSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of its first material, made on first use, so that colour changes reach
  // no other renderer of the same template.
  Material* material();

  // Draws with one of its materials. The batch is in screen pixels (y down).
  virtual void Render(RenderBatch& batch, const CameraView& view, const Material& material) = 0;
  // False when nothing of it can be seen in the view (culling).
  virtual bool Visible(const CameraView& view) const { return true; }
  // The point the sort axis measures.
  virtual Vec3 sortPoint() const { return transform().position(); }

  uint64_t enableSequence() const { return sequence_; }

protected:
  Renderer();
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class RenderPipeline;
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownsFirst_ = false;
  uint64_t sequence_ = 0;
  // Where the world pass drew this renderer's first material last time (valid for that pass only),
  // so the next pass starts from last frame's order.
  uint32_t drawRank_ = 0;
  uint64_t drawPass_ = 0;
};

// What is enabled and drawable now; the world pass reads it.
class RenderWorld {
public:
  static const std::vector<Renderer*>& renderers();
  static void Add(Renderer* r);
  static void Remove(Renderer* r);
  static void Clear();
};

}  // namespace engine
