// A scroll view that hands drags in its non-scrolling direction to the nearest drag handler above it,
// so a vertical list inside a horizontal pager lets the pager page; and one that recovers when its
// content position becomes not-a-number.
#pragma once
#include "engine/ui/ScrollRect.h"

namespace kv {

class ScrollRectEx : public engine::ScrollRect {
public:
  void EnableEventBubble(bool on) { bubble = on; }
  // Whether a drag starting with this movement goes to the parents.
  bool RoutesToParent(engine::Vec2 delta) const;

  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  bool bubble = true;
  bool routeToParent = false;

private:
  template <class H>
  void ToParents(void (H::*fn)(engine::PointerEventData&), engine::PointerEventData& e);
};

class ScrollRectFix : public engine::ScrollRect {
protected:
  void LateUpdate() override;
};

}  // namespace kv
