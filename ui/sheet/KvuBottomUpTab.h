// One page of a tabbed sheet, and its tab button that grows and brightens while its page is shown.
#pragma once
#include <optional>

#include "engine/core/GameObject.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace kv {

class IPopupPanel;
class KvuBottomUpPopupScroll;

class KvuBottomUpTab : public engine::Component {
public:
  // Nothing when already in that state; switches the page's canvas and calls OnShow or OnHide.
  virtual void Show(bool show);
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void Display() {}
  virtual void PrepareHide() {}

  engine::Canvas* canvas = nullptr;
  int index = 0;
  KvuBottomUpPopupScroll* scroll = nullptr;
  std::optional<bool> isShown;
  IPopupPanel* popup = nullptr;
};

class KvuBottomUpTabButton : public engine::Component {
public:
  static constexpr float kShownScale = 1.28f;
  // With ease, a 0.25 s tween of alpha and icon scale from where they are.
  void Show(bool show, bool ease);

  engine::CanvasGroup* canvas = nullptr;
  engine::RectTransform* icon = nullptr;
  bool isShown = false;
};

}  // namespace kv
