// The tube puzzle's full-screen popup: shows the service's board as tube views, turns clicks into
// pours, offers undo (a rewarded advert refills it), reset and close, and on a clear hands the chest's
// seven tube materials in for the sorted-tubes material and opens the clear popup.
#pragma once
#include <map>
#include <vector>

#include "engine/render/Sprite.h"
#include "puzzle/view/PzuTubeViews.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace kv {

class KvuAlerts;
class KvuPopups;
class TransitionPanel;

class PzuTubePopup : public PopupBase, public PzuTubeGroup {
public:
  static constexpr const char* kRenderKey = "Tube";
  static constexpr float kFadeIn = 0.2f, kFadeOut = 0.1f, kClearDelay = 0.5f;

  int GetKey() override;
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  bool Hide() override;

  void OnClickHide();
  void OnClickUndo();
  void OnClickReset();

  PzuTube* selected() const override { return selected_; }
  void SetTargeted(PzuTube* tube) override;

  void OnNewGame() { RefreshUI(); }
  void OnUndo() { RefreshUI(); }
  void OnPour(int from, int to);
  void OnClearGame();
  void RefreshUI();
  void RefreshUndo();

  TransitionPanel* transitionPanel = nullptr;
  engine::GameObject* background = nullptr;
  engine::CanvasGroup* anchor = nullptr;
  engine::Image* undoBtn = nullptr;
  std::vector<engine::SpritePtr> undoSprites;
  // The world's registries the clear popup and the alerts open through.
  KvuPopups* popups = nullptr;
  KvuAlerts* alerts = nullptr;

  std::map<int, PzuTube*> tubes;
  bool closing = false;

protected:
  void Awake() override;

private:
  void Subscribe();
  void Unsubscribe();
  void ReturnTubes();
  static engine::Routine FadeAnchor(engine::Weak<PzuTubePopup> self, float to, float duration);
  static engine::Routine HideLoop(engine::Weak<PzuTubePopup> self);
  static engine::Routine ClearLoop(engine::Weak<PzuTubePopup> self, bool rewarded);
  static engine::Routine AdLoop(engine::Weak<PzuTubePopup> self);

  PzuTube* selected_ = nullptr;
  bool subscribed_ = false;
};

// Slides the tube picture in, then tells the player in two system alerts that the tubes are sorted;
// the player cannot close it: it closes itself after the second alert.
class PzuTubeClearPopup : public PopupBase {
public:
  static constexpr float kStartY = -750, kSlideTime = 0.25f;

  int GetKey() override;
  void OnDisplay(const std::any& param) override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  bool Hide() override { return true; }

  engine::RectTransform* tubeIcon = nullptr;
  KvuAlerts* alerts = nullptr;

private:
  static engine::Routine PlayLoop(engine::Weak<PzuTubeClearPopup> self);
};

}  // namespace kv
