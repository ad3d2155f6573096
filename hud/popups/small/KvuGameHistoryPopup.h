// One line per world played, from the play summaries kept in the account, and the detail of one;
// and the information card of the extra content.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "model/history/KvHistoryDAO.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class KvuPopups;

// "{0}{1} {2}{3}": whole hours, the hours word, whole minutes left, the minutes word.
std::string KvuPlayTimeText(int seconds, const std::string& hours, const std::string& minutes);

class KvuGameHistoryItem : public engine::Component {
public:
  void Display(const KvPlaySummaryDAO& summary, float x, float y, bool current);
  void OnClickItem();

  engine::Text *noText = nullptr, *playTimeText = nullptr, *modeText = nullptr;
  engine::GameObject* activeAlert = nullptr;
  KvPlaySummaryDAO summary;
  KvuPopups* popups = nullptr;
};

class KvuGameHistoryPopup : public PopupBaseBP {
public:
  static constexpr float kLineStep = 90;
  static float ContentHeight(size_t lines) { return lines == 0 ? 0 : kLineStep * static_cast<float>(lines) - 10; }

  int GetKey() override { return static_cast<int>(KvuPopupType::GameHistory); }
  void OnDisplay(const std::any& param) override;
  void RefreshUI();
  void OnClickHide();

  engine::RectTransform* content = nullptr;
  std::vector<KvuGameHistoryItem*> items;
  std::function<KvuGameHistoryItem*(engine::Transform*)> makeItem;
  KvuPopups* popups = nullptr;
};

class KvuGameHistoryDetailPopup : public PopupBaseBP {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::GameHistoryDetail); }
  void OnDisplay(const std::any& param) override;
  void RefreshUI(const KvPlaySummaryDAO& summary);
  void OnClickHide();

  engine::Text *modeText = nullptr, *playTimeText = nullptr, *clearLevelText = nullptr, *killCountText = nullptr,
               *deathCountText = nullptr;
};

class KvuDLCPopup : public PopupBaseBP {
public:
  int GetKey() override { return static_cast<int>(KvuPopupType::DLCInfo); }
  void OnClickClose();
};

}  // namespace kv
