// The base of every scene's presenter: becomes App::mainUI() when it initialises, switches scenes
// through the transit scene "Empty" with a process-wide history, and hosts alerts, toasts, the counted
// waiting panel, the black panels and the popup stack of its scene.
#pragma once
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/scene/pool/GoItem.h"
#include "ui/base/UIPresenter.h"

namespace kv {

class BlackPanel;
class WaitingPanel;

// Expects the scene's builder to fill the public layer pointers and the scene to call Initialize
// before it uses the canvas. Layers, popups and the current alert box are raw pointers that this
// class borrows and never deletes, while pooled or instantiated panels are held through references
// that are checked on use.
class UIPresenterBase : public engine::Component, public UIPresenter {
public:
  static constexpr const char* kTransitScene = "Empty";

  // Proceeds in the first scene, once the application is ready, or when forced; otherwise loads the
  // first scene and answers false, and the caller stops its own start there.
  bool Initialize(bool forceStart);
  // Gives up the main UI role if this presenter still holds it; OnDestroy calls it too.
  void CloseController();

  // Answers the back of the history without removing it, or Intro when the history is empty.
  static SceneType GetNextScene();
  // Hands out the shared vector itself, so a change made through it affects later switches from
  // any presenter.
  static std::vector<SceneType>& sceneHistory() { return sceneHistory_; }
  // Registers the common user-interface templates (idempotent; tests clear the registry).
  static void RegisterCommonTemplates();

  // Layers: scenes set these when they build their canvas.
  SceneType sceneType() const override { return sceneType_; }
  // Null until Initialize has answered true.
  engine::Canvas* canvas() override { return canvas_; }
  engine::RectTransform* defaultUI() override { return defaultUI_; }
  engine::RectTransform* alertLayer() override { return alertLayer_; }
  engine::RectTransform* waitingLayer() override { return waitingLayer_; }
  engine::RectTransform* pushLayer() override { return pushLayer_; }
  BlinkPanel* blinkPanel() override { return blinkPanel_; }
  const std::vector<IPopupPanel*>& popups() const override { return popups_; }
  MyLayoutScaler* canvasScaler() override { return canvasScaler_; }
  CommonAlertBox* currentCommonAlert() override { return currentCommonAlert_; }
  // While this is non-null, further alerts wait in AlertLoop, so it has to be set back to null
  // when the box closes.
  void setCurrentCommonAlert(CommonAlertBox* box) override { currentCommonAlert_ = box; }
  engine::Vec2 GetSceneSize() override;

  engine::Task<void> SwitchScene(SceneType scene, SceneTransitionEffect* effect = nullptr) override;
  engine::Task<void> SwitchPrevScene(SceneTransitionEffect* effect = nullptr) override;
  engine::Task<void> SwitchSceneWithHistoryClear(SceneType scene, SceneTransitionEffect* effect = nullptr) override;
  // Hook for subclasses, called by SwitchScene with the target scene before the transition effect
  // plays.
  virtual void OnSceneChanged(SceneType) {}

  // Returns an empty handle and drops the routine when the object is inactive in the hierarchy.
  engine::RoutineHandle Run(engine::Routine routine) override;
  void Stop(const engine::RoutineHandle& handle) override { handle.Stop(); }
  // The key is compared by address only and never dereferenced; starting under a key that is in
  // use stops the earlier routine.
  void RunOnce(const void* key, engine::Routine routine) override;
  void StopOnce(const void* key) override;

  void ShowBlackPanel(BlackPanelObserver* observer) override;
  void HideBlackPanel(BlackPanelObserver* observer) override;

  // Only builds the routine; nothing is shown until the caller runs it, as ShowAlertAsync does
  // through Run.
  engine::Routine ShowAlert(std::string message, AlertBoxType type, AlertBoxOutResultPtr result) override;
  engine::Routine ShowAlertKey(std::string key, AlertBoxType type, AlertBoxOutResultPtr result) override;
  engine::Task<AlertBoxResult> ShowAlertAsync(std::string message, AlertBoxType type) override;
  engine::Task<AlertBoxResult> ShowAlertKeyAsync(std::string key, AlertBoxType type) override;

