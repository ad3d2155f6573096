// Layout boxes that text fitters re-arrange after they resize, and a registry of the enabled ones.
#pragma once
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "foundation/util/Singleton.h"

namespace kv {

class Box : public engine::Component {
public:
  virtual void Arrange() {}
  // Within the local position ± half the size, bounds included.
  bool Contains(float x, float y) const;

  engine::Vec2 areaPadding;
  float width = 0, height = 0;

protected:
  void OnEnable() override;
  void OnDisable() override;
};

class BoxAgency : public Singleton<BoxAgency> {
public:
  void Add(Box* box) { realEstates.insert(box); }
  void Remove(Box* box) { realEstates.erase(box); }
  bool Contains(float x, float y) const;

  std::set<Box*> realEstates;
};

// The nearest Box among the ancestors of a component, or null.
Box* FindBoxAbove(const engine::Component& c);

}  // namespace kv
