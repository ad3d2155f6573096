/*
 * Sizes and places rectangles below a root in one pass. RebuildLayout lists the nodes that matter,
 * gathers horizontal inputs from children up to parents, applies widths from parents down, then
 * does the same for heights, which may therefore depend on finished widths. Groups fill their
 * child list and totals in the input steps and read them in the set steps, so the set steps rely
 * on inputs gathered first. LayoutUtility merges the answers of several components on one object
 * into one number. Throughout, axis 0 is horizontal and axis 1 is vertical.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// Highest priority wins among elements with an opinion; within one priority the largest value.
template <class F>
float Property(const RectTransform& rt, F get, float fallback) {
  // Answers of 50 and 80 at priority 0 and 30 at priority 1 give 30. If the last one answers -1 it
  // has no opinion, and the result is 80.
  int bestPriority = INT_MIN;
  float best = fallback;
  for (auto& c : rt.gameObject().components()) {
    auto* e = UiComponent::LayoutElementOf(c.get());
    if (!e || !c->isActiveAndEnabled() || c->isDestroyed()) continue;
    float v = get(*e);
    if (v < 0) continue;
    int p = e->layoutPriority();
    if (p > bestPriority) {
      bestPriority = p;
      best = v;
    } else if (p == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, Axis axis) {
  return axis == Axis::Horizontal ? Property(rt, [](ILayoutElement& e) { return e.minWidth(); }, 0)
                                  : Property(rt, [](ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, Axis axis) {
  float pref = axis == Axis::Horizontal ? Property(rt, [](ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                        : Property(rt, [](ILayoutElement& e) { return e.preferredHeight(); }, 0);
  // Preferred never drops below minimum: minimum 100 with preferred 60 gives 100. The
  // interpolation in SetChildrenAlongAxis relies on this order.
  return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, Axis axis) {
  return axis == Axis::Horizontal ? Property(rt, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                                  : Property(rt, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
  for (auto* le : rt.gameObject().GetComponents<LayoutElement>())
    if (le->enabled() && le->ignoreLayout) return true;
  return false;
}

// ---- LayoutGroup

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The vertical and set steps reuse this list without rebuilding it, so this step must run first
  // in a pass. Children that are inactive, lack a RectTransform or opt out get no place in it.
  children_.clear();
  Transform& t = transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    GameObject& ch = t.GetChild(i)->gameObject();
    if (!ch.activeInHierarchy()) continue;
    auto* rt = ch.GetComponent<RectTransform>();
    if (rt && !LayoutUtility::IgnoresLayout(*rt)) children_.push_back(rt);
  }
}

Vec2 LayoutGroup::ownSize() const {
  auto* rt = RectOf(*this);
  return rt ? rt->size() : Vec2{};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Alignments are numbered row by row, three to a row. Value 5 gives 5 % 3 = 2, so 1.0 across,
  // and 5 / 3 = 1, so 0.5 down.
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  float required = requiredWithoutPadding + paddingOn(axis);
  // A group 300 wide with content of 180 and padding of 10 on both sides has a surplus of 100;
  // centred, the content starts at 10 + 50 = 60. A negative surplus moves centred content out past
  // both sides.
  float surplus = Get(ownSize(), axis) - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Positions are measured from the group's left edge (x) and top edge (y, downwards).
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
  // The size is stored first because the shorter overload reads it back to find the pivot.
  Set(child->sizeDelta, axis, size);
  SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
  // Both anchors of the axis are set to one point below, so sizeDelta is the actual size and not a
  // difference from the parent's.
  float size = Get(child->sizeDelta, axis);
  if (axis == 0) {
    child->anchorMin.x = child->anchorMax.x = 0;
    child->anchoredPosition.x = pos + size * child->pivot.x;
  } else {
    child->anchorMin.y = child->anchorMax.y = 1;
    // Local y points up, hence the minus signs. Position 10, size 40 and a pivot.y of 0.5 put the
    // pivot at -30, that is 30 below the top edge.
    child->anchoredPosition.y = -pos - size * (1 - child->pivot.y);
  }
}

// ---- Horizontal / vertical

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min,
                                                 float& pref, float& flex) const {
  Axis ax = axis == 0 ? Axis::Horizontal : Axis::Vertical;
  // A child the group does not control reports its current size as both minimum and preferred, so
  // its cell cannot shrink below it.
  if (!control) {
    min = Get(child->sizeDelta, axis);
    pref = min;
    flex = 0;
  } else {
    min = LayoutUtility::GetMinSize(*child, ax);
    pref = LayoutUtility::GetPreferredSize(*child, ax);
    flex = LayoutUtility::GetFlexibleSize(*child, ax);
  }
  // Applies to uncontrolled children too: their cell grows while they keep their size and are
  // aligned within it.
  if (expand) flex = std::max(flex, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float pad = paddingOn(axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = pad, totalPref = pad, totalFlex = 0;
  // True when the axis runs across the stacking direction, as with the width in a vertical group.
  // Across, the largest child sets the totals; along, the children add up.
  bool alongOther = isVertical ^ (axis == 1);
  sizes_[axis].clear();
  for (RectTransform* ch : children_) {
    float mn, pf, fx;
    ChildSizes(ch, axis, control, expand, mn, pf, fx);
    sizes_[axis].push_back({mn, pf, fx});
    if (alongOther) {
      totalMin = std::max(mn + pad, totalMin);
      totalPref = std::max(pf + pad, totalPref);
      totalFlex = std::max(fx, totalFlex);
    } else {
      totalMin += mn + spacing;
      totalPref += pf + spacing;
      totalFlex += fx;
    }
  }
  // The loop adds one gap too many. Three children of 50 with spacing 10 sum to 180, and removing
  // one gap gives 170. An empty group has no gap to remove.
  if (!alongOther && !children_.empty()) {
    totalMin -= spacing;
    totalPref -= spacing;
  }
  SetTotals(axis, totalMin, std::max(totalMin, totalPref), totalFlex);
}

void HorizontalOrVerticalLayoutGroup::SizesOf(size_t i, RectTransform* child, int axis, bool control, bool expand,
                                              float& min, float& pref, float& flex) const {
  // Sizes measured in the input step are reused while their count matches the child list;
  // otherwise the child is measured again, so i never runs past the stored sizes.
  if (sizes_[axis].size() == children_.size()) {
    const Sizes& s = sizes_[axis][i];
    min = s.min, pref = s.pref, flex = s.flex;
    return;
  }
  ChildSizes(child, axis, control, expand, min, pref, flex);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = Get(ownSize(), axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float align = AlignmentOnAxis(axis);
  bool alongOther = isVertical ^ (axis == 1);
  if (alongOther) {
    float inner = size - paddingOn(axis);
    for (size_t i = 0; i < children_.size(); ++i) {
      RectTransform* ch = children_[i];
      float mn, pf, fx;
      SizesOf(i, ch, axis, control, expand, mn, pf, fx);
      // A child takes the inner space, limited to its preferred size unless it is flexible. With
      // 180 inside and 100 preferred it gets 100, or 180 when flexible. The inner std::max keeps
      // the upper bound from falling below the lower one, which std::clamp requires.
      float required = std::clamp(inner, mn, std::max(mn, fx > 0 ? size : pf));
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(ch, axis, start, required);
      } else {
        // The child keeps its size and shifts within its cell: 40 in a cell of 100, centred, moves
        // by 30.
        float offsetInCell = (required - Get(ch->sizeDelta, axis)) * align;
        SetChildAlongAxis(ch, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float multiplier = 0;
  // These totals include the padding, so they compare directly with the group's full size.
  float totalMin = total_[axis][0], totalPref = total_[axis][1], totalFlex = total_[axis][2];
  float surplus = size - totalPref;
  if (surplus > 0) {
    // With nothing flexible the whole row moves by the alignment. Otherwise the surplus is shared
    // by weight: 90 over weights 1 and 2 gives 30 and 60, and the row starts at the padding.
    if (totalFlex == 0) pos = StartOffset(axis, totalPref - paddingOn(axis));
    else multiplier = surplus / totalFlex;
  }
  float lerp = 0;
  // Between the totals, all children sit the same fraction of the way from minimum to preferred:
  // size 200 with totals 100 and 300 gives 0.5. Equal totals would divide by zero, and then
  // minimum is already preferred.
  if (totalMin != totalPref) lerp = Clamp01((size - totalMin) / (totalPref - totalMin));
  for (size_t i = 0; i < children_.size(); ++i) {
    RectTransform* ch = children_[i];
    float mn, pf, fx;
    SizesOf(i, ch, axis, control, expand, mn, pf, fx);
    // With room to spare, each child has its preferred size plus its flexible share; otherwise
    // multiplier is 0 and only the interpolation counts.
    float childSize = mn + (pf - mn) * lerp + fx * multiplier;
    if (control) {
      SetChildAlongAxis(ch, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - Get(ch->sizeDelta, axis)) * align;
      SetChildAlongAxis(ch, axis, pos + offsetInCell);
    }
    pos += childSize + spacing;
  }
}

// ---- Grid

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = static_cast<int>(children_.size());
  int minColumns = 0, prefColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = prefColumns = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up: 7 cells in 3 rows need (7 + 2) / 3 = 3 columns.
    minColumns = prefColumns = (n + rows - 1) / rows;
  } else {
    minColumns = 1;
    // Without a constraint the grid prefers to be nearly square: 7 cells ask for ceil(2.65) = 3
    // columns.
    prefColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  SetTotals(0, padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
            padding.horizontal() + (cellSize.x + spacing.x) * prefColumns - spacing.x, -1);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(children_.size());
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    int cols = std::max(1, constraintCount);
    minRows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = std::max(1, constraintCount);
  } else {
    // This width comes from the horizontal set step, so the row count is right only after that
    // step has run.
    float width = ownSize().x;
    // A row of k cells has k - 1 gaps, so one spacing is added before dividing: width 320 without
    // padding, cells of 100 and spacing 10 give 330 / 110 = 3. The small constant keeps rounding
    // from losing a column that fits exactly.
    int cols = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
    minRows = (n + cols - 1) / cols;
  }
  float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetTotals(1, minSpace, minSpace, -1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  int n = static_cast<int>(children_.size());
  if (axis == 0) {
    // Sizes first; positions once both axes are known.
    for (RectTransform* ch : children_) {
      ch->anchorMin = ch->anchorMax = {0, 1};
      ch->sizeDelta = cellSize;
    }
    return;
  }
  // The vertical call places cells on both axes, since the rows and columns can depend on the
  // final width and height.
  Vec2 size = ownSize();
  int cx = 1, cy = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cx = std::max(1, constraintCount);
    if (n > cx) cy = (n + cx - 1) / cx;
  } else if (constraint == Constraint::FixedRowCount) {
    cy = std::max(1, constraintCount);
    if (n > cy) cx = (n + cy - 1) / cy;
  } else {
    cx = cellSize.x + spacing.x <= 0 ? INT_MAX
         : std::max(1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    cy = cellSize.y + spacing.y <= 0 ? INT_MAX
         : std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
  }
  // Corner values 1, 2 and 3 mirror the columns, the rows, or both.
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int perMain, ax, ay;
  // Must come before the clamps below, whose upper bound n would otherwise be less than 1.
  if (n == 0) return;
  if (startAxis == Axis::Horizontal) {
    // ax and ay count the columns and rows in use, not those that would fit. Two children in a
    // grid with room for five columns are aligned as a block two wide.
    perMain = cx;
    ax = std::clamp(cx, 1, n);
    ay = std::clamp(cy, 1, (n + perMain - 1) / perMain);
  } else {
    perMain = cy;
    ay = std::clamp(cy, 1, n);
    ax = std::clamp(cx, 1, (n + perMain - 1) / perMain);
  }
  Vec2 required{ax * cellSize.x + (ax - 1) * spacing.x, ay * cellSize.y + (ay - 1) * spacing.y};
  Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      px = i % perMain;
      py = i / perMain;
    } else {
      px = i / perMain;
      py = i % perMain;
    }
    // Mirrors within the used block. With three columns and horizontal filling, child 4 is at
    // column 1, row 1; child 3 is at column 0 and moves to 2 when mirrored.
    if (cornerX == 1) px = ax - 1 - px;
    if (cornerY == 1) py = ay - 1 - py;
    SetChildAlongAxis(children_[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(children_[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

// ---- Fitter

void ContentSizeFitter::SetLayoutHorizontal() {
  auto* rt = RectOf(*this);
  if (!rt || horizontalFit == FitMode::Unconstrained) return;
  // The size comes from the layout answers on this same object, so a fitter beside a group takes
  // the size of that group's content.
  rt->SetSizeWithCurrentAnchors(Axis::Horizontal, horizontalFit == FitMode::MinSize
                                                      ? LayoutUtility::GetMinSize(*rt, Axis::Horizontal)
                                                      : LayoutUtility::GetPreferredSize(*rt, Axis::Horizontal));
}

void ContentSizeFitter::SetLayoutVertical() {
  // Runs after the widths are applied, so a preferred height that depends on width is read at the
  // new one.
  auto* rt = RectOf(*this);
  if (!rt || verticalFit == FitMode::Unconstrained) return;
  rt->SetSizeWithCurrentAnchors(Axis::Vertical, verticalFit == FitMode::MinSize
                                                    ? LayoutUtility::GetMinSize(*rt, Axis::Vertical)
                                                    : LayoutUtility::GetPreferredSize(*rt, Axis::Vertical));
}

// ---- Roles

ILayoutElement* UiComponent::LayoutElementOf(Component* c) {
  // A UiComponent's own answer is final even when it is null; the cast below serves only other
  // components.
  if (auto* u = dynamic_cast<UiComponent*>(c)) return u->asLayoutElement();
  return dynamic_cast<ILayoutElement*>(c);
}

ILayoutController* UiComponent::LayoutControllerOf(Component* c) {
  if (auto* u = dynamic_cast<UiComponent*>(c)) return u->asLayoutController();
  return dynamic_cast<ILayoutController*>(c);
}

// ---- The pass

namespace {

bool IsController(Component* c) { return UiComponent::LayoutControllerOf(c) != nullptr; }

// Kept in pre-order, so a parent comes before its descendants; RebuildLayout depends on this in
// both directions.
struct Node {
  RectTransform* rt;
  bool controlled;  // carries a layout controller
};

// Pre-order; keeps the objects that carry a controller and the children of those (whose sizes the
// controllers read), which are the only ones whose layout inputs matter.
bool HiddenSurface(const GameObject& go) {
  // The first canvas found decides, and a disabled one hides the object. An object without a
  // canvas is not hidden.
  for (auto& c : go.components())
    if (auto* u = dynamic_cast<UiComponent*>(c.get()); u && u->uiKind() == UiComponent::kCanvas) return !c->enabled();
  return false;
}

void Collect(RectTransform* rt, bool parentControlled, bool includeHidden, std::vector<Node>& out) {
  bool controlled = false;
  for (auto& c : rt->gameObject().components())
    if (IsController(c.get())) {
      controlled = true;
      break;
    }
  // For a group holding a text that holds an icon, the group and the text are kept and the icon is
  // not, unless the text carries a controller itself.
  if (controlled || parentControlled) out.push_back({rt, controlled});
  Transform& t = rt->transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    GameObject& ch = t.GetChild(i)->gameObject();
    if (!ch.activeSelf() || (!includeHidden && HiddenSurface(ch))) continue;
    // Passes this node's own flag and not the parent's, so a controller reaches one level down. A
    // child without a RectTransform ends the walk for everything below it.
    if (auto* c = ch.GetComponent<RectTransform>()) Collect(c, controlled, includeHidden, out);
  }
}

template <class F>
void EachElement(RectTransform* rt, F f) {
  for (auto& c : rt->gameObject().components())
    if (auto* e = UiComponent::LayoutElementOf(c.get()); e && c->isActiveAndEnabled()) f(*e);
}

void Control(RectTransform* rt, bool horizontal) {
  // Self controllers (fitters) before the ones that place children.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& c : rt->gameObject().components()) {
      auto* lc = UiComponent::LayoutControllerOf(c.get());
      // Pass 0 takes the self controllers and pass 1 the rest, so a group on the same object reads
      // the size its fitter has just set.
      if (!lc || !c->isActiveAndEnabled() || lc->controlsSelf() != (pass == 0)) continue;
      horizontal ? lc->SetLayoutHorizontal() : lc->SetLayoutVertical();
    }
}

}  // namespace

void RebuildLayout(RectTransform& root, bool includeHidden) {
  std::vector<Node> nodes;
  Collect(&root, false, includeHidden, nodes);
  if (nodes.empty()) return;
  // Reverse pre-order reaches children before their parents, so a nested group's totals are ready
  // when the outer group asks for them.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    EachElement(it->rt, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  // Forward order lets an outer group set a nested group's width before that one divides it among
  // its children.
  for (auto& n : nodes)
    if (n.controlled) Control(n.rt, true);
  // Starts only once the widths are applied; gathered earlier, heights that follow from width
  // would use old values.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    EachElement(it->rt, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  for (auto& n : nodes)
    if (n.controlled) Control(n.rt, false);
}

}  // namespace engine
