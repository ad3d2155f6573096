// One illustrated tutorial card chosen by an action-history type, recorded in the history when it is
// closed so that callers show each card once. The BasicTutorial5 card asks whether to keep shadows on.
// After the second basic card a short hint follows that closes itself.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "model/history/KvHistoryDAO.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace kv {

class KvuPopups;

struct KvuTutorialCard {
  int image = 0;
  // String keys of the text; a touch hint line first when touchFirst.
  std::string key;
  bool touchFirst = false;
  bool question = false;
  float height = 580;
};

class KvuTutorialPopup : public PopupBaseBP {
public:
  static constexpr float kFollowUpDelay = 1.5f;
  // The card of a type; none for a type without a card.
  static std::optional<KvuTutorialCard> CardFor(KvActionHistoryType type);

  int GetKey() override { return static_cast<int>(KvuPopupType::Tutorial); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  void OnAndroidBack() override { OnClickHide(); }
  // Only the card's own buttons close it.
  bool Hide() override { return true; }
  void OnClickBlackPanel() override {}
  void RefreshUI();
  void OnClickHide();
  void OnClickYes();
  void OnClickNo();

  engine::Image* snapImage = nullptr;
  std::vector<engine::SpritePtr> images;
  engine::Text* desc = nullptr;
  engine::Button *btnClose = nullptr, *btnYes = nullptr, *btnNo = nullptr;
  KvuPopups* popups = nullptr;
  KvActionHistoryType type = KvActionHistoryType::None;

private:
  bool HideCard() { return PopupBaseBP::Hide(); }
  static engine::Routine AskAgainLater(engine::Weak<KvuTutorialPopup> self);
  static engine::Task<void> NoFlow(engine::Weak<KvuTutorialPopup> self);
  static void SetShadow(bool on);
};

class KvuTutorialMessagePopup : public PopupBaseBP {
public:
  static constexpr float kShownSeconds = 3;
  int GetKey() override { return static_cast<int>(KvuPopupType::TutorialMessage); }
  void OnDisplay(const std::any& param) override;
  float QueryBlackPanelAlpha() override { return 0.2f; }

private:
  static engine::Routine HideLater(engine::Weak<KvuTutorialMessagePopup> self);
};

}  // namespace kv
