// The contract of every popup, and of whatever owns a dimming black panel.
#pragma once
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace kv {

class IPopupPanel {
public:
  virtual ~IPopupPanel() = default;
  virtual engine::Canvas* canvas() = 0;
  virtual engine::RectTransform* rt() = 0;
  virtual bool isShown() const = 0;
  // Anything the popup understands; empty when it takes nothing.
  virtual void Display(const std::any& param) = 0;
  virtual bool Hide() = 0;
  virtual void Refresh() = 0;
  virtual engine::Component* GetMono() = 0;
  // Ends on the first frame at which the popup is no longer shown.
  virtual engine::Routine WaitFroClose() = 0;
};

class BlackPanelObserver {
public:
  virtual ~BlackPanelObserver() = default;
  virtual void OnClickBlackPanel() = 0;
  virtual void OnAndroidBack() = 0;
  virtual float QueryBlackPanelAlpha() = 0;
  // The view the panel must lie directly behind.
  virtual engine::CanvasGroup* QueryBlackTargetPanel() = 0;
};

class PopupPanelEaser {
public:
  virtual ~PopupPanelEaser() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsWorking() = 0;
};

}  // namespace kv
