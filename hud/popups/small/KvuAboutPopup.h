// The about page (links, the support mail, the credits) and the credits list read from the "Credit"
// table: developers first, then the people thanked, each under a localised title.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "model/rules/RuleWorldRows.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class KvuPopups;
class TransitionPanel;

// Build settings of the about page.
struct KvuAboutConfig {
  std::string supportMail = "support@example.org";
  std::vector<std::string> links{"https://example.org/pixel-village"};
  static KvuAboutConfig& instance();
};

class KvuAboutPopup : public PopupBase {
public:
  static constexpr const char* kMusic = "Bgm/Morvane";
  // "mailto:" + address + "?subject=[Support]&body=id:" + the id (or "n/a"), with subject and body
  // percent-encoded so an id cannot add fields to the link.
  static std::string SupportMailLink(const std::string& address, const std::string& oauthId);
  static std::string PercentEncode(const std::string& text);

  int GetKey() override { return static_cast<int>(KvuPopupType::About); }
  void OnDisplay(const std::any& param) override;
  bool Hide() override;
  void OnHide() override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void OnClickURL(const std::string& url);
  void OnClickMail();
  void OnClickCredit();
  void OnClickHide();

  TransitionPanel* transitionPanel = nullptr;
  engine::CanvasGroup* anchor = nullptr;
  KvuPopups* popups = nullptr;
  std::string lastBgm;
  bool hiding = false;

protected:
  void Update() override;

private:
  void BaseHide() { PopupBase::Hide(); }
};

struct KvuCreditData {
  int type = 0;  // 0 a section title, 1 an entry
  KvCreditType creditType = KvCreditType::Dev;
  RuleCredit credit;
};

class KvuCreditItem : public engine::Component {
public:
  void Display(const RuleCredit& rule, float x, float y);
  void OnClickItem();
  // Only secure web links from the table are opened.
  static bool IsLink(const std::string& url);

  engine::Text* keyText = nullptr;
  engine::Text* valueText = nullptr;
  engine::GameObject* arrow = nullptr;
  RuleCredit credit;
};

class KvuCreditItemTitle : public engine::Component {
public:
  void Display(const std::string& text, float x, float y);
  engine::Text* title = nullptr;
};

class KvuCreditPopup : public PopupBaseBP {
public:
  static constexpr float kEntryStep = 100, kTitleStep = 60;
  struct Placed {
    int type;
    float y;
  };
  static std::vector<KvuCreditData> ReadyData(const std::vector<RuleCredit>& rows);
  // Where each line goes and the content's height.
  static std::vector<Placed> Layout(const std::vector<KvuCreditData>& lines, float* height);

  int GetKey() override { return static_cast<int>(KvuPopupType::Credit); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  void RefreshUI();
  void OnClickHide();

  std::vector<KvuCreditData> dataSet;
  engine::RectTransform* content = nullptr;
  // The cells made so far, reused at every refresh; made by these.
  std::vector<KvuCreditItem*> items;
  std::vector<KvuCreditItemTitle*> titles;
  std::function<KvuCreditItem*(engine::Transform*)> makeItem;
  std::function<KvuCreditItemTitle*(engine::Transform*)> makeTitle;
};

}  // namespace kv
