// The deck leaves game: leaves fall into a small field and each tap collects one; a rewarded advert
// drops eleven more; enough leaves buy the deck. Uncollected leaves stay counted in the player record
// and fall again at the next opening.
#pragma once
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class KvuPopups;
class KvPlayerDAO;

class KvuLeafItem : public engine::Component {
public:
  static constexpr float kTop = 180;
  void Play(std::function<void(KvuLeafItem*)> onClick);
  void OnClickItem();

  engine::Button* button = nullptr;
  engine::Image* image = nullptr;
  std::function<void(KvuLeafItem*)> onClick;
};

class KvuDeckAdsPopup : public PopupBaseBP {
public:
  static constexpr int kDeckMaterial = 14;
  static constexpr int kAdLeaves = 11;
  static constexpr float kAdCooldown = 6;
  // 200 in the first world, 20 in every later one.
  static int DeckPrice(int worldNo) { return worldNo > 1 ? 20 : 200; }

  int GetKey() override { return static_cast<int>(KvuPopupType::DeckAds); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void Refresh() override;
  int GetCurrentLeaves() const;
  engine::Routine GenerateLeaves(int count, float interval);
  void OnClickLeaf(KvuLeafItem* leaf);
  void OnClickAds();
  void OnClickDeck();
  void OnClickClose();
  // True when both the account and the world reached the disk.
  bool Save();

  int deckPrice = 200;
  double lastAdsTime = 0;
  std::set<KvuLeafItem*> items;
  engine::Button *getButton = nullptr, *adsButton = nullptr;
  engine::Text *leavesText = nullptr, *messageText = nullptr;
  engine::GameObject* messageBox = nullptr;
  engine::RectTransform* sandBox = nullptr;
  KvuPopups* popups = nullptr;
  std::function<KvuLeafItem*(engine::Transform*)> makeLeaf;
  std::vector<KvuLeafItem*> pool;

private:
  KvPlayerDAO* player() const;
  KvuLeafItem* TakeLeaf();
  void ReturnLeaf(KvuLeafItem* leaf);
  static engine::Task<void> AdsFlow(engine::Weak<KvuDeckAdsPopup> self);
  static engine::Task<void> DeckFlow(engine::Weak<KvuDeckAdsPopup> self);
  static engine::Routine RefreshLater(engine::Weak<KvuDeckAdsPopup> self, float seconds);
  engine::RoutineHandle dropRoutine;
};

}  // namespace kv
