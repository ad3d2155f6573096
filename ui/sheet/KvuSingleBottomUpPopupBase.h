// A one-page sheet that slides up from the bottom over a black panel; the back key and a tap on the
// panel close it whether or not it is the top popup, and closing never refuses.
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "foundation/scene/ease/Ease.h"
#include "ui/popup/PopupBase.h"

namespace kv {

class KvuBottomUpPopupScroll;

// The board that slides; one move at a time, run on the scene presenter in game time.
class KvuBottomUpPopupScrollBoard : public engine::Component {
public:
  engine::Vec2 sizeDelta() const;
  void setSizeDelta(engine::Vec2 size);
  engine::Vec2 anchoredPosition() const;
  // Writing the position stops a running move.
  void setAnchoredPosition(engine::Vec2 p);
  void MoveTo(EaseType easeType, engine::Vec2 to, float duration, std::function<void(float)> onStep,
              std::function<void()> onDone);

  engine::RectTransform* anchor = nullptr;
  engine::RoutineHandle moveRoutine;

protected:
  void Awake() override;
};

// A sheet that its inner list can close when pulled far enough.
class KvuBottomUpPopupScrollTarget : public PopupBase {
public:
  virtual void HidePanel() = 0;
};

class KvuSingleBottomUpPopupBase : public KvuBottomUpPopupScrollTarget, public BlackPanelObserver {
public:
  static constexpr float paddingTop = 330;

  void Display(const std::any& param) override;
  bool Hide() override;
  void HidePanel() override { Hide(); }
  void OnClickBlackPanel() override { Hide(); }
  void OnAndroidBack() override { Hide(); }
  float QueryBlackPanelAlpha() override { return 0.8f; }
  engine::CanvasGroup* QueryBlackTargetPanel() override { return canvasGroup; }

  engine::CanvasGroup* canvasGroup = nullptr;
  KvuBottomUpPopupScrollBoard* anchor = nullptr;
  // The page's list, which can pull the sheet down; may be none.
  KvuBottomUpPopupScroll* scroll = nullptr;

protected:
  void Awake() override;
};

}  // namespace kv
