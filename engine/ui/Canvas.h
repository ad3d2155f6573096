// Canvas: a screen-space drawing surface for user-interface objects, plus its companions.
//
// A root canvas (one with no canvas above it) covers the screen: its rectangle is the screen size divided
// by scaleFactor (screen pixels per canvas unit, set by a CanvasScaler), centred. Root canvases draw in
// sortingOrder (then creation order) through one draw pass at order 100, after the world; inside a canvas
// objects draw in hierarchy order, so later siblings are on top and are hit first.
//
// A nested canvas is a drawing surface that can be switched off (setEnabled(false)) without deactivating
// its object: its subtree is then neither drawn nor hit. Graphics receive pointer hits only when their
// nearest canvas carries an enabled GraphicRaycaster.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Canvas : public UiComponent {
public:
  uint8_t uiKind() const override { return kCanvas; }
  float scaleFactor = 1;  // root canvases: screen pixels per canvas unit
  int sortingOrder = 0;   // root canvases: lower draws first

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform* rectTransform() const { return RectOf(*this); }
  // Root canvas size in canvas units (screen size / scaleFactor).
  Vec2 canvasSize() const;
  // Screen pixels (bottom-left) -> canvas units measured from the root canvas's lower-left corner.
  Vec2 ScreenToCanvas(Vec2 screen) const;
  int creationIndex() const { return creationIndex_; }

  // Runs layout on every canvas now, switched-off ones included (normally done once per frame before
  // drawing, for the visible ones).
  static void ForceUpdateCanvases();

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  int creationIndex_ = 0;
};

// Lets the graphics under its canvas receive pointer hits while enabled.
class GraphicRaycaster : public UiComponent {
public:
  uint8_t uiKind() const override { return kRaycaster; }
};

// One alpha for a subtree; interactable turns its selectables off; blocksRaycasts off lets hits through.
class CanvasGroup : public UiComponent {
public:
  uint8_t uiKind() const override { return kGroup; }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Creates a root canvas object with a rect transform, a raycaster and (optionally) a scaler.
GameObject* CreateRootCanvas(const std::string& name, bool withScaler = true);

}  // namespace engine