  void ShowToastAlert(const std::string& text) override;
  void ShowToastAlertKey(const std::string& key) override;

  GoItemRef<PointingLabel> ShowPointingLabel(const std::string& message, float duration, engine::RectTransform* target,
                                             engine::Vec2 offset, PointingDirection dir) override;
  void ShowPushAlert(const std::string& title, const std::string& body) override;

  void ShowWaitingPanel() override;
  void HideWaitingPanel() override;
  int waitingPanelRefCount() const { return waitingPanelRefCount_; }
  WaitingPanel* waitingPanel() const { return lastWaiting_.Get(); }

  // Runs the method behind the waiting panel and offers a retry when it answers false. The method
  // can therefore be called several times and must tolerate being repeated.
  engine::Task<bool> Api(std::function<engine::Task<bool>()> method) override;

  // Pushes on top without looking for duplicates, whereas RemovePopup takes out only the first
  // match; add a popup once for each removal.
  void AddPopup(IPopupPanel* panel) override { popups_.push_back(panel); }
  void RemovePopup(IPopupPanel* panel) override;
  void HideAllPopups() override;
  bool HasPopup() const override { return !popups_.empty(); }
  bool IsTopPopup(const IPopupPanel* popup) const override;
  bool IsTopPopupOnBack(const IPopupPanel* popup) override;

  void DefaultRenderFrameInterval(int interval) override;
  void AddDemandRendering(const std::string& key) override;
  void RemoveDemandRendering(const std::string& key) override;
  const std::set<std::string>& onDemandRenderings() const { return onDemandRenderings_; }

  // Set by the scene's builder.
  SceneType sceneType_ = SceneType::Intro;
  engine::RectTransform* defaultUI_ = nullptr;
  engine::RectTransform* alertLayer_ = nullptr;
  engine::RectTransform* waitingLayer_ = nullptr;
  engine::RectTransform* pushLayer_ = nullptr;
  BlinkPanel* blinkPanel_ = nullptr;
  MyLayoutScaler* canvasScaler_ = nullptr;

protected:
  void OnDestroy() override;

private:
  // Static with a weak pointer, because the routine may resume after the presenter has been
  // destroyed.
  static engine::Routine AlertLoop(engine::Weak<UIPresenterBase> self, std::string message, AlertBoxType type,
                                   AlertBoxOutResultPtr result);
  static void LoadTransit();
  void ApplyRenderInterval(int interval);

  // Static, so it survives the scene loads that replace one presenter with the next.
  static inline std::vector<SceneType> sceneHistory_;
  engine::Canvas* canvas_ = nullptr;
  // Bottom to top, the last entry being the top popup. A popup must be removed before it is
  // destroyed, since HideAllPopups calls Hide on each entry.
  std::vector<IPopupPanel*> popups_;
  CommonAlertBox* currentCommonAlert_ = nullptr;
  GoItemRef<CommonToastMessage> lastToastMessage_;
  int waitingPanelRefCount_ = 0;
  std::map<BlackPanelObserver*, GoItemRef<BlackPanel>> blackPanelMap_;
  std::unordered_map<const void*, engine::RoutineHandle> co_;
  // Weak, so a destroyed panel reads as null and ShowWaitingPanel builds a new one.
  engine::Weak<WaitingPanel> lastWaiting_;
  // A set, so adding the same key twice still needs only one removal.
  std::set<std::string> onDemandRenderings_;
  int defaultRenderFrameInterval_ = 1;
  // Starts at -1 so that the first query doesn't match a real frame number and takes a snapshot.
  long long backSnapshotFrame_ = -1;
  // Only compared with the caller's pointer, never dereferenced, so it does no harm if that popup
  // has died since.
  const IPopupPanel* backSnapshotTop_ = nullptr;
  bool backSnapshotEmpty_ = true;
};

}  // namespace kv
