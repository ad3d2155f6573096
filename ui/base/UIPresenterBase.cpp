/*
 * Implements the shared behaviour of a scene's presenter. Initialize makes the object the main UI
 * and then either lets the scene start or loads the first scene instead. Scene switches never pass
 * their target along: they edit the static history, wait for an optional effect and load the
 * transit scene, and GetNextScene reads the target from the back of that history. Alerts and API
 * calls run as coroutines that can outlast the presenter, so they hold it weakly and test it after
 * waiting. Overlays are parented to a layer if the scene set one, otherwise to the presenter
 * itself.
 */
#include "ui/base/UIPresenterBase.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/strings/StringBundleService.h"
#include "ui/alert/CommonAlertBox.h"
#include "ui/alert/CommonToastMessage.h"
#include "ui/alert/PointingLabel.h"
#include "ui/app/App.h"
#include "ui/base/CommonTemplates.h"
#include "ui/panel/MyLayoutScaler.h"
#include "ui/panel/Panels.h"
#include "ui/panel/SceneTransitionEffect.h"
#include "ui/panel/WaitingPanel.h"
#include "ui/popup/BlackPanel.h"
#include "ui/popup/IPopupPanel.h"

namespace kv {

using engine::SceneManager;

namespace {
std::string FirstSceneName() {
  auto names = SceneManager::SceneNames();
  return names.empty() ? std::string(SceneName(SceneType::Intro)) : names.front();
}
// Falls back to the key itself when no string service is registered, so callers still get a text
// to show.
std::string Localized(const std::string& key) {
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  return sb ? sb->Get(key) : key;
}
}  // namespace

void UIPresenterBase::RegisterCommonTemplates() { kv::RegisterCommonTemplates(); }

bool UIPresenterBase::Initialize(bool forceStart) {
  RegisterCommonTemplates();
  co_.clear();
  // Registered before the scene check below, so this presenter is the main UI even when Initialize
  // answers false.
  App::setMainUI(this);
  blackPanelMap_.clear();
  popups_.clear();
  if (auto* app = engine::Application::Current()) app->targetFrameRate = 60;
  engine::EventSystem::current().multiTouch = false;
  ApplyRenderInterval(defaultRenderFrameInterval_);

  engine::Scene* active = SceneManager::GetActiveScene();
  bool firstScene = active && active->name() == FirstSceneName();
  if (firstScene || App::ready() || forceStart) {
    canvas_ = GetComponent<engine::Canvas>();
    return true;
  }
  SceneManager::LoadScene(FirstSceneName());
  return false;
}

void UIPresenterBase::CloseController() {
  // Clears the pointer only if it is still this one; a presenter that has registered since then
  // must stay in place.
  if (App::mainUI() == this) App::setMainUI(nullptr);
}

void UIPresenterBase::OnDestroy() {
  // Never leave the process pointing at a presenter whose scene is gone.
  CloseController();
}

SceneType UIPresenterBase::GetNextScene() { return sceneHistory_.empty() ? SceneType::Intro : sceneHistory_.back(); }

engine::Vec2 UIPresenterBase::GetSceneSize() {
  return canvasScaler_ ? canvasScaler_->GetCropSize() : engine::Vec2{720, 1280};
}

void UIPresenterBase::LoadTransit() { SceneManager::LoadScene(kTransitScene); }

engine::Task<void> UIPresenterBase::SwitchScene(SceneType scene, SceneTransitionEffect* effect) {
  engine::Time::setTimeScale(1);
  // The hook runs before the push, so inside it GetNextScene still answers the previous entry.
  OnSceneChanged(scene);
  sceneHistory_.push_back(scene);
  if (effect) co_await effect->Display();
  LoadTransit();
}

engine::Task<void> UIPresenterBase::SwitchPrevScene(SceneTransitionEffect* effect) {
  if (sceneHistory_.empty()) co_return;
  // With a history of A, B this drops B and GetNextScene answers A. Popping the last entry leaves
  // the history empty, and GetNextScene then answers Intro.
  sceneHistory_.pop_back();
  if (effect) co_await effect->Display();
  LoadTransit();
}

engine::Task<void> UIPresenterBase::SwitchSceneWithHistoryClear(SceneType scene, SceneTransitionEffect* effect) {
  sceneHistory_.clear();
  sceneHistory_.push_back(scene);
  if (effect) co_await effect->Display();
  LoadTransit();
}

engine::RoutineHandle UIPresenterBase::Run(engine::Routine routine) {
  if (!gameObject().activeInHierarchy()) return {};
  return StartRoutine(std::move(routine));
}

void UIPresenterBase::RunOnce(const void* key, engine::Routine routine) {
  auto it = co_.find(key);
  // One routine per key: the running one is stopped before its handle is overwritten, as nothing
  // else here could reach it afterwards.
  if (it != co_.end()) it->second.Stop();
  co_[key] = StartRoutine(std::move(routine));
}

void UIPresenterBase::StopOnce(const void* key) {
  if (auto it = co_.find(key); it != co_.end()) it->second.Stop();
}

void UIPresenterBase::ShowBlackPanel(BlackPanelObserver* observer) {
  // An observer has at most one panel, so a second request while the first is still mapped does
  // nothing.
  if (!observer || blackPanelMap_.count(observer)) return;
  engine::GameObject* parent = defaultUI_ ? &defaultUI_->gameObject() : &gameObject();
  BlackPanel* panel = nullptr;
  // With a pooler registered the panel comes from it; the template is instantiated directly only
  // when there is none.
  if (auto* pooler = BeanContainer::GetBean<GoPooler>()) {
    panel = pooler->Get<BlackPanel>(BlackPanel::kTemplate, parent);
  } else if (auto* go = engine::Templates::Instantiate(BlackPanel::kTemplate, &parent->transform())) {
    panel = go->GetComponent<BlackPanel>();
  }
  if (!panel) return;
  panel->Display(observer);
  blackPanelMap_[observer] = panel;
}

void UIPresenterBase::HideBlackPanel(BlackPanelObserver* observer) {
  auto it = blackPanelMap_.find(observer);
  if (it == blackPanelMap_.end()) return;
  // The reference can come back empty, in which case only the map entry is removed.
  if (BlackPanel* panel = it->second.Get()) panel->Hide();
  blackPanelMap_.erase(it);
}

engine::Routine UIPresenterBase::AlertLoop(engine::Weak<UIPresenterBase> self, std::string message, AlertBoxType type,
                                           AlertBoxOutResultPtr result) {
  while (self && self->currentCommonAlert_) co_await engine::WaitSeconds{0.1f};
  if (!App::mainUI() || !self) {
    if (result) result->value = AlertBoxResult::None;
    co_return;
  }
  if (!engine::Application::Current()) co_return;
  engine::Transform* layer = self->pushLayer_ ? &self->pushLayer_->transform() : &self->transform();
  engine::GameObject* go = engine::Templates::Instantiate(CommonAlertBox::kTemplate, layer);
  CommonAlertBox* box = go ? go->GetComponent<CommonAlertBox>() : nullptr;
  if (!box) {
    log::error("Can not make the alert box");
    co_return;
  }
  go->transform().setLocalScale({1, 1, 1});
  co_await box->Show(std::move(message), type, result);
}

engine::Routine UIPresenterBase::ShowAlert(std::string message, AlertBoxType type, AlertBoxOutResultPtr result) {
  return AlertLoop(WeakSelf<UIPresenterBase>(), std::move(message), type, std::move(result));
}

engine::Routine UIPresenterBase::ShowAlertKey(std::string key, AlertBoxType type, AlertBoxOutResultPtr result) {
  // The text is looked up when the alert is requested, not when its turn in the queue comes.
  return ShowAlert(Localized(key), type, std::move(result));
}

engine::Task<AlertBoxResult> UIPresenterBase::ShowAlertAsync(std::string message, AlertBoxType type) {
  // Shared between this task and the alert routine, so the value stays valid whichever of them
  // finishes first.
  auto result = std::make_shared<AlertBoxOutResult>();
  engine::RoutineHandle run = Run(ShowAlert(std::move(message), type, result));
  auto closed = [run] { return !run.IsRunning(); };
  // A routine that is no longer running needs no wait, and the result is returned at once.
  if (!closed()) co_await engine::WaitUntil{closed};
  co_return result->value;
}

engine::Task<AlertBoxResult> UIPresenterBase::ShowAlertKeyAsync(std::string key, AlertBoxType type) {
  return ShowAlertAsync(Localized(key), type);
}

void UIPresenterBase::ShowToastAlert(const std::string& text) {
  // Only one toast is up at a time; the previous one is hidden before the next is fetched.
  if (CommonToastMessage* last = lastToastMessage_.Get()) last->Hide();
  engine::GameObject* parent = alertLayer_ ? &alertLayer_->gameObject() : &gameObject();
  auto* pooler = BeanContainer::GetBean<GoPooler>();
  CommonToastMessage* toast = pooler ? pooler->Get<CommonToastMessage>(CommonToastMessage::kTemplate, parent) : nullptr;
  if (!toast) return;
  toast->Show(text, {1, 235 / 255.f, 4 / 255.f, 1}, engine::Color::Black());
  lastToastMessage_ = toast;
}

void UIPresenterBase::ShowToastAlertKey(const std::string& key) { ShowToastAlert(Localized(key)); }

GoItemRef<PointingLabel> UIPresenterBase::ShowPointingLabel(const std::string& message, float duration,
                                                            engine::RectTransform* target, engine::Vec2 offset,
                                                            PointingDirection dir) {
  engine::GameObject* parent = defaultUI_ ? &defaultUI_->gameObject() : &gameObject();
  auto* pooler = BeanContainer::GetBean<GoPooler>();
  PointingLabel* label = pooler ? pooler->Get<PointingLabel>(PointingLabel::kTemplate, parent) : nullptr;
  if (!label) {
    log::error("Can not found label");
    return {};
  }
  label->Display(message, duration, target, offset, dir);
  return label;
}

void UIPresenterBase::ShowPushAlert(const std::string& title, const std::string& body) {
  engine::GameObject* parent = pushLayer_ ? &pushLayer_->gameObject() : &gameObject();
  auto* pooler = BeanContainer::GetBean<GoPooler>();
  if (PushAlert* alert = pooler ? pooler->Get<PushAlert>(PushAlert::kTemplate, parent) : nullptr) alert->Display(title, body);
}

void UIPresenterBase::ShowWaitingPanel() {
  // Counted before the panel is fetched, so each call pairs with one HideWaitingPanel even if no
  // panel could be made. Two shows and one hide leave the count at 1 and the panel visible; the
  // second hide reaches 0 and hides it.
  ++waitingPanelRefCount_;
  WaitingPanel* panel = lastWaiting_.Get();
  if (!panel) {
    engine::Transform* layer = waitingLayer_ ? &waitingLayer_->transform() : &transform();
    engine::GameObject* go = engine::Templates::Instantiate(WaitingPanel::kTemplate, layer);
    panel = go ? go->GetComponent<WaitingPanel>() : nullptr;
    if (!panel) return;
    go->setName("Waiting");
    lastWaiting_ = panel->WeakSelf<WaitingPanel>();
    panel->Show();
  } else if (!panel->gameObject().activeSelf()) {
    panel->Show();
  }
}

void UIPresenterBase::HideWaitingPanel() {
  // Stops at 0, so a surplus hide can't cancel out a later show.
  waitingPanelRefCount_ = std::max(0, waitingPanelRefCount_ - 1);
  if (WaitingPanel* panel = lastWaiting_.Get(); panel && waitingPanelRefCount_ == 0) panel->Hide();
}

engine::Task<bool> UIPresenterBase::Api(std::function<engine::Task<bool>()> method) {
  auto self = WeakSelf<UIPresenterBase>();
  while (true) {
    // Each attempt raises the count and lowers it again before the retry question, so the waiting
    // panel is not held up by this call while the alert is open.
    ShowWaitingPanel();
    bool ok = co_await method();
    // Keeps the panel up for at least half a second, even if the method finishes at once.
    co_await engine::WaitSeconds{0.5f};
    // Members must not be touched once the presenter is gone, so the outcome is returned without
    // hiding anything.
    if (!self) co_return ok;
    HideWaitingPanel();
    if (ok) co_return true;
    AlertBoxResult answer = co_await ShowAlertKeyAsync("common.loading.failed", AlertBoxType::Retry);
    if (answer != AlertBoxResult::Ok || !self) co_return false;
  }
}

void UIPresenterBase::RemovePopup(IPopupPanel* panel) {
  auto it = std::find(popups_.begin(), popups_.end(), panel);
  if (it != popups_.end()) popups_.erase(it);
}

void UIPresenterBase::HideAllPopups() {
  // Hide may lead back to RemovePopup, which would invalidate iteration over popups_ itself; hence
  // the copy.
  std::vector<IPopupPanel*> copy = popups_;
  for (IPopupPanel* p : copy) p->Hide();
  popups_.clear();
}

bool UIPresenterBase::IsTopPopup(const IPopupPanel* popup) const { return popups_.empty() || popups_.back() == popup; }

// Answers from the stack as it was at the first call in this frame. With A below B, B asks first,
// gets true and closes; A asking in the same frame still gets false, so one back press doesn't
// close both. If the stack was empty at that first call, every caller in the frame gets true.
bool UIPresenterBase::IsTopPopupOnBack(const IPopupPanel* popup) {
  long long frame = engine::Time::frameCount();
  if (frame != backSnapshotFrame_) {
    backSnapshotFrame_ = frame;
    backSnapshotEmpty_ = popups_.empty();
    backSnapshotTop_ = backSnapshotEmpty_ ? nullptr : popups_.back();
  }
  return backSnapshotEmpty_ || backSnapshotTop_ == popup;
}

void UIPresenterBase::ApplyRenderInterval(int interval) {
  // The interval is never set below 1, so 0 or a negative value becomes 1.
  if (auto* app = engine::Application::Current()) app->renderFrameInterval = std::max(1, interval);
}

void UIPresenterBase::DefaultRenderFrameInterval(int interval) {
  defaultRenderFrameInterval_ = interval;
  ApplyRenderInterval(interval);
}

void UIPresenterBase::AddDemandRendering(const std::string& key) {
  // At a default of 1 there is nothing to speed up, so the key isn't even recorded.
  if (defaultRenderFrameInterval_ == 1) return;
  onDemandRenderings_.insert(key);
  ApplyRenderInterval(1);
}

void UIPresenterBase::RemoveDemandRendering(const std::string& key) {
  if (defaultRenderFrameInterval_ == 1) return;
  onDemandRenderings_.erase(key);
  // The default returns only when the last key is gone. With a default of 3, adding a and b gives
  // 1, removing a keeps 1, and removing b restores 3.
  if (onDemandRenderings_.empty()) ApplyRenderInterval(defaultRenderFrameInterval_);
}

}  // namespace kv
