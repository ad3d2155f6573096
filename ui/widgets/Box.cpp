/*
 * Tests points against one box or all enabled ones, and finds the box around a component.
 */
#include "ui/widgets/Box.h"

namespace kv {

bool Box::Contains(float x, float y) const {
  engine::Vec3 p = transform().localPosition();
  return x >= p.x - width / 2 && x <= p.x + width / 2 && y >= p.y - height / 2 && y <= p.y + height / 2;
}

void Box::OnEnable() { BoxAgency::instance().Add(this); }
void Box::OnDisable() { BoxAgency::instance().Remove(this); }

bool BoxAgency::Contains(float x, float y) const {
  for (Box* b : realEstates)
    if (b->Contains(x, y)) return true;
  return false;
}

Box* FindBoxAbove(const engine::Component& c) {
  // The search starts at the parent, so a Box on the component's own object is not returned.
  for (engine::Transform* p = c.transform().parent(); p; p = p->parent())
    if (auto* box = p->gameObject().GetComponent<Box>()) return box;
  return nullptr;
}

}  // namespace kv
