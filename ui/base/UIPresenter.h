// The contract of every scene's user-interface presenter, reached as App::mainUI(). Everything the
// player is told (alerts, toasts, the waiting panel) and the popup stack go through it.
#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "foundation/scene/pool/GoItem.h"
#include "ui/alert/AlertBoxTypes.h"
#include "ui/app/AppTypes.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace kv {

class BlackPanelObserver;
class BlinkPanel;
class CommonAlertBox;
class CommonToastMessage;
class IPopupPanel;
class MyLayoutScaler;
class PointingLabel;
enum class PointingDirection;
class SceneTransitionEffect;

class UIPresenter {
public:
  virtual ~UIPresenter() = default;

  virtual SceneType sceneType() const = 0;
  virtual engine::Canvas* canvas() = 0;
  virtual engine::RectTransform* defaultUI() = 0;
  virtual engine::RectTransform* alertLayer() = 0;
  virtual engine::RectTransform* waitingLayer() = 0;
  virtual engine::RectTransform* pushLayer() = 0;
  // The scene's full-screen fade and flash overlay, or none.
  virtual BlinkPanel* blinkPanel() { return nullptr; }
  virtual const std::vector<IPopupPanel*>& popups() const = 0;
  virtual MyLayoutScaler* canvasScaler() = 0;
  virtual CommonAlertBox* currentCommonAlert() = 0;
  virtual void setCurrentCommonAlert(CommonAlertBox* box) = 0;
  virtual engine::Vec2 GetSceneSize() = 0;

  virtual engine::Task<void> SwitchScene(SceneType scene, SceneTransitionEffect* effect = nullptr) = 0;
  virtual engine::Task<void> SwitchPrevScene(SceneTransitionEffect* effect = nullptr) = 0;
  virtual engine::Task<void> SwitchSceneWithHistoryClear(SceneType scene, SceneTransitionEffect* effect = nullptr) = 0;

  // Starts nothing (empty handle) while the presenter's object is inactive.
  virtual engine::RoutineHandle Run(engine::Routine routine) = 0;
  virtual void Stop(const engine::RoutineHandle& handle) = 0;
  // One run per key: a second RunOnce under the same key stops the first.
  virtual void RunOnce(const void* key, engine::Routine routine) = 0;
  virtual void StopOnce(const void* key) = 0;

  virtual void ShowBlackPanel(BlackPanelObserver* observer) = 0;
  virtual void HideBlackPanel(BlackPanelObserver* observer) = 0;

  // Modal alert box: one at a time; a request waits in 0.1 s steps while another is open.
  virtual engine::Routine ShowAlert(std::string message, AlertBoxType type, AlertBoxOutResultPtr result) = 0;
  virtual engine::Routine ShowAlertKey(std::string key, AlertBoxType type, AlertBoxOutResultPtr result) = 0;
  virtual engine::Task<AlertBoxResult> ShowAlertAsync(std::string message, AlertBoxType type) = 0;
  virtual engine::Task<AlertBoxResult> ShowAlertKeyAsync(std::string key, AlertBoxType type) = 0;

  virtual void ShowToastAlert(const std::string& text) = 0;
  virtual void ShowToastAlertKey(const std::string& key) = 0;

  // Logs "Can not found label" and answers an empty handle when none can be had.
  virtual GoItemRef<PointingLabel> ShowPointingLabel(const std::string& message, float duration,
                                                     engine::RectTransform* target, engine::Vec2 offset,
                                                     PointingDirection dir) = 0;
  virtual void ShowPushAlert(const std::string& title, const std::string& body) = 0;

  virtual void ShowWaitingPanel() = 0;
  virtual void HideWaitingPanel() = 0;

  // Shows the waiting panel around the call; a failure offers Retry until it succeeds or is declined.
  virtual engine::Task<bool> Api(std::function<engine::Task<bool>()> method) = 0;

  virtual void AddPopup(IPopupPanel* panel) = 0;
  virtual void RemovePopup(IPopupPanel* panel) = 0;
  virtual void HideAllPopups() = 0;
  virtual bool HasPopup() const = 0;
  virtual bool IsTopPopup(const IPopupPanel* popup) const = 0;
  // IsTopPopup against the stack as it stood when this frame's back press arrived, so one press
  // closes only the popup that was on top, whichever black panel hears it first.
  virtual bool IsTopPopupOnBack(const IPopupPanel* popup) = 0;

  virtual void DefaultRenderFrameInterval(int interval) = 0;
  virtual void AddDemandRendering(const std::string& key) = 0;
  virtual void RemoveDemandRendering(const std::string& key) = 0;
};

}  // namespace kv
