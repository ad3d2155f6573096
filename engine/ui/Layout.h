// Automatic layout: layout elements (min / preferred / flexible sizes), layout groups that place their
// children (vertical, horizontal, grid) and the content-size fitter that sizes an object to its content.
//
// Each frame before drawing, per canvas: sizes are gathered children-first and applied parents-first,
// first for widths and then for heights (so a text's preferred height sees its final width). A group
// places its children by anchoring them to its upper-left corner. Sizes are in canvas units.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"

namespace engine {

// Alignment of a text or of a group's children: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Anything that reports layout sizes. Negative values mean "no opinion".
class ILayoutElement {
public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() { return -1; }
  virtual float preferredWidth() { return -1; }
  virtual float flexibleWidth() { return -1; }
  virtual float minHeight() { return -1; }
  virtual float preferredHeight() { return -1; }
  virtual float flexibleHeight() { return -1; }
  virtual int layoutPriority() { return 0; }
};

// Something that sets sizes or positions: of itself (fitters) or of its children (groups).
class ILayoutController {
public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  virtual bool controlsSelf() const { return false; }
};

// Explicit sizes for one object; overrides what its graphics report (priority 1).
class LayoutElement : public UiComponent, public ILayoutElement {
public:
  ILayoutElement* asLayoutElement() override { return this; }
  bool ignoreLayout = false;
  float minW = -1, minH = -1, preferredW = -1, preferredH = -1, flexibleW = -1, flexibleH = -1;
  float minWidth() override { return minW; }
  float preferredWidth() override { return preferredW; }
  float flexibleWidth() override { return flexibleW; }
  float minHeight() override { return minH; }
  float preferredHeight() override { return preferredH; }
  float flexibleHeight() override { return flexibleH; }
  int layoutPriority() override { return 1; }
};

class LayoutUtility {
public:
  static float GetMinSize(const RectTransform& rt, Axis axis);
  static float GetPreferredSize(const RectTransform& rt, Axis axis);  // at least the min size
  static float GetFlexibleSize(const RectTransform& rt, Axis axis);
  static bool IgnoresLayout(const RectTransform& rt);
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public UiComponent, public ILayoutElement, public ILayoutController {
public:
  uint8_t uiKind() const override { return kLayoutController; }
  ILayoutElement* asLayoutElement() override { return this; }
  ILayoutController* asLayoutController() override { return this; }
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  float minWidth() override { return total_[0][0]; }
  float preferredWidth() override { return total_[0][1]; }
  float flexibleWidth() override { return total_[0][2]; }
  float minHeight() override { return total_[1][0]; }
  float preferredHeight() override { return total_[1][1]; }
  float flexibleHeight() override { return total_[1][2]; }
  void CalculateLayoutInputHorizontal() override;

protected:
  // Children that take part: active, with a rect transform, not ignoring layout.
  std::vector<RectTransform*> children_;
  float total_[2][3] = {};  // [axis][min, preferred, flexible]
  void SetTotals(int axis, float min, float pref, float flex) { total_[axis][0] = min, total_[axis][1] = pref, total_[axis][2] = flex; }
  float paddingOn(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
  float AlignmentOnAxis(int axis) const;
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
  void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
  Vec2 ownSize() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
  float spacing = 0;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  bool childControlWidth = true, childControlHeight = true;

protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

private:
  void ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min, float& pref, float& flex) const;
  void SizesOf(size_t i, RectTransform* child, int axis, bool control, bool expand, float& min, float& pref,
               float& flex) const;
  struct Sizes {
    float min, pref, flex;
  };
  std::vector<Sizes> sizes_[2];  // per axis, from the input pass, reused when placing
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
  void SetCellsAlongAxis(int axis);
};

class ContentSizeFitter : public UiComponent, public ILayoutController {
public:
  uint8_t uiKind() const override { return kLayoutController; }
  ILayoutController* asLayoutController() override { return this; }
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  bool controlsSelf() const override { return true; }
};

// Runs the layout of one subtree now (normally done by the canvas each frame). Subtrees under a
// switched-off nested canvas are skipped unless includeHidden.
void RebuildLayout(RectTransform& root, bool includeHidden = true);

}  // namespace engine
