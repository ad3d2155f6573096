// A scene interface that records what the player would be told and answers alerts from a script:
// each alert takes the next scripted answer (Cancel when none is left). The waiting panel is counted.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace onlinetest {

// Stands in for the main interface so that flows run without a real scene. The constructor
// registers the object with kv::App, so code that asks for App::mainUI() gets this one. The async
// alert calls go through Answer(), which logs the alert and hands back a task that is already
// complete, so a flow never waits for a button. Toasts, scene switches and waiting panel calls are
// only logged, and the remaining overrides do nothing or return empty values.
class RecordingUI : public kv::UIPresenter {
public:
  struct Alert {
    std::string text;  // the key, or the message for ShowAlert
    kv::AlertBoxType type;
  };
  std::vector<Alert> alerts;
  std::deque<kv::AlertBoxResult> answers;
  // Holds message texts and keys alike, in call order, because both toast calls append here.
  std::vector<std::string> toasts;
  // Filled by SwitchScene and SwitchSceneWithHistoryClear; SwitchPrevScene leaves no entry, as it
  // is given no target scene.
  std::vector<kv::SceneType> switches;
  int shows = 0, hides = 0;
  // Panels still open: two shows and one hide give 1. A result below zero means more hides than
  // shows.
  int waiting() const { return shows - hides; }

  RecordingUI() { kv::App::setMainUI(this); }
  ~RecordingUI() override {
    // Unregisters only itself. If a second instance has registered since, destroying this one must
    // leave the newer one in place.
    if (kv::App::mainUI() == this) kv::App::setMainUI(nullptr);
  }
  std::vector<std::string> AlertTexts() const {
    std::vector<std::string> out;
    for (auto& a : alerts) out.push_back(a.text);
    return out;
  }

  kv::SceneType sceneType() const override { return kv::SceneType::World; }
  engine::Canvas* canvas() override { return nullptr; }
  engine::RectTransform* defaultUI() override { return nullptr; }
  engine::RectTransform* alertLayer() override { return nullptr; }
  engine::RectTransform* waitingLayer() override { return nullptr; }
  engine::RectTransform* pushLayer() override { return nullptr; }
  const std::vector<kv::IPopupPanel*>& popups() const override { return popups_; }
  kv::MyLayoutScaler* canvasScaler() override { return nullptr; }
  kv::CommonAlertBox* currentCommonAlert() override { return nullptr; }
  void setCurrentCommonAlert(kv::CommonAlertBox*) override {}
  engine::Vec2 GetSceneSize() override { return {720, 1560}; }

  // Reports success at once without loading anything; sceneType() stays World afterwards.
  engine::Task<void> SwitchScene(kv::SceneType scene, kv::SceneTransitionEffect*) override {
    switches.push_back(scene);
    return engine::Task<void>::FromResult();
  }
  engine::Task<void> SwitchPrevScene(kv::SceneTransitionEffect*) override { return engine::Task<void>::FromResult(); }
  engine::Task<void> SwitchSceneWithHistoryClear(kv::SceneType scene, kv::SceneTransitionEffect*) override {
    switches.push_back(scene);
    return engine::Task<void>::FromResult();
  }
  // The routine is dropped without being stepped and the handle is empty, so work passed here has
  // no effect in a test.
  engine::RoutineHandle Run(engine::Routine) override { return {}; }
  void Stop(const engine::RoutineHandle&) override {}
  void RunOnce(const void*, engine::Routine) override {}
  void StopOnce(const void*) override {}
  void ShowBlackPanel(kv::BlackPanelObserver*) override {}
  void HideBlackPanel(kv::BlackPanelObserver*) override {}
  engine::Routine ShowAlert(std::string, kv::AlertBoxType, kv::AlertBoxOutResultPtr) override;
  engine::Routine ShowAlertKey(std::string, kv::AlertBoxType, kv::AlertBoxOutResultPtr) override;
  engine::Task<kv::AlertBoxResult> ShowAlertAsync(std::string message, kv::AlertBoxType type) override {
    return Answer(std::move(message), type);
  }
  engine::Task<kv::AlertBoxResult> ShowAlertKeyAsync(std::string key, kv::AlertBoxType type) override {
    return Answer(std::move(key), type);
  }
  void ShowToastAlert(const std::string& text) override { toasts.push_back(text); }
  void ShowToastAlertKey(const std::string& key) override { toasts.push_back(key); }
  kv::GoItemRef<kv::PointingLabel> ShowPointingLabel(const std::string&, float, engine::RectTransform*, engine::Vec2,
                                                     kv::PointingDirection) override {
    return {};
  }
  void ShowPushAlert(const std::string&, const std::string&) override {}
  void ShowWaitingPanel() override { ++shows; }
  void HideWaitingPanel() override { ++hides; }
  // The callback is never invoked; the caller gets false straight away.
  engine::Task<bool> Api(std::function<engine::Task<bool>()>) override { return engine::Task<bool>::FromResult(false); }
  void AddPopup(kv::IPopupPanel*) override {}
  void RemovePopup(kv::IPopupPanel*) override {}
  void HideAllPopups() override {}
  bool HasPopup() const override { return false; }
  bool IsTopPopup(const kv::IPopupPanel*) const override { return false; }
  bool IsTopPopupOnBack(const kv::IPopupPanel*) override { return false; }
  void DefaultRenderFrameInterval(int) override {}
  void AddDemandRendering(const std::string&) override {}
  void RemoveDemandRendering(const std::string&) override {}

private:
  engine::Task<kv::AlertBoxResult> Answer(std::string text, kv::AlertBoxType type) {
    // Logged before the answer is chosen, so the alert shows up in the list even when no answer
    // was scripted.
    alerts.push_back({std::move(text), type});
    kv::AlertBoxResult r = kv::AlertBoxResult::Cancel;
    if (!answers.empty()) {
      r = answers.front();
      answers.pop_front();
    }
    return engine::Task<kv::AlertBoxResult>::FromResult(r);
  }
  // Stays empty, since AddPopup ignores its argument; it exists because popups() must return a
  // reference to something that outlives the call.
  std::vector<kv::IPopupPanel*> popups_;
};

// The co_return makes this a coroutine that ends at once. Nothing is added to alerts and the out
// result is left untouched, unlike the async variants.
inline engine::Routine RecordingUI::ShowAlert(std::string, kv::AlertBoxType, kv::AlertBoxOutResultPtr) { co_return; }
inline engine::Routine RecordingUI::ShowAlertKey(std::string, kv::AlertBoxType, kv::AlertBoxOutResultPtr) { co_return; }

}  // namespace onlinetest
