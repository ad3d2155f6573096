// The unlock board: a full-screen popup without black panel. Opening runs transition panel, scrolling
// background, contents fade and the strip of pages sliding in; every unlock while it shows refreshes the
// pages with bounces. The information popup explains one cell and buys it with a point.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "model/player/KvPlayerService.h"
#include "model/rules/RuleService.h"
#include "model/world/WorldService.h"
#include "presentation/effect/KvSpritePooler.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace kv {

class KvuPopups;
class KvuUnlockEffect;
class KvuUnlockPageBox;
class KvuUnlockRequired;
class TransitionPanel;

// A tiled pattern that scrolls by its velocity (pattern widths per second, wrapped into [0, 1)) and fades.
class KvuUnlockBg : public engine::Component {
public:
  engine::Image* background = nullptr;
  engine::RectTransform* pattern = nullptr;  // moved by -offset x tile size
  engine::Vec2 tileSize{120, 120};
  engine::Vec2 velocity{0.05f, 0.03f};
  engine::Vec2 offset{};
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::RoutineHandle alphaRoutine;

  static engine::Vec2 Wrap(engine::Vec2 v);
  void Display(std::function<void()> onDone);
  void Hide(std::function<void()> onDone);

protected:
  void Awake() override;
  void Update() override;

private:
  static engine::Routine ShowLoop(engine::Weak<KvuUnlockBg> self, std::function<void()> onDone);
  static engine::Routine HideLoop(engine::Weak<KvuUnlockBg> self, std::function<void()> onDone);
};

class KvuUnlockPopup : public PopupBase, public WiredObject {
public:
  LazyWired<WorldService> worldService{this};
  LazyWired<RuleService> ruleService{this};
  LazyWired<GoPooler> goPooler{this};
  LazyWired<StringBundleService> sbService{this};

  TransitionPanel* transitionPanel = nullptr;
  KvuUnlockBg* background = nullptr;
  engine::CanvasGroup* anchor = nullptr;
  engine::Text* remainPointText = nullptr;
  KvuUnlockPageBox* pageBox = nullptr;
  engine::Slider* expGauge = nullptr;
  World* boundWorld = nullptr;

  int GetKey() override { return static_cast<int>(KvuPopupType::Unlock); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  bool Hide() override;
  void OnClickHide();
  void OnUnlock(int no);
  void RefreshUI();
  // The gauge's value: progress from this level's experience to the next level's (full at the top).
  static float ExpProgress(const RuleService& rules, int level, int exp);

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void Unsubscribe();
  static engine::Routine OpenLoop(engine::Weak<KvuUnlockPopup> self);
  static engine::Routine CloseLoop(engine::Weak<KvuUnlockPopup> self);
  bool closing = false;
};

class KvuUnlockInfoPopup : public PopupBaseBP, public WiredObject {
public:
  static constexpr float kPayDelay = 2;
  static constexpr float kHideDelay = 2.4f;

  LazyWired<WorldService> worldService{this};
  LazyWired<KvPlayerService> playerService{this};
  LazyWired<KvSpritePooler> spritePooler{this};
  LazyWired<StringBundleService> sbService{this};
  LazyWired<SoundService> soundService{this};

  engine::Text* title = nullptr;
  engine::Text* typeText = nullptr;
  engine::Text* desc = nullptr;
  engine::Image* icon = nullptr;
  engine::Button* btnOpen = nullptr;
  engine::Button* btnClose = nullptr;
  KvuUnlockEffect* unlockEffect = nullptr;
  KvuUnlockRequired* requiredBox = nullptr;
  KvuPopups* popups = nullptr;
  const RuleUnlock* rule = nullptr;
  bool doingOpen = false;

  int GetKey() override { return static_cast<int>(KvuPopupType::UnlockInfo); }
  float QueryBlackPanelAlpha() override { return 0.9f; }
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void OnDisplay(const std::any& param) override;
  void Refresh() override;
  bool IsUnlocked() const;
  void OnClickOpen();
  void OnClickClose();
  void OnClickBlackPanel() override;

private:
  static engine::Routine BuyLoop(engine::Weak<KvuUnlockInfoPopup> self, const RuleUnlock* rule);
};

}  // namespace kv
