// The gym's enemy picker: the enemies of one act as a grid of cards with the player's kill count.
// Picking one clears the room and places it (level 1) at the top of the gym's last room. A never-met
// enemy cannot be picked; one met but never killed costs a rewarded advert.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "model/rules/RuleUnitRows.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace kv {

class KvuPopups;

// Codes 100..299 are act 1, 300..499 act 2, 500..699 act 3, 700..899 act 4.
constexpr int KvuGymAct(int code) { return (code + 100) / 200; }

struct KvuGymUnit {
  const RuleEnemy* rule = nullptr;
  // -1: never met.
  int killCount = -1;
  std::function<void(const KvuGymUnit&)> onClickEnemy;
};

class KvuGymItem : public engine::Component {
public:
  void Display(const KvuGymUnit& unit, float x, float y);
  void OnClickItem();

  engine::Image* icon = nullptr;
  engine::Text* killCount = nullptr;
  engine::GameObject* adsIcon = nullptr;
  KvuGymUnit unit;
};

class KvuGymPopup : public PopupBaseBP {
public:
  static constexpr float kCell = 170;
  static constexpr int kColumns = 3;
  static constexpr int kActs = 4;
  static constexpr const char* kNotImplemented = "Not implemented yet {0}";
  static float ContentHeight(size_t n) {
    const size_t rows = (n + kColumns - 1) / kColumns;
    return rows == 0 ? 0 : kCell * static_cast<float>(rows) - 10;
  }
  // Enemies the picker never offers.
  static bool IsHiddenCode(int code) { return code == 190 || code == 605; }

  int GetKey() override { return static_cast<int>(KvuPopupType::Gym); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void ReadyData();
  void RefreshUI();
  void OnClickAct(int act);
  void OnClickEnemy(const KvuGymUnit& unit);
  void ClearEnemies();
  void OnClickHide();

  int act = 1;
  std::vector<KvuGymUnit> units;
  std::vector<KvuGymItem*> items;
  std::vector<engine::GameObject*> selected;
  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scrollRect = nullptr;
  std::function<KvuGymItem*(engine::Transform*)> makeItem;
  KvuPopups* popups = nullptr;

private:
  static engine::Task<void> PickFlow(engine::Weak<KvuGymPopup> self, int code, int kills);
  void Place(int code);
};

}  // namespace kv
