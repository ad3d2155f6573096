// The modal message box: one of five button footers; answers through an AlertBoxOutResult and destroys
// itself when it closes. The scene UI makes a new one per alert and shows one at a time.
#pragma once
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "ui/alert/AlertBoxTypes.h"
#include "ui/popup/IPopupPanel.h"

namespace engine {
class Text;
}

namespace kv {

class CommonAlertBox : public engine::Component, public BlackPanelObserver {
public:
  static constexpr const char* kTemplate = "UI/Common/AlertBox";

  // The update button opens only an https store address: the address comes from remote configuration.
  static bool IsStoreUrl(const std::string& url);

  engine::Routine Show(std::string message, AlertBoxType type, AlertBoxOutResultPtr outResult);

  void OnClickOk() { Answer(AlertBoxResult::Ok); }
  void OnClickCancel() { Answer(AlertBoxResult::Cancel); }
  void OnClickYes() { Answer(AlertBoxResult::Yes); }
  void OnClickNo() { Answer(AlertBoxResult::No); }
  void OnClickRetry() { Answer(AlertBoxResult::Ok); }
  void OnClickUpdate();

  void OnClickBlackPanel() override;
  void OnAndroidBack() override { OnClickBlackPanel(); }
  float QueryBlackPanelAlpha() override { return 0.8f; }
  engine::CanvasGroup* QueryBlackTargetPanel() override { return panel; }

  AlertBoxResult result() const { return result_; }
  AlertBoxType type() const { return type_; }
  // The button of the shown footer that answers this way (tests and scripted taps), or null.
  engine::GameObject* FooterButton(const std::string& name) const;

  engine::Text* textLabel = nullptr;
  engine::Transform* bottom = nullptr;
  engine::CanvasGroup* panel = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  std::map<AlertBoxType, engine::Transform*> footers;

protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void Answer(AlertBoxResult r);
  AlertBoxResult result_ = AlertBoxResult::None;
  AlertBoxType type_ = AlertBoxType::Ok;
};

}  // namespace kv
