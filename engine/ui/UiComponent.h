// Base of the canvas's components. The per-frame walks over the hierarchy sort each component with one
// cast and a tag, and reach layout roles through virtual calls, instead of one cast per role they seek.
#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

class ILayoutElement;
class ILayoutController;

class UiComponent : public Component {
public:
  enum Kind : uint8_t { kOther, kRect, kCanvas, kRaycaster, kGroup, kMask, kRectMask, kGraphic, kLayoutController };
  virtual uint8_t uiKind() const { return kOther; }
  virtual ILayoutElement* asLayoutElement() { return nullptr; }
  virtual ILayoutController* asLayoutController() { return nullptr; }

  // Any component's layout roles; components of other kinds are asked by cast.
  static ILayoutElement* LayoutElementOf(Component* c);
  static ILayoutController* LayoutControllerOf(Component* c);
};

}  // namespace engine
